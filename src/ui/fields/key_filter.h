#pragma once
// Typed characters of single-line fields as one-byte key codes, checked before the field sees them.
#include <QObject>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace ui {

// The key codes of Enter and Escape.
inline constexpr char kCarriageReturn = 13;
inline constexpr char kEscape = 27;

// The character rule of the numeric fields: backspace (8), carriage return (13), "," (the decimal
// comma), "." (a grouping point, dropped when the amount is read) and the digits pass. Returns
// false, with key set to 0, for any other character.
bool ApplyNumericKeyRule(char& key);

// A key-press handler: it may replace the typed character; 0 discards the keystroke.
using KeyPressHandler = std::function<void(char& key)>;

// The one-byte character a key press types: Backspace 8, Enter 13, Escape 27, the keypad's
// decimal key ",", Ctrl+letter its control code, a character above 255 or a multi-character text
// "?". Keys that type nothing (arrows, Delete, Home, End, Tab, modifiers alone), the editing
// commands (select all, copy, cut, paste, undo, redo, and the paste key Ctrl+Shift+V) and Alt
// combinations give nullopt.
std::optional<char> TypedCharacter(const QKeyEvent& event);

// Runs a handler on every key press of one field that types a character, before the field sees
// it. A replaced character reaches the field instead of the typed one; Alt combinations type
// nothing into the field.
class KeyPressFilter : public QObject {
    Q_OBJECT
  public:
    // The filter is owned by the field.
    static KeyPressFilter* Install(QWidget* field, KeyPressHandler handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    KeyPressFilter(QWidget* field, KeyPressHandler handler);

    KeyPressHandler handler_;
    bool forwarding_ = false;
};

}  // namespace ui
