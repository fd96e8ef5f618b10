#include "ui/summaries/summaries_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "rtf/rtf_writer.h"
#include "ui/app/handler_errors.h"
#include "ui/app/ui_errors.h"
#include "ui/look/design_font.h"
#include "ui/look/design_palette.h"
#include "ui/summaries/background_job.h"
#include "ui/summaries/file_replacement.h"
#include "ui/summaries/released_memory.h"
#include "ui/summaries/rich_text_adapter.h"
#include "ui/summaries/summaries_toolbar.h"
#include "ui/summaries/summary_files.h"
#include "ui/summaries/summary_printing.h"

namespace ui {
namespace {

constexpr QPoint kWindowPosition{9, 33};
constexpr int kClientWidth = kSummariesToolbarWidth;
constexpr int kClientHeight = 299;

}  // namespace

SummariesWindow::SummariesWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      openDialog(QFileDialog::AcceptOpen,
                 QStringLiteral("Testo|*.txt|WORD|*.DOC|RTF|*.RTF|TUTTI|*.*")),
      saveDialog(QFileDialog::AcceptSave,
                 QStringLiteral("*.txt|*.txt|*.doc|*.doc|*.rtf|*.rtf|*.*|*.*"),
                 QStringLiteral("Calcoli"), QStringLiteral("doc")),
      // A name typed without an extension gets ".pdf".
      pdfDialog(QFileDialog::AcceptSave, QStringLiteral("PDF|*.pdf"), QStringLiteral("Calcoli"),
                QStringLiteral("pdf")) {
    setObjectName(QStringLiteral("FRiepiloghi"));
    setWindowTitle(QStringLiteral("Riepiloghi"));
    // The program ends with the main window; this one only hides.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(DesignFont());
    // The designed colours whatever the desktop theme: text loaded with its own colours stays
    // readable on the white page.
    setPalette(DesignPalette());
    setBackgroundRole(QPalette::Window);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    summariesPage = new QWidget(tabs);
    summariesPage->setObjectName(QStringLiteral("TabSheet2"));
    tabs->addTab(summariesPage, QStringLiteral("Riepiloghi "));

    summaryEdit = new SummaryEdit(summariesPage);
    summaryEdit->setObjectName(QStringLiteral("re1"));
    summaryEdit->setAccessibleName(QStringLiteral("Riepiloghi"));
    auto* sheetLayout = new QVBoxLayout(summariesPage);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(summaryEdit);

    toolbar = MakeSummariesToolbar(this);
    // The dialogs open once the click has returned: a screen reader's "press" would otherwise
    // wait for the modal dialog to close and time out.
    ConnectHandler(
        toolbar.save, &QToolButton::clicked, this, [this] { Save(); }, Qt::QueuedConnection);
    ConnectHandler(
        toolbar.open, &QToolButton::clicked, this, [this] { Open(); }, Qt::QueuedConnection);
    ConnectHandler(
        toolbar.print, &QToolButton::clicked, this, [this] { Print(); }, Qt::QueuedConnection);
    ConnectHandler(
        toolbar.pdf, &QToolButton::clicked, this, [this] { ExportPdf(); }, Qt::QueuedConnection);
    ConnectHandler(toolbar.cut, &QToolButton::clicked, this, [this] { Cut(); });
    ConnectHandler(toolbar.copy, &QToolButton::clicked, this, [this] { Copy(); });
    ConnectHandler(toolbar.paste, &QToolButton::clicked, this, [this] { Paste(); });
    ConnectHandler(toolbar.selectAll, &QToolButton::clicked, this, [this] { SelectAll(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar.panel);
    layout->addWidget(tabs, 1);

    move(kWindowPosition);
    resize(kClientWidth, kClientHeight);
}

SummariesWindow::~SummariesWindow() = default;

void SummariesWindow::AppendSummaryLine(const QString& line) {
    AppendSummaryLines(QStringList{line});
}

void SummariesWindow::AppendSummaryLines(const QStringList& lines) {
    summaryEdit->AppendLines(lines);
}

void SummariesWindow::ShowSummaries() {
    // Shown without taking the focus, so that the next amount typed goes into the main window
    // and not into the log. Platforms that activate every window they map anyway give the
    // keyboard back to the window that had it.
    QWidget* const active = QApplication::activeWindow();
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (active != nullptr && active != this) active->activateWindow();
}

void SummariesWindow::OpenSummaries() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // The keyboard goes where the user will type, after the last line: a window first shown
    // without activation would otherwise give it to its first control.
    QTextCursor end = summaryEdit->textCursor();
    end.movePosition(QTextCursor::End);
    summaryEdit->setTextCursor(end);
    summaryEdit->setFocus(Qt::ActiveWindowFocusReason);
}

bool SummariesWindow::HasUnsavedChanges() const {
    const QTextDocument& text = *summaryEdit->document();
    return text.isModified() && !text.isEmpty();
}

bool SummariesWindow::ConfirmEnd() {
    return !HasUnsavedChanges() ||
           ConfirmEndWithSave(this, QStringLiteral("Salvare i riepiloghi?"), saveDialog,
                              [this](const QString& path) { SaveTo(path); });
}

void SummariesWindow::SaveTo(const QString& path) {
    // The text is read here, on the interface thread that owns it; it is written as RTF and
    // aside on the disk while the window goes on answering. The file itself is replaced back
    // here, and only when "Annulla" was not taken: a worker that ends as the user cancels
    // cannot replace it all the same.
    auto rich = std::make_shared<rtf::Document>(ToRichText(*summaryEdit->document()));
    FileReplacement save(path);
    const bool finished =
        RunWithProgress(this, QStringLiteral("Salvataggio di %1").arg(path), [&](JobControl& job) {
            std::string bytes = rtf::WriteRtf(*rich);
            rich.reset();
            const auto total = static_cast<double>(bytes.size());
            save.Prepare(std::move(bytes), [&](std::size_t written) {
                job.Report(static_cast<double>(written), total);
                return !job.Cancelled();
            });
        });
    if (finished) {
        save.Commit();
        summaryEdit->document()->setModified(false);
    }
    // A big save frees as much as it keeps (the file's bytes, the model).
    ReleaseFreedMemory();
}

void SummariesWindow::SaveTo(QIODevice& out) {
    WriteSummaryStream(out, ToRichText(*summaryEdit->document()));
    summaryEdit->document()->setModified(false);
}

void SummariesWindow::LoadFrom(const QString& path) {
    // Read and built whole, apart from summaryEdit, before summaryEdit shows it: a failed or
    // cancelled load leaves the text as it was. Reading is the first half of the progress, building
    // the second.
    const DocumentSettings settings = SettingsOf(*summaryEdit->document());
    QThread* const interfaceThread = thread();
    std::unique_ptr<QTextDocument> loaded;
    const bool finished =
        RunWithProgress(this, QStringLiteral("Apertura di %1").arg(path), [&](JobControl& job) {
            std::optional<rtf::Document> rich =
                ReadSummaryFile(path, [&](qint64 read, qint64 size) {
                    job.Report(static_cast<double>(read), 2.0 * static_cast<double>(size));
                    return !job.Cancelled();
                });
            if (!rich) return;
            loaded =
                BuildDocument(std::move(*rich), settings, [&](std::size_t done, std::size_t total) {
                    job.Report(static_cast<double>(total + done), 2.0 * static_cast<double>(total));
                    return !job.Cancelled();
                });
            if (loaded) loaded->moveToThread(interfaceThread);
            // What the reading freed is given back here, while the window still answers.
            ReleaseFreedMemory();
        });
    // Decided here, on the interface thread: a cancelled load never shows its document.
    if (finished && loaded) summaryEdit->ShowLoaded(std::move(loaded));
    ReleaseFreedMemory();
}

void SummariesWindow::LoadFrom(QIODevice& in) {
    rtf::Document rich = ReadSummaryStream(in);
    summaryEdit->ShowLoaded(
        BuildDocument(std::move(rich), SettingsOf(*summaryEdit->document()), {}));
}

void SummariesWindow::PrintTo(QPrinter& printer) {
    PrintSummaries(*summaryEdit->document(), printer, SummaryJobName(*summaryEdit->document()));
}

void SummariesWindow::ExportPdfTo(const QString& path) {
    WriteSummariesPdf(*summaryEdit->document(), path);
}

void SummariesWindow::Save() {
    if (const auto path = saveDialog.Execute(this)) SaveTo(*path);
}

void SummariesWindow::Open() {
    if (const auto path = openDialog.Execute(this)) LoadFrom(*path);
}

void SummariesWindow::Print() {
    if (!printDialog.hasDefaultPrinter())
        throw PrinterError("There is no default printer currently selected");
    if (printDialog.Execute(this)) PrintTo(printDialog.Printer());
}

void SummariesWindow::ExportPdf() {
    if (const auto path = pdfDialog.Execute(this)) ExportPdfTo(*path);
}

void SummariesWindow::Cut() {
    summaryEdit->cut();
}

void SummariesWindow::Copy() {
    summaryEdit->copy();
}

void SummariesWindow::Paste() {
    summaryEdit->paste();
}

void SummariesWindow::SelectAll() {
    summaryEdit->selectAll();
}

}  // namespace ui
