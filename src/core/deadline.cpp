#include "core/deadline.h"

#include <algorithm>
#include <iterator>

#include "core/errors.h"

namespace calc {
namespace {

// The summer suspension of court deadlines begins on 1 August; its length has changed by law.
struct SuspensionRule {
    std::int64_t fromYear;  // the rule holds from this year until the next rule's
    std::int64_t length;    // days from 1 August
};
constexpr SuspensionRule kSuspensionRules[] = {
    {1, 46},     // 1 August - 15 September
    {2015, 31},  // 1 - 31 August: shortened in 2014, in force from 2015
};
constexpr std::size_t kRuleCount = std::size(kSuspensionRules);

// Counting day by day would take millions of steps for large counts, so the deadline is found
// through the number of counted days (days outside the suspension) before a given day. Each year
// holds its suspension once, so a rule's years count 365 - length days (one more if leap).

constexpr std::int64_t kDaysBeforeAugust = 212;  // 1 January - 31 July, common year
constexpr std::int64_t kCycleYears = 400;        // the Gregorian calendar repeats every 400 years
constexpr std::int64_t kCycleDays = 146097;

// Leap years among 1 .. year - 1.
std::int64_t LeapYearsBefore(std::int64_t year) {
    const std::int64_t m = year - 1;
    return m / 4 - m / 100 + m / 400;
}

// Day number of 1 January; valid beyond 9999 too, where the result is only compared.
std::int64_t FirstDayOfYear(std::int64_t year) {
    return 365 * (year - 1) + LeapYearsBefore(year);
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
            rule + 1 < kRuleCount ? std::min(year, kSuspensionRules[rule + 1].fromYear) : year;
        if (to > from) suspended += (to - from) * kSuspensionRules[rule].length;
    }
    return suspended;
}

// Counted days in years 1 .. year - 1.
std::int64_t CountedBeforeYear(std::int64_t year) {
    return FirstDayOfYear(year) - SuspendedBeforeYear(year);
}

// Counted days from 01/01/0001 up to the day before `day`.
std::int64_t CountedBefore(DayNumber day) {
    const std::int64_t year = FromDayNumber(day).year;
    const std::int64_t intoSuspension =
        std::clamp<std::int64_t>(day - FirstDayOfSuspension(year), 0, SuspensionLength(year));
    return day - SuspendedBeforeYear(year) - intoSuspension;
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

}  // namespace

bool InSuspensionPeriod(DayNumber day) {
    const std::int64_t year = FromDayNumber(day).year;
    const std::int64_t intoSuspension = day - FirstDayOfSuspension(year);
    return intoSuspension >= 0 && intoSuspension < SuspensionLength(year);
}

DayNumber ComputeDeadline(DayNumber start, std::int32_t days, bool skipSuspension, bool extraDay) {
    if (days < 0) throw CalcError("Il numero di giorni non può essere negativo");
    std::int64_t result = std::int64_t{start} + days;
    if (skipSuspension && days > 0) {
        // The count ends on the days-th counted day from start (start included); the deadline
        // is the day after it.
        result = CountedDay(CountedBefore(start) + days - 1) + 1;
    }
    if (extraDay) ++result;
    if (result > kLastDay) throw CalcError("La scadenza cade oltre il 31/12/9999");
    return static_cast<DayNumber>(result);
}

DeadlineShown ComputeDeadlineFromText(DayNumber start, std::string_view daysText,
                                      bool skipSuspension, bool extraDay) {
    const DayNumber day = ComputeDeadline(start, ParseInteger(daysText), skipSuspension, extraDay);
    return {day, LongItalianDate(day)};
}

}  // namespace calc
