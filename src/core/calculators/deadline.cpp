#include "core/calculators/deadline.h"

#include <algorithm>
#include <iterator>

#include "core/calendar/holidays.h"
#include "core/errors.h"
#include "core/numbers/integer.h"
#include "core/rates/suspension_rules.h"

namespace core::calculators {

using calendar::FirstDayOfYear;
using calendar::FromDayNumber;
using calendar::IsLeapYear;
using calendar::IsNonWorkingDay;
using calendar::kCycleDays;
using calendar::kCycleYears;
using calendar::kFirstDay;
using calendar::kLastDay;
using calendar::LongItalianDate;
using calendar::ParseWholeYearDateText;
using numbers::ParseInteger;
using rates::kSuspensionRules;

namespace {

constexpr std::size_t kRuleCount = std::size(kSuspensionRules);

// Counting day by day would take millions of steps for large counts, so the deadline is found
// through the number of counted days (days outside the suspension) before a given day. Each year
// holds its suspension once, so a rule's years count 365 - length days (one more if leap).

constexpr std::int64_t kDaysBeforeAugust = 212;  // 1 January - 31 July, common year

[[noreturn]] void ThrowTooLate() {
    throw CalcError("La scadenza cade oltre il 31/12/9999");
}
[[noreturn]] void ThrowTooEarly() {
    throw CalcError("La scadenza cade prima del 01/01/0001");
}

std::int64_t FirstDayOfSuspension(std::int64_t year) {
    return FirstDayOfYear(year) + kDaysBeforeAugust + (IsLeapYear(year) ? 1 : 0);
}

// Index of the rule in force in a year.
std::size_t RuleOfYear(std::int64_t year) {
    std::size_t rule = 0;
    while (rule + 1 < kRuleCount && kSuspensionRules[rule + 1].fromYear <= year) ++rule;
    return rule;
}

std::int64_t SuspensionLength(std::int64_t year) {
    return kSuspensionRules[RuleOfYear(year)].length;
}

// Suspended days in years 1 .. year - 1.
std::int64_t SuspendedBeforeYear(std::int64_t year) {
    std::int64_t suspended = 0;
    for (std::size_t rule = 0; rule < kRuleCount; ++rule) {
        const std::int64_t from = kSuspensionRules[rule].fromYear;
        const std::int64_t to =
            rule + 1 < kRuleCount
                ? std::min<std::int64_t>(year, kSuspensionRules[rule + 1].fromYear)
                : year;
        if (to > from) suspended += (to - from) * kSuspensionRules[rule].length;
    }
    return suspended;
}

// Counted days in years 1 .. year - 1.
std::int64_t CountedBeforeYear(std::int64_t year) {
    return FirstDayOfYear(year) - SuspendedBeforeYear(year);
}

struct CountedPlace {
    std::int64_t before;  // counted days from 01/01/0001 up to the day before
    bool suspended;       // the day itself lies in the suspension
};

CountedPlace PlaceOf(DayNumber day) {
    const std::int64_t year = FromDayNumber(day).year;
    const std::int64_t length = SuspensionLength(year);
    const std::int64_t fromSuspension = day - FirstDayOfSuspension(year);
    const std::int64_t intoSuspension = std::clamp<std::int64_t>(fromSuspension, 0, length);
    return {day - SuspendedBeforeYear(year) - intoSuspension,
            fromSuspension >= 0 && fromSuspension < length};
}

// The day outside the suspension that has `index` counted days before it.
std::int64_t CountedDay(std::int64_t index) {
    std::size_t rule = 0;
    while (rule + 1 < kRuleCount &&
           CountedBeforeYear(kSuspensionRules[rule + 1].fromYear) <= index) {
        ++rule;
    }
    // From the rule's first year on, every 400 years count the same number of days.
    const std::int64_t length = kSuspensionRules[rule].length;
    const std::int64_t ruleStart = kSuspensionRules[rule].fromYear;
    const std::int64_t intoRule = index - CountedBeforeYear(ruleStart);
    const std::int64_t cycleCounted = kCycleDays - kCycleYears * length;
    const std::int64_t cycleStart = ruleStart + intoRule / cycleCounted * kCycleYears;
    const std::int64_t inCycle = intoRule % cycleCounted;
    // A year counts at most 366 - length days, so this guess is never past the year sought; the
    // years of a cycle fall short of that by 303 days in all, less than a year, so the guess is
    // at most one year short.
    const std::int64_t cycleBase = CountedBeforeYear(cycleStart);
    std::int64_t year = cycleStart + inCycle / (366 - length);
    while (CountedBeforeYear(year + 1) - cycleBase <= inCycle) ++year;
    const std::int64_t intoYear = index - CountedBeforeYear(year);
    const std::int64_t beforeSuspension = FirstDayOfSuspension(year) - FirstDayOfYear(year);
    const std::int64_t skipped = intoYear >= beforeSuspension ? length : 0;
    return FirstDayOfYear(year) + intoYear + skipped;
}

// Where the count of `days` steps from `start` ends, before "Liberi".
std::int64_t CountEnd(DayNumber start, std::int32_t days, const DeadlineOptions& options) {
    if (!options.skipSuspension || days == 0)
        return options.backward ? std::int64_t{start} - days : std::int64_t{start} + days;
    // Steps that skip the suspension land only on counted days: the deadline is the days-th
    // counted day after start (before it, backward), start itself never being one of them.
    const CountedPlace place = PlaceOf(start);
    if (options.backward) {
        if (place.before < days) ThrowTooEarly();
        return CountedDay(place.before - days);
    }
    const std::int64_t through = place.before + (place.suspended ? 0 : 1);
    return CountedDay(through + days - 1);
}

// From a non-working day to the nearest working day in the direction of the count, past the
// suspension too when it is skipped. Holidays come a few in a row at most, and the suspension is
// crossed in one jump, so this takes a handful of steps.
std::int64_t MoveToWorkingDay(std::int64_t day, const DeadlineOptions& options) {
    const int step = options.backward ? -1 : 1;
    for (day += step;; day += step) {
        if (day > kLastDay) ThrowTooLate();
        if (day < kFirstDay) ThrowTooEarly();
        const auto d = static_cast<DayNumber>(day);
        if (options.skipSuspension && InSuspensionPeriod(d)) {
            const std::int64_t year = FromDayNumber(d).year;
            // The loop's step then leaves the period.
            day = options.backward ? FirstDayOfSuspension(year)
                                   : FirstDayOfSuspension(year) + SuspensionLength(year) - 1;
        } else if (!IsNonWorkingDay(d)) {
            return day;
        }
    }
}

}  // namespace

bool InSuspensionPeriod(DayNumber day) {
    return PlaceOf(day).suspended;
}

DeadlineDays ComputeDeadline(DayNumber start, std::int32_t days, const DeadlineOptions& options) {
    if (days < 0) throw CalcError("Il numero di giorni non può essere negativo");
    std::int64_t reached = CountEnd(start, days, options);
    if (options.extraDay) reached += options.backward ? -1 : 1;
    if (reached > kLastDay) ThrowTooLate();
    if (reached < kFirstDay) ThrowTooEarly();
    const auto reachedDay = static_cast<DayNumber>(reached);
    if (!options.skipHolidays || !IsNonWorkingDay(reachedDay)) return {reachedDay, reachedDay};
    return {reachedDay, static_cast<DayNumber>(MoveToWorkingDay(reached, options))};
}

DeadlineShown ShowDeadline(const DeadlineFields& fields) {
    const DeadlineOptions& options = fields;
    // No century is added: the picker writes every year whole, the first ones too.
    const DayNumber start = ParseWholeYearDateText(fields.start);
    const DeadlineDays deadline = ComputeDeadline(start, ParseInteger(fields.days), options);
    DeadlineShown shown{deadline.day, LongItalianDate(deadline.day), {}, {}};
    shown.message = shown.longDate;
    if (deadline.day != deadline.reached) {
        shown.movedNote = std::string(options.backward ? "(anticipata da " : "(prorogata da ") +
                          LongItalianDate(deadline.reached) + ": art. 155 c.p.c.)";
        shown.message += '\n' + shown.movedNote;
    }
    return shown;
}

}  // namespace core::calculators
