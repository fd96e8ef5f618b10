#pragma once
// The "Calcola Date" tab: the deadline a number of days or months from a date, its summary and
// its calendar file.
#include <memory>
#include <span>

#include "ui/main_window/calculator_tab.h"
#include "ui/main_window/main_window_builder.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace core::calculators {
struct DeadlineShown;
}

namespace ui {

class FileDialogSettings;

class DeadlineTab final : public CalculatorTab {
    Q_OBJECT
  public:
    // Builds every control in its designed initial state; ShowTodayAsStart is left to the
    // caller.
    explicit DeadlineTab(QWidget* parent = nullptr);
    ~DeadlineTab() override;

    // The page's object name, caption and controls as designed.
    static const PageDesign& Page();

    // Puts today's date in the start date picker.
    void ShowTodayAsStart();
    // Shows the deadline in a message, writes its summary when asked, carries it into the start
    // date when asked, and writes its calendar file when the message's "Calendario…" is pressed.
    void ComputeDeadline();

  private:
    static std::span<const ControlRow<DeadlineTab>> Rows();
    void ConnectHandlers();
    // "Roma" only qualifies "Festivi"; it keeps its tick while it waits.
    void FestiviToggled();
    // Asks for the file name and writes the deadline's calendar file; nothing when cancelled.
    void SaveCalendarFile(const core::calculators::DeadlineShown& deadline);

    QDateEdit* deadlineStartPicker_ = nullptr;
    QLineEdit* deadlineDaysField_ = nullptr;
    QCheckBox* suspensionBox_ = nullptr;
    QCheckBox* extraDayBox_ = nullptr;
    QCheckBox* carryDeadlineBox_ = nullptr;
    QPushButton* computeDeadlineButton_ = nullptr;
    QCheckBox* skipHolidaysBox_ = nullptr;
    QCheckBox* backwardBox_ = nullptr;
    QCheckBox* monthsBox_ = nullptr;
    QCheckBox* romeBox_ = nullptr;
    QCheckBox* summaryBox_ = nullptr;
    // The calendar file's dialog, which keeps the folder chosen last.
    std::unique_ptr<FileDialogSettings> calendarDialog_;
};

}  // namespace ui
