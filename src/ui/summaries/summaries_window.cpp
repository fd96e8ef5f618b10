#include "ui/summaries/summaries_window.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

#include "rtf/rtf_writer.h"
#include "ui/app/handler_errors.h"
#include "ui/app/ui_errors.h"
#include "ui/fields/edit_menu.h"
#include "ui/look/design_font.h"
#include "ui/look/design_palette.h"
#include "ui/look/toolbar_pictures.h"
#include "ui/summaries/background_job.h"
#include "ui/summaries/document_history.h"
#include "ui/summaries/released_memory.h"
#include "ui/summaries/repaint_pacer.h"
#include "ui/summaries/rich_text_adapter.h"
#include "ui/summaries/summary_edit.h"
#include "ui/summaries/summary_files.h"
#include "ui/summaries/summary_printing.h"

namespace {

constexpr QPoint kWindowPosition{9, 33};
constexpr int kPdfWidth = 57;  // the "PDF" button, as wide as "Salva"
constexpr int kClientWidth = 433 + kPdfWidth;
constexpr int kClientHeight = 299;
constexpr int kPanelHeight = 41;
constexpr int kButtonTop = 2;
constexpr int kButtonHeight = 38;
constexpr int kPictureSpacing = 4;

// Appends one line at the end of the text, in the format in force there; throws when the
// line is not taken whole.
void AppendLine(QTextCursor& cursor, const QString& line) {
    // The end by position: moving to it asks the layout for the last block, laying it out.
    cursor.setPosition(cursor.document()->characterCount() - 1);
    const int start = cursor.position();
    // Only the last block is looked at: reading the whole text would make a long log slow.
    const bool lastLineOpen = cursor.document()->lastBlock().length() > 1;
    QString text = lastLineOpen ? QStringLiteral("\n") + line : line + QStringLiteral("\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));  // one break, one character
    const int firstNew = cursor.blockNumber() + 1;
    cursor.insertText(text);
    if (cursor.position() != start + text.size() || !cursor.atEnd())
        throw ui::SummaryLineError("RichEdit line insertion error");
    // The new lines are paragraphs of their own, also after a piece of a long paragraph.
    ui::StartParagraphs(*cursor.document(), firstNew, cursor.blockNumber());
}

// The lines of one calculation go in as one edit, laid out and shown once: laying out,
// scrolling and repainting after every line made a long session slow. The caret ends after
// them, in sight, also when a line was refused. A capped document drops its first lines only
// when an edit ends, so there each line is an edit of its own, for the check to see it.
class AppendingAtEnd {
  public:
    explicit AppendingAtEnd(QTextEdit& edit)
        : edit_(edit),
          cursor_(edit.document()),
          oneEdit_(edit.document()->maximumBlockCount() <= 0) {
        if (oneEdit_) cursor_.beginEditBlock();
    }
    ~AppendingAtEnd() {
        if (oneEdit_) cursor_.endEditBlock();
        edit_.setTextCursor(cursor_);
    }
    AppendingAtEnd(const AppendingAtEnd&) = delete;
    AppendingAtEnd& operator=(const AppendingAtEnd&) = delete;

    QTextCursor& cursor() { return cursor_; }

  private:
    QTextEdit& edit_;
    QTextCursor cursor_;
    bool oneEdit_;
};

// A flat toolbar button whose picture and caption are centred together, 4 pixels apart;
// QToolButton itself puts the picture at the left edge.
class SpeedButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        QStyleOptionToolButton panel = option;
        panel.text.clear();
        panel.icon = QIcon();
        painter.drawComplexControl(QStyle::CC_ToolButton, panel);

        const QSize picture = iconSize();
        const int textWidth = option.fontMetrics.horizontalAdvance(text());
        int x = (width() - picture.width() - kPictureSpacing - textWidth) / 2;
        int y = 0;
        if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
            x += style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
            y += style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
        }
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        painter.drawPixmap(x, y + (height() - picture.height()) / 2,
                           icon().pixmap(picture, devicePixelRatio(), mode));
        const QRect textRect(x + picture.width() + kPictureSpacing, y, textWidth, height());
        painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                             text(), QPalette::ButtonText);
    }
};

// The toolbar buttons, left to right: the member each fills, its caption, place and picture.
// The member a row fills (an alias: clang-format 14 and 19 space a member pointer differently).
using ButtonField = QToolButton* SummariesWindow::*;
struct ToolbarButton {
    ButtonField field;
    const char* name;  // the button's object name, the one place it is written
    const char* caption;
    int left;
    int width;
    const char* picture;
    QKeyCombination key;  // named in the tooltip
    bool windowKey;       // a key of the window; the others are the text's own
};

