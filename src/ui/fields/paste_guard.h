#pragma once
// What is pasted into an amount field goes in as the amount it holds: in Italian notation as it
// stands, in English notation rewritten with the decimal comma (see
// core::calculators::PastedAmountText). A text that holds no amount, or one longer than the field
// keeps (maxLength(); it would be silently cut), is refused with the beep and the text stays as it
// was.
class QKeyEvent;
class QLineEdit;

namespace ui {

// Watches the paste keys (QKeySequence::Paste and Ctrl+Shift+V, which it makes paste too), the
// context menu's "Incolla" and the middle-button paste of `field`; the guard is owned by it.
void GuardAmountPastes(QLineEdit* field);

// Ctrl+Shift+V, the paste key of terminals and many desktops, besides QKeySequence::Paste.
bool IsShiftPasteKey(const QKeyEvent& event);

}  // namespace ui
