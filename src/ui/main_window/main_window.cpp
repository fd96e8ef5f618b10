#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/calculators/deadline.h"
#include "core/calculators/fee_note.h"
#include "core/calculators/legal_interest.h"
#include "core/calculators/lire_euro.h"
#include "core/calendar/dates.h"
#include "core/numbers/amount.h"
#include "ui/app/beep.h"
#include "ui/app/calcolina_application.h"
#include "ui/app/handler_errors.h"
#include "ui/fields/empty_paste.h"
#include "ui/fields/key_filter.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/look/compact_tab_style.h"
#include "ui/look/design_font.h"
#include "ui/look/design_palette.h"
#include "ui/main_window/info_notes.h"
#include "ui/main_window/main_window_builder.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/summaries/summary_log.h"

namespace {

// The "info" memo drops a paste of nothing, as the summaries do.
class InfoMemo final : public QPlainTextEdit {
  protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (ui::IsEmptyPaste(source)) return;
        QPlainTextEdit::insertFromMimeData(source);
    }
};

using ui::kEscape;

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

QString FromCore(const std::string& text) {
    return QString::fromStdString(text);
}

std::string ToCore(const QString& text) {
    return text.toStdString();
}

QDate DateOf(core::calendar::DayNumber day) {
    const core::calendar::Ymd ymd = core::calendar::FromDayNumber(day);
    return QDate(ymd.year, ymd.month, ymd.day);
}

void AppendSummaryLines(ui::SummaryLog& log, const std::vector<std::string>& lines) {
    QStringList converted;
    converted.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) converted << FromCore(line);
    log.AppendSummaryLines(converted);
}

// A key in one converter field: every key goes through the numeric key rule; Enter converts
// into the other field and gives the summary lines to append.
std::optional<std::vector<std::string>> ConvertOnEnter(
    char& key, const QLineEdit* typed, QLineEdit* result,
    core::calculators::ConversionDirection direction) {
    ui::ApplyNumericKeyRule(key);
    if (key != ui::kCarriageReturn) return std::nullopt;
    const std::string text = ToCore(typed->text());
    core::calculators::ConversionShown conversion =
        core::calculators::ShowConversion({text, direction});
    result->setText(FromCore(conversion.resultText));
    return std::move(conversion.summaryLines);
}

// A page's single control fills it and follows its size.
void Fill(QWidget* page, QWidget* control) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FCalcolina"));
    setWindowTitle(QStringLiteral("Calcolina"));
    setFont(ui::DesignFont());
    // Silver window and tab sheets with black text, whatever colours the desktop theme gives.
    setPalette(ui::DesignPalette());
    setAutoFillBackground(true);

    CreateControls();
    ConnectHandlers();
    infoNotes_ = std::make_unique<ui::InfoNotes>(infoText, ui::InfoNotes::DefaultFilePath(),
                                                 &ui::InfoNotes::ShowWarning);

    resize(ui::kMainWindowClientSize);
    move(ui::kMainWindowPosition);
}

void MainWindow::CreateControls() {
    auto* tabStyle = new ui::CompactTabStyle(QApplication::style()->name());
    tabStyle->setParent(this);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->tabBar()->setStyle(tabStyle);
    Fill(this, tabs);
    std::vector<QWidget*> tabStops;
    const auto addPages = [this, &tabStops](QTabWidget* tabs, std::span<const ui::PageLayout> pages,
                                            ui::Field<QWidget> startPage) {
        for (const ui::PageLayout& layout : pages) {
            auto* page = new QWidget;
            this->*layout.page = page;
            page->setObjectName(QString::fromLatin1(layout.name));
            page->setAutoFillBackground(true);
            tabs->addTab(page, QString::fromUtf8(layout.caption));
            const std::vector<QWidget*> stops = ui::PopulatePage(*this, page, layout);
            tabStops.insert(tabStops.end(), stops.begin(), stops.end());
        }
        tabs->setCurrentWidget(this->*startPage);
    };
    addPages(tabs, ui::OuterPages(), ui::kOuterStartPage);

    conversionAndDatesTabs = new QTabWidget;
    conversionAndDatesTabs->setObjectName(QStringLiteral("PageControl2"));
    conversionAndDatesTabs->tabBar()->setStyle(tabStyle);
    Fill(conversionAndDatesPage, conversionAndDatesTabs);
    addPages(conversionAndDatesTabs, ui::InnerPages(), ui::kInnerStartPage);

    infoText = new InfoMemo;
    infoText->setObjectName(QStringLiteral("Memo1"));
    infoText->setAccessibleName(QStringLiteral("info"));
    infoText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    infoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Fill(infoPage, infoText);
    tabStops.push_back(infoText);

    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);
}

