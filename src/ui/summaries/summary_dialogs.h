#pragma once
// The settings of the summaries window's print dialog, and what it remembers from one run of it
// to the next; its file dialogs are FileDialogSettings. The Qt dialogs themselves live only while
// they are open.
#include <functional>
#include <memory>

#include "ui/fields/file_dialogs.h"

class QPrinter;
class QWidget;

namespace ui {

class PrintDialogSettings {
  public:
    PrintDialogSettings();
    ~PrintDialogSettings();

    // Runs the print dialog modally on Printer(); true when the user confirms.
    bool Execute(QWidget* parent);

    // The printer chosen last, with its settings; the default printer at first.
    QPrinter& Printer();

    // Whether the system has a default printer; replaceable so that tests need no spooler.
    std::function<bool()> hasDefaultPrinter;

  private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace ui
