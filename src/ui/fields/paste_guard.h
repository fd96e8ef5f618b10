#pragma once
// Single-line fields keep at most maxLength() characters and would silently cut a longer paste:
// such a paste is refused with the beep and the text stays as it was.
class QKeyEvent;
class QLineEdit;

namespace ui {

// Watches the paste keys (QKeySequence::Paste and Ctrl+Shift+V, which it makes paste too), the
// context menu's "Incolla" and the middle-button paste of `field`; the guard is owned by it.
void GuardLongPastes(QLineEdit* field);

// Ctrl+Shift+V, the paste key of terminals and many desktops, besides QKeySequence::Paste.
bool IsShiftPasteKey(const QKeyEvent& event);

}  // namespace ui
