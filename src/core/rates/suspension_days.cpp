#include "core/rates/suspension_days.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "core/rates/suspension_rules.h"

namespace core::rates {

using calendar::FirstDayOfYear;
using calendar::FromDayNumber;
using calendar::IsLeapYear;
using calendar::kCycleDays;
using calendar::kCycleYears;

// Each year holds its suspension once, so a rule's years count 365 - length days (one more if
// leap), and every 400 years of one rule count the same number of days.

namespace {

constexpr std::size_t kRuleCount = std::size(kSuspensionRules);
constexpr std::int64_t kDaysBeforeAugust = 212;  // 1 January - 31 July, common year

// Index of the rule in force in a year.
std::size_t RuleOfYear(std::int64_t year) {
    std::size_t rule = 0;
    while (rule + 1 < kRuleCount && kSuspensionRules[rule + 1].fromYear <= year) ++rule;
    return rule;
}

// Counted days in years 1 .. year - 1.
std::int64_t CountedBeforeYear(std::int64_t year) {
    return FirstDayOfYear(year) - SuspendedBeforeYear(year);
}

}  // namespace

std::int64_t FirstDayOfSuspension(std::int64_t year) {
    return FirstDayOfYear(year) + kDaysBeforeAugust + (IsLeapYear(year) ? 1 : 0);
}

std::int64_t SuspensionLength(std::int64_t year) {
    return kSuspensionRules[RuleOfYear(year)].length;
}

std::int64_t LastDayOfSuspension(std::int64_t year) {
    return FirstDayOfSuspension(year) + SuspensionLength(year) - 1;
}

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

bool InSuspensionPeriod(DayNumber day) {
    return PlaceOf(day).suspended;
}

CountedPlace PlaceOf(DayNumber day) {
    const std::int64_t year = FromDayNumber(day).year;
    const std::int64_t length = SuspensionLength(year);
    const std::int64_t fromSuspension = day - FirstDayOfSuspension(year);
    const std::int64_t intoSuspension = std::clamp<std::int64_t>(fromSuspension, 0, length);
    return {day - SuspendedBeforeYear(year) - intoSuspension,
            fromSuspension >= 0 && fromSuspension < length};
}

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

}  // namespace core::rates
