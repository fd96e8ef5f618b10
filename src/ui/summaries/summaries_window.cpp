#include "ui/summaries/summaries_window.h"

#include <malloc.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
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
#include "ui/summaries/repaint_pacer.h"
#include "ui/summaries/rich_text_adapter.h"
#include "ui/summaries/summary_files.h"
#include "ui/summaries/summary_printing.h"

TFRiepiloghi* FRiepiloghi = nullptr;

namespace {

constexpr int kClientWidth = 433;
constexpr int kClientHeight = 299;
constexpr int kPanelHeight = 41;
constexpr int kButtonTop = 2;
constexpr int kButtonHeight = 38;
constexpr int kPictureSpacing = 4;

// The summaries text is a log of lines; Enter is dropped so that a stray key press in the
// middle of a fee note does not split it. Undo and Redo go on over a load once the shown
// document has no steps of its own left.
class SummaryEdit : public QTextEdit {
  public:
    using QTextEdit::QTextEdit;

    ui::RepaintPacer appends{*this};

    // Shows a loaded document; Undo past its first step brings back the one shown before.
    void ShowLoaded(std::unique_ptr<QTextDocument> loaded) {
        loads_.Replace(*this, std::move(loaded));
        KeepPagesFinite();
    }

  protected:
    // Every paste comes here: "Incolla", the keys, the context menu and a drop. Qt 6.4 reads
    // the first format of the data without asking whether there is one, so a clipboard that
    // no program owns (no formats at all) crashed the paste and lost the log. What is offered
    // is read afresh at each paste and inserted only when it holds something.
    void insertFromMimeData(const QMimeData* source) override {
        if (source == nullptr || source->formats().isEmpty()) return;
        const int first = textCursor().blockNumber() + 1;
        QTextEdit::insertFromMimeData(source);
        // Lines pasted into a piece of a long paragraph are paragraphs of their own.
        QTextCursor cursor = textCursor();
        cursor.joinPreviousEditBlock();
        ui::StartParagraphs(*document(), first, cursor.blockNumber());
        cursor.endEditBlock();
    }

    // Copied as plain text, the pieces of a long paragraph are one line again.
    QMimeData* createMimeDataFromSelection() const override {
        // Qt's data fills its formats in when first read, over any text set before: copied
        // into data of our own, then the text is set.
        const std::unique_ptr<QMimeData> qtData(QTextEdit::createMimeDataFromSelection());
        auto* const data = new QMimeData;
        for (const QString& format : qtData->formats()) data->setData(format, qtData->data(format));
        const QTextCursor selection = textCursor();
        const int start = selection.selectionStart();
        const int end = selection.selectionEnd();
        QString text;
        for (QTextBlock block = document()->findBlock(start);
             block.isValid() && block.position() <= end; block = block.next()) {
            if (block.position() > start && !ui::ContinuesParagraph(block)) text += u'\n';
            const int from = std::max(start - block.position(), 0);
            const int to = std::min(end - block.position(), block.length() - 1);
            if (to > from) text += block.text().mid(from, to - from);
        }
        data->setText(text);
        return data;
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            return;
        }
        if ((event->matches(QKeySequence::Undo) && StepOverLoad(true)) ||
            (event->matches(QKeySequence::Redo) && StepOverLoad(false))) {
            event->accept();
            return;
        }
        QTextEdit::keyPressEvent(event);
    }

    // The menu's "Annulla" and "Ripeti" go on over a load too, as the keys do. Shown as Qt
    // shows it, without waiting for it to close.
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* const menu = createStandardContextMenu(event->pos());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const bool undo : {true, false}) {
            QAction* const entry =
                ui::FindEditAction(*menu, undo ? ui::EditAction::Undo : ui::EditAction::Redo);
            // With a step of the document's own, Qt's entry takes it; without one, it does
            // nothing, and the load is the step.
            if (!entry || OwnStep(undo) || !(undo ? loads_.CanUndo() : loads_.CanRedo())) continue;
            entry->setEnabled(true);
            connect(entry, &QAction::triggered, this, [this, undo] { StepOverLoad(undo); });
        }
        menu->popup(event->globalPos());
    }

    // A new width lays the text out again as one endless page: make it paged again, once the
    // edit has finished adjusting its scroll bars to the new width.
    bool viewportEvent(QEvent* event) override {
        const bool handled = QTextEdit::viewportEvent(event);
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, &SummaryEdit::KeepPagesFinite, Qt::QueuedConnection);
        return handled;
    }

  private:
    bool OwnStep(bool undo) const {
        return undo ? document()->isUndoAvailable() : document()->isRedoAvailable();
    }

    // Undo (Redo) over a load, once the shown document has no step of its own left.
    bool StepOverLoad(bool undo) {
        if (OwnStep(undo) || !(undo ? loads_.Undo(*this) : loads_.Redo(*this))) return false;
        KeepPagesFinite();
        return true;
    }

    // Qt lays out the text of an edit as one page as tall as its fixed-point limit, 2^23
    // pixels (about 560 000 lines of the log), and a line that crosses that page's foot makes
    // the layout loop for ever: a long log froze the window for good. Pages of 16 million
    // pixels move past it; only Qt's fixed-point range, twice that, stays a limit.
    void KeepPagesFinite() {
        constexpr qreal kPageHeight = 16'000'000;
        QTextDocument* const shown = document();
        if (shown->pageSize().height() >= 0) return;  // paged already, or not laid out yet
        shown->setPageSize(QSizeF(shown->pageSize().width(), kPageHeight));
    }

    ui::DocumentHistory loads_;
};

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

