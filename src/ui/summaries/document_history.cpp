#include "ui/summaries/document_history.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace ui {
namespace {

// A document that is not shown keeps its text and undo steps but not its layout, which is
// most of its memory; it is laid out again when shown.
void DropLayout(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        block.clearLayout();
}

}  // namespace

std::size_t DocumentHistory::EstimatedBytes(const QTextDocument& document) {
    // Measured on generated logs: about 16 bytes a character once the layout is dropped
    // (a 7 MB log of 6.4 million characters holds 100 MB).
    constexpr std::size_t kBytesPerCharacter = 16;
    return static_cast<std::size_t>(document.characterCount()) * kBytesPerCharacter;
}

DocumentHistory::DocumentHistory() = default;

void DocumentHistory::KeepWithinBudget() {
    std::size_t bytes = 0;
    for (const auto* kept : {&earlier_, &later_})
        for (const auto& document : *kept) bytes += EstimatedBytes(*document);
    // The oldest load first, then the redo farthest away.
    while (!earlier_.empty() || !later_.empty()) {
        if (earlier_.size() + later_.size() <= kMaxKept && bytes <= kBudgetBytes) break;
        auto& from = earlier_.empty() ? later_ : earlier_;
        bytes -= EstimatedBytes(*from.front());
        from.erase(from.begin());
    }
}

DocumentHistory::~DocumentHistory() {
    QObject::disconnect(editAfterUndo_);
}

void DocumentHistory::Show(QTextEdit& edit, std::unique_ptr<QTextDocument> document) {
    QTextDocument* shown = edit.document();
    // The editor deletes a document of its own when another takes its place; this one is kept.
    // The shown document belongs to the editor's widget, so it goes with the window.
    shown->setParent(nullptr);
    document->setParent(&edit);
    // A text taller than the window brings up the scroll bar, which narrows the page: put up
    // once the text is in, the whole text is laid out anew for the narrower page, one more
    // walk over all its blocks while the window waits. Put up before, it narrows the old text.
    const Qt::ScrollBarPolicy policy = edit.verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAsNeeded && document->blockCount() > edit.viewport()->height())
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.setDocument(document.release());
    edit.setVerticalScrollBarPolicy(policy);
    DropLayout(*shown);
    earlier_.emplace_back(shown);  // Undo moves it on to the later ones
    edit.moveCursor(QTextCursor::Start);
}

void DocumentHistory::Replace(QTextEdit& edit, std::unique_ptr<QTextDocument> loaded) {
    QObject::disconnect(editAfterUndo_);
    later_.clear();
    edit.document()->clearUndoRedoStacks(QTextDocument::RedoStack);
    Show(edit, std::move(loaded));
    KeepWithinBudget();
}

bool DocumentHistory::Undo(QTextEdit& edit) {
    if (earlier_.empty()) return false;
    std::unique_ptr<QTextDocument> previous = std::move(earlier_.back());
    earlier_.pop_back();
    Show(edit, std::move(previous));
    later_.push_back(std::move(earlier_.back()));
    earlier_.pop_back();
    KeepWithinBudget();
    // A new edit of the older text forks the history: what was loaded after it is gone.
    QObject::disconnect(editAfterUndo_);
    editAfterUndo_ = QObject::connect(edit.document(), &QTextDocument::undoCommandAdded,
                                      edit.document(), [this] {
                                          QObject::disconnect(editAfterUndo_);
                                          later_.clear();
                                      });
    return true;
}

bool DocumentHistory::Redo(QTextEdit& edit) {
    if (later_.empty()) return false;
    QObject::disconnect(editAfterUndo_);
    std::unique_ptr<QTextDocument> next = std::move(later_.back());
    later_.pop_back();
    Show(edit, std::move(next));
    KeepWithinBudget();
    return true;
}

}  // namespace ui
