#include "ui/summaries/summary_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <algorithm>
#include <utility>

#include "rtf/normalize.h"
#include "ui/app/ui_errors.h"
#include "ui/fields/edit_menu.h"
#include "ui/fields/empty_paste.h"
#include "ui/summaries/paragraph_pieces.h"
#include "ui/summaries/summary_copy.h"

namespace ui {
namespace {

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
        throw SummaryLineError("RichEdit line insertion error");
    // The new lines are paragraphs of their own, also after a piece of a long paragraph.
    StartParagraphs(*cursor.document(), firstNew, cursor.blockNumber());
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

    QTextCursor& Cursor() { return cursor_; }

  private:
    QTextEdit& edit_;
    QTextCursor cursor_;
    bool oneEdit_;
};

// The summaries' face: Liberation Mono, metric stand-in for Courier New 10 pt.
QFont SummariesFont() {
    QFont mono(QString::fromLatin1(rtf::kDefaultFamily.data(),
                                   static_cast<qsizetype>(rtf::kDefaultFamily.size())));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(13);
    // Full width, not the window's narrowed face: the summaries keep their printed size.
    mono.setStretch(QFont::Unstretched);
    // Latin text needs no OpenType shaping: laying out and painting a long log skip it.
    mono.setStyleStrategy(QFont::PreferNoShaping);
    return mono;
}

}  // namespace

SummaryEdit::SummaryEdit(QWidget* parent) : QTextEdit(parent) {
    layoutPacer_.Pace(*document());
    setFont(SummariesFont());
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    {
        // Paragraphs run left to right unless said otherwise, as in RTF; guessing each one's
        // direction from its letters made every append walk the text before it.
        QTextOption option = document()->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        document()->setDefaultTextOption(option);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without the focus the selection is painted in the inactive colours: making them the
    // plain text colours hides it until the text has the focus again.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Inactive, QPalette::Base));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}

void SummaryEdit::AppendLines(const QStringList& lines) {
    repaintPacer_.BeforeChange();
    AppendingAtEnd appending(*this);
    for (const QString& line : lines) AppendLine(appending.Cursor(), line);
}

void SummaryEdit::ShowLoaded(std::unique_ptr<QTextDocument> loaded) {
    // A loaded text is not saved in the log's file until "Salva".
    loaded->setModified(true);
    documentHistory_.Replace(*this, std::move(loaded));
    Shown();
}

void SummaryEdit::Shown() {
    layoutPacer_.Pace(*document());
    KeepPagesFinite();
}

void SummaryEdit::insertFromMimeData(const QMimeData* source) {
    if (IsEmptyPaste(source)) return;
    const int first = textCursor().blockNumber() + 1;
    if (const auto* copy = dynamic_cast<const SummaryCopy*>(source)) {
        // The summaries' own copy keeps the pieces of long paragraphs as they were.
        textCursor().insertFragment(copy->Copied());
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
    // Lines pasted into a piece of a long paragraph are paragraphs of their own.
    QTextCursor cursor = textCursor();
    cursor.joinPreviousEditBlock();
    StartParagraphs(*document(), first, cursor.blockNumber());
    cursor.endEditBlock();
}

QMimeData* SummaryEdit::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QString text;
    for (QTextBlock block = document()->findBlock(start);
         block.isValid() && block.position() <= end; block = block.next()) {
        if (block.position() > start && !ContinuesParagraph(block)) text += u'\n';
        const int from = std::max(start - block.position(), 0);
        const int to = std::min(end - block.position(), block.length() - 1);
        if (to > from) text += block.text().mid(from, to - from);
    }
    return new SummaryCopy(selection.selection(), text, document()->defaultFont());
}

void SummaryEdit::keyPressEvent(QKeyEvent* event) {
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

void SummaryEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* const menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const bool undo : {true, false}) {
        QAction* const entry = FindEditAction(*menu, undo ? EditAction::kUndo : EditAction::kRedo);
        // With a step of the document's own, Qt's entry takes it; without one, it does
        // nothing, and the load is the step.
        if (!entry || OwnStep(undo) ||
            !(undo ? documentHistory_.CanUndo() : documentHistory_.CanRedo()))
            continue;
        entry->setEnabled(true);
        connect(entry, &QAction::triggered, this, [this, undo] { StepOverLoad(undo); });
    }
    menu->popup(event->globalPos());
}

bool SummaryEdit::viewportEvent(QEvent* event) {
    const bool handled = QTextEdit::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &SummaryEdit::KeepPagesFinite, Qt::QueuedConnection);
    return handled;
}

bool SummaryEdit::OwnStep(bool undo) const {
    return undo ? document()->isUndoAvailable() : document()->isRedoAvailable();
}

bool SummaryEdit::StepOverLoad(bool undo) {
    if (OwnStep(undo) || !(undo ? documentHistory_.Undo(*this) : documentHistory_.Redo(*this)))
        return false;
    Shown();
    return true;
}

void SummaryEdit::KeepPagesFinite() {
    constexpr qreal kPageHeight = 16'000'000;
    QTextDocument* const shown = document();
    if (shown->pageSize().height() >= 0) return;  // paged already, or not laid out yet
    shown->setPageSize(QSizeF(shown->pageSize().width(), kPageHeight));
}

}  // namespace ui
