#include "ui/summaries/summary_dialogs.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace ui {

PrintDialogSettings::PrintDialogSettings()
    : hasDefaultPrinter([] { return !QPrinterInfo::defaultPrinter().isNull(); }) {}

PrintDialogSettings::~PrintDialogSettings() = default;

QPrinter& PrintDialogSettings::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool PrintDialogSettings::Execute(QWidget* parent) {
    QPrintDialog dialog(&Printer(), parent);
    // The whole text is always printed, on a printer or into a PDF file ("Stampa su file").
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace ui
