#pragma once
// The summaries window: an editable rich-text log the calculators append to, with saving,
// loading, printing and the clipboard.
#include <QString>
#include <QWidget>

#include "ui/fields/file_dialogs.h"
#include "ui/summaries/summaries_toolbar.h"
#include "ui/summaries/summary_dialogs.h"
#include "ui/summaries/summary_edit.h"
#include "ui/summaries/summary_log.h"

class QIODevice;
class QPrinter;
class QTabWidget;

namespace ui {

class SummariesWindow : public QWidget, public SummaryLog {
    Q_OBJECT
  public:
    explicit SummariesWindow(QWidget* parent = nullptr);
    ~SummariesWindow() override;

    // Appends one line at the end of summaryEdit; throws SummaryLineError
    // "RichEdit line insertion error" when the text is not taken whole.
    void AppendSummaryLine(const QString& line) override;
    // The same for each line, as one edit: laid out, scrolled to and shown once.
    void AppendSummaryLines(const QStringList& lines) override;

    // Makes the window visible, restored and in front, without activating it: the main window
    // keeps the keyboard.
    void ShowSummaries() override;
    // Shows, restores and activates the window: "Riepiloghi" and Ctrl+R.
    void OpenSummaries() override;

    // Whether the text has changes not saved yet: typed, appended or loaded since the last
    // save. An empty text has none worth a question.
    bool HasUnsavedChanges() const;
    // "Salvare i riepiloghi?" when there are such changes: Salva (through the save dialog),
    // Non salvare, Annulla. True when the program may end.
    bool ConfirmEnd() override;

    // What "Salva" and "Apri" do once their dialog is confirmed; callable without a dialog.
    // The stream forms take an open device. All throw FileError.
    void SaveTo(const QString& path);
    void SaveTo(QIODevice& out);
    void LoadFrom(const QString& path);
    void LoadFrom(QIODevice& in);

    // What "Stampa" does once the print dialog is confirmed.
    void PrintTo(QPrinter& printer);
    // What "PDF" does once its file dialog is confirmed: the text as a PDF file laid out as
    // the printout. Throws FileError.
    void ExportPdfTo(const QString& path);

    QTabWidget* tabs = nullptr;
    QWidget* summariesPage = nullptr;
    SummaryEdit* summaryEdit = nullptr;
    SummariesToolbar toolbar;
    FileDialogSettings openDialog;
    FileDialogSettings saveDialog;
    FileDialogSettings pdfDialog;
    PrintDialogSettings printDialog;

  public slots:
    void Save();
    void Open();
    void Print();
    void ExportPdf();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
};

}  // namespace ui
