#include "ui/fields/key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QWidget>
#include <utility>

#include "text/ascii.h"
#include "ui/app/handler_errors.h"
#include "ui/fields/paste_guard.h"

namespace ui {
namespace {

constexpr char kBackspace = 8;
// What an unrepresentable character becomes in a one-byte code page.
constexpr char kUnrepresentable = '?';

Qt::Key KeyFor(char key) {
    switch (key) {
        case kBackspace:
            return Qt::Key_Backspace;
        case kCarriageReturn:
            return Qt::Key_Return;
        default:
            break;
    }
    const auto code = static_cast<unsigned char>(key);
    if (code >= 0x20 && code < 0x7F) return Qt::Key(QChar(code).toUpper().unicode());
    return Qt::Key_unknown;
}

// Alt combinations are menu keys, not typing; Ctrl+Alt is AltGr and types its character.
bool IsMenuKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & (Qt::AltModifier | Qt::MetaModifier)) &&
           !modifiers.testFlag(Qt::ControlModifier);
}

constexpr QKeySequence::StandardKey kEditingKeys[] = {
    QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
    QKeySequence::Paste,     QKeySequence::Undo, QKeySequence::Redo,
};

bool IsEditingKey(const QKeyEvent& event) {
    for (const QKeySequence::StandardKey key : kEditingKeys)
        if (event.matches(key)) return true;
    return false;
}

}  // namespace

bool ApplyNumericKeyRule(char& key) {
    if (key == kBackspace || key == kCarriageReturn || key == ',' || key == '.' ||
        text::IsDigit(key))
        return true;
    key = 0;
    return false;
}

std::optional<char> TypedCharacter(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return std::nullopt;
        case Qt::Key_Backspace:
            return kBackspace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kCarriageReturn;
        case Qt::Key_Escape:
            return kEscape;
        default:
            break;
    }
    if (IsMenuKey(event)) return std::nullopt;
    // Select all, copy, cut, paste, undo and redo are the field's own commands, not characters:
    // a paste then goes through the field's paste rules.
    if (IsEditingKey(event)) return std::nullopt;
    // The keypad's decimal key is the decimal separator, whatever the layout puts on it.
    if (event.modifiers().testFlag(Qt::KeypadModifier) &&
        (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma))
        return ',';
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    const bool alt = event.modifiers().testFlag(Qt::AltModifier);
    // Ctrl+Shift+V is the paste command, like Shift+Insert, not a typed control code.
    if (IsShiftPasteKey(event)) return std::nullopt;
    // Ctrl+letter types the control codes 1 to 26 (Ctrl+C is 3, Ctrl+V 22), whatever text the
    // platform attaches to the event.
    if (control && !alt && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return static_cast<char>(event.key() - Qt::Key_A + 1);
    const QString text = event.text();
    if (text.isEmpty()) return std::nullopt;
    if (text.size() != 1 || text.front().unicode() > 0xFF) return kUnrepresentable;
    return static_cast<char>(text.front().unicode());
}

KeyPressFilter::KeyPressFilter(QWidget* field, KeyPressHandler handler)
    : QObject(field), handler_(std::move(handler)) {}

KeyPressFilter* KeyPressFilter::Install(QWidget* field, KeyPressHandler handler) {
    auto* filter = new KeyPressFilter(field, std::move(handler));
    field->installEventFilter(filter);
    return filter;
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
    if (forwarding_ || event->type() != QEvent::KeyPress) return false;
    const auto& keyEvent = *static_cast<QKeyEvent*>(event);
    const std::optional<char> typed = TypedCharacter(keyEvent);
    // A menu key types nothing into the field, whatever text the platform attaches to it.
    if (!typed) return IsMenuKey(keyEvent) && !keyEvent.text().isEmpty();
    char key = *typed;
    // A handler that fails swallows its keystroke.
    if (!RunHandler([&] { handler_(key); })) return true;
    if (key == 0) return true;
    // Unchanged, and the event types it itself: the field takes the event as it is. The keypad's
    // decimal key types "," whatever text its event carries.
    if (key == *typed && keyEvent.text() == QString(QChar::fromLatin1(key))) return false;
    // The field gets the replaced character as if it had been typed; the handler has had its say.
    QKeyEvent replacement(QEvent::KeyPress, KeyFor(key), Qt::NoModifier,
                          QString(QChar::fromLatin1(key)));
    const QScopedValueRollback<bool> forwarding(forwarding_, true);
    QCoreApplication::sendEvent(watched, &replacement);
    return true;
}

}  // namespace ui
