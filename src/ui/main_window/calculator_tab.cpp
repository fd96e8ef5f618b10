#include "ui/main_window/calculator_tab.h"

#include <QPushButton>
#include <QStringList>
#include <stdexcept>

#include "ui/app/beep.h"
#include "ui/fields/key_filter.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/summaries/summary_log.h"

namespace ui {

CalculatorTab::CalculatorTab(QWidget* parent) : QWidget(parent) {}

void CalculatorTab::ConnectSummaries(SummaryLog* log) {
    summaries_ = log;
}

SummaryLog& CalculatorTab::Summaries() const {
    return ConnectedSummaries(summaries_);
}

SummaryLog& ConnectedSummaries(SummaryLog* log) {
    if (!log) throw std::logic_error("The summaries window is not connected");
    return *log;
}

void ComputeOnEnter(std::initializer_list<QWidget*> fields, QPushButton* calcola) {
    for (QWidget* field : fields) {
        auto* dateField = qobject_cast<MaskedDateEdit*>(field);
        KeyPressFilter::Install(field, [dateField, calcola](char& key) {
            if (dateField && key == kEscape) {
                dateField->RevertToFocusText();
                key = 0;
                return;
            }
            FilterNumericKey(key);
            if (key == kCarriageReturn) calcola->click();
        });
    }
}

void FilterNumericKey(char& key) {
    if (!ApplyNumericKeyRule(key)) SystemBeep();
}

QString FromCore(const std::string& text) {
    return QString::fromStdString(text);
}

std::string ToCore(const QString& text) {
    return text.toStdString();
}

void AppendSummaryLines(SummaryLog& log, const std::vector<std::string>& lines) {
    QStringList converted;
    converted.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) converted << FromCore(line);
    log.AppendSummaryLines(converted);
}

}  // namespace ui
