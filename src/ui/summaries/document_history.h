#pragma once
// Loading a file puts a new document in the editor instead of rewriting the shown one: building
// it apart is what keeps a big load linear. The documents it replaced are kept, so a load is
// one undoable step: Undo past the first edit of a loaded text brings back the text from before
// the load, with its own undo steps, and Redo goes forward again. The kept documents stay within
// a budget, the last two loads and 64 MB in all, whichever is less: the farthest from the shown
// one goes first, and Undo simply stops where the history was cut.
#include <QMetaObject>
#include <cstddef>
#include <memory>
#include <vector>

class QTextDocument;
class QTextEdit;

namespace ui {

class DocumentHistory {
  public:
    DocumentHistory();
    ~DocumentHistory();
    DocumentHistory(const DocumentHistory&) = delete;
    DocumentHistory& operator=(const DocumentHistory&) = delete;

    // Shows `loaded` in `edit`, the caret at its start; the shown document becomes the one an
    // Undo goes back to. Anything that could be redone is dropped.
    void Replace(QTextEdit& edit, std::unique_ptr<QTextDocument> loaded);

    // Called for Undo (Redo) when the shown document has no step of its own left: goes back
    // (forward) over a load. False when there is none.
    bool Undo(QTextEdit& edit);
    bool Redo(QTextEdit& edit);
    // Whether Undo (Redo) has a load to go back (forward) over.
    bool CanUndo() const { return !earlier_.empty(); }
    bool CanRedo() const { return !later_.empty(); }

    // What the kept documents may hold in all; a load that would cost more is not kept.
    static constexpr std::size_t kMaxKept = 2;
    static constexpr std::size_t kBudgetBytes = std::size_t{64} << 20;
    // The memory a kept document holds, without its layout: its text, formats and undo steps.
    static std::size_t EstimatedBytes(const QTextDocument& document);

  private:
    class Disposal;

    void KeepWithinBudget();
    // Shows `document` in `edit` and returns the one it hides, without its layout when it may
    // be kept.
    std::unique_ptr<QTextDocument> Show(QTextEdit& edit, std::unique_ptr<QTextDocument> document);
    void Discard(std::vector<std::unique_ptr<QTextDocument>>& documents);

    std::unique_ptr<Disposal> disposal_;
    std::vector<std::unique_ptr<QTextDocument>> earlier_;
    std::vector<std::unique_ptr<QTextDocument>> later_;
    QMetaObject::Connection editAfterUndo_;
};

}  // namespace ui
