#pragma once
// Deadline: a number of days counted from a start day, forward or backward, optionally skipping
// the summer suspension of court terms, with one more day for "free" terms, and moved off a
// Saturday or holiday as art. 155 c.p.c. moves it.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/calendar/dates.h"

namespace core::calculators {

using calendar::DayNumber;

bool InSuspensionPeriod(DayNumber day);

struct DeadlineOptions {
    bool skipSuspension = false;  // "Ferie": suspended days are not counted
    bool extraDay = false;        // "Liberi": one more day, whatever day it is
    bool skipHolidays = false;    // "Festivi": a deadline on a non-working day moves
    bool backward = false;        // "A ritroso": count back from the start day
};

struct DeadlineDays {
    DayNumber reached;  // where the count (and "Liberi") ends
    DayNumber day;      // the deadline: `reached`, or the working day it moved to
};

// The start day is not counted: each of the `days` steps goes one day on (back, with
// `backward`) and, with `skipSuspension`, on past the days of the suspension, so that the first
// day after it is counted and no count ends inside it. With `skipHolidays`, a deadline on a
// non-working day (holidays.h) moves to the next working day (the previous one counting
// backward), past the suspension too with `skipSuspension`. The count runs in constant time.
// start must lie between kFirstDay and kLastDay. Throws CalcError "Il numero di giorni non può
// essere negativo" for days < 0, "La scadenza cade oltre il 31/12/9999" and "La scadenza cade
// prima del 01/01/0001" for a deadline outside the calendar.
DeadlineDays ComputeDeadline(DayNumber start, std::int32_t days, const DeadlineOptions& options);

// The deadline tab's fields: the start date as the picker shows it ("dd/mm/yyyy", the year as
// written: "01/01/0025" is the year 25), the typed count of days, and its boxes.
struct DeadlineFields : DeadlineOptions {
    std::string_view start;
    std::string_view days;
};

// What the deadline tab shows.
struct DeadlineShown {
    DayNumber day;
    std::string longDate;   // the deadline, "dddd d mmmm yyyy"
    std::string movedNote;  // "(prorogata da <day reached>: art. 155 c.p.c.)", "(anticipata
                            // da …)" counting backward, or empty when the deadline did not move
    std::string message;    // the dialog's text: longDate, then movedNote on a line of its own
};

// The deadline for the fields; throws the ConversionError of a start that is no calendar day
// ("'31/02/2025' is not a valid date"), then of a count that is no whole number, then the errors
// of ComputeDeadline.
DeadlineShown ShowDeadline(const DeadlineFields& fields);

}  // namespace core::calculators
