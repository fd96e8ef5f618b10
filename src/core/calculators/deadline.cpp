#include "core/calculators/deadline.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/holidays.h"
#include "core/errors.h"
#include "core/numbers/integer.h"
#include "core/rates/suspension_days.h"

namespace core::calculators {

using calendar::AddMonths;
using calendar::DateText;
using calendar::FromDayNumber;
using calendar::IsNonWorkingDay;
using calendar::kFirstDay;
using calendar::kLastDay;
using calendar::LongItalianDate;
using calendar::ParseWholeYearDateText;
using numbers::ParseInteger;
using rates::CountedDay;
using rates::CountedPlace;
using rates::FirstDayOfSuspension;
using rates::InSuspensionPeriod;
using rates::LastDayOfSuspension;
using rates::PlaceOf;
using rates::SuspendedBeforeYear;

namespace {

[[noreturn]] void ThrowTooLate() {
    throw CalcError("La scadenza cade oltre il 31/12/9999");
}
[[noreturn]] void ThrowTooEarly() {
    throw CalcError("La scadenza cade prima del 01/01/0001");
}

// The year of a day inside the calendar, as the counts here hold their days.
std::int32_t YearOf(std::int64_t day) {
    return calendar::YearOf(static_cast<DayNumber>(day));
}

// Where `days` counting steps from `start` end. Precondition: days >= 0.
std::int64_t CountEnd(DayNumber start, std::int64_t days, const DeadlineOptions& options) {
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

// The summers a count of days that skips the suspension left out between `start` and `end`, a
// day past start (before it, backward) and outside every suspension.
SuspensionsMet SkippedSummers(DayNumber start, std::int64_t end, bool backward) {
    SuspensionsMet met;
    const std::int32_t startYear = YearOf(start);
    const std::int32_t endYear = YearOf(end);
    if (backward) {
        met.lastYear = FirstDayOfSuspension(startYear) < start ? startYear : startYear - 1;
        met.firstYear = LastDayOfSuspension(endYear) > end ? endYear : endYear + 1;
    } else {
        const bool laterDaysSuspended = LastDayOfSuspension(startYear) > start;
        met.firstYear = laterDaysSuspended ? startYear : startYear + 1;
        met.lastYear = FirstDayOfSuspension(endYear) < end ? endYear : endYear - 1;
        met.deferredStart = laterDaysSuspended && FirstDayOfSuspension(startYear) <= start;
    }
    return met;
}

// The day with date's number `months` later; past 31/12/9999 an error.
std::int64_t MonthsLater(std::int64_t day, std::int64_t months) {
    const std::optional<DayNumber> later =
        AddMonths(FromDayNumber(static_cast<DayNumber>(day)), months);
    if (!later) ThrowTooLate();
    return *later;
}

// A count of months, before "Liberi"; `met` gets the summers that changed it.
std::int64_t MonthsEnd(DayNumber start, std::int32_t months, const DeadlineOptions& options,
                       SuspensionsMet& met) {
    if (months == 0) return start;
    if (!options.skipSuspension) return MonthsLater(start, months);
    std::int64_t base = start;
    const std::int32_t startYear = YearOf(start);
    if (InSuspensionPeriod(start)) {
        base = LastDayOfSuspension(startYear) + 1;
        met = {startYear, startYear, true};
    }
    std::int64_t end = MonthsLater(base, months);
    // Each round adds the suspensions that begin in the stretch the last one reached; a stretch
    // of k summers adds about k months, so a few rounds exhaust even a century.
    const std::int32_t baseYear = YearOf(base);
    const std::int32_t firstAdded = FirstDayOfSuspension(baseYear) > base ? baseYear : baseYear + 1;
    std::int32_t lastAdded = firstAdded - 1;
    for (;;) {
        if (end > kLastDay) ThrowTooLate();
        const std::int32_t endYear = YearOf(end);
        const std::int32_t reached = FirstDayOfSuspension(endYear) <= end ? endYear : endYear - 1;
        if (reached <= lastAdded) break;
        end += SuspendedBeforeYear(reached + 1) - SuspendedBeforeYear(lastAdded + 1);
        lastAdded = reached;
    }
    if (!met.deferredStart) met.firstYear = firstAdded;
    met.lastYear = std::max(met.lastYear, lastAdded);
    return end;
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
            const std::int32_t year = YearOf(d);
            // The loop's step then leaves the period.
            day = options.backward ? FirstDayOfSuspension(year) : LastDayOfSuspension(year);
        } else if (!IsNonWorkingDay(d, options.rome)) {
            return day;
        }
    }
}

}  // namespace

