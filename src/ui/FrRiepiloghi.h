#pragma once
// The summaries window: an editable rich-text log the calculators append to.
#include <QString>
#include <QWidget>

class QTextEdit;

class TFRiepiloghi : public QWidget {
    Q_OBJECT
public:
    explicit TFRiepiloghi(QWidget* parent = nullptr);

    // Appends one line at the end of re1; throws calc::CalcError
    // "RichEdit line insertion error" when the text is not taken whole.
    void AppendSummaryLine(const QString& line);

    // Makes the window visible and brings it to the front, modeless.
    void ShowSummaries();

    QTextEdit* re1 = nullptr;
};

// The one summaries window; owned by the program entry, null outside its lifetime.
extern TFRiepiloghi* FRiepiloghi;
