/*
 * Builds the "Fattura" page from one static table of rows, each pairing a member pointer with its
 * object name, caption, geometry, tab order, flags, buddy and tooltip, and computes the fee note
 * from it. Page() derives the page design from that same table once, and the constructor passes
 * both to PopulatePage before connecting any handler. ComputeFeeNote copies the four fields and
 * four boxes into a FeeNoteFields, passes it to core::calculators::ShowFeeNote and appends the
 * returned summary lines to the connected log. SwapInverseControls toggles the visibility of the
 * forward-mode and inverse-mode controls each time the "Inversa" box changes.
 */
#include "ui/main_window/fee_note_tab.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "core/calculators/fee_note.h"
#include "ui/app/handler_errors.h"
#include "ui/summaries/summary_log.h"

namespace {

// The tooltips of the fee note's boxes: what each one does, in short lines, since a plain-text
// tooltip does not wrap.
constexpr const char* kTipRfsg =
    "Rimborso forfettario delle spese generali sulle competenze:\n"
    "15% con le aliquote attuali, 12,5% con quelle del 2008";
constexpr const char* kTipImposta = "Ritenuta d'acconto del 20% e netto a pagare";
constexpr const char* kTipInversa =
    "Calcolo inverso: dal totale risale alle competenze,\n"
    "con il rimborso forfettario e senza spese imponibili;\n"
    "con \"Imposta\" il totale è il netto a pagare";
// Taken from the core calculators rather than written here.
constexpr const char* kTipAttuali = core::calculators::kCurrentFeeRatesText;

}  // namespace

namespace ui {

std::span<const ControlRow<FeeNoteTab>> FeeNoteTab::Rows() {
    // Labels take kNoTabStop, which FinishPage leaves out of the tab order; the fields, boxes and
    // button carry orders 0 to 8.
    constexpr int kNone = kNoTabStop;
    // The member and its name, written once.
    static constexpr ControlRow<FeeNoteTab> kRows[] = {
        {&FeeNoteTab::feesLabel_,
         "Label1",
         "Competenze",
         {9, 5, 59, 13},
         kNone,
         0,
         &FeeNoteTab::feesField_},
        {&FeeNoteTab::exemptExpensesLabel_,
         "Label2",
         "Spese Esenti",
         {8, 48, 62, 13},
         kNone,
         0,
         &FeeNoteTab::exemptExpensesField_},
        {&FeeNoteTab::taxableExpensesLabel_,
         "Label3",
         "Spese Imponibili",
         {8, 88, 76, 13},
         kNone,
         0,
         &FeeNoteTab::taxableExpensesField_},
        {&FeeNoteTab::inverseTotalLabel_,
         "LBTotale",
         "Totale",
         {8, 126, 30, 13},
         kNone,
         kHidden,
         &FeeNoteTab::inverseTotalField_},
        {&FeeNoteTab::feesField_, "ECompetenze", "0", {9, 22, 121, 21}, 0},
        {&FeeNoteTab::exemptExpensesField_, "EspeseE", "0", {8, 62, 121, 21}, 1},
        {&FeeNoteTab::taxableExpensesField_, "EspeseI", "0", {8, 103, 121, 21}, 2},
        {&FeeNoteTab::flatReimbursementBox_,
         "CBRFSG",
         "RFSG",
         {136, 64, 65, 17},
         3,
         kChecked,
         {},
         nullptr,
         kTipRfsg},
        {&FeeNoteTab::withholdingTaxBox_,
         "CBImposta",
         "Imposta",
         {136, 27, 65, 17},
         4,
         0,
         {},
         nullptr,
         kTipImposta},
        {&FeeNoteTab::computeFeeNoteButton_, "Button2", "Calcola", {144, 132, 75, 25}, 5},
        {&FeeNoteTab::inverseBox_,
         "CBINV",
         "Inversa",
         {136, 104, 97, 17},
         6,
         0,
         {},
         nullptr,
         kTipInversa},
        {&FeeNoteTab::inverseTotalField_, "ETotaleInv", "0", {7, 139, 121, 21}, 7, kHidden},
        // Ticked at start: today's note is the one to send.
        {&FeeNoteTab::currentRatesBox_,
         "CBAttuali",
         "Aliquote attuali",
         {136, 5, 105, 17},
         8,
         kChecked,
         {},
         nullptr,
         kTipAttuali},
    };
    // The array is static, so the span stays valid for the whole run.
    return kRows;
}

const PageDesign& FeeNoteTab::Page() {
    // Built on the first call only and shared by every FeeNoteTab afterwards.
    static const std::vector<ControlDesign> controls = DesignOf(Rows());
    static const PageDesign page{"TabSheet2", "Fattura", controls};
    return page;
}

FeeNoteTab::FeeNoteTab(QWidget* parent) : CalculatorTab(parent) {
    // Must come before ConnectHandlers: every control member starts as nullptr until the page is
    // populated.
    tabStops_ = PopulatePage(*this, this, Rows(), Page().controls);
    ConnectHandlers();
}

void FeeNoteTab::ConnectHandlers() {
    ConnectHandler(computeFeeNoteButton_, &QPushButton::clicked, this,
                   [this] { ComputeFeeNote(); });
    // Every change of the box, by click, key or screen reader, switches the mode.
    ConnectHandler(inverseBox_, &QCheckBox::toggled, this, [this] { SwapInverseControls(); });
    ComputeOnEnter({feesField_, exemptExpensesField_, taxableExpensesField_, inverseTotalField_},
                   computeFeeNoteButton_);
}

// All four fields are read whatever the mode; which ones count is left to the core, through the
// `inverse` flag.
void FeeNoteTab::ComputeFeeNote() {
    const std::string fees = ToCore(feesField_->text());
    const std::string exempt = ToCore(exemptExpensesField_->text());
    const std::string taxable = ToCore(taxableExpensesField_->text());
    const std::string total = ToCore(inverseTotalField_->text());
    core::calculators::FeeNoteFields fields;
    fields.fees = fees;
    fields.exemptExpenses = exempt;
    fields.taxableExpenses = taxable;
    fields.total = total;
    fields.flatReimbursement = flatReimbursementBox_->isChecked();
    fields.withholdingTax = withholdingTaxBox_->isChecked();
    fields.inverse = inverseBox_->isChecked();
    fields.currentRates = currentRatesBox_->isChecked();
    // Nothing is appended to the tab itself; the result goes only to the summaries, which are then
    // shown.
    AppendSummaryLines(Summaries(), core::calculators::ShowFeeNote(fields).summaryLines);
    Summaries().ShowSummaries();
}

void FeeNoteTab::SwapInverseControls() {
    // Forced on before the swap: in inverse mode this box is hidden, so the calculation always
    // runs with the flat reimbursement, as its tooltip says.
    flatReimbursementBox_->setChecked(true);
    // Flipped, not derived from inverseBox_: each click swaps the two sets of controls.
    for (QWidget* control :
         {static_cast<QWidget*>(taxableExpensesField_),
          static_cast<QWidget*>(flatReimbursementBox_), static_cast<QWidget*>(inverseTotalLabel_),
          static_cast<QWidget*>(inverseTotalField_)})
        control->setHidden(!control->isHidden());
}

}  // namespace ui
