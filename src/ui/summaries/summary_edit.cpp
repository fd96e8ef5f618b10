#include "ui/summaries/summary_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <utility>

#include "ui/fields/edit_menu.h"
#include "ui/summaries/rich_text_adapter.h"
#include "ui/summaries/summary_copy.h"

namespace ui {

SummaryEdit::SummaryEdit(QWidget* parent) : QTextEdit(parent) {
    layoutSteps_.Pace(*document());
}

void SummaryEdit::ShowLoaded(std::unique_ptr<QTextDocument> loaded) {
    // A loaded text is not saved in the log's file until "Salva".
    loaded->setModified(true);
    loads_.Replace(*this, std::move(loaded));
    Shown();
}

void SummaryEdit::Shown() {
    layoutSteps_.Pace(*document());
    KeepPagesFinite();
}

void SummaryEdit::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || source->formats().isEmpty()) return;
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
        QAction* const entry = FindEditAction(*menu, undo ? EditAction::Undo : EditAction::Redo);
        // With a step of the document's own, Qt's entry takes it; without one, it does
        // nothing, and the load is the step.
        if (!entry || OwnStep(undo) || !(undo ? loads_.CanUndo() : loads_.CanRedo())) continue;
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
    if (OwnStep(undo) || !(undo ? loads_.Undo(*this) : loads_.Redo(*this))) return false;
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