void MainWindow::ConnectHandlers() {
    ui::ConnectHandler(computeInterestButton, &QPushButton::clicked, this,
                       [this] { ComputeInterest(); });
    ui::ConnectHandler(computeDeadlineButton, &QPushButton::clicked, this,
                       [this] { ComputeDeadline(); });
    ui::ConnectHandler(computeFeeNoteButton, &QPushButton::clicked, this,
                       [this] { ComputeFeeNote(); });
    // Every change of the box, by click, key or screen reader, switches the mode.
    ui::ConnectHandler(inverseBox, &QCheckBox::toggled, this, [this] { SwapInverseControls(); });
    ui::ConnectHandler(latePaymentBox, &QCheckBox::toggled, this, [this] { LatePaymentToggled(); });
    ui::ConnectHandler(showSummariesButton, &QToolButton::clicked, this,
                       [this] { ShowSummaries(); });
    // Enter in a field of a tab computes that tab, as its "Calcola" does; Escape in a date
    // field gives back the date it had when the user entered it.
    struct FieldsOfTab {
        std::vector<QWidget*> fields;
        QPushButton* calcola;
    };
    const FieldsOfTab fieldsOfTabs[] = {
        {{capitalField, startDateField, endDateField}, computeInterestButton},
        {{deadlineDaysField}, computeDeadlineButton},
        {{feesField, exemptExpensesField, taxableExpensesField, inverseTotalField},
         computeFeeNoteButton},
    };
    for (const auto& [fields, calcola] : fieldsOfTabs)
        for (QWidget* field : fields) {
            auto* dateField = qobject_cast<MaskedDateEdit*>(field);
            ui::KeyPressFilter::Install(field, [this, dateField, calcola = calcola](char& key) {
                if (dateField && key == kEscape) {
                    dateField->RevertToFocusText();
                    key = 0;
                    return;
                }
                FilterNumericKey(key);
                if (key == ui::kCarriageReturn) calcola->click();
            });
        }
    ui::KeyPressFilter::Install(lireField, [this](char& key) { LireKeyPress(key); });
    ui::KeyPressFilter::Install(euroField, [this](char& key) { EuroKeyPress(key); });
    // Ctrl+R shows the summaries window from any tab, as "Riepiloghi" does on "Cambio".
    auto* showSummaries = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    ui::ConnectHandler(showSummaries, &QShortcut::activated, this, [this] { ShowSummaries(); });
}

// Out of line: InfoNotes is complete here. It writes the notes before the memo goes.
MainWindow::~MainWindow() = default;

void MainWindow::ConnectSummaries(ui::SummaryLog* log) {
    summaries_ = log;
}

ui::SummaryLog& MainWindow::Summaries() const {
    if (!summaries_) throw std::logic_error("The summaries window is not connected");
    return *summaries_;
}

void MainWindow::ShowTodayAsDeadlineStart() {
    deadlineStartPicker->setDate(QDate::currentDate());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The summaries text is the one thing a close could lose: it asks first when it has
    // changes not yet saved.
    if (summaries_ && !summaries_->ConfirmEnd()) {
        event->ignore();
        return;
    }
    event->accept();
    infoNotes_->SaveNow();
    // Closing the main window ends the program; the program entry then destroys both windows.
    QCoreApplication::quit();
}

void MainWindow::FilterNumericKey(char& key) {
    if (!ui::ApplyNumericKeyRule(key)) ui::SystemBeep();
}

