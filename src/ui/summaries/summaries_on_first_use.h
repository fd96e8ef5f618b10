#pragma once
// The summaries window, made on its first use: the first calculation that writes to it, or the
// button or key that shows it. Nothing of it is needed for the main window's first paint, and
// making it (its toolbar pictures above all) was a good part of the time to that paint.
#include <QStringList>
#include <memory>

#include "ui/summaries/summaries_window.h"
#include "ui/summaries/summary_log.h"

namespace ui {

class SummariesOnFirstUse final : public SummaryLog {
  public:
    SummariesOnFirstUse();
    ~SummariesOnFirstUse();
    SummariesOnFirstUse(const SummariesOnFirstUse&) = delete;
    SummariesOnFirstUse& operator=(const SummariesOnFirstUse&) = delete;

    void AppendSummaryLine(const QString& line) override;
    void AppendSummaryLines(const QStringList& lines) override;
    void ShowSummaries() override;
    void OpenSummaries() override;
    bool ConfirmEnd() override;

    // The window, made now if it was not yet.
    SummariesWindow& Window();
    // The window if it was made; null until then.
    SummariesWindow* WindowIfMade() const { return window_.get(); }

  private:
    std::unique_ptr<SummariesWindow> window_;
};

}  // namespace ui
