#pragma once
// Deadline: a start day plus a number of days, optionally skipping 1 August - 15 September.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates.h"

namespace calc {

bool InSuspensionPeriod(DayNumber day);

// start must lie between kFirstDay and kLastDay. The count runs in constant time.
// Throws CalcError "Il numero di giorni non può essere negativo" for days < 0 and
// "La scadenza cade oltre il 31/12/9999" when the result would pass 31/12/9999.
DayNumber ComputeDeadline(DayNumber start, std::int32_t days, bool skipSuspension, bool extraDay);

// What the deadline tab shows: the deadline and its long Italian date.
struct DeadlineShown {
    DayNumber day;
    std::string longDate;
};

// The deadline for the typed count of days; throws the ConversionError of a text that is no
// whole number, then the errors of ComputeDeadline.
DeadlineShown ComputeDeadlineFromText(DayNumber start, std::string_view daysText,
                                      bool skipSuspension, bool extraDay);

}  // namespace calc