void MainWindow::ComputeInterest() {
    const HourglassCursor hourglass;
    const std::string capital = ToCore(capitalField->text());
    const std::string start = ToCore(startDateField->MaskedText());
    const std::string end = ToCore(endDateField->MaskedText());
    const core::calculators::InterestFields fields{capital, start, end, latePaymentBox->isChecked(),
                                                   before2013Box->isChecked()};
    const core::calculators::InterestShown shown =
        core::calculators::ComputeInterest(fields, QDate::currentDate().year());
    interestField->setText(FromCore(shown.interestText));
    // Reading the interest back can fail; the interest then stays shown, nothing else changes.
    const core::calculators::InterestResult result =
        core::calculators::ComputeInterestTotal(fields, shown);
    totalField->setText(FromCore(result.totalText));
    if (interestSummaryBox->isChecked()) {
        AppendSummaryLines(Summaries(), result.summaryLines);
        Summaries().ShowSummaries();
    }
    if (carryTotalBox->isChecked()) capitalField->setText(totalField->text());
}

void MainWindow::ComputeFeeNote() {
    const std::string fees = ToCore(feesField->text());
    const std::string exempt = ToCore(exemptExpensesField->text());
    const std::string taxable = ToCore(taxableExpensesField->text());
    const std::string total = ToCore(inverseTotalField->text());
    core::calculators::FeeNoteFields fields;
    fields.fees = fees;
    fields.exemptExpenses = exempt;
    fields.taxableExpenses = taxable;
    fields.total = total;
    fields.flatReimbursement = flatReimbursementBox->isChecked();
    fields.withholdingTax = withholdingTaxBox->isChecked();
    fields.inverse = inverseBox->isChecked();
    fields.currentRates = currentRatesBox->isChecked();
    AppendSummaryLines(Summaries(), core::calculators::ShowFeeNote(fields).summaryLines);
    Summaries().ShowSummaries();
}

void MainWindow::SwapInverseControls() {
    flatReimbursementBox->setChecked(true);
    // Flipped, not derived from inverseBox: each click swaps the two sets of controls.
    for (QWidget* control :
         {static_cast<QWidget*>(taxableExpensesField), static_cast<QWidget*>(flatReimbursementBox),
          static_cast<QWidget*>(inverseTotalLabel), static_cast<QWidget*>(inverseTotalField)})
        control->setHidden(!control->isHidden());
}

// "ante 2013" only qualifies the late-payment rates; it keeps its tick while it waits.
void MainWindow::LatePaymentToggled() {
    before2013Box->setEnabled(latePaymentBox->isChecked());
}

void MainWindow::LireKeyPress(char& key) {
    if (const auto lines = ConvertOnEnter(key, lireField, euroField,
                                          core::calculators::ConversionDirection::LireToEuro))
        AppendSummaryLines(Summaries(), *lines);
}

void MainWindow::EuroKeyPress(char& key) {
    if (const auto lines = ConvertOnEnter(key, euroField, lireField,
                                          core::calculators::ConversionDirection::EuroToLire))
        AppendSummaryLines(Summaries(), *lines);
}

void MainWindow::ComputeDeadline() {
    core::calculators::DeadlineFields fields;
    fields.skipSuspension = suspensionBox->isChecked();
    fields.extraDay = extraDayBox->isChecked();
    fields.skipHolidays = skipHolidaysBox->isChecked();
    fields.backward = backwardBox->isChecked();
    // The picker's text, not its date: a typed day that does not exist stays in the text and
    // is refused, instead of counting from the date the picker had before.
    const std::string start = ToCore(deadlineStartPicker->text());
    const std::string days = ToCore(deadlineDaysField->text());
    fields.start = start;
    fields.days = days;
    const core::calculators::DeadlineShown deadline = core::calculators::ShowDeadline(fields);
    CalcolinaApplication::ShowMessage(FromCore(deadline.message));
    if (carryDeadlineBox->isChecked()) deadlineStartPicker->setDate(DateOf(deadline.day));
}

void MainWindow::ShowSummaries() {
    Summaries().OpenSummaries();
}
