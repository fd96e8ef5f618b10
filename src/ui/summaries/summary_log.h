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
    // Makes the log visible and brings it to the front, modeless.
    virtual void ShowSummaries() = 0;

  protected:
    SummaryLog() = default;
    SummaryLog(const SummaryLog&) = default;
    SummaryLog& operator=(const SummaryLog&) = default;
    ~SummaryLog() = default;
};

}  // namespace ui
