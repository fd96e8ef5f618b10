#include "core/deadline.h"

#include <algorithm>

#include "core/errors.h"

namespace calc {
namespace {

// Counting day by day would take millions of steps for large counts, so the deadline is found
// through the number of counted days (days outside 1 August - 15 September) before a given day.
// Every year holds the whole period once: 46 days skipped, 319 counted (320 in a leap year).

constexpr std::int64_t kPeriodLength = 46;       // 31 days of August + 15 of September
constexpr std::int64_t kDaysBeforeAugust = 212;  // 1 January - 31 July, common year
constexpr std::int64_t kCycleYears = 400;        // the Gregorian calendar repeats every 400 years
constexpr std::int64_t kCycleCounted = 146097 - kCycleYears * kPeriodLength;

bool IsLeap(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Leap years among 1 .. year - 1.
std::int64_t LeapYearsBefore(std::int64_t year) {
    const std::int64_t m = year - 1;
    return m / 4 - m / 100 + m / 400;
}

// Day number of 1 January; valid beyond 9999 too, where the result is only compared.
std::int64_t FirstDayOfYear(std::int64_t year) {
    return 365 * (year - 1) + LeapYearsBefore(year);
}

std::int64_t DaysBeforeAugust(std::int64_t year) {
    return kDaysBeforeAugust + (IsLeap(year) ? 1 : 0);
}

// Counted days from 01/01/0001 up to the day before `day`.
std::int64_t CountedBefore(DayNumber day) {
    const std::int64_t year = FromDayNumber(day).year;
    const std::int64_t intoPeriod = std::clamp<std::int64_t>(
        day - (FirstDayOfYear(year) + DaysBeforeAugust(year)), 0, kPeriodLength);
    return day - kPeriodLength * (year - 1) - intoPeriod;
}

// Counted days in years 1 .. year - 1.
std::int64_t CountedBeforeYear(std::int64_t year) {
    return FirstDayOfYear(year) - kPeriodLength * (year - 1);
}

// The day outside the period that has `index` counted days before it.
std::int64_t CountedDay(std::int64_t index) {
    const std::int64_t cycle = index / kCycleCounted;
    const std::int64_t inCycle = index % kCycleCounted;
    // A year counts at most 320 days, so this guess is never past the year sought; the years
    // of a cycle fall short of 320 by 303 days in all, less than a year, so the guess is at
    // most one year short.
    std::int64_t years = inCycle / 320;
    while (CountedBeforeYear(years + 2) <= inCycle) ++years;
    const std::int64_t year = cycle * kCycleYears + years + 1;
    const std::int64_t intoYear = inCycle - CountedBeforeYear(years + 1);
    const std::int64_t skipped = intoYear >= DaysBeforeAugust(year) ? kPeriodLength : 0;
    return FirstDayOfYear(year) + intoYear + skipped;
}

}  // namespace

bool InSuspensionPeriod(DayNumber day) {
    const Ymd date = FromDayNumber(day);
    return date.month == 8 || (date.month == 9 && date.day <= 15);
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

}  // namespace calc
