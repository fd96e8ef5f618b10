#include "ui/summaries/summaries_on_first_use.h"

namespace ui {

SummariesOnFirstUse::SummariesOnFirstUse() = default;

SummariesOnFirstUse::~SummariesOnFirstUse() = default;

void SummariesOnFirstUse::AppendSummaryLine(const QString& line) {
    Window().AppendSummaryLine(line);
}

void SummariesOnFirstUse::AppendSummaryLines(const QStringList& lines) {
    Window().AppendSummaryLines(lines);
}

void SummariesOnFirstUse::ShowSummaries() {
    Window().ShowSummaries();
}

void SummariesOnFirstUse::OpenSummaries() {
    Window().OpenSummaries();
}

bool SummariesOnFirstUse::ConfirmEnd() {
    return !window_ || window_->ConfirmEnd();
}

SummariesWindow& SummariesOnFirstUse::Window() {
    if (!window_) window_ = std::make_unique<SummariesWindow>();
    return *window_;
}

}  // namespace ui
