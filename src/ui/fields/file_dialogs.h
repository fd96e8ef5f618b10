#pragma once
// The settings of a file dialog (open, save, export) and what it remembers from one run to the
// next. The Qt dialog itself lives only while it is open.
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <optional>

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

}  // namespace ui
