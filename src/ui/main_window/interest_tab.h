#pragma once
// The "Interessi" tab: legal or late-payment interest on a capital between two dates.
#include <span>

#include "ui/main_window/calculator_tab.h"
#include "ui/main_window/main_window_builder.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class MaskedDateEdit;

class InterestTab final : public CalculatorTab {
    Q_OBJECT
  public:
    // Builds every control in its designed initial state.
    explicit InterestTab(QWidget* parent = nullptr);

    // The page's object name, caption and controls as designed.
    static const PageDesign& Page();

    // Computes the interest and the total into their fields, and the summary when asked.
    void ComputeInterest();
    // "ante 2013" only qualifies the late-payment rates.
    void LatePaymentToggled();

  signals:
    // "Conteggio…": the window that owns the debt statement opens it.
    void DebtStatementRequested();

  private:
    static std::span<const ControlRow<InterestTab>> Rows();
    void ConnectHandlers();

    QLabel* capitalLabel_ = nullptr;
    QLineEdit* capitalField_ = nullptr;
    QLabel* startDateLabel_ = nullptr;
    MaskedDateEdit* startDateField_ = nullptr;
    QLabel* endDateLabel_ = nullptr;
    MaskedDateEdit* endDateField_ = nullptr;
    QLabel* interestLabel_ = nullptr;
    QLineEdit* interestField_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QLineEdit* totalField_ = nullptr;
    QPushButton* computeInterestButton_ = nullptr;
    QCheckBox* carryTotalBox_ = nullptr;
    QCheckBox* interestSummaryBox_ = nullptr;
    QCheckBox* latePaymentBox_ = nullptr;
    QCheckBox* before2013Box_ = nullptr;
    QPushButton* debtStatementButton_ = nullptr;
    QLabel* rateWarningLabel_ = nullptr;
};

}  // namespace ui
