#include "ui/fields/file_dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <utility>

#include "ui/app/handler_errors.h"

namespace ui {

QStringList NameFiltersOf(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        const QString& pattern = parts[i + 1];
        filters << (text == pattern ? pattern : QStringLiteral("%1 (%2)").arg(text, pattern));
    }
    return filters;
}

FileDialogSettings::FileDialogSettings(QFileDialog::AcceptMode mode, const QString& filter,
                                       QString fileName, QString defaultSuffix)
    : acceptMode(mode),
      nameFilters(NameFiltersOf(filter)),
      fileName(std::move(fileName)),
      selectedFilter(nameFilters.value(0)),
      defaultSuffix(std::move(defaultSuffix)) {}

namespace {

bool AllNamed(const QStringList& filters) {
    return std::all_of(filters.begin(), filters.end(),
                       [](const QString& filter) { return filter.endsWith(u')'); });
}

// With the details hidden the dialog reports a type by its shown name: back to the filter.
QString FilterShownAs(const QStringList& filters, const QString& shown) {
    for (const QString& filter : filters)
        if (filter == shown || filter.startsWith(shown + QStringLiteral(" ("))) return filter;
    return shown;
}

}  // namespace

void FileDialogSettings::Configure(QFileDialog& dialog) const {
    // Qt's own dialog on every desktop, so the behaviour does not depend on the platform theme.
    // Saving over an existing file asks first (Qt's question).
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    // Named types show by name only ("Testo"); Qt would show a bare pattern as an empty name.
    if (AllNamed(nameFilters)) options |= QFileDialog::HideNameFilterDetails;
    dialog.setOptions(options);
    dialog.setAcceptMode(acceptMode);
    // Any name is taken as typed: a missing file or folder is reported when it is used.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters);
    dialog.selectNameFilter(selectedFilter);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
}

std::optional<QString> FileDialogSettings::Execute(QWidget* parent) {
    QFileDialog dialog(parent);
    Configure(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    fileName = files.first();
    selectedFilter = FilterShownAs(nameFilters, dialog.selectedNameFilter());
    return fileName;
}

bool ConfirmEndWithSave(QWidget* parent, const QString& question, FileDialogSettings& dialog,
                        const std::function<void(const QString& path)>& save) {
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), question,
                    QMessageBox::NoButton, parent);
    QPushButton* const saveButton = box.addButton(QStringLiteral("Salva"), QMessageBox::AcceptRole);
    QPushButton* const discard =
        box.addButton(QStringLiteral("Non salvare"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    box.setDefaultButton(saveButton);
    box.exec();
    if (box.clickedButton() == discard) return true;
    if (box.clickedButton() != saveButton) return false;
    const std::optional<QString> path = dialog.Execute(parent);
    if (!path) return false;
    try {
        save(*path);
    } catch (...) {
        // Shown by the error display once the close is refused: what was there still is.
        KeepHandlerError(std::current_exception());
        return false;
    }
    return true;
}

}  // namespace ui
