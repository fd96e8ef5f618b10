#include "ui/summaries/repaint_pacer.h"

#include <QWidget>

namespace ui {

namespace {
constexpr qint64 kFrameMs = 16;  // about 60 frames a second
}

RepaintPacer::RepaintPacer(QWidget& widget) : widget_(widget) {
    nextFrame_.setSingleShot(true);
    connect(&nextFrame_, &QTimer::timeout, this, &RepaintPacer::Release);
}

void RepaintPacer::BeforeChange() {
    if (nextFrame_.isActive() || !widget_.isVisible()) return;  // held already, or unseen
    if (sinceLastFrame_.isValid() && sinceLastFrame_.elapsed() < kFrameMs) {
        // Too soon after the last frame: hold the painting, not the change, until the next.
        widget_.setUpdatesEnabled(false);
        nextFrame_.start(static_cast<int>(kFrameMs - sinceLastFrame_.elapsed()));
        return;
    }
    sinceLastFrame_.start();
}

void RepaintPacer::Release() {
    widget_.setUpdatesEnabled(true);  // repaints the whole widget once
    sinceLastFrame_.start();
}

}  // namespace ui