DeadlineDays ComputeDeadline(DayNumber start, std::int32_t count, const DeadlineOptions& options) {
    if (options.months && options.backward)
        throw CalcError("I termini a mesi si contano solo in avanti");
    if (count < 0) {
        throw CalcError(options.months ? "Il numero di mesi non può essere negativo"
                                       : "Il numero di giorni non può essere negativo");
    }
    const auto inCalendar = [](std::int64_t day) {
        if (day > kLastDay) ThrowTooLate();
        if (day < kFirstDay) ThrowTooEarly();
        return day;
    };
    DeadlineDays deadline{};
    std::int64_t reached = 0;
    // Counting backward past the suspension, the free day is a step like the others: it too
    // leaves the suspension out, so a free term never ends inside it.
    const bool freeDayCounted = options.backward && options.skipSuspension && options.extraDay;
    if (options.months) {
        reached = inCalendar(MonthsEnd(start, count, options, deadline.suspensions));
    } else {
        const std::int64_t steps = std::int64_t{count} + (freeDayCounted ? 1 : 0);
        reached = inCalendar(CountEnd(start, steps, options));
        if (options.skipSuspension && steps > 0)
            deadline.suspensions = SkippedSummers(start, reached, options.backward);
    }
    if (options.extraDay && !freeDayCounted)
        reached = inCalendar(reached + (options.backward ? -1 : 1));
    deadline.reached = static_cast<DayNumber>(reached);
    deadline.day = deadline.reached;
    if (options.skipHolidays && IsNonWorkingDay(deadline.reached, options.rome))
        deadline.day = static_cast<DayNumber>(MoveToWorkingDay(reached, options));
    return deadline;
}

namespace {

std::string CountText(std::int32_t count, const DeadlineOptions& options, DayNumber start) {
    const bool one = count == 1;
    std::string text = std::to_string(count) + ' ';
    if (options.months)
        text += one ? "mese" : "mesi";
    else
        text += one ? "giorno" : "giorni";
    if (options.extraDay) text += one ? " libero" : " liberi";
    if (options.backward) text += " a ritroso";
    return text + " da " + LongItalianDate(start);
}

std::string SummerLine(std::int32_t year, bool months) {
    const std::int64_t first = FirstDayOfSuspension(year);
    const std::int64_t last = LastDayOfSuspension(year);
    std::string line = "Sospensione feriale dal " + DateText(static_cast<DayNumber>(first)) +
                       " al " + DateText(static_cast<DayNumber>(last)) + ": ";
    line += months ? "aggiunti " + std::to_string(last - first + 1) + " giorni"
                   : std::string("giorni non contati");
    return line + " (L. 742/1969)";
}

void AppendSummerLines(const SuspensionsMet& met, const DeadlineOptions& options,
                       std::vector<std::string>& lines) {
    if (met.Empty()) return;
    const auto lineOf = [&](std::int32_t year) {
        if (met.deferredStart && year == met.firstYear) {
            return "Inizio differito al " +
                   DateText(static_cast<DayNumber>(LastDayOfSuspension(year) + 1)) +
                   ", primo giorno dopo la sospensione feriale (L. 742/1969)";
        }
        return SummerLine(year, options.months);
    };
    if (options.backward) {
        for (std::int32_t year = met.lastYear; year >= met.firstYear; --year)
            lines.push_back(lineOf(year));
    } else {
        for (std::int32_t year = met.firstYear; year <= met.lastYear; ++year)
            lines.push_back(lineOf(year));
    }
}

}  // namespace

DeadlineShown ShowDeadline(const DeadlineFields& fields) {
    const DeadlineOptions& options = fields;
    // No century is added: the picker writes every year whole, the first ones too.
    const DayNumber start = ParseWholeYearDateText(fields.start);
    const std::int32_t count = ParseInteger(fields.days);
    const DeadlineDays deadline = ComputeDeadline(start, count, options);
    DeadlineShown shown{deadline.day, LongItalianDate(deadline.day), {}, {}, {}, {}, {}};
    shown.message = shown.longDate;
    const std::string counted = CountText(count, options, start);
    shown.summaryLines = {std::string(), "Calcolo scadenza: " + counted};
    shown.calendarSummary = "Scadenza: " + counted;
    AppendSummerLines(deadline.suspensions, options, shown.summaryLines);
    if (deadline.day != deadline.reached) {
        const std::string moved = LongItalianDate(deadline.reached) + ": art. 155 c.p.c.";
        shown.movedNote =
            std::string(options.backward ? "(anticipata da " : "(prorogata da ") + moved + ")";
        shown.message += '\n' + shown.movedNote;
        shown.summaryLines.push_back((options.backward ? "Anticipata da " : "Prorogata da ") +
                                     moved);
    }
    shown.summaryLines.push_back("Scadenza: " + shown.longDate);
    for (std::size_t i = 1; i < shown.summaryLines.size(); ++i) {
        if (i > 1) shown.calendarDescription += '\n';
        shown.calendarDescription += shown.summaryLines[i];
    }
    return shown;
}

}  // namespace core::calculators
