#include "ui/fields/masked_date_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <algorithm>

#include "core/calculators/pasted_date.h"
#include "text/ascii.h"
#include "ui/app/beep.h"
#include "ui/app/handler_errors.h"
#include "ui/app/ui_errors.h"
#include "ui/fields/edit_menu.h"
#include "ui/fields/paste_guard.h"

namespace ui {

const char* const MaskedDateEdit::kInvalidInputMessage =
    "Invalid input value.  Use escape key to abandon changes";

namespace {

constexpr int kFirstYearPosition = 6;
const QString kUntouched = QStringLiteral("  /  /    ");

// Longer than any date in the shapes taken, blanks included; a longer paste is no date.
constexpr int kLongestPastedDate = 32;

bool IsPasteKey(const QKeyEvent& event) {
    return event.matches(QKeySequence::Paste) || IsShiftPasteKey(event);
}

// The field's own shape: ten characters with the separators in place.
bool HasMaskShape(const QString& text) {
    return text.size() == MaskedDateEdit::kLength && text[2] == MaskedDateEdit::kSeparator &&
           text[5] == MaskedDateEdit::kSeparator;
}

// What an edit put into `before` to give `after`: the middle part after the common start and
// end are taken off.
QString InsertedPart(const QString& before, const QString& after) {
    int head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    int tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return after.mid(head, after.size() - head - tail);
}

}  // namespace

std::optional<QString> MaskedDateEdit::PastedDate(const QString& text) {
    if (text.size() > kLongestPastedDate) return std::nullopt;
    const std::optional<std::string> date =
        core::calculators::PastedDateText(text.trimmed().toStdString());
    if (!date) return std::nullopt;
    return QString::fromStdString(*date);
}

MaskedDateEdit::MaskedDateEdit(QWidget* parent) : QLineEdit(parent), chars_(kUntouched) {
    setMaxLength(kLength);
    // Every change goes through the mask: no composed input, no drops.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    // Whatever still edits the text behind the mask's back (the line edit's own editing keys,
    // assistive technology setting the text) is folded back into its positions.
    connect(this, &QLineEdit::textChanged, this, &MaskedDateEdit::TakeForeignEdit);
    Show(0);
}

void MaskedDateEdit::SetMaskedText(const QString& text) {
    for (int i = 0; i < kLength; ++i) {
        if (IsSeparatorPosition(i))
            chars_[i] = kSeparator;
        else
            chars_[i] = i < text.size() && text::IsDigit(text[i].unicode()) ? text[i] : QChar(u' ');
    }
    userChanged_ = false;
    focusText_ = chars_;
    undone_.clear();
    redone_.clear();
    Show(0);
}

void MaskedDateEdit::RevertToFocusText() {
    SetMaskedText(focusText_);
}

void MaskedDateEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Only the user's own entering counts: the field takes the focus back itself to report a
    // half-typed date, and gets it back when a popup or another window lets it go.
    switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            if (!checkPending_) focusText_ = chars_;
            break;
        default:
            break;
    }
}

int MaskedDateEdit::SkipSeparatorsForward(int position) {
    while (position < kLength && IsSeparatorPosition(position)) ++position;
    return position;
}

QString MaskedDateEdit::Display() const {
    QString display = chars_;
    display.replace(u' ', kBlank);
    return display;
}

void MaskedDateEdit::Show(int caret) {
    QLineEdit::setText(Display());
    setCursorPosition(caret);
}

void MaskedDateEdit::ShowEdit(const QString& before, int caret, bool typed) {
    // An edit that leaves every position as it was (Delete over blanks) changes nothing to check.
    if (chars_ != before) {
        userChanged_ = true;
        if (!(typed && typing_)) {
            // Enough for any sequence of edits of a ten-character field.
            constexpr int kLongestHistory = 100;
            if (undone_.size() == kLongestHistory) undone_.removeFirst();
            undone_.append(before);
        }
        redone_.clear();
    }
    typing_ = typed;
    Show(caret);
}

