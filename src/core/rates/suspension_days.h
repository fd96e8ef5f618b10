#pragma once
// The summer suspension of court terms (suspension_rules.h) on the calendar: its days in each
// year, and the days outside it ("counted days"). Counting day by day would take millions of
// steps for large counts, so a deadline is found through the number of counted days before a
// given day, numbered from 01/01/0001.
#include <cstdint>

#include "core/calendar/dates.h"

namespace core::rates {

using calendar::DayNumber;

// First and last day of the year's suspension, and its length in days.
std::int64_t FirstDayOfSuspension(std::int64_t year);
std::int64_t LastDayOfSuspension(std::int64_t year);
std::int64_t SuspensionLength(std::int64_t year);

// Suspended days in the years 1 .. year - 1.
std::int64_t SuspendedBeforeYear(std::int64_t year);

bool InSuspensionPeriod(DayNumber day);

struct CountedPlace {
    std::int64_t before;  // counted days from 01/01/0001 up to the day before
    bool suspended;       // the day itself lies in the suspension
};

CountedPlace PlaceOf(DayNumber day);

// The day outside the suspension that has `index` counted days before it.
std::int64_t CountedDay(std::int64_t index);

}  // namespace core::rates
