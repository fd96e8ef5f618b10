#pragma once
// The settings of a file dialog (open, save, export) and what it remembers from one run to the
// next. The Qt dialog itself lives only while it is open.
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>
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

// Before the program ends with changes not saved: asks `question` with "Salva", "Non salvare"
// and "Annulla"; "Salva" asks for the file's name with `dialog` and runs `save` on it. True when
// the program may end ("Non salvare", or a save that went through); a save that fails is kept
// for the error display, and the program goes on with nothing lost.
bool ConfirmEndWithSave(QWidget* parent, const QString& question, FileDialogSettings& dialog,
                        const std::function<void(const QString& path)>& save);

}  // namespace ui
