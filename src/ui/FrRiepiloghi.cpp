// Placeholder until the real summaries window lands.
#include "ui/FrRiepiloghi.h"

#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

TFRiepiloghi* FRiepiloghi = nullptr;

TFRiepiloghi::TFRiepiloghi(QWidget* parent) : QWidget(parent) {
    setObjectName("FRiepiloghi");
    setWindowTitle("Riepiloghi");
    re1 = new QTextEdit(this);
    re1->setObjectName("re1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(re1);
}

void TFRiepiloghi::AppendSummaryLine(const QString& line) {
    QTextCursor cursor(re1->document());
    cursor.movePosition(QTextCursor::End);
    const QString text = re1->toPlainText();
    if (text.isEmpty() || text.endsWith('\n'))
        cursor.insertText(line + '\n');
    else
        cursor.insertText('\n' + line);
}

void TFRiepiloghi::ShowSummaries() {
    show();
    raise();
    activateWindow();
}
