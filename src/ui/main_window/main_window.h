#pragma once
// The main window: legal interest, fee note, lire-euro conversion and deadline, one tab each.
#include <QWidget>
#include <memory>

class MaskedDateEdit;
class QCheckBox;
class QCloseEvent;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ui {
class InfoNotes;
class SummaryLog;
}  // namespace ui

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    // Builds every control in its designed initial state; ShowTodayAsDeadlineStart is left to
    // the caller.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The log the calculators write their summaries to; set by the program entry, null to
    // disconnect it before it goes.
    void ConnectSummaries(ui::SummaryLog* log);

    QTabWidget* tabs = nullptr;
    QWidget* interestPage = nullptr;
    QWidget* conversionAndDatesPage = nullptr;
    QLabel* capitalLabel = nullptr;
    QLineEdit* capitalField = nullptr;
    QLabel* startDateLabel = nullptr;
    MaskedDateEdit* startDateField = nullptr;
    QLabel* endDateLabel = nullptr;
    MaskedDateEdit* endDateField = nullptr;
    QLabel* interestLabel = nullptr;
    QLineEdit* interestField = nullptr;
    QLabel* totalLabel = nullptr;
    QLineEdit* totalField = nullptr;
    QPushButton* computeInterestButton = nullptr;
    QCheckBox* carryTotalBox = nullptr;
    QTabWidget* conversionAndDatesTabs = nullptr;
    QWidget* conversionPage = nullptr;
    QWidget* deadlinePage = nullptr;
    QLineEdit* deadlineDaysField = nullptr;
    QCheckBox* suspensionBox = nullptr;
    QCheckBox* extraDayBox = nullptr;
    QPushButton* computeDeadlineButton = nullptr;
    QDateEdit* deadlineStartPicker = nullptr;
    QLineEdit* lireField = nullptr;
    QLineEdit* euroField = nullptr;
    QCheckBox* interestSummaryBox = nullptr;
    QWidget* feeNotePage = nullptr;
    QLineEdit* feesField = nullptr;
    QLineEdit* exemptExpensesField = nullptr;
    QLineEdit* taxableExpensesField = nullptr;
    QLabel* feesLabel = nullptr;
    QLabel* exemptExpensesLabel = nullptr;
    QLabel* taxableExpensesLabel = nullptr;
    QCheckBox* flatReimbursementBox = nullptr;
    QCheckBox* withholdingTaxBox = nullptr;
    QPushButton* computeFeeNoteButton = nullptr;
    QLabel* lireLabel = nullptr;
    QLabel* euroLabel = nullptr;
    QLabel* enterHintLabel = nullptr;
    QToolButton* showSummariesButton = nullptr;
    QCheckBox* carryDeadlineBox = nullptr;
    QWidget* infoPage = nullptr;
    QPlainTextEdit* infoText = nullptr;
    QCheckBox* inverseBox = nullptr;
    QLineEdit* inverseTotalField = nullptr;
    QLabel* inverseTotalLabel = nullptr;
    QCheckBox* currentRatesBox = nullptr;
    QCheckBox* latePaymentBox = nullptr;
    QCheckBox* before2013Box = nullptr;
    QCheckBox* skipHolidaysBox = nullptr;
    QCheckBox* backwardBox = nullptr;

    // Event handlers. None catches errors: they end the handler and reach the application's
    // error display, and what was written before stays.
    void ComputeInterest();
    void FilterNumericKey(char& key);
    void ComputeDeadline();
    void EuroKeyPress(char& key);
    void LireKeyPress(char& key);
    void ComputeFeeNote();
    void ShowTodayAsDeadlineStart();
    void ShowSummaries();
    void SwapInverseControls();
    void LatePaymentToggled();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The connected log; throws when there is none, which would be a wiring fault.
    ui::SummaryLog& Summaries() const;

    ui::SummaryLog* summaries_ = nullptr;
    // The "info" text kept between runs.
    std::unique_ptr<ui::InfoNotes> infoNotes_;

    void CreateControls();
    void ConnectHandlers();
};
