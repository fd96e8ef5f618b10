#include "ui/main_window/conversion_tab.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/calculators/lire_euro.h"
#include "ui/app/handler_errors.h"
#include "ui/fields/key_filter.h"
#include "ui/summaries/summary_log.h"

namespace {

// A key in one converter field: every key goes through the numeric key rule; Enter converts
// into the other field and gives the summary lines to append.
std::optional<std::vector<std::string>> ConvertOnEnter(
    char& key, const QLineEdit* typed, QLineEdit* result,
    core::calculators::ConversionDirection direction) {
    ui::ApplyNumericKeyRule(key);
    if (key != ui::kCarriageReturn) return std::nullopt;
    const std::string text = ui::ToCore(typed->text());
    core::calculators::ConversionShown conversion =
        core::calculators::ShowConversion({text, direction});
    result->setText(ui::FromCore(conversion.resultText));
    return std::move(conversion.summaryLines);
}

}  // namespace

namespace ui {

std::span<const ControlRow<ConversionTab>> ConversionTab::Rows() {
    constexpr int kNone = kNoTabStop;
    // The member and its name, written once.
    static constexpr ControlRow<ConversionTab> kRows[] = {
        {&ConversionTab::lireLabel_,
         "Label4",
         "Lire",
         {10, 0, 17, 13},
         kNone,
         0,
         &ConversionTab::lireField_},
        {&ConversionTab::euroLabel_,
         "Label5",
         "Euro",
         {7, 40, 22, 13},
         kNone,
         0,
         &ConversionTab::euroField_},
        {&ConversionTab::enterHintLabel_,
         "Label6",
         "Premere INVIO per il calcolo",
         {21, 88, 133, 13},
         kNone},
        {&ConversionTab::lireField_, "Edit2", "0", {7, 16, 121, 21}, 0},
        {&ConversionTab::euroField_, "Edit3", "0", {7, 56, 121, 21}, 1},
        {&ConversionTab::showSummariesButton_,
         "SpeedButton1",
         "Riepiloghi",
         {8, 105, 169, 25},
         kNone},
    };
    return kRows;
}

const PageDesign& ConversionTab::Page() {
    static const std::vector<ControlDesign> controls = DesignOf(Rows());
    static const PageDesign page{"TabSheet5", "Cambio", controls};
    return page;
}

ConversionTab::ConversionTab(QWidget* parent) : CalculatorTab(parent) {
    tabStops_ = PopulatePage(*this, this, Rows(), Page().controls);
    ConnectHandlers();
}

void ConversionTab::ConnectHandlers() {
    ConnectHandler(showSummariesButton_, &QToolButton::clicked, this, [this] { ShowSummaries(); });
    KeyPressFilter::Install(lireField_, [this](char& key) { ConvertLireOnEnter(key); });
    KeyPressFilter::Install(euroField_, [this](char& key) { ConvertEuroOnEnter(key); });
}

void ConversionTab::ConvertLireOnEnter(char& key) {
    if (const auto lines = ConvertOnEnter(key, lireField_, euroField_,
                                          core::calculators::ConversionDirection::kLireToEuro))
        AppendSummaryLines(Summaries(), *lines);
}

void ConversionTab::ConvertEuroOnEnter(char& key) {
    if (const auto lines = ConvertOnEnter(key, euroField_, lireField_,
                                          core::calculators::ConversionDirection::kEuroToLire))
        AppendSummaryLines(Summaries(), *lines);
}

void ConversionTab::ShowSummaries() {
    Summaries().OpenSummaries();
}

}  // namespace ui
