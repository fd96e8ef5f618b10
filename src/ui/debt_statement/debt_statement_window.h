#pragma once
// "Conteggio": the debt statement of several credits and payments, payments to interest first,
// the legal rate switching at the claim; written into the summaries, kept as a CSV table.
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class FileDialogSettings;
class MaskedDateEdit;
class MovementsTable;
class SummaryLog;

class DebtStatementWindow final : public QWidget {
    Q_OBJECT
  public:
    // Gives the log that receives the statement when "Riepilogo" is ticked.
    using LogAccess = std::function<SummaryLog&()>;

    explicit DebtStatementWindow(LogAccess log, QWidget* parent = nullptr);
    ~DebtStatementWindow() override;

    // Shows the window beside `beside`, in front, the keyboard in the table.
    void Open(const QWidget& beside);

    // Before the program ends: rows not saved ask first. False when the user chose to go on.
    bool ConfirmEnd();

    // The handlers, each run inside the error boundary.
    void Compute();
    void OpenFile();
    void SaveFile();

  private:
    void BuildControls();
    void ConnectHandlers();
    void ClearResults();
    // Writes the table to `fileName`; false when the user must be told it failed (thrown).
    void WriteFile(const QString& fileName);

    LogAccess log_;
    MovementsTable* table_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QRadioButton* legalButton_ = nullptr;
    QRadioButton* latePaymentButton_ = nullptr;
    QRadioButton* before2013Button_ = nullptr;
    MaskedDateEdit* endField_ = nullptr;
    QPushButton* computeButton_ = nullptr;
    QCheckBox* summaryBox_ = nullptr;
    QLineEdit* capitalField_ = nullptr;
    QLineEdit* interestField_ = nullptr;
    QLineEdit* totalField_ = nullptr;
    QLabel* rateWarning_ = nullptr;
    std::unique_ptr<FileDialogSettings> openDialog_;
    std::unique_ptr<FileDialogSettings> saveDialog_;
};

}  // namespace ui
