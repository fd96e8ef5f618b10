#pragma once
// Deadline: a number of days counted from a start day, forward or backward, or of months counted
// forward, optionally skipping the summer suspension of court terms, with one more day for
// "free" terms, and moved off a Saturday or holiday as art. 155 c.p.c. moves it. With it, the
// summary of how it was reached.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/dates.h"

namespace core::calculators {

using calendar::DayNumber;

struct DeadlineOptions {
    bool skipSuspension = false;  // "Ferie": suspended days are not counted
    bool extraDay = false;        // "Liberi": one more day, whatever day it is
    bool skipHolidays = false;    // "Festivi": a deadline on a non-working day moves
    bool backward = false;        // "A ritroso": count back from the start day
    bool months = false;          // "Mesi": the count is of months, forward only
    bool rome = false;            // "Roma": with skipHolidays, 29 June is a holiday too
};

// The summers whose suspension changed the count, as a range of years: each one's days were
// left out of a count of days, or added to a count of months. Counting backward they are met
// from lastYear down to firstYear.
struct SuspensionsMet {
    std::int32_t firstYear = 1;
    std::int32_t lastYear = 0;   // none when lastYear < firstYear
    bool deferredStart = false;  // a forward count began inside firstYear's suspension and ran
                                 // from the first day after it
    bool Empty() const { return lastYear < firstYear; }
};

struct DeadlineDays {
    DayNumber reached;  // where the count (and "Liberi") ends
    DayNumber day;      // the deadline: `reached`, or the working day it moved to
    SuspensionsMet suspensions;
};

// Days: the start day is not counted; each of the `count` steps goes one day on (back, with
// `backward`) and, with `skipSuspension`, on past the days of the suspension, so that the first
// day after it is counted and no count ends inside it. "Liberi" adds one day; counting backward
// with `skipSuspension` it is one more step like the others, so that it too skips the
// suspension.
// Months (art. 155 c.p.c., 2nd paragraph; art. 2963 c.c.): the day with the start's number
// `count` months later, the last day of that month when it lacks it. With `skipSuspension` a
// start inside the suspension runs from the first day after it (which takes the place of the
// start); then each suspension beginning after the start and on or before the day reached is
// added to it, as days, once, over and over as long as the day reached meets new ones
// (L. 742/1969 art. 1; Cass. 4166/2024, 16549/2012). "Liberi" then adds one day.
// With `skipHolidays`, a deadline on a non-working day (holidays.h; 29 June too with `rome`)
// moves to the next working day (the previous one counting backward), past the suspension too
// with `skipSuspension`. The count runs in constant time.
// start must lie between kFirstDay and kLastDay. Throws CalcError "I termini a mesi si contano
// solo in avanti" for months backward, "Il numero di giorni non può essere negativo" ("di mesi"
// for months) for count < 0, "La scadenza cade oltre il 31/12/9999" and "La scadenza cade prima
// del 01/01/0001" for a deadline outside the calendar.
DeadlineDays ComputeDeadline(DayNumber start, std::int32_t count, const DeadlineOptions& options);

// The deadline tab's fields: the start date as the picker shows it ("dd/mm/yyyy", the year as
// written: "01/01/0025" is the year 25), the typed count of days (or months), and its boxes.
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
    // The summaries' block: an empty line, "Calcolo scadenza: …", a line for each suspension
    // that changed the count, the move of "Festivi", "Scadenza: <longDate>".
    std::vector<std::string> summaryLines;
    // A calendar event's title: "Scadenza: " and the "Calcolo scadenza" line's rest; its
    // description: the block's lines after the empty one, separated by "\n".
    std::string calendarSummary;
    std::string calendarDescription;
};

// The deadline for the fields; throws the ConversionError of a start that is no calendar day
// ("'31/02/2025' is not a valid date"), then of a count that is no whole number, then the errors
// of ComputeDeadline.
DeadlineShown ShowDeadline(const DeadlineFields& fields);

}  // namespace core::calculators
