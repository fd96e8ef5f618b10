#include "ui/fields/date_picker.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <array>

#include "core/calendar/dates.h"
#include "text/ascii.h"
#include "ui/app/beep.h"

namespace ui {
namespace {

constexpr int kDaySection = 0;
constexpr int kYearSection = 2;
constexpr std::array<int, 3> kSectionDigits{2, 2, 4};
constexpr std::array<int, 3> kSectionMaximum{31, 12, 9999};
// A typed run never needs more: "dd/mm/yyyy".
constexpr int kLongestRun = 10;

bool IsSeparator(QChar c) {
    return c == u'/' || c == u'.' || c == u',';
}

}  // namespace

DateTyping FoldDateTyping(const QString& typed, int startSection, QDate start, int todayYear) {
    static const QRegularExpression withSeparators(
        QStringLiteral("^(\\d{1,2})[/.,](\\d{1,2})[/.,](\\d{4})$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    for (const QRegularExpression* whole : {&withSeparators, &digitsOnly}) {
        const QRegularExpressionMatch match = whole->match(typed);
        if (!match.hasMatch()) continue;
        DateTyping result{match.captured(1).toInt(),
                          match.captured(2).toInt(),
                          match.captured(3).toInt(),
                          kYearSection,
                          true,
                          false,
                          true};
        result.outOfRange = !QDate(result.year, result.month, result.day).isValid();
        return result;
    }

    std::array<int, 3> values{start.day(), start.month(), start.year()};
    int section = startSection;
    int digits = 0;            // typed into the current section so far
    bool justMovedOn = false;  // a full section has just moved the caret on
    bool outOfRange = false;
    for (const QChar c : typed) {
        if (IsSeparator(c)) {
            // "20/" from the day: the full day has already moved on to the month.
            if (!(justMovedOn && digits == 0) && section < kYearSection) ++section;
            digits = 0;
            justMovedOn = false;
            continue;
        }
        if (digits == 0 || digits == kSectionDigits[section]) {
            values[section] = 0;
            digits = 0;
        }
        values[section] = values[section] * 10 + c.digitValue();
        ++digits;
        justMovedOn = false;
        if (digits == kSectionDigits[section]) {
            outOfRange =
                outOfRange || values[section] < 1 || values[section] > kSectionMaximum[section];
            if (section < kYearSection) {
                ++section;
                digits = 0;
                justMovedOn = true;
            }
        }
    }
    const bool yearTyped = section == kYearSection && digits >= 2;
    if (yearTyped && digits == 2) {
        values[kYearSection] = core::calendar::YearInCenturyOf(values[kYearSection], todayYear);
    }
    const bool complete = yearTyped && startSection == kDaySection;
    if (complete) outOfRange = outOfRange || !QDate(values[2], values[1], values[0]).isValid();
    return {values[0], values[1], values[2], section, false, outOfRange, complete};
}

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    lineEdit()->installEventFilter(this);
    // A change from elsewhere (the calendar, the deadline carried back) starts typing afresh.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (applying_) return;
        EndTyping();
        holdsTyped_ = false;
    });
}

bool DatePicker::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // NOLINTNEXTLINE(bugprone-parent-virtual-call): past the sections, to the next field
            QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                        !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDateEdit::event(event);
}

