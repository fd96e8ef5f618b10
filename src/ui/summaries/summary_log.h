#pragma once
// Where the calculators write their summaries: the summaries window, handed to the main window
// by the program entry. Called directly, not through a queued signal, so that a line refused
// by the log ends the handler that was writing, as any error of a handler does.
#include <QString>
#include <QStringList>

namespace ui {

class SummaryLog {
  public:
    // Appends one line at the end; throws ui::SummaryLineError when the line is not taken
    // whole.
    virtual void AppendSummaryLine(const QString& line) = 0;
    // Appends the lines of one calculation, each as AppendSummaryLine does; a line not taken
    // ends the call, the lines before it stay. A log may show them together, once.
    virtual void AppendSummaryLines(const QStringList& lines) {
        for (const QString& line : lines) AppendSummaryLine(line);
    }
    // Makes the log visible and brings it to the front, modeless, without taking the keyboard
    // from the window the user types in; restores it when minimized.
    virtual void ShowSummaries() = 0;
    // "Riepiloghi" and Ctrl+R: the same, and the log takes the keyboard.
    virtual void OpenSummaries() { ShowSummaries(); }
    // Before the program ends: asks whether to save a text with changes not yet saved. False
    // when the user chose to go on (or the save did not happen): the program must not end.
    virtual bool ConfirmEnd() { return true; }

  protected:
    SummaryLog() = default;
    SummaryLog(const SummaryLog&) = default;
    SummaryLog& operator=(const SummaryLog&) = default;
    ~SummaryLog() = default;
};

}  // namespace ui