void MaskedDateEdit::StepHistory(QStringList& from, QStringList& to) {
    typing_ = false;
    if (from.isEmpty()) return;
    to.append(chars_);
    chars_ = from.takeLast();
    userChanged_ = true;
    Show(kLength);
}

int MaskedDateEdit::ClearSelection() {
    const int start = selectionStart();
    const int end = start + selectedText().size();
    for (int i = start; i < end && i < kLength; ++i)
        if (!IsSeparatorPosition(i)) chars_[i] = u' ';
    return start;
}

void MaskedDateEdit::TypeDigit(QChar digit) {
    // Taken before the selection is cleared: undo gives back what was selected too.
    const QString before = chars_;
    const int position =
        SkipSeparatorsForward(hasSelectedText() ? ClearSelection() : cursorPosition());
    if (position >= kLength) {
        SystemBeep();
        return;
    }
    chars_[position] = digit;
    ShowEdit(before, SkipSeparatorsForward(position + 1), true);
}

void MaskedDateEdit::EraseBackward() {
    const QString before = chars_;
    if (hasSelectedText()) {
        ShowEdit(before, ClearSelection());
        return;
    }
    int position = cursorPosition() - 1;
    while (position >= 0 && IsSeparatorPosition(position)) --position;
    if (position < 0) return;
    chars_[position] = u' ';
    ShowEdit(before, position);
}

void MaskedDateEdit::EraseForward() {
    const QString before = chars_;
    if (hasSelectedText()) {
        ShowEdit(before, ClearSelection());
        return;
    }
    const int caret = cursorPosition();
    const int position = SkipSeparatorsForward(caret);
    if (position < kLength) chars_[position] = u' ';
    ShowEdit(before, caret);
}

void MaskedDateEdit::CutSelection() {
    if (!hasSelectedText()) return;
    copy();
    const QString before = chars_;
    ShowEdit(before, ClearSelection());
}

void MaskedDateEdit::Paste(const QString& text) {
    TakePastedDate(text);
}

bool MaskedDateEdit::TakePastedDate(const QString& text) {
    const std::optional<QString> date = PastedDate(text);
    if (!date) {
        SystemBeep();
        return false;
    }
    const QString before = chars_;
    chars_ = *date;
    ShowEdit(before, kLength);
    return true;
}

void MaskedDateEdit::TakeForeignEdit(const QString& text) {
    const QString shown = Display();
    if (text == shown) return;
    if (keyEditing_) {
        FoldIntoPositions(text);
        return;
    }
    // Assistive technology setting or inserting text, a middle-button paste: a whole date goes
    // in as that date; text put in that is no date is refused.
    if (PastedDate(text)) {
        TakePastedDate(text);
        return;
    }
    if (HasMaskShape(text)) {
        FoldIntoPositions(text);
        return;
    }
    const QString inserted = InsertedPart(shown, text);
    if (inserted.isEmpty()) {
        // Only taken away: what is left keeps its digits.
        FoldIntoPositions(text);
        return;
    }
    const int caret = std::min(cursorPosition(), kLength);
    if (!TakePastedDate(inserted)) Show(caret);
}

void MaskedDateEdit::FoldIntoPositions(const QString& text) {
    const QString before = chars_;
    const int caret = std::min(cursorPosition(), kLength);
    if (HasMaskShape(text)) {
        // Edited in place: every position keeps its meaning.
        for (int i = 0; i < kLength; ++i)
            if (!IsSeparatorPosition(i))
                chars_[i] = text::IsDigit(text[i].unicode()) ? text[i] : QChar(u' ');
    } else {
        // A text of another shape: its digits fill the positions in order.
        chars_ = kUntouched;
        int position = 0;
        for (const QChar c : text) {
            if (!text::IsDigit(c.unicode())) continue;
            position = SkipSeparatorsForward(position);
            if (position >= kLength) break;
            chars_[position++] = c;
        }
    }
    ShowEdit(before, caret);
}

