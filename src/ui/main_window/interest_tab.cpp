#include "ui/main_window/interest_tab.h"

#include <QCheckBox>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "core/calculators/legal_interest.h"
#include "ui/app/handler_errors.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/summaries/summary_log.h"

namespace {

// The application-wide cursor is one shape, like a screen setting: it replaces the shape in
// force rather than stacking overrides.
void SetScreenCursor(Qt::CursorShape shape) {
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
}

// The hourglass for the time of a computation; the arrow afterwards, failed or not.
class HourglassCursor {
  public:
    HourglassCursor() { SetScreenCursor(Qt::WaitCursor); }
    ~HourglassCursor() { SetScreenCursor(Qt::ArrowCursor); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

// The tooltips of the late-payment boxes.
constexpr const char* kMoratori =
    "Interessi di mora per i ritardi di pagamento nelle transazioni commerciali "
    "(d.lgs. 231/2002): tasso BCE del semestre più 8 punti";
constexpr const char* kAnte2013 = "Contratto concluso fino al 31/12/2012: tasso BCE più 7 punti";
constexpr const char* kConteggio =
    "Conteggio di più crediti e pagamenti, con la domanda giudiziale (Ctrl+K)";

}  // namespace

namespace ui {

std::span<const ControlRow<InterestTab>> InterestTab::Rows() {
    constexpr int kNone = kNoTabStop;
    // The member and its name, written once.
    static constexpr ControlRow<InterestTab> kRows[] = {
        {&InterestTab::capitalLabel_,
         "Label7",
         "Capitale",
         {0, 8, 38, 13},
         kNone,
         0,
         &InterestTab::capitalField_},
        {&InterestTab::startDateLabel_,
         "Label8",
         "Inizio",
         {3, 32, 24, 13},
         kNone,
         0,
         &InterestTab::startDateField_},
        {&InterestTab::endDateLabel_,
         "Label9",
         "Fine",
         {4, 57, 20, 13},
         kNone,
         0,
         &InterestTab::endDateField_},
        {&InterestTab::interestLabel_,
         "Label10",
         "Interessi",
         {3, 80, 39, 13},
         kNone,
         0,
         &InterestTab::interestField_},
        {&InterestTab::totalLabel_,
         "Label11",
         "Totale",
         {3, 104, 30, 13},
         kNone,
         0,
         &InterestTab::totalField_},
        {&InterestTab::capitalField_, "ECapitale", "0", {48, 8, 121, 21}, 0},
        {&InterestTab::startDateField_, "EInizio", nullptr, {48, 32, 121, 21}, 1},
        {&InterestTab::endDateField_, "EFine", nullptr, {48, 56, 121, 21}, 2},
        {&InterestTab::interestField_, "EInteressi", "0", {48, 80, 121, 21}, 3, kSilverBackground},
        {&InterestTab::totalField_, "Etotale", "0", {48, 104, 121, 21}, 4, kSilverBackground},
        {&InterestTab::computeInterestButton_, "BCalcola", "Calcola", {2, 135, 60, 25}, 5},
        {&InterestTab::carryTotalBox_,
         "CBRiporto",
         "Riporto",
         {67, 138, 55, 17},
         6,
         0,
         {},
         nullptr,
         "Il totale diventa il capitale del calcolo seguente"},
        {&InterestTab::interestSummaryBox_,
         "CBRiepilogo",
         "Riepilogo",
         {126, 138, 97, 17},
         7,
         0,
         {},
         nullptr,
         "Scrive il calcolo, periodo per periodo, nei Riepiloghi"},
        // Beside the capital and the start date, where the tab has room.
        {&InterestTab::latePaymentBox_,
         "CBMoratori",
         "Moratori",
         {174, 10, 70, 17},
         8,
         0,
         {},
         nullptr,
         kMoratori},
        {&InterestTab::before2013Box_,
         "CBAnte2013",
         "ante 2013",
         {174, 34, 70, 17},
         9,
         kDisabled,
         {},
         nullptr,
         kAnte2013},
        // Beside the total, where the tab has room.
        {&InterestTab::debtStatementButton_,
         "BConteggio",
         "Conteggio…",
         {174, 102, 70, 25},
         10,
         0,
         {},
         nullptr,
         kConteggio},
        // Under the results: empty until a result counts days whose rate is not published.
        // Named for what it is while empty; the warning itself once shown (see the results).
        {&InterestTab::rateWarningLabel_,
         "LAvvisoTasso",
         nullptr,
         {2, 160, 240, 13},
         kNone,
         kWarningColour,
         {},
         "Avviso sul tasso"},
    };
    return kRows;
}

const PageDesign& InterestTab::Page() {
    static const std::vector<ControlDesign> controls = DesignOf(Rows());
    static const PageDesign page{"TabSheet1", "Interessi", controls};
    return page;
}

InterestTab::InterestTab(QWidget* parent) : CalculatorTab(parent) {
    tabStops_ = PopulatePage(*this, this, Rows(), Page().controls);
    ConnectHandlers();
}

void InterestTab::ConnectHandlers() {
    ConnectHandler(computeInterestButton_, &QPushButton::clicked, this,
                   [this] { ComputeInterest(); });
    ConnectHandler(latePaymentBox_, &QCheckBox::toggled, this, [this] { LatePaymentToggled(); });
    connect(debtStatementButton_, &QPushButton::clicked, this,
            &InterestTab::DebtStatementRequested);
    ComputeOnEnter({capitalField_, startDateField_, endDateField_}, computeInterestButton_);
}

void InterestTab::ComputeInterest() {
    const HourglassCursor hourglass;
    // A failed computation leaves no figure of the one before beside the new inputs.
    for (QLineEdit* result : {interestField_, totalField_}) result->clear();
    rateWarningLabel_->clear();
    rateWarningLabel_->setAccessibleName(QStringLiteral("Avviso sul tasso"));
    const std::string capital = ToCore(capitalField_->text());
    const std::string start = ToCore(startDateField_->MaskedText());
    const std::string end = ToCore(endDateField_->MaskedText());
    const core::calculators::InterestFields fields{
        capital, start, end, latePaymentBox_->isChecked(), before2013Box_->isChecked()};
    const core::calculators::InterestShown shown =
        core::calculators::ComputeInterest(fields, QDate::currentDate().year());
    interestField_->setText(FromCore(shown.interestText));
    rateWarningLabel_->setText(FromCore(shown.rateWarning));
    // A label's own name hides its text from assistive technology: the warning is the name.
    if (!rateWarningLabel_->text().isEmpty())
        rateWarningLabel_->setAccessibleName(rateWarningLabel_->text());
    // Reading the interest back can fail; the interest then stays shown, nothing else changes.
    const core::calculators::InterestResult result =
        core::calculators::ComputeInterestTotal(fields, shown);
    totalField_->setText(FromCore(result.totalText));
    if (interestSummaryBox_->isChecked()) {
        AppendSummaryLines(Summaries(), result.summaryLines);
        Summaries().ShowSummaries();
    }
    if (carryTotalBox_->isChecked()) capitalField_->setText(totalField_->text());
}

// "ante 2013" only qualifies the late-payment rates: unticking "Moratori" unticks it too, so
// that it never comes back unseen.
void InterestTab::LatePaymentToggled() {
    const bool latePayment = latePaymentBox_->isChecked();
    before2013Box_->setEnabled(latePayment);
    if (!latePayment) before2013Box_->setChecked(false);
}

}  // namespace ui
