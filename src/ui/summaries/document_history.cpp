#include "ui/summaries/document_history.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "ui/summaries/released_memory.h"

namespace ui {
namespace {

// A document that is not shown keeps its text and undo steps but not its layout, which is
// most of its memory; it is laid out again when shown. The layout object goes too: left in
// place, it went on laying the hidden text out between events, as far as its end.
void DropLayout(QTextDocument& document) {
    document.setDocumentLayout(nullptr);
}

}  // namespace

// Deletes the documents the history lets go, one after the other, on a thread of its own:
// deleting a 50 MB log laid out whole held the window for over a second. A document handed
// over is no longer touched by the interface thread; its taking apart starts at the next turn
// of the events, once the new text is shown. The destructor waits for the last.
class DocumentHistory::Disposal {
  public:
    Disposal() = default;
    Disposal(const Disposal&) = delete;
    Disposal& operator=(const Disposal&) = delete;
    ~Disposal() {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void Delete(std::unique_ptr<QTextDocument> document) {
        // Its layout may still be stepping between events: its timers stop here, on the
        // interface thread they run on, and the document then belongs to no thread, so that
        // another may delete it.
        if (QAbstractEventDispatcher* const events = QAbstractEventDispatcher::instance()) {
            events->unregisterTimers(document.get());
            for (QObject* const part : document->findChildren<QObject*>())
                events->unregisterTimers(part);
        }
        document->moveToThread(nullptr);
        {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(document));
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        QTimer::singleShot(0, &turns_, [this] {
            {
                const std::lock_guard lock(mutex_);
                released_ = waiting_.size();
            }
            wake_.notify_one();
        });
    }

  private:
    void Run() {
        for (;;) {
            std::unique_ptr<QTextDocument> next;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return ending_ || released_ > 0; });
                if (waiting_.empty()) return;
                next = std::move(waiting_.front());
                waiting_.pop_front();
                if (released_ > 0) --released_;
            }
            const int characters = next->characterCount();
            TakeApart(*next);
            next.reset();
            // What it freed goes back to the system, as after a load; not after a long text:
            // the trim then walks so much freed memory that it holds the allocator, and the
            // window with it, for some 100 ms. The new text's layout takes that memory again,
            // and the next load or save gives back what is left.
            if (characters <= kTrimUpTo) ReleaseFreedMemory();
        }
    }

    // Frees the lines laid out a thousand blocks at a time, resting as long as it worked
    // between two pieces: freed all at once, they kept the memory busy and the new text's
    // layout steps took three times as long. No rest once the program ends.
    void TakeApart(QTextDocument& document) const {
        constexpr int kPiece = 1000;
        constexpr qint64 kWorkNs = 2'000'000;
        QElapsedTimer worked;
        worked.start();
        int count = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            block.clearLayout();
            if (++count % kPiece != 0 || worked.nsecsElapsed() < kWorkNs) continue;
            if (!ending_.load())
                std::this_thread::sleep_for(std::chrono::nanoseconds(worked.nsecsElapsed()));
            worked.start();
        }
    }

    static constexpr int kTrimUpTo = 10'000'000;  // characters; a 10 MB log has 9 million

    QObject turns_;  // the next turn's call goes with the disposal
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<QTextDocument>> waiting_;
    std::size_t released_ = 0;  // how many of the waiting may be taken apart
    std::atomic<bool> ending_ = false;
    std::thread thread_;
};

std::size_t DocumentHistory::EstimatedBytes(const QTextDocument& document) {
    // Measured on generated logs: about 16 bytes a character once the layout is dropped
    // (a 7 MB log of 6.4 million characters holds 100 MB).
    constexpr std::size_t kBytesPerCharacter = 16;
    return static_cast<std::size_t>(document.characterCount()) * kBytesPerCharacter;
}

DocumentHistory::DocumentHistory() : disposal_(std::make_unique<Disposal>()) {}

void DocumentHistory::Discard(std::vector<std::unique_ptr<QTextDocument>>& documents) {
    for (auto& document : documents) disposal_->Delete(std::move(document));
    documents.clear();
}

void DocumentHistory::KeepWithinBudget() {
    std::size_t bytes = 0;
    for (const auto* kept : {&earlier_, &later_})
        for (const auto& document : *kept) bytes += EstimatedBytes(*document);
    // The oldest load first, then the redo farthest away.
    while (!earlier_.empty() || !later_.empty()) {
        if (earlier_.size() + later_.size() <= kMaxKept && bytes <= kBudgetBytes) break;
        auto& from = earlier_.empty() ? later_ : earlier_;
        bytes -= EstimatedBytes(*from.front());
        disposal_->Delete(std::move(from.front()));
        from.erase(from.begin());
    }
}

DocumentHistory::~DocumentHistory() {
    QObject::disconnect(editAfterUndo_);
}

std::unique_ptr<QTextDocument> DocumentHistory::Show(QTextEdit& edit,
                                                     std::unique_ptr<QTextDocument> document) {
    std::unique_ptr<QTextDocument> hidden(edit.document());
    // The editor deletes a document of its own when another takes its place; this one is kept.
    // The shown document belongs to the editor's widget, so it goes with the window.
    hidden->setParent(nullptr);
    document->setParent(&edit);
    // A text taller than the window brings up the scroll bar, which narrows the page: put up
    // once the text is in, the whole text is laid out anew for the narrower page, one more
    // walk over all its blocks while the window waits. Put up before, it narrows the old text.
    const Qt::ScrollBarPolicy policy = edit.verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAsNeeded && document->blockCount() > edit.viewport()->height())
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.setDocument(document.release());
    edit.setVerticalScrollBarPolicy(policy);
    edit.moveCursor(QTextCursor::Start);
    // One too big to keep goes whole, layout and all, as the budget lets it go.
    if (EstimatedBytes(*hidden) <= kBudgetBytes) DropLayout(*hidden);
    return hidden;
}

void DocumentHistory::Replace(QTextEdit& edit, std::unique_ptr<QTextDocument> loaded) {
    QObject::disconnect(editAfterUndo_);
    Discard(later_);
    edit.document()->clearUndoRedoStacks(QTextDocument::RedoStack);
    earlier_.push_back(Show(edit, std::move(loaded)));
    KeepWithinBudget();
}

bool DocumentHistory::Undo(QTextEdit& edit) {
    if (earlier_.empty()) return false;
    QObject::disconnect(editAfterUndo_);
    std::unique_ptr<QTextDocument> previous = std::move(earlier_.back());
    earlier_.pop_back();
    later_.push_back(Show(edit, std::move(previous)));
    KeepWithinBudget();
    // A new edit of the older text forks the history: what was loaded after it is gone.
    editAfterUndo_ = QObject::connect(edit.document(), &QTextDocument::undoCommandAdded,
                                      edit.document(), [this] {
                                          QObject::disconnect(editAfterUndo_);
                                          Discard(later_);
                                      });
    return true;
}

bool DocumentHistory::Redo(QTextEdit& edit) {
    if (later_.empty()) return false;
    QObject::disconnect(editAfterUndo_);
    std::unique_ptr<QTextDocument> next = std::move(later_.back());
    later_.pop_back();
    earlier_.push_back(Show(edit, std::move(next)));
    KeepWithinBudget();
    return true;
}

}  // namespace ui
