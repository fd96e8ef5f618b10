#pragma once
// The settings of the summaries window's file and print dialogs, and what each remembers
// from one run of it to the next. The Qt dialogs themselves live only while they are open.
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace ui {

// Name filters for QFileDialog from "text|pattern|text|pattern|..." pairs. A pair whose text
// is its pattern stays the bare pattern, so the dialog shows just "*.txt".
QStringList NameFiltersOf(const QString& filter);

class FileDialogSettings {
  public:
    FileDialogSettings(QFileDialog::AcceptMode mode, const QString& filter, QString fileName = {},
                       QString defaultSuffix = {});

    // Gives a dialog these settings and the name and type confirmed last.
    void Configure(QFileDialog& dialog) const;

    // Runs the dialog modally; the confirmed file name, or nothing when cancelled.
    std::optional<QString> Execute(QWidget* parent);

    QFileDialog::AcceptMode acceptMode;
    QStringList nameFilters;
    QString fileName;        // offered when the dialog opens; the last confirmed name
    QString selectedFilter;  // the last confirmed file type
    QString defaultSuffix;
};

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
