#include "ui/app/redo_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

bool RedoKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.key() != Qt::Key_Y || key.modifiers() != Qt::ControlModifier) return false;
    if (!qobject_cast<QLineEdit*>(watched) && !qobject_cast<QTextEdit*>(watched) &&
        !qobject_cast<QPlainTextEdit*>(watched))
        return false;
    QKeyEvent redo(event->type(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier,
                   key.nativeScanCode(), key.nativeVirtualKey(), key.nativeModifiers(), QString(),
                   key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(watched, &redo);
    event->setAccepted(redo.isAccepted());
    return true;
}

}  // namespace ui
