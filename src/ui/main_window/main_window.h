#pragma once
// The main window: legal interest, fee note, lire-euro conversion and deadline, one tab each,
// and the "info" page.
#include <QWidget>
#include <memory>

class QCloseEvent;
class QPlainTextEdit;
class QTabWidget;

namespace ui {

class ConversionTab;
class DebtStatementWindow;
class DeadlineTab;
class FeeNoteTab;
class InfoNotes;
class InterestTab;
class SummaryLog;

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    // Builds every control in its designed initial state; ShowTodayAsDeadlineStart is left to
    // the caller.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The log the calculators write their summaries to; set by the program entry, null to
    // disconnect it before it goes.
    void ConnectSummaries(SummaryLog* log);

    void ShowTodayAsDeadlineStart();
    // Opens the summaries window (Ctrl+R).
    void ShowSummaries();
    // Opens the debt statement window ("Conteggio…", Ctrl+K), made on first use.
    void OpenDebtStatement();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The connected log; throws when there is none, which would be a wiring fault.
    SummaryLog& Summaries() const;

    void CreateControls();
    void ConnectHandlers();

    QTabWidget* tabs_ = nullptr;
    InterestTab* interestTab_ = nullptr;
    QWidget* conversionAndDatesPage_ = nullptr;
    QTabWidget* conversionAndDatesTabs_ = nullptr;
    ConversionTab* conversionTab_ = nullptr;
    DeadlineTab* deadlineTab_ = nullptr;
    FeeNoteTab* feeNoteTab_ = nullptr;
    QWidget* infoPage_ = nullptr;
    QPlainTextEdit* infoText_ = nullptr;

    SummaryLog* summaries_ = nullptr;
    // The "info" text kept between runs.
    std::unique_ptr<InfoNotes> infoNotes_;
    std::unique_ptr<DebtStatementWindow> debtStatement_;
};

}  // namespace ui
