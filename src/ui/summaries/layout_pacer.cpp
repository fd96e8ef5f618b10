#include "ui/summaries/layout_pacer.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimerEvent>

namespace ui {
namespace {

bool LaidOut(const QTextBlock& block) {
    return block.layout()->lineCount() > 0;
}

// The layout object runs two timers: its steps, every 10 ms, and the report of its new size,
// at once. Just fired, a step's timer still has time to run until the next; the report's has
// none.
bool IsStepTimer(const QObject& layout, int timerId) {
    QAbstractEventDispatcher* const dispatcher =
        QAbstractEventDispatcher::instance(layout.thread());
    return dispatcher != nullptr && dispatcher->remainingTime(timerId) > 0;
}

}  // namespace

void LayoutPacer::Pace(QTextDocument& document) {
    // Told apart by their intervals, the layout's timers are Qt 6.4's; a later Qt keeps its own
    // steps until the pacer has been measured on it (on 6.8 a tall text was no longer laid out
    // to its end).
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    document.documentLayout()->installEventFilter(this);
#else
    Q_UNUSED(document);
#endif
}

QTextBlock LayoutPacer::FirstNotLaidOut(const QTextDocument& document) {
    int low = 0;                       // the blocks before it are laid out
    int high = document.blockCount();  // it and the blocks after it are not
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (LaidOut(document.findBlockByNumber(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    return document.findBlockByNumber(low);  // invalid past the last block
}

bool LayoutPacer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Timer) return false;
    auto* const layout = qobject_cast<QAbstractTextDocumentLayout*>(watched);
    if (layout == nullptr || !IsStepTimer(*layout, static_cast<QTimerEvent*>(event)->timerId()))
        return false;
    return Step(*layout, kStepMs);
}

bool LayoutPacer::Step(QAbstractTextDocumentLayout& layout, int budgetMs) {
    const QTextDocument& document = *layout.document();
    QElapsedTimer clock;
    clock.start();
    int reached = -1;
    do {
        const QTextBlock next = FirstNotLaidOut(document);
        if (!next.isValid()) return true;  // all laid out: Qt stops its timer with the last piece
        // A block the layout passes over (a hidden one) would stop the pacer where it is.
        if (next.blockNumber() <= reached) return false;
        reached = next.blockNumber();
        // Asking where the block is lays the text out up to it, and on to the layout's next
        // check point past the characters of its own first steps: a few hundred lines.
        layout.blockBoundingRect(next);
    } while (clock.elapsed() < budgetMs);
    return true;
}

}  // namespace ui