// A big load or save frees as much as it keeps (the file's bytes, the parsed model, partly on
// the worker's own heap): give that back to the system rather than keep it resident.
void ReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

SummaryEdit& Summary(QTextEdit* re1) {
    return *static_cast<SummaryEdit*>(re1);
}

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
struct ToolbarButton {
    QToolButton* TFRiepiloghi::*field;
    const char* name;  // the member's name, which is also the button's object name
    const char* caption;
    int left;
    int width;
    const char* picture;
    QKeyCombination key;  // named in the tooltip
    bool windowKey;       // a key of the window; the others are the text's own
};

#define FIELD(member) &TFRiepiloghi::member, #member
constexpr ToolbarButton kToolbar[] = {
    {FIELD(SpeedButton1), "Salva", 2, 57, "salva", Qt::CTRL | Qt::Key_S, true},
    {FIELD(SpeedButton2), "Apri", 59, 57, "apri", Qt::CTRL | Qt::Key_O, true},
    {FIELD(SpeedButton3), "Stampa", 116, 64, "stampa", Qt::CTRL | Qt::Key_P, true},
    {FIELD(SpeedButton5), "Taglia", 180, 57, "taglia", Qt::CTRL | Qt::Key_X, false},
    {FIELD(SpeedButton6), "Copia", 237, 58, "copia", Qt::CTRL | Qt::Key_C, false},
    {FIELD(SpeedButton7), "Incolla", 295, 62, "incolla", Qt::CTRL | Qt::Key_V, false},
    {FIELD(SpeedButton4), "Seleziona", 357, 75, "seleziona", Qt::CTRL | Qt::Key_A, true},
};
#undef FIELD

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
    // Never takes the focus, so the caret and selection of re1 stay what the buttons act on.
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