bool DatePicker::IsTypedDateCharacter(QChar c) {
    return text::IsDigit(c.unicode()) || IsSeparator(c);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!command && text.size() == 1 && IsTypedDateCharacter(text.front())) {
        Type(text.front());
        event->accept();
        return;
    }
    EndTyping();
    if (holdsTyped_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Qt would read the text back into the last real date and show that instead.
        event->ignore();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::Type(QChar c) {
    if (typed_.isEmpty() || typed_.size() >= kLongestRun) {
        typed_.clear();
        typedFromSection_ = currentSectionIndex();
        typedFromDate_ = date();
        outOfRange_ = false;
    }
    typed_ += c;
    const DateTyping result =
        FoldDateTyping(typed_, typedFromSection_, typedFromDate_, QDate::currentDate().year());
    const QDate typedDate(result.year, result.month, result.day);
    if (result.outOfRange && !outOfRange_ && (result.whole || typedFromSection_ == 0)) {
        // No such day, or from the day on a section that can no longer start a whole date.
        SystemBeep();
    }
    outOfRange_ = result.outOfRange;
    if (result.complete && result.outOfRange) {
        HoldTyped(result);
        if (result.whole) EndTyping();
        return;
    }
    // Partial sections that make no date yet (day 31 in February) wait for the rest.
    if (typedDate.isValid() && typedDate >= minimumDate() && typedDate <= maximumDate()) {
        DropHeld();
        const QScopedValueRollback<bool> applying(applying_, true);
        setDate(typedDate);
    }
    SelectSection(result.section);
    if (result.whole) EndTyping();
}

void DatePicker::HoldTyped(const DateTyping& typed) {
    const QScopedValueRollback<bool> applying(applying_, true);
    // The date stays the one before the typing, as the sections typed on the way set it.
    setDate(typedFromDate_);
    holdsTyped_ = true;
    // Unseen by the spin box, whose validator and text signal would read the text into a date
    // (31/02 as 28/02).
    const QSignalBlocker unseen(lineEdit());
    const auto validating = WithoutValidator();
    lineEdit()->setText(QString::fromStdString(
        core::calendar::DateText(core::calendar::Ymd{typed.year, typed.month, typed.day})));
    // The caret after the year typed, placed unseen too: choosing a section reads the text.
    lineEdit()->setCursorPosition(static_cast<int>(lineEdit()->text().size()));
}

// The line edit's validator corrects a text that is no date (31/02 to 28/02) whenever the text
// is set or the line edit loses the focus; the typed text is kept past it.
QScopeGuard<std::function<void()>> DatePicker::WithoutValidator() {
    const QValidator* validator = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
    return qScopeGuard(
        std::function<void()>([this, validator] { lineEdit()->setValidator(validator); }));
}

void DatePicker::DropHeld() {
    if (!holdsTyped_) return;
    holdsTyped_ = false;
    // Back to the text of the real date, which the next change then replaces as usual.
    const QScopedValueRollback<bool> applying(applying_, true);
    lineEdit()->setText(textFromDateTime(dateTime()));
}

void DatePicker::EndTyping() {
    typed_.clear();
}

void DatePicker::SelectSection(int index) {
    setCurrentSectionIndex(index);
    setSelectedSection(sectionAt(index));
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    EndTyping();
    QDateEdit::focusInEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    EndTyping();
    if (holdsTyped_) {
        // QAbstractSpinBox would put the last real date back in place of the typed text, and
        // the line edit's validator would correct it.
        const auto validating = WithoutValidator();
        QCoreApplication::sendEvent(lineEdit(), event);
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): past the spin box's own handling
        QWidget::focusOutEvent(event);
        emit editingFinished();
        return;
    }
    QDateEdit::focusOutEvent(event);
}

void DatePicker::showEvent(QShowEvent* event) {
    if (!holdsTyped_) {
        QDateEdit::showEvent(event);
        return;
    }
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the spin box would write the date's text
    QWidget::showEvent(event);
}

void DatePicker::hideEvent(QHideEvent* event) {
    // Another tab in front hides the picker: the typed text stays for when it comes back.
    if (!holdsTyped_) {
        QDateEdit::hideEvent(event);
        return;
    }
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past the spin box's own handling
    QWidget::hideEvent(event);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress) EndTyping();
        if (event->type() == QEvent::MouseButtonRelease) {
            // Once the click has placed the caret.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!lineEdit()->hasSelectedText()) setSelectedSection(currentSection());
                },
                Qt::QueuedConnection);
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

}  // namespace ui
