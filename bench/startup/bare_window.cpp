// The yardstick for the start-up time: a bare Qt Widgets window with the controls of the main
// window (four tabs, an inner pair of tabs, the same labels, fields, boxes and buttons) and
// nothing else.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

namespace {

struct Page {
    const char* caption;
    int labels, edits, checkBoxes, buttons, toolButtons, datePickers;
};

void Fill(QWidget* page, const Page& counts) {
    int top = 0;
    const auto place = [&top](QWidget* control) {
        control->setGeometry(0, top, 120, 21);
        top += 22;
    };
    for (int i = 0; i < counts.labels; ++i) place(new QLabel(QStringLiteral("Etichetta"), page));
    for (int i = 0; i < counts.edits; ++i) place(new QLineEdit(QStringLiteral("0"), page));
    for (int i = 0; i < counts.checkBoxes; ++i)
        place(new QCheckBox(QStringLiteral("Casella"), page));
    for (int i = 0; i < counts.buttons; ++i)
        place(new QPushButton(QStringLiteral("Calcola"), page));
    for (int i = 0; i < counts.toolButtons; ++i) {
        auto* button = new QToolButton(page);
        button->setText(QStringLiteral("Riepiloghi"));
        place(button);
    }
    for (int i = 0; i < counts.datePickers; ++i) {
        auto* picker = new QDateEdit(QDate::currentDate(), page);
        picker->setCalendarPopup(true);
        place(picker);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    auto* outer = new QTabWidget(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outer);
    const auto addPage = [](QTabWidget* tabs, const Page& counts) {
        auto* page = new QWidget;
        tabs->addTab(page, QString::fromLatin1(counts.caption));
        Fill(page, counts);
        return page;
    };
    addPage(outer, {"Interessi", 5, 5, 2, 1, 0, 0});
    QWidget* exchange = addPage(outer, {"Cambio e Date", 0, 0, 0, 0, 0, 0});
    auto* inner = new QTabWidget(exchange);
    (new QVBoxLayout(exchange))->addWidget(inner);
    addPage(inner, {"Cambio", 3, 2, 0, 0, 1, 0});
    addPage(inner, {"Calcola Date", 0, 1, 3, 1, 0, 1});
    addPage(outer, {"Fattura", 4, 4, 3, 1, 0, 0});
    QWidget* info = addPage(outer, {"info", 0, 0, 0, 0, 0, 0});
    (new QVBoxLayout(info))->addWidget(new QPlainTextEdit);
    outer->setCurrentIndex(2);
    window.resize(249, 197);
    window.show();
    return application.exec();
}
