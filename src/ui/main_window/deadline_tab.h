#pragma once
// The "Calcola Date" tab: the deadline a number of days from a date.
#include <span>

#include "ui/main_window/calculator_tab.h"
#include "ui/main_window/main_window_builder.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ui {

class DeadlineTab final : public CalculatorTab {
    Q_OBJECT
  public:
    // Builds every control in its designed initial state; ShowTodayAsStart is left to the
    // caller.
    explicit DeadlineTab(QWidget* parent = nullptr);

    // The page's object name, caption and controls as designed.
    static const PageDesign& Page();

    // Puts today's date in the start date picker.
    void ShowTodayAsStart();
    // Shows the deadline in a message, and carries it into the start date when asked.
    void ComputeDeadline();

  private:
    static std::span<const ControlRow<DeadlineTab>> Rows();
    void ConnectHandlers();

    QDateEdit* deadlineStartPicker_ = nullptr;
    QLineEdit* deadlineDaysField_ = nullptr;
    QCheckBox* suspensionBox_ = nullptr;
    QCheckBox* extraDayBox_ = nullptr;
    QCheckBox* carryDeadlineBox_ = nullptr;
    QPushButton* computeDeadlineButton_ = nullptr;
    QCheckBox* skipHolidaysBox_ = nullptr;
    QCheckBox* backwardBox_ = nullptr;
};

}  // namespace ui
