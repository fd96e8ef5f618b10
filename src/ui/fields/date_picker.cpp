#include "ui/fields/date_picker.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <array>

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

DateTyping FoldDateTyping(const QString& typed, int startSection, QDate start) {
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
                          false};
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
    return {values[0], values[1], values[2], section, false, outOfRange};
}

}  // namespace ui

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    lineEdit()->installEventFilter(this);
    // A change from elsewhere (the calendar, the deadline carried back) starts typing afresh.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!applying_) EndTyping();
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
    return text::IsDigit(c.unicode()) || ui::IsSeparator(c);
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
    QDateEdit::keyPressEvent(event);
}

void DatePicker::Type(QChar c) {
    if (typed_.isEmpty() || typed_.size() >= ui::kLongestRun) {
        typed_.clear();
        typedFromSection_ = currentSectionIndex();
        typedFromDate_ = date();
        outOfRange_ = false;
    }
    typed_ += c;
    const ui::DateTyping result = ui::FoldDateTyping(typed_, typedFromSection_, typedFromDate_);
    QDate typedDate(result.year, result.month, result.day);
    if (result.whole && result.outOfRange) {
        // No such day: the picker goes back to the date it had before the typing.
        ui::SystemBeep();
        typedDate = typedFromDate_;
    } else if (result.outOfRange && !outOfRange_ && typedFromSection_ == 0) {
        // From the day on, a section out of range can no longer be the start of a whole date.
        ui::SystemBeep();
    }
    outOfRange_ = result.outOfRange;
    // Partial sections that make no date yet (day 31 in February) wait for the rest.
    if (typedDate.isValid() && typedDate >= minimumDate() && typedDate <= maximumDate()) {
        const QScopedValueRollback<bool> applying(applying_, true);
        setDate(typedDate);
    }
    SelectSection(result.section);
    if (result.whole) EndTyping();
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
    QDateEdit::focusOutEvent(event);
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
