#pragma once
// Qt lays a long text out in steps between events, but each step lays out twice as much as the
// one before, up to 200 000 characters: on a 50 MB log about 70 ms a step on a quiet machine and
// well past 100 ms on a busy one, and the window waits that long between two events. The pacer
// takes the steps over: each lays out in small pieces and stops once kStepMs have passed, so
// clicks, keys and painting get their turn however long the text and whatever the machine.
#include <QObject>

class QAbstractTextDocumentLayout;
class QTextBlock;
class QTextDocument;

namespace ui {

class LayoutPacer : public QObject {
  public:
    // Paces the layout of `document` from now on.
    void Pace(QTextDocument& document);

    // A step lays out pieces until this much time has passed.
    static constexpr int kStepMs = 20;

    // The first block the layout has not reached yet; invalid once the text is laid out
    // whole. Blocks are laid out from the first on, so a binary search finds it.
    static QTextBlock FirstNotLaidOut(const QTextDocument& document);

    // One step: lays out a piece (at most a few hundred lines), and more pieces until
    // `budgetMs` have passed. False when it could not lay anything out, so that Qt's own
    // step runs instead.
    static bool Step(QAbstractTextDocumentLayout& layout, int budgetMs);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