constexpr ToolbarButton kToolbar[] = {
    {&SummariesWindow::saveButton, "SpeedButton1", "Salva", 2, 57, "salva", Qt::CTRL | Qt::Key_S,
     true},
    {&SummariesWindow::openButton, "SpeedButton2", "Apri", 59, 57, "apri", Qt::CTRL | Qt::Key_O,
     true},
    {&SummariesWindow::printButton, "SpeedButton3", "Stampa", 116, 64, "stampa",
     Qt::CTRL | Qt::Key_P, true},
    // Added after "Stampa": the buttons after it, and the window, make room for it.
    {&SummariesWindow::pdfButton, "SpeedButtonPdf", "PDF", 180, kPdfWidth, "pdf",
     Qt::CTRL | Qt::Key_E, true},
    {&SummariesWindow::cutButton, "SpeedButton5", "Taglia", 180 + kPdfWidth, 57, "taglia",
     Qt::CTRL | Qt::Key_X, false},
    {&SummariesWindow::copyButton, "SpeedButton6", "Copia", 237 + kPdfWidth, 58, "copia",
     Qt::CTRL | Qt::Key_C, false},
    {&SummariesWindow::pasteButton, "SpeedButton7", "Incolla", 295 + kPdfWidth, 62, "incolla",
     Qt::CTRL | Qt::Key_V, false},
    {&SummariesWindow::selectAllButton, "SpeedButton4", "Seleziona", 357 + kPdfWidth, 75,
     "seleziona", Qt::CTRL | Qt::Key_A, true},
};

