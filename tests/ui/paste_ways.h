#pragma once
// The user's ways of pasting the clipboard into a field: the two paste keys and the context
// menu's "Incolla".
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringView>
#include <QtTest>

#include "ui/fields/edit_menu.h"

namespace paste_ways {

// Opens the field's context menu from the keyboard and triggers one of its edit actions.
inline void TriggerMenuAction(QWidget* field, ui::EditAction action) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(field, &event);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    ui::FindEditAction(*menu, action)->trigger();
    menu->close();
}

inline constexpr const char* kKeysAndMenu[] = {"Ctrl+V", "Shift+Insert", "Ctrl+Shift+V",
                                               "context menu"};

// Pastes the clipboard into the focused field the way named, one of kKeysAndMenu.
inline void Paste(QWidget* field, QStringView way) {
    if (way == u"Ctrl+V") {
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == u"Ctrl+Shift+V") {
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        QVERIFY2(way == u"context menu", "unknown way of pasting");
        TriggerMenuAction(field, ui::EditAction::kPaste);
    }
}

}  // namespace paste_ways