TFRiepiloghi::TFRiepiloghi(QWidget* parent)
    : QWidget(parent, Qt::Window),
      OpenDialog1(QFileDialog::AcceptOpen,
                  QStringLiteral("Testo|*.txt|WORD|*.DOC|RTF|*.RTF|TUTTI|*.*")),
      SaveDialog1(QFileDialog::AcceptSave,
                  QStringLiteral("*.txt|*.txt|*.doc|*.doc|*.rtf|*.rtf|*.*|*.*"),
                  QStringLiteral("Calcoli"), QStringLiteral("doc")) {
    setObjectName(QStringLiteral("FRiepiloghi"));
    setWindowTitle(QStringLiteral("Riepiloghi"));
    // The program ends with the main window; this one only hides.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(ui::DesignFont());
    // The designed colours whatever the desktop theme: text loaded with its own colours stays
    // readable on the white page.
    setPalette(ui::DesignPalette());
    setBackgroundRole(QPalette::Window);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Riepiloghi "));

    re1 = new SummaryEdit(TabSheet2);
    re1->setObjectName(QStringLiteral("re1"));
    re1->setAccessibleName(QStringLiteral("Riepiloghi"));
    QFont mono(QStringLiteral("Liberation Mono"));  // metric stand-in for Courier New 10 pt
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(13);
    // Full width, not the window's narrowed face: the summaries keep their printed size.
    mono.setStretch(QFont::Unstretched);
    // Latin text needs no OpenType shaping: laying out and painting a long log skip it.
    mono.setStyleStrategy(QFont::PreferNoShaping);
    re1->setFont(mono);
    re1->setAcceptRichText(true);
    re1->setLineWrapMode(QTextEdit::WidgetWidth);
    re1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    {
        // Paragraphs run left to right unless said otherwise, as in RTF; guessing each one's
        // direction from its letters made every append walk the text before it.
        QTextOption option = re1->document()->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        re1->document()->setDefaultTextOption(option);
    }
    re1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    re1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without the focus the selection is painted in the inactive colours: making them the
    // plain text colours hides it until re1 has the focus again.
    QPalette palette = re1->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                     palette.brush(QPalette::Inactive, QPalette::Base));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Inactive, QPalette::Text));
    re1->setPalette(palette);
    auto* sheetLayout = new QVBoxLayout(TabSheet2);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(re1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setLineWidth(1);
    Panel2->setFixedHeight(kPanelHeight);
    for (const ToolbarButton& row : kToolbar) this->*row.field = MakeSpeedButton(Panel2, row);
    // The dialogs open once the click has returned: a screen reader's "press" would otherwise
    // wait for the modal dialog to close and time out.
    ui::ConnectHandler(
        SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); },
        Qt::QueuedConnection);
    ui::ConnectHandler(
        SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); },
        Qt::QueuedConnection);
    ui::ConnectHandler(
        SpeedButton3, &QToolButton::clicked, this, [this] { Stampa(); }, Qt::QueuedConnection);
    ui::ConnectHandler(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    ui::ConnectHandler(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    ui::ConnectHandler(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    ui::ConnectHandler(SpeedButton4, &QToolButton::clicked, this, [this] { Selezionatutto(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2);
    layout->addWidget(PageControl1, 1);

    move(9, 33);
    resize(kClientWidth, kClientHeight);
}

TFRiepiloghi::~TFRiepiloghi() = default;

void TFRiepiloghi::AppendSummaryLine(const QString& line) {
    AppendSummaryLines(QStringList{line});
}

void TFRiepiloghi::AppendSummaryLines(const QStringList& lines) {
    Summary(re1).appends.BeforeChange();
    AppendingAtEnd appending(*re1);
    for (const QString& line : lines) AppendLine(appending.cursor(), line);
}

void TFRiepiloghi::ShowSummaries() {
    show();
    raise();
    activateWindow();
}

void TFRiepiloghi::SaveTo(const QString& path) {
    // The text is read here, on the interface thread that owns it; it is written as RTF and
    // aside on the disk while the window goes on answering. The file itself is replaced back
    // here, and only when "Annulla" was not taken: a worker that ends as the user cancels
    // cannot replace it all the same.
    auto rich = std::make_shared<rtf::Document>(ui::ToRichText(*re1->document()));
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
    if (finished) save.Commit();
    ReleaseFreedMemory();
}

void TFRiepiloghi::SaveTo(QIODevice& out) {
    ui::WriteSummaryStream(out, ui::ToRichText(*re1->document()));
}

void TFRiepiloghi::LoadFrom(const QString& path) {
    // Read and built whole, apart from re1, before re1 shows it: a failed or cancelled load
    // leaves the text as it was. Reading is the first half of the progress, building the second.
    const ui::DocumentSettings settings = ui::SettingsOf(*re1->document());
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
        });
    // Decided here, on the interface thread: a cancelled load never shows its document.
    if (finished && loaded) Summary(re1).ShowLoaded(std::move(loaded));
    ReleaseFreedMemory();
}

void TFRiepiloghi::LoadFrom(QIODevice& in) {
    rtf::Document rich = ui::ReadSummaryStream(in);
    Summary(re1).ShowLoaded(
        ui::BuildDocument(std::move(rich), ui::SettingsOf(*re1->document()), {}));
}

void TFRiepiloghi::PrintTo(QPrinter& printer) {
    ui::PrintSummaries(*re1->document(), printer);
}

void TFRiepiloghi::SpeedButton1Click() {
    if (const auto path = SaveDialog1.Execute(this)) SaveTo(*path);
}

void TFRiepiloghi::SpeedButton2Click() {
    if (const auto path = OpenDialog1.Execute(this)) LoadFrom(*path);
}

void TFRiepiloghi::Stampa() {
    if (!PrintDialog1.hasDefaultPrinter())
        throw ui::PrinterError("There is no default printer currently selected");
    if (PrintDialog1.Execute(this)) PrintTo(PrintDialog1.Printer());
}

void TFRiepiloghi::SpeedButton5Click() {
    re1->cut();
}

void TFRiepiloghi::SpeedButton6Click() {
    re1->copy();
}

void TFRiepiloghi::SpeedButton7Click() {
    re1->paste();
}

void TFRiepiloghi::Selezionatutto() {
    re1->selectAll();
}
