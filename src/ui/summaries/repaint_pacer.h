#pragma once
// A widget that changes faster than a screen can show (a burst of calculations appended to the
// summaries) is repainted at most once a frame: the changes in between are laid out but not
// painted, and the next frame shows them all. One change after a quiet spell, as a click
// makes, is painted at once as before.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace ui {

class RepaintPacer : public QObject {
  public:
    // Lives no longer than `widget`, as a member of it.
    explicit RepaintPacer(QWidget& widget);

    // Called before each change of the widget's content.
    void BeforeChange();

  private:
    void Release();

    QWidget& widget_;
    QElapsedTimer sinceLastFrame_;
    QTimer nextFrame_;
};

}  // namespace ui