void MaskedDateEdit::keyPressEvent(QKeyEvent* event) {
    if (IsPasteKey(*event)) {
        Paste(QGuiApplication::clipboard()->text());
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        CutSelection();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        StepHistory(undone_, redone_);
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        StepHistory(redone_, undone_);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (RunHandler([this] { CheckYear(); })) {
                const QScopedValueRollback<bool> editing(keyEditing_, true);
                QLineEdit::keyPressEvent(event);
            }
            return;
        case Qt::Key_Backspace:
            EraseBackward();
            return;
        case Qt::Key_Delete:
            EraseForward();
            return;
        default:
            break;
    }
    const QString text = event->text();
    // Any key but a typed digit ends a run of typing.
    if (!(text.size() == 1 && text::IsDigit(text.front().unicode()))) typing_ = false;
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier) &&
                         !(event->modifiers() & Qt::AltModifier);
    if (text.size() == 1 && text.front().isPrint() && !command) {
        if (text::IsDigit(text.front().unicode()))
            TypeDigit(text.front());
        else
            SystemBeep();
        return;
    }
    // Moving the caret, selecting, copying; the editing keys among them go through the positions.
    const QScopedValueRollback<bool> editing(keyEditing_, true);
    QLineEdit::keyPressEvent(event);
}

void MaskedDateEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard entries edit the text freely; route the editing ones through the mask.
    const auto route = [&](EditAction which, auto&& slot) {
        QAction* action = FindEditAction(*menu, which);
        if (!action) return;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, slot);
    };
    if (QAction* undo = FindEditAction(*menu, EditAction::kUndo)) {
        undo->setEnabled(!undone_.isEmpty());
        disconnect(undo, &QAction::triggered, nullptr, nullptr);
        connect(undo, &QAction::triggered, this, [this] { StepHistory(undone_, redone_); });
    }
    if (QAction* redo = FindEditAction(*menu, EditAction::kRedo)) {
        redo->setEnabled(!redone_.isEmpty());
        disconnect(redo, &QAction::triggered, nullptr, nullptr);
        connect(redo, &QAction::triggered, this, [this] { StepHistory(redone_, undone_); });
    }
    route(EditAction::kCut, [this] { CutSelection(); });
    route(EditAction::kPaste, [this] { Paste(QGuiApplication::clipboard()->text()); });
    route(EditAction::kDelete, [this] {
        const QString before = chars_;
        ShowEdit(before, ClearSelection());
    });
    menu->popup(event->globalPos());
}

int MaskedDateEdit::FirstUnfilledYearPosition() const {
    for (int i = kFirstYearPosition; i < kLength; ++i)
        if (chars_[i] == u' ') return i;
    return -1;
}

void MaskedDateEdit::CheckYear() {
    if (!userChanged_) return;
    const int position = FirstUnfilledYearPosition();
    if (position < 0) return;
    SystemBeep();
    setCursorPosition(position);
    throw DateFieldError(kInvalidInputMessage);
}

void MaskedDateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            break;
        default:
            // Another window or a popup took the focus (the error box among them): the user
            // has not left the field.
            return;
    }
    if (checkPending_ || !userChanged_ || FirstUnfilledYearPosition() < 0) return;
    // The focus change is still under way; take the focus back once it has finished, so that
    // the control that got it loses it again (a pressed button comes back up without a click).
    checkPending_ = true;
    QMetaObject::invokeMethod(this, &MaskedDateEdit::ReclaimFocusAndCheck, Qt::QueuedConnection);
}

void MaskedDateEdit::ReclaimFocusAndCheck() {
    checkPending_ = false;
    if (!userChanged_ || FirstUnfilledYearPosition() < 0) return;
    RevealInTabs();
    setFocus(Qt::OtherFocusReason);
    RunHandler([this] { CheckYear(); });
}

void MaskedDateEdit::RevealInTabs() {
    // Switching tabs moves the focus away too; bring the field's pages back to the front.
    for (QWidget* page = this; page->parentWidget(); page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
            tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
}

}  // namespace ui