QToolButton* MakeSpeedButton(QWidget* panel, const ToolbarButton& row) {
    auto* button = new SpeedButton(panel);
    const QString caption = QString::fromUtf8(row.caption);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setText(caption);
    button->setAccessibleName(caption);
    button->setIcon(ui::ToolbarPicture(QString::fromLatin1(row.picture)));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // Never takes the focus, so the caret and selection of summaryEdit stay what the buttons act
    // on.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(row.left, kButtonTop, row.width, kButtonHeight);
    const QKeySequence key(row.key);
    button->setToolTip(
        QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
    if (row.windowKey) {
        // While the window has the focus, the key clicks the button.
        auto* shortcut = new QShortcut(key, panel->window());
        QObject::connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
    }
    return button;
}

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
    setFont(ui::DesignFont());
    // The designed colours whatever the desktop theme: text loaded with its own colours stays
    // readable on the white page.
    setPalette(ui::DesignPalette());
    setBackgroundRole(QPalette::Window);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    summariesPage = new QWidget(tabs);
    summariesPage->setObjectName(QStringLiteral("TabSheet2"));
    tabs->addTab(summariesPage, QStringLiteral("Riepiloghi "));

    summaryEdit = new ui::SummaryEdit(summariesPage);
    summaryEdit->setObjectName(QStringLiteral("re1"));
    summaryEdit->setAccessibleName(QStringLiteral("Riepiloghi"));
    QFont mono(QStringLiteral("Liberation Mono"));  // metric stand-in for Courier New 10 pt
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(13);
    // Full width, not the window's narrowed face: the summaries keep their printed size.
    mono.setStretch(QFont::Unstretched);
    // Latin text needs no OpenType shaping: laying out and painting a long log skip it.
    mono.setStyleStrategy(QFont::PreferNoShaping);
    summaryEdit->setFont(mono);
    summaryEdit->setAcceptRichText(true);
    summaryEdit->setLineWrapMode(QTextEdit::WidgetWidth);
    summaryEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    {
        // Paragraphs run left to right unless said otherwise, as in RTF; guessing each one's
        // direction from its letters made every append walk the text before it.
        QTextOption option = summaryEdit->document()->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        summaryEdit->document()->setDefaultTextOption(option);
    }
    summaryEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    summaryEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without the focus the selection is painted in the inactive colours: making them the
    // plain text colours hides it until summaryEdit has the focus again.
    QPalette palette = summaryEdit->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                     palette.brush(QPalette::Inactive, QPalette::Base));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Inactive, QPalette::Text));
    summaryEdit->setPalette(palette);
    auto* sheetLayout = new QVBoxLayout(summariesPage);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(summaryEdit);

    toolbar = new QFrame(this);
    toolbar->setObjectName(QStringLiteral("Panel2"));
    toolbar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    toolbar->setLineWidth(1);
    toolbar->setFixedHeight(kPanelHeight);
    for (const ToolbarButton& row : kToolbar) this->*row.field = MakeSpeedButton(toolbar, row);
    // The dialogs open once the click has returned: a screen reader's "press" would otherwise
    // wait for the modal dialog to close and time out.
    ui::ConnectHandler(
        saveButton, &QToolButton::clicked, this, [this] { Save(); }, Qt::QueuedConnection);
    ui::ConnectHandler(
        openButton, &QToolButton::clicked, this, [this] { Open(); }, Qt::QueuedConnection);
    ui::ConnectHandler(
        printButton, &QToolButton::clicked, this, [this] { Print(); }, Qt::QueuedConnection);
    ui::ConnectHandler(
        pdfButton, &QToolButton::clicked, this, [this] { ExportPdf(); }, Qt::QueuedConnection);
    ui::ConnectHandler(cutButton, &QToolButton::clicked, this, [this] { Cut(); });
    ui::ConnectHandler(copyButton, &QToolButton::clicked, this, [this] { Copy(); });
    ui::ConnectHandler(pasteButton, &QToolButton::clicked, this, [this] { Paste(); });
    ui::ConnectHandler(selectAllButton, &QToolButton::clicked, this, [this] { SelectAll(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(tabs, 1);

    move(kWindowPosition);
    resize(kClientWidth, kClientHeight);
}

SummariesWindow::~SummariesWindow() = default;

void SummariesWindow::AppendSummaryLine(const QString& line) {
    AppendSummaryLines(QStringList{line});
}

void SummariesWindow::AppendSummaryLines(const QStringList& lines) {
    summaryEdit->appends.BeforeChange();
    AppendingAtEnd appending(*summaryEdit);
    for (const QString& line : lines) AppendLine(appending.cursor(), line);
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
}

bool SummariesWindow::HasUnsavedChanges() const {
    const QTextDocument& text = *summaryEdit->document();
    return text.isModified() && !text.isEmpty();
}

bool SummariesWindow::ConfirmEnd() {
    if (!HasUnsavedChanges()) return true;
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(),
                    QStringLiteral("Salvare i riepiloghi?"), QMessageBox::NoButton, this);
    QPushButton* const save = box.addButton(QStringLiteral("Salva"), QMessageBox::AcceptRole);
    QPushButton* const discard =
        box.addButton(QStringLiteral("Non salvare"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == discard) return true;
    if (box.clickedButton() != save) return false;
    const std::optional<QString> path = saveDialog.Execute(this);
    if (!path) return false;
    try {
        SaveTo(*path);
    } catch (...) {
        // Shown by the error display once the close is refused: the text is still there.
        ui::KeepHandlerError(std::current_exception());
        return false;
    }
    return true;
}

void SummariesWindow::SaveTo(const QString& path) {
    // The text is read here, on the interface thread that owns it; it is written as RTF and
    // aside on the disk while the window goes on answering. The file itself is replaced back
    // here, and only when "Annulla" was not taken: a worker that ends as the user cancels
    // cannot replace it all the same.
    auto rich = std::make_shared<rtf::Document>(ui::ToRichText(*summaryEdit->document()));
    ui::SummaryFileSave save(path);
    const bool finished = ui::RunWithProgress(
        this, QStringLiteral("Salvataggio di %1").arg(path), [&](ui::JobControl& job) {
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
    ui::ReleaseFreedMemory();
}

void SummariesWindow::SaveTo(QIODevice& out) {
    ui::WriteSummaryStream(out, ui::ToRichText(*summaryEdit->document()));
    summaryEdit->document()->setModified(false);
}

void SummariesWindow::LoadFrom(const QString& path) {
    // Read and built whole, apart from summaryEdit, before summaryEdit shows it: a failed or
    // cancelled load leaves the text as it was. Reading is the first half of the progress, building
    // the second.
    const ui::DocumentSettings settings = ui::SettingsOf(*summaryEdit->document());
    QThread* const interfaceThread = thread();
    std::unique_ptr<QTextDocument> loaded;
    const bool finished = ui::RunWithProgress(
        this, QStringLiteral("Apertura di %1").arg(path), [&](ui::JobControl& job) {
            std::optional<rtf::Document> rich =
                ui::ReadSummaryFile(path, [&](qint64 read, qint64 size) {
                    job.Report(static_cast<double>(read), 2.0 * static_cast<double>(size));
                    return !job.Cancelled();
                });
            if (!rich) return;
            loaded = ui::BuildDocument(
                std::move(*rich), settings, [&](std::size_t done, std::size_t total) {
                    job.Report(static_cast<double>(total + done), 2.0 * static_cast<double>(total));
                    return !job.Cancelled();
                });
            if (loaded) loaded->moveToThread(interfaceThread);
            // What the reading freed is given back here, while the window still answers.
            ui::ReleaseFreedMemory();
        });
    // Decided here, on the interface thread: a cancelled load never shows its document.
    if (finished && loaded) summaryEdit->ShowLoaded(std::move(loaded));
    ui::ReleaseFreedMemory();
}

void SummariesWindow::LoadFrom(QIODevice& in) {
    rtf::Document rich = ui::ReadSummaryStream(in);
    summaryEdit->ShowLoaded(
        ui::BuildDocument(std::move(rich), ui::SettingsOf(*summaryEdit->document()), {}));
}

void SummariesWindow::PrintTo(QPrinter& printer) {
    ui::PrintSummaries(*summaryEdit->document(), printer);
}

void SummariesWindow::ExportPdfTo(const QString& path) {
    ui::WriteSummariesPdf(*summaryEdit->document(), path);
}

void SummariesWindow::Save() {
    if (const auto path = saveDialog.Execute(this)) SaveTo(*path);
}

void SummariesWindow::Open() {
    if (const auto path = openDialog.Execute(this)) LoadFrom(*path);
}

void SummariesWindow::Print() {
    if (!printDialog.hasDefaultPrinter())
        throw ui::PrinterError("There is no default printer currently selected");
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
