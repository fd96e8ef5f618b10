#pragma once
// The "Fattura" tab: the fee note from fees and expenses, or back from its total.
#include <span>

#include "ui/main_window/calculator_tab.h"
#include "ui/main_window/main_window_builder.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class FeeNoteTab final : public CalculatorTab {
    Q_OBJECT
  public:
    // Builds every control in its designed initial state.
    explicit FeeNoteTab(QWidget* parent = nullptr);

    // The page's object name, caption and controls as designed.
    static const PageDesign& Page();

    // Appends the fee note to the summaries and shows them.
    void ComputeFeeNote();
    // Swaps the controls of the fee note computed forward for those of the one computed back
    // from its total.
    void SwapInverseControls();

  private:
    static std::span<const ControlRow<FeeNoteTab>> Rows();
    void ConnectHandlers();

    QLabel* feesLabel_ = nullptr;
    QLabel* exemptExpensesLabel_ = nullptr;
    QLabel* taxableExpensesLabel_ = nullptr;
    QLabel* inverseTotalLabel_ = nullptr;
    QLineEdit* feesField_ = nullptr;
    QLineEdit* exemptExpensesField_ = nullptr;
    QLineEdit* taxableExpensesField_ = nullptr;
    QLineEdit* inverseTotalField_ = nullptr;
    QCheckBox* flatReimbursementBox_ = nullptr;
    QCheckBox* withholdingTaxBox_ = nullptr;
    QCheckBox* inverseBox_ = nullptr;
    QCheckBox* currentRatesBox_ = nullptr;
    QPushButton* computeFeeNoteButton_ = nullptr;
};

}  // namespace ui
