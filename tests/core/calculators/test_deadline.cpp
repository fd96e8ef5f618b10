#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calculators/deadline.h"
#include "core/calendar/dates.h"
#include "core/calendar/holidays.h"
#include "core/errors.h"
#include "core/rates/suspension_days.h"
#include "core/rates/suspension_rules.h"

namespace core::calculators {

using calendar::DayNumber;
using calendar::DaysInMonth;
using calendar::FromDayNumber;
using calendar::IsNonWorkingDay;
using calendar::kFirstDay;
using calendar::kLastDay;
using calendar::LongItalianDate;
using calendar::ToDayNumber;
using calendar::Ymd;
using rates::InSuspensionPeriod;
using rates::kSuspensionRules;
using rates::SuspensionRule;

namespace {

// The deadline tab's face for the start text, the typed days and the boxes.
DeadlineShown ShowDeadlineFor(std::string_view start, std::string_view days,
                              const DeadlineOptions& options) {
    DeadlineFields fields;
    static_cast<DeadlineOptions&>(fields) = options;
    fields.start = start;
    fields.days = days;
    return ShowDeadline(fields);
}

DayNumber Day(int day, int month, int year) {
    return ToDayNumber(Ymd{year, month, day});
}

std::string Text(DayNumber day) {
    const Ymd d = FromDayNumber(day);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", d.day, d.month, d.year);
    return buffer;
}

// The check boxes of the tab, as table columns.
enum Box : unsigned {
    kPlain = 0,
    kFerie = 1u << 0,
    kLiberi = 1u << 1,
    kFestivi = 1u << 2,
    kRitroso = 1u << 3,
    kMesi = 1u << 4,
    kRoma = 1u << 5,
};

DeadlineOptions Options(unsigned boxes) {
    DeadlineOptions options;
    options.skipSuspension = boxes & kFerie;
    options.extraDay = boxes & kLiberi;
    options.skipHolidays = boxes & kFestivi;
    options.backward = boxes & kRitroso;
    options.months = boxes & kMesi;
    options.rome = boxes & kRoma;
    return options;
}

std::string Describe(DayNumber start, std::int32_t days, unsigned boxes) {
    std::string text = Text(start) + (boxes & kRitroso ? " - " : " + ") + std::to_string(days);
    if (boxes & kMesi) text += " Mesi";
    if (boxes & kFerie) text += " Ferie";
    if (boxes & kLiberi) text += " Liberi";
    if (boxes & kFestivi) text += " Festivi";
    if (boxes & kRoma) text += " Roma";
    return text;
}

DayNumber Deadline(DayNumber start, std::int32_t days, unsigned boxes) {
    return ComputeDeadline(start, days, Options(boxes)).day;
}

std::string ErrorOf(DayNumber start, std::int32_t days, unsigned boxes) {
    try {
        return "no error: " + Text(Deadline(start, days, boxes));
    } catch (const CalcError& e) {
        return e.what();
    }
}

const char kNegative[] = "Il numero di giorni non può essere negativo";
const char kTooLate[] = "La scadenza cade oltre il 31/12/9999";
const char kTooEarly[] = "La scadenza cade prima del 01/01/0001";

TEST(SuspensionPeriodTest, ToFifteenthSeptemberUpTo2014ThenAugustOnly) {
    struct PeriodCase {
        DayNumber day;
        bool inPeriod;
    };
    const PeriodCase cases[] = {
        {Day(31, 7, 2008), false},
        {Day(1, 8, 2008), true},
        {Day(31, 8, 2009), true},
        {Day(15, 9, 2008), true},
        {Day(16, 9, 2008), false},
        {Day(1, 1, 2008), false},
        {Day(15, 8, 1), true},
        {Day(15, 9, 1), true},
        {Day(31, 12, 9999), false},
        {Day(31, 8, 9999), true},
        {Day(1, 9, 9999), false},
        {Day(15, 9, 9999), false},
        // The change: 2014 is the last year to 15 September, 2015 the first to 31 August.
        {Day(31, 7, 2014), false},
        {Day(1, 9, 2014), true},
        {Day(15, 9, 2014), true},
        {Day(16, 9, 2014), false},
        {Day(31, 7, 2015), false},
        {Day(1, 8, 2015), true},
        {Day(31, 8, 2015), true},
        {Day(1, 9, 2015), false},
        {Day(15, 9, 2015), false},
        {Day(29, 2, 2016), false},
        {Day(1, 8, 2016), true},
        {Day(31, 8, 2016), true},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(Text(c.day));
        EXPECT_EQ(InSuspensionPeriod(c.day), c.inPeriod);
    }
}

TEST(SuspensionPeriodTest, EveryRuleCarriesItsSource) {
    int previousYear = 0;
    for (const SuspensionRule& rule : kSuspensionRules) {
        EXPECT_GT(rule.fromYear, previousYear);
        EXPECT_GT(rule.length, 0);
        EXPECT_NE(std::string(rule.source).find("742"), std::string::npos) << rule.source;
        previousYear = rule.fromYear;
    }
}

struct Example {
    DayNumber start;
    std::int32_t days;
    unsigned boxes;
    DayNumber result;
};

void ExpectExamples(std::initializer_list<Example> examples) {
    for (const Example& e : examples) {
        SCOPED_TRACE(Describe(e.start, e.days, e.boxes));
        EXPECT_EQ(Text(Deadline(e.start, e.days, e.boxes)), Text(e.result));
    }
}

// The start day is never counted; with "Ferie" each step goes on past the suspension, so the
// first day after it is counted and no count ends inside it.
TEST(DeadlineTest, Examples) {
    ExpectExamples({
        {Day(20, 7, 2008), 20, kFerie, Day(24, 9, 2008)},
        {Day(20, 7, 2008), 20, kPlain, Day(9, 8, 2008)},
        // 31 July is day 1, 16 September day 2.
        {Day(30, 7, 2008), 2, kFerie, Day(16, 9, 2008)},
        {Day(10, 8, 2008), 1, kFerie, Day(16, 9, 2008)},
        {Day(15, 9, 2008), 1, kFerie, Day(16, 9, 2008)},
        {Day(16, 9, 2008), 1, kFerie, Day(17, 9, 2008)},
        // The count ends on 31 July; "Liberi" adds a day without looking at the period.
        {Day(30, 7, 2008), 1, kFerie | kLiberi, Day(1, 8, 2008)},
        {Day(1, 6, 2008), 365, kFerie, Day(17, 7, 2009)},
        {Day(20, 8, 2008), 30, kFerie, Day(15, 10, 2008)},
        {Day(1, 6, 2008), 0, kFerie, Day(1, 6, 2008)},
        {Day(1, 6, 2008), 0, kFerie | kLiberi, Day(2, 6, 2008)},
        // Calendar steps.
        {Day(28, 2, 2008), 1, kFerie, Day(29, 2, 2008)},
        {Day(28, 2, 2008), 1, kPlain, Day(29, 2, 2008)},
        {Day(31, 12, 2008), 1, kFerie, Day(1, 1, 2009)},
        {Day(31, 12, 2008), 1, kPlain, Day(1, 1, 2009)},
        // No days: the start day, even inside the period.
        {Day(10, 8, 2008), 0, kFerie, Day(10, 8, 2008)},
        {Day(10, 8, 2008), 0, kLiberi, Day(11, 8, 2008)},
        // Three summers crossed: 46 days skipped for each.
        {Day(16, 9, 2008), 3 * 365, kPlain, Day(16, 9, 2011)},
        {Day(16, 9, 2008), 3 * 365, kFerie, Day(16, 9, 2011) + 3 * 46},
        // From 2015 only August is skipped.
        {Day(20, 7, 2016), 20, kFerie, Day(9, 9, 2016)},
        {Day(20, 7, 2014), 20, kFerie, Day(24, 9, 2014)},
        {Day(10, 8, 2015), 1, kFerie, Day(1, 9, 2015)},
        {Day(1, 6, 2014), 365, kFerie, Day(17, 7, 2015)},
        {Day(20, 7, 2016), 20, kPlain, Day(9, 8, 2016)},
        {Day(30, 7, 2016), 2, kFerie, Day(1, 9, 2016)},
        {Day(31, 8, 2016), 1, kFerie, Day(1, 9, 2016)},
        {Day(1, 9, 2016), 1, kFerie, Day(2, 9, 2016)},
        {Day(20, 8, 2016), 30, kFerie, Day(30, 9, 2016)},
        // Summers of both kinds crossed: 2013 and 2014 skip 46 days, 2015 and 2016 skip 31.
        {Day(16, 9, 2012), 4 * 365 + 1, kPlain, Day(16, 9, 2016)},
        {Day(16, 9, 2012), 4 * 365 + 1, kFerie, Day(16, 9, 2016) + 2 * 46 + 2 * 31},
    });
}

// Backward the same steps run the other way: the suspension is a parenthesis, "Liberi" takes one
// more day back.
TEST(DeadlineTest, BackwardAcrossTheSummer) {
    ExpectExamples({
        // 4 - 1 September count 4 days, August is skipped, 31 July - 16 July count 16.
        {Day(5, 9, 2023), 20, kFerie | kRitroso, Day(16, 7, 2023)},
        {Day(5, 9, 2023), 20, kFerie | kLiberi | kRitroso, Day(15, 7, 2023)},
        {Day(5, 9, 2023), 20, kRitroso, Day(16, 8, 2023)},
        // Up to 2014 the parenthesis runs to 15 September.
        {Day(20, 9, 2014), 10, kFerie | kRitroso, Day(26, 7, 2014)},
        {Day(16, 9, 2014), 1, kFerie | kRitroso, Day(31, 7, 2014)},
        {Day(1, 9, 2015), 1, kFerie | kRitroso, Day(31, 7, 2015)},
        // From inside the period the first day back is 31 July.
        {Day(15, 8, 2016), 1, kFerie | kRitroso, Day(31, 7, 2016)},
        {Day(15, 9, 2008), 2, kFerie | kRitroso, Day(30, 7, 2008)},
        {Day(15, 8, 2016), 0, kFerie | kRitroso, Day(15, 8, 2016)},
        // Backward the free day is a step like the others: it skips the period too, so a free
        // term never ends inside it (forward, "Liberi" may still step into it).
        {Day(15, 8, 2016), 0, kFerie | kLiberi | kRitroso, Day(31, 7, 2016)},
        {Day(2, 9, 2016), 1, kFerie | kLiberi | kRitroso, Day(31, 7, 2016)},
        {Day(2, 9, 2016), 1, kLiberi | kRitroso, Day(31, 8, 2016)},
        // Three summers crossed backward.
        {Day(16, 9, 2011), 3 * 365, kRitroso, Day(16, 9, 2008)},
        {Day(16, 9, 2011) + 3 * 46, 3 * 365, kFerie | kRitroso, Day(16, 9, 2008)},
        {Day(1, 3, 2008), 1, kRitroso, Day(29, 2, 2008)},
        {Day(1, 1, 2009), 1, kFerie | kRitroso, Day(31, 12, 2008)},
    });
}

// Checked by hand against the law and the rulings, as the dialog shows them.
TEST(DeadlineTest, HandCheckedAsTheUserReadsThem) {
    struct Shown {
        DayNumber start;
        std::int32_t days;
        unsigned boxes;
        const char* message;
    };
    const Shown cases[] = {
        {Day(30, 7, 2008), 2, kFerie, "martedì 16 settembre 2008"},
        {Day(10, 8, 2008), 1, kFerie, "martedì 16 settembre 2008"},
        {Day(15, 9, 2008), 1, kFerie, "martedì 16 settembre 2008"},
        {Day(20, 8, 2008), 30, kFerie, "mercoledì 15 ottobre 2008"},
        {Day(20, 7, 2008), 20, kFerie, "mercoledì 24 settembre 2008"},
        {Day(30, 7, 2008), 1, kFerie | kLiberi, "venerdì 1 agosto 2008"},
        {Day(1, 6, 2008), 365, kFerie, "venerdì 17 luglio 2009"},
        // Appeal against a judgment notified in August: the first of September is day 1.
        {Day(10, 8, 2016), 30, kFerie, "venerdì 30 settembre 2016"},
        {Day(31, 7, 2016), 30, kFerie, "venerdì 30 settembre 2016"},
        {Day(30, 7, 2016), 2, kFerie, "giovedì 1 settembre 2016"},
        {Day(20, 7, 2016), 20, kFerie, "venerdì 9 settembre 2016"},
        {Day(20, 7, 2014), 20, kFerie, "mercoledì 24 settembre 2014"},
        {Day(10, 8, 2015), 1, kFerie, "martedì 1 settembre 2015"},
        {Day(1, 6, 2014), 365, kFerie, "venerdì 17 luglio 2015"},
        {Day(10, 8, 2017), 30, kFerie | kFestivi,
         "lunedì 2 ottobre 2017\n(prorogata da sabato 30 settembre 2017: art. 155 c.p.c.)"},
        // Moved off Saturday 31 July, over August.
        {Day(28, 7, 2021), 3, kFerie | kFestivi,
         "mercoledì 1 settembre 2021\n(prorogata da sabato 31 luglio 2021: art. 155 c.p.c.)"},
        {Day(5, 9, 2023), 20, kFerie | kLiberi | kFestivi | kRitroso,
         "venerdì 14 luglio 2023\n(anticipata da sabato 15 luglio 2023: art. 155 c.p.c.)"},
        // A free term counted back from a hearing never ends inside the suspension: the free
        // day skips it like every other.
        {Day(21, 9, 2023), 20, kFerie | kLiberi | kFestivi | kRitroso, "lunedì 31 luglio 2023"},
        {Day(6, 10, 2010), 20, kFerie | kLiberi | kFestivi | kRitroso,
         "venerdì 30 luglio 2010\n(anticipata da sabato 31 luglio 2010: art. 155 c.p.c.)"},
        {Day(2, 9, 2024), 1, kFerie | kLiberi | kFestivi | kRitroso, "mercoledì 31 luglio 2024"},
        // Months with "Ferie": the suspension added at the end as days.
        {Day(24, 3, 2017), 6, kMesi | kFerie, "mercoledì 25 ottobre 2017"},
        {Day(30, 7, 2021), 6, kMesi | kFerie, "mercoledì 2 marzo 2022"},
        {Day(10, 8, 2016), 6, kMesi | kFerie, "mercoledì 1 marzo 2017"},
        {Day(10, 7, 2008), 12, kMesi | kFerie, "sabato 10 ottobre 2009"},
        {Day(10, 7, 2008), 12, kMesi | kFerie | kFestivi,
         "lunedì 12 ottobre 2009\n(prorogata da sabato 10 ottobre 2009: art. 155 c.p.c.)"},
        {Day(31, 8, 2017), 6, kMesi, "mercoledì 28 febbraio 2018"},
        // Rome's 29 June.
        {Day(29, 5, 2026), 31, kFestivi | kRoma,
         "martedì 30 giugno 2026\n(prorogata da lunedì 29 giugno 2026: art. 155 c.p.c.)"},
        {Day(29, 5, 2026), 31, kFestivi, "lunedì 29 giugno 2026"},
        {Day(29, 5, 2026), 31, kRoma, "lunedì 29 giugno 2026"},
        // A working day does not move, and no second line is shown.
        {Day(10, 8, 2016), 30, kFerie | kFestivi, "venerdì 30 settembre 2016"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(Describe(c.start, c.days, c.boxes));
        const DeadlineDays days = ComputeDeadline(c.start, c.days, Options(c.boxes));
        const std::string message =
            LongItalianDate(days.day) +
            (days.day == days.reached
                 ? ""
                 : std::string(c.boxes & kRitroso ? "\n(anticipata da " : "\n(prorogata da ") +
                       LongItalianDate(days.reached) + ": art. 155 c.p.c.)");
        EXPECT_EQ(message, c.message);
    }
}

TEST(DeadlineTest, OneDayFromInsideThePeriodIsTheFirstDayAfterIt) {
    struct Summer {
        int year;
        DayNumber lastSuspended;
        DayNumber result;
    };
    const Summer summers[] = {
        {2008, Day(15, 9, 2008), Day(16, 9, 2008)}, {2009, Day(15, 9, 2009), Day(16, 9, 2009)},
        {2014, Day(15, 9, 2014), Day(16, 9, 2014)}, {2015, Day(31, 8, 2015), Day(1, 9, 2015)},
        {2016, Day(31, 8, 2016), Day(1, 9, 2016)},  {2100, Day(31, 8, 2100), Day(1, 9, 2100)},
    };
    for (const Summer& s : summers) {
        for (DayNumber d = Day(1, 8, s.year); d <= s.lastSuspended; ++d) {
            SCOPED_TRACE(Text(d));
            EXPECT_EQ(Text(Deadline(d, 1, kFerie)), Text(s.result));
            EXPECT_EQ(Text(Deadline(d, 1, kFerie | kRitroso)), Text(Day(31, 7, s.year)));
        }
    }
}

// "Festivi" moves only the last day: to the next working day, or the previous one backward; with
// "Ferie" past the suspension too. A count of 0 days puts the deadline on the start day.
TEST(DeadlineTest, FestiviMovesTheDeadlineOffNonWorkingDays) {
    ExpectExamples({
        // Saturdays move from 01/03/2006 on (Wednesday): 25 February stays, 4 March moves.
        {Day(25, 2, 2006), 0, kFestivi, Day(25, 2, 2006)},
        {Day(4, 3, 2006), 0, kFestivi, Day(6, 3, 2006)},
        {Day(4, 3, 2006), 0, kFestivi | kRitroso, Day(3, 3, 2006)},
        {Day(26, 2, 2006), 0, kFestivi, Day(27, 2, 2006)},
        {Day(26, 2, 2006), 0, kFestivi | kRitroso, Day(25, 2, 2006)},
        {Day(5, 3, 2006), 0, kFestivi | kRitroso, Day(3, 3, 2006)},
        {Day(19, 2, 2006), 1, kFestivi | kRitroso, Day(18, 2, 2006)},
        // Holidays next to the weekend: Saturday 24 December, Sunday, Monday 26: Tuesday.
        {Day(24, 12, 2016), 0, kFestivi, Day(27, 12, 2016)},
        {Day(26, 12, 2016), 0, kFestivi | kRitroso, Day(23, 12, 2016)},
        // Easter Sunday and Monday; backward to Good Friday, a working day.
        {Day(31, 3, 2024), 0, kFestivi, Day(2, 4, 2024)},
        {Day(1, 4, 2024), 0, kFestivi | kRitroso, Day(29, 3, 2024)},
        {Day(30, 12, 2023), 0, kFestivi, Day(2, 1, 2024)},
        {Day(25, 4, 2024), 0, kFestivi, Day(26, 4, 2024)},
        {Day(1, 5, 2024), 0, kFestivi, Day(2, 5, 2024)},
        {Day(2, 6, 2025), 0, kFestivi, Day(3, 6, 2025)},
        {Day(1, 11, 2024), 0, kFestivi, Day(4, 11, 2024)},
        {Day(8, 12, 2025), 0, kFestivi, Day(9, 12, 2025)},
        {Day(4, 10, 2027), 0, kFestivi, Day(5, 10, 2027)},
        {Day(6, 1, 2025), 0, kFestivi | kRitroso, Day(3, 1, 2025)},
        {Day(17, 3, 2011), 0, kFestivi, Day(18, 3, 2011)},
        // Before 1977 Ascension and Corpus Domini were holidays; Saturdays were working days.
        {Day(27, 5, 1976), 0, kFestivi, Day(28, 5, 1976)},
        {Day(16, 6, 1976), 0, kFestivi, Day(16, 6, 1976)},
        {Day(17, 6, 1976), 0, kFestivi, Day(18, 6, 1976)},
        {Day(3, 6, 1976), 0, kFestivi, Day(3, 6, 1976)},
        {Day(2, 6, 1976), 0, kFestivi, Day(3, 6, 1976)},
        {Day(2, 6, 1977), 0, kFestivi, Day(2, 6, 1977)},
        // Holidays inside the term are counted: 25 April and 1 May 2024 do not lengthen it.
        {Day(24, 4, 2024), 10, kFestivi, Day(4, 5, 2024) + 2},
        {Day(24, 4, 2024), 9, kFestivi, Day(3, 5, 2024)},
        // A working day is left alone.
        {Day(15, 7, 2024), 0, kFestivi, Day(15, 7, 2024)},
        // 15 August: without "Ferie" to the next working day in August, with it to September.
        {Day(14, 8, 2021), 0, kFestivi, Day(16, 8, 2021)},
        {Day(14, 8, 2021), 0, kFerie | kFestivi, Day(1, 9, 2021)},
        // Saturday 31 July 2021 moves over August to Wednesday 1 September.
        {Day(28, 7, 2021), 3, kFerie | kFestivi, Day(1, 9, 2021)},
        {Day(28, 7, 2021), 3, kFestivi, Day(2, 8, 2021)},
        // Backward from Sunday 1 September 2019 over August to Wednesday 31 July.
        {Day(1, 9, 2019), 0, kFerie | kFestivi | kRitroso, Day(31, 7, 2019)},
        {Day(2, 9, 2019), 1, kFerie | kFestivi | kRitroso, Day(31, 7, 2019)},
        {Day(1, 9, 2019), 0, kFestivi | kRitroso, Day(30, 8, 2019)},
        // Up to 2014 over 1 August - 15 September: Sunday 16 September 2012 backward.
        {Day(16, 9, 2012), 0, kFerie | kFestivi | kRitroso, Day(31, 7, 2012)},
        {Day(29, 7, 2012), 0, kFerie | kFestivi, Day(30, 7, 2012)},
        // Saturday 28 July 2012 then Sunday: Monday 30 July, before the period.
        {Day(28, 7, 2012), 0, kFerie | kFestivi, Day(30, 7, 2012)},
        // A count never ends inside the period, "Liberi" can: on Saturday 1 August 2015, which
        // then moves past the period with "Ferie", to the Monday without.
        {Day(30, 7, 2015), 1, kFerie | kLiberi | kFestivi, Day(1, 9, 2015)},
        {Day(30, 7, 2015), 1, kLiberi | kFestivi, Day(3, 8, 2015)},
        // No days from Saturday 14 September 2013, inside the period.
        {Day(14, 9, 2013), 0, kFerie | kFestivi, Day(16, 9, 2013)},
    });
}

// The counting as the user describes it: one day at a time. It keeps its own calendar and
// suspension so that it shares nothing with the counting under test; the non-working days are
// the table's own (holidays.h, tested on their own).
class ReferenceWalk {
  public:
    ReferenceWalk(DayNumber start, bool backward)
        : day_(start), date_(FromDayNumber(start)), step_(backward ? -1 : 1) {}

    // One counting step: a day on, then past the suspension; false when that leaves the
    // calendar.
    bool CountOneMore() {
        do {
            if (!Step()) return false;
        } while (Suspended() && Skip());
        return true;
    }
    // One day, whatever it is.
    bool Step() {
        if (day_ == (step_ > 0 ? kLastDay : kFirstDay)) return false;
        day_ += step_;
        date_ = step_ > 0 ? Next(date_) : Previous(date_);
        return true;
    }
    // On past non-working (and, with skipSuspension, suspended) days; false when that leaves
    // the calendar.
    bool MoveOffNonWorkingDays(bool skipSuspension) {
        if (!IsNonWorkingDay(day_)) return true;
        do {
            if (!Step()) return false;
        } while (IsNonWorkingDay(day_) || (skipSuspension && Suspended()));
        return true;
    }
    DayNumber Day() const { return day_; }
    // The summers the counting steps passed over, in the order met.
    const std::vector<int>& Skipped() const { return skipped_; }

  private:
    // Notes the summer of a suspended day passed over; always true.
    bool Skip() {
        if (skipped_.empty() || skipped_.back() != date_.year) skipped_.push_back(date_.year);
        return true;
    }
    // 1 August - 15 September up to 2014, August alone from 2015.
    bool Suspended() const {
        return date_.month == 8 || (date_.year <= 2014 && date_.month == 9 && date_.day <= 15);
    }
    static Ymd Next(Ymd d) {
        if (++d.day > DaysInMonth(d.year, d.month)) {
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                ++d.year;
            }
        }
        return d;
    }
    static Ymd Previous(Ymd d) {
        if (--d.day < 1) {
            if (--d.month < 1) {
                d.month = 12;
                --d.year;
            }
            d.day = DaysInMonth(d.year, d.month);
        }
        return d;
    }
    DayNumber day_;
    Ymd date_;
    int step_;
    std::vector<int> skipped_;
};

// The summers a count reports against those a walk passed over, which it met one year after
// (before) the other: the same when both are empty or share their ends and their number.
bool SameSummers(const SuspensionsMet& met, const std::vector<int>& walked, bool backward) {
    if (met.Empty() || walked.empty()) return met.Empty() && walked.empty();
    const int first = backward ? met.lastYear : met.firstYear;
    const int last = backward ? met.firstYear : met.lastYear;
    return walked.front() == first && walked.back() == last &&
           walked.size() == static_cast<std::size_t>(met.lastYear - met.firstYear) + 1;
}

// Stands for a deadline outside the calendar.
constexpr DayNumber kOutside = -1;

// What the walk gives for the boxes beyond "Ferie".
DayNumber WalkOn(ReferenceWalk walk, unsigned boxes) {
    // Backward with "Ferie" the free day is one more counting step.
    const bool counted = (boxes & kRitroso) && (boxes & kFerie);
    if ((boxes & kLiberi) && !(counted ? walk.CountOneMore() : walk.Step())) return kOutside;
    if ((boxes & kFestivi) && !walk.MoveOffNonWorkingDays(boxes & kFerie)) return kOutside;
    return walk.Day();
}

// The deadline, or kOutside for the range error of the direction counted.
DayNumber DeadlineOrOutside(DayNumber start, std::int32_t days, unsigned boxes) {
    try {
        return Deadline(start, days, boxes);
    } catch (const CalcError& e) {
        EXPECT_STREQ(e.what(), boxes & kRitroso ? kTooEarly : kTooLate);
        return kOutside;
    }
}

// Compares every count from 0 up to maxCount, or up to the last one that stays in the calendar,
// with "Ferie" and each of the given extra boxes.
void ExpectSameAsWalk(DayNumber start, std::int32_t maxCount, bool backward, bool festivi) {
    SCOPED_TRACE(std::string("start ") + Text(start) + (backward ? " backward" : ""));
    const unsigned direction = backward ? kRitroso : kPlain;
    ReferenceWalk walk(start, backward);
    for (std::int32_t days = 0; days <= maxCount; ++days) {
        if (days > 0 && !walk.CountOneMore()) {
            ASSERT_EQ(ErrorOf(start, days, kFerie | direction), backward ? kTooEarly : kTooLate)
                << days << " days";
            return;
        }
        const DeadlineDays counted = ComputeDeadline(start, days, Options(kFerie | direction));
        ASSERT_EQ(counted.day, walk.Day()) << days << " days";
        // The summers reported are those the steps passed over; a forward count from inside
        // one starts after it.
        ASSERT_TRUE(SameSummers(counted.suspensions, walk.Skipped(), backward))
            << days << " days: " << counted.suspensions.firstYear << " - "
            << counted.suspensions.lastYear;
        ASSERT_EQ(counted.suspensions.deferredStart,
                  !backward && !walk.Skipped().empty() && InSuspensionPeriod(start) &&
                      walk.Skipped().front() == FromDayNumber(start).year)
            << days << " days";
        for (const unsigned extra : {unsigned{kLiberi}, unsigned{kFestivi}, kLiberi | kFestivi}) {
            if ((extra & kFestivi) && !festivi) continue;
            const unsigned boxes = kFerie | direction | extra;
            const DayNumber expected = WalkOn(walk, boxes);
            const DayNumber actual = DeadlineOrOutside(start, days, boxes);
            if (actual != expected) {
                FAIL() << Describe(start, days, boxes) << ": " << actual << " instead of "
                       << expected;
            }
        }
    }
}

// Every start of years around both changes (2006 for Saturdays, 2015 for the suspension), both
// ways; "Festivi" from every third start.
TEST(DeadlineTest, MatchesDayByDayCountingFromEveryDayOf2005To2009And2013To2016) {
    for (const auto& [first, last] : {std::pair{Day(1, 1, 2005), Day(31, 12, 2009)},
                                      std::pair{Day(1, 1, 2013), Day(31, 12, 2016)}}) {
        for (DayNumber start = first; start <= last; ++start) {
            for (const bool backward : {false, true}) {
                ExpectSameAsWalk(start, 800, backward, start % 3 == 0);
                if (HasFatalFailure()) return;
            }
        }
    }
}

TEST(DeadlineTest, MatchesDayByDayCountingUpToTheEndsOfTheCalendar) {
    // Long walks over every count that fits, across centuries with and without leap years.
    for (const DayNumber start : {Day(1, 1, 1), Day(29, 2, 8000), Day(20, 8, 9000)}) {
        ExpectSameAsWalk(start, std::numeric_limits<std::int32_t>::max(), false, false);
        if (HasFatalFailure()) return;
    }
    for (const DayNumber start : {Day(31, 12, 9999), Day(10, 8, 1600)}) {
        ExpectSameAsWalk(start, std::numeric_limits<std::int32_t>::max(), true, false);
        if (HasFatalFailure()) return;
    }
    // Short walks from starts spread over the calendar, "Festivi" from every eighth.
    for (DayNumber start = kFirstDay; start <= kLastDay; start += 997) {
        const bool festivi = start % 8 == 0;
        ExpectSameAsWalk(start, 1200, false, festivi);
        if (HasFatalFailure()) return;
        ExpectSameAsWalk(kLastDay - start, 1200, true, festivi);
        if (HasFatalFailure()) return;
    }
}

TEST(DeadlineTest, NegativeCountsAreRefused) {
    for (const std::int32_t days : {-1, -365, std::numeric_limits<std::int32_t>::min()}) {
        for (unsigned boxes = 0; boxes <= (kFerie | kLiberi | kFestivi | kRitroso); ++boxes) {
            SCOPED_TRACE(Describe(Day(1, 6, 2008), days, boxes));
            EXPECT_EQ(ErrorOf(Day(1, 6, 2008), days, boxes), kNegative);
        }
    }
}

TEST(DeadlineTest, EndsOfTheCalendar) {
    const DayNumber start = Day(1, 1, 2000);
    // The counted days after 01/01/2000 up to 31/12/9999: 2000 - 2014 count 319 days a year
    // (365 less 46) and 4 leap days, less the start day; 2015 - 9998 count 334 a year and 1936
    // leap days; 9999 counts 334.
    const std::int32_t toLastDay = 15 * 319 + 4 - 1 + 7984 * 334 + 1936 + 334;
    const std::int32_t plain = kLastDay - start;
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // 01/01/0001 is a Monday and a holiday; 31/12/9999 a Friday.
    const DayNumber firstSunday = Day(7, 1, 1);
    struct EndCase {
        DayNumber start;
        std::int32_t days;
        unsigned boxes;
        const char* expected;
    };
    const EndCase cases[] = {
        {start, toLastDay, kFerie, "no error: 31/12/9999"},
        {start, toLastDay + 1, kFerie, kTooLate},
        {start, toLastDay - 1, kFerie | kLiberi, "no error: 31/12/9999"},
        {start, toLastDay, kFerie | kLiberi, kTooLate},
        {start, toLastDay, kFerie | kFestivi, "no error: 31/12/9999"},
        {start, plain, kPlain, "no error: 31/12/9999"},
        {start, plain + 1, kPlain, kTooLate},
        {start, plain - 1, kLiberi, "no error: 31/12/9999"},
        {start, plain, kLiberi, kTooLate},
        {kLastDay, 0, kFerie, "no error: 31/12/9999"},
        {kLastDay, 0, kLiberi, kTooLate},
        {kLastDay, 1, kFerie, kTooLate},
        {kFirstDay, kMax, kFerie, kTooLate},
        {kLastDay, kMax, kFerie | kLiberi, kTooLate},
        {kLastDay, kMax, kLiberi, kTooLate},
        // Saturday 25 December 9999 moves to Monday 27.
        {Day(25, 12, 9999), 0, kFestivi, "no error: 27/12/9999"},
        // Backward the calendar ends on 01/01/0001.
        {start, start, kRitroso, "no error: 01/01/0001"},
        {start, start + 1, kRitroso, kTooEarly},
        {start, start - 1, kLiberi | kRitroso, "no error: 01/01/0001"},
        {start, start, kLiberi | kRitroso, kTooEarly},
        {kFirstDay, 0, kFerie | kRitroso, "no error: 01/01/0001"},
        {kFirstDay, 1, kFerie | kRitroso, kTooEarly},
        {kFirstDay, 0, kLiberi | kRitroso, kTooEarly},
        {kLastDay, kMax, kRitroso, kTooEarly},
        {kLastDay, kMax, kFerie | kRitroso, kTooEarly},
        {kFirstDay + 1, 1, kFerie | kRitroso, "no error: 01/01/0001"},
        // 1 January 0001 is a holiday, with no working day before it.
        {kFirstDay + 1, 1, kFerie | kFestivi | kRitroso, kTooEarly},
        {kFirstDay, 0, kFestivi | kRitroso, kTooEarly},
        {kFirstDay, 0, kFestivi, "no error: 02/01/0001"},
        // Back from the first Sunday: Saturdays were working days, 6 January a holiday.
        {firstSunday, 0, kFestivi | kRitroso, "no error: 05/01/0001"},
        {firstSunday, 5, kFestivi | kRitroso, "no error: 02/01/0001"},
        {firstSunday, 6, kFestivi | kRitroso, kTooEarly},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(Describe(c.start, c.days, c.boxes));
        EXPECT_EQ(ErrorOf(c.start, c.days, c.boxes), c.expected);
    }
}

// Months: the day with the start's number n months later, the last day of the month when it
// lacks it; with "Ferie" a start inside the suspension runs from the first day after it, and each
// suspension that begins after the start and on or before the day reached is added to it as days.
TEST(DeadlineMonthsTest, MonthEndsAndSummers) {
    ExpectExamples({
        // Month ends (art. 2963 c.c.): 31 to 30, 29 February in and out of leap years.
        {Day(31, 3, 2023), 1, kMesi, Day(30, 4, 2023)},
        {Day(31, 1, 2023), 1, kMesi, Day(28, 2, 2023)},
        {Day(31, 1, 2024), 1, kMesi, Day(29, 2, 2024)},
        {Day(29, 2, 2024), 12, kMesi, Day(28, 2, 2025)},
        {Day(29, 2, 2024), 48, kMesi, Day(29, 2, 2028)},
        {Day(28, 2, 2023), 12, kMesi, Day(28, 2, 2024)},
        {Day(31, 12, 2023), 2, kMesi, Day(29, 2, 2024)},
        {Day(31, 8, 2017), 6, kMesi, Day(28, 2, 2018)},
        {Day(15, 6, 2024), 0, kMesi, Day(15, 6, 2024)},
        {Day(15, 6, 1900), 1200, kMesi, Day(15, 6, 2000)},
        // The worked cases of the rulings (Cass. 4166/2024, Cons. Stato Ad. Plen. 11/2022, Cass.
        // 14147/2020) and a term extended twice (Cass. 16549/2012).
        {Day(24, 3, 2017), 6, kMesi | kFerie, Day(25, 10, 2017)},
        {Day(30, 7, 2021), 6, kMesi | kFerie, Day(2, 3, 2022)},
        {Day(10, 8, 2016), 6, kMesi | kFerie, Day(1, 3, 2017)},
        {Day(10, 7, 2008), 12, kMesi | kFerie, Day(10, 10, 2009)},
        {Day(10, 7, 2008), 12, kMesi | kFerie | kFestivi, Day(12, 10, 2009)},
        // A term ending on 31 July is not extended (Cass. 2258/1985).
        {Day(31, 1, 2017), 6, kMesi | kFerie, Day(31, 7, 2017)},
        // Starts on the suspension's edges.
        {Day(31, 7, 2016), 1, kMesi | kFerie, Day(1, 10, 2016)},
        {Day(31, 7, 2016), 12, kMesi | kFerie, Day(1, 10, 2017)},
        {Day(1, 8, 2016), 1, kMesi | kFerie, Day(1, 10, 2016)},
        {Day(10, 8, 2016), 1, kMesi | kFerie, Day(1, 10, 2016)},
        {Day(31, 8, 2016), 6, kMesi | kFerie, Day(1, 3, 2017)},
        {Day(1, 9, 2016), 6, kMesi | kFerie, Day(1, 3, 2017)},
        {Day(15, 9, 2013), 1, kMesi | kFerie, Day(16, 10, 2013)},
        {Day(16, 9, 2013), 1, kMesi | kFerie, Day(16, 10, 2013)},
        {Day(15, 9, 2013), 6, kMesi | kFerie, Day(16, 3, 2014)},
        {Day(16, 9, 2013), 12, kMesi | kFerie, Day(1, 11, 2014)},
        {Day(15, 9, 2014), 12, kMesi | kFerie, Day(17, 10, 2015)},
        // Two summers crossed, the second pushing the end into a third.
        {Day(15, 6, 2013), 24, kMesi | kFerie, Day(16, 10, 2015)},
        // No months: the start day, even inside the suspension.
        {Day(10, 8, 2016), 0, kMesi | kFerie, Day(10, 8, 2016)},
        // "Liberi" adds a day after the months.
        {Day(24, 3, 2017), 6, kMesi | kFerie | kLiberi, Day(26, 10, 2017)},
    });
}

TEST(DeadlineMonthsTest, Errors) {
    struct ErrorCase {
        DayNumber start;
        std::int32_t months;
        unsigned boxes;
        const char* expected;
    };
    const char kForwardOnly[] = "I termini a mesi si contano solo in avanti";
    const ErrorCase cases[] = {
        {Day(1, 6, 2008), 6, kMesi | kRitroso, kForwardOnly},
        {Day(1, 6, 2008), 0, kMesi | kFerie | kRitroso, kForwardOnly},
        {Day(1, 6, 2008), -1, kMesi | kRitroso, kForwardOnly},
        {Day(1, 6, 2008), -1, kMesi, "Il numero di mesi non può essere negativo"},
        {Day(1, 1, 9999), 11, kMesi, "no error: 01/12/9999"},
        // The last summer's 31 days carry 1 December past the calendar.
        {Day(1, 1, 9999), 11, kMesi | kFerie, kTooLate},
        {Day(1, 1, 9999), 6, kMesi | kFerie, "no error: 01/07/9999"},
        {Day(1, 1, 9999), 7, kMesi | kFerie, "no error: 01/09/9999"},
        {Day(1, 1, 9999), 12, kMesi, kTooLate},
        {Day(31, 12, 9999), 0, kMesi | kFerie, "no error: 31/12/9999"},
        {Day(31, 12, 9999), 0, kMesi | kLiberi, kTooLate},
        {Day(15, 6, 9999), 2, kMesi | kFerie, "no error: 15/09/9999"},
        {Day(15, 7, 9999), 5, kMesi | kFerie, kTooLate},
        {Day(15, 7, 9999), 5, kMesi, "no error: 15/12/9999"},
        {kFirstDay, std::numeric_limits<std::int32_t>::max(), kMesi | kFerie, kTooLate},
        {kFirstDay, std::numeric_limits<std::int32_t>::max(), kMesi, kTooLate},
        // 1 January 0001 + 119987 months: 1 December 9999.
        {kFirstDay, 119987, kMesi, "no error: 01/12/9999"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(Describe(c.start, c.months, c.boxes));
        EXPECT_EQ(ErrorOf(c.start, c.months, c.boxes), c.expected);
    }
}

// The months rule as the user reads it: the day with the same number n months later, found by
// walking the calendar one month at a time; then, one summer after the other, the days of each
// suspension that begins after the start and on or before the day reached, walked one by one.
struct MonthsWalk {
    DayNumber reached;
    std::vector<int> summers;  // the summers that changed the count, in date order
};

MonthsWalk WalkMonths(DayNumber start, std::int32_t months, bool ferie) {
    const auto suspended = [](const Ymd& d) {
        return d.month == 8 || (d.year <= 2014 && d.month == 9 && d.day <= 15);
    };
    const auto next = [](Ymd d) {
        if (++d.day > DaysInMonth(d.year, d.month)) {
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                ++d.year;
            }
        }
        return d;
    };
    MonthsWalk walk{start, {}};
    if (months == 0) return walk;
    Ymd base = FromDayNumber(start);
    if (ferie && suspended(base)) {
        while (suspended(base)) base = next(base);
        walk.summers.push_back(base.year);
    }
    Ymd end = base;
    for (std::int32_t i = 0; i < months; ++i) {
        if (++end.month > 12) {
            end.month = 1;
            ++end.year;
        }
    }
    end.day = std::min(base.day, DaysInMonth(end.year, end.month));
    if (ferie) {
        for (int year = base.year; ToDayNumber(Ymd{year, 8, 1}) <= ToDayNumber(end); ++year) {
            if (ToDayNumber(Ymd{year, 8, 1}) <= ToDayNumber(base)) continue;
            walk.summers.push_back(year);
            for (Ymd d{year, 8, 1}; suspended(d); d = next(d)) end = next(end);
        }
    }
    walk.reached = ToDayNumber(end);
    return walk;
}

// Every start of years around the change of 2015 and of the Saturday rule, counts of 0 - 60
// months, with and without "Ferie", with "Liberi" and "Festivi" now and then.
TEST(DeadlineMonthsTest, MatchesTheRuleWalkedMonthByMonth) {
    for (const auto& [first, last] : {std::pair{Day(1, 1, 2005), Day(31, 12, 2009)},
                                      std::pair{Day(1, 1, 2012), Day(31, 12, 2016)}}) {
        for (DayNumber start = first; start <= last; ++start) {
            for (std::int32_t months = 0; months <= 60; ++months) {
                for (const bool ferie : {false, true}) {
                    const unsigned boxes = kMesi | (ferie ? kFerie : kPlain);
                    const MonthsWalk walk = WalkMonths(start, months, ferie);
                    const DeadlineDays counted = ComputeDeadline(start, months, Options(boxes));
                    ASSERT_EQ(Text(counted.day), Text(walk.reached))
                        << Describe(start, months, boxes);
                    ASSERT_TRUE(SameSummers(counted.suspensions, walk.summers, false))
                        << Describe(start, months, boxes);
                    ASSERT_EQ(counted.suspensions.deferredStart,
                              ferie && months > 0 && InSuspensionPeriod(start))
                        << Describe(start, months, boxes);
                    if ((start + months) % 5 != 0) continue;
                    // "Liberi" then "Festivi", as for days.
                    ReferenceWalk after(walk.reached, false);
                    const unsigned more = boxes | kLiberi | kFestivi;
                    ASSERT_EQ(Deadline(start, months, more), WalkOn(after, more))
                        << Describe(start, months, more);
                }
            }
        }
    }
}

// The summaries' block and the calendar event's title: how the deadline was reached.
TEST(DeadlineSummaryTest, LinesSayHowTheDeadlineWasReached) {
    struct SummaryCase {
        const char* start;
        const char* count;
        unsigned boxes;
        std::vector<std::string> lines;  // after the empty first one
    };
    const SummaryCase cases[] = {
        {"10/08/2016",
         "30",
         kFerie,
         {"Calcolo scadenza: 30 giorni da mercoledì 10 agosto 2016",
          "Inizio differito al 01/09/2016, primo giorno dopo la sospensione feriale (L. 742/1969)",
          "Scadenza: venerdì 30 settembre 2016"}},
        {"20/07/2008",
         "1",
         kPlain,
         {"Calcolo scadenza: 1 giorno da domenica 20 luglio 2008",
          "Scadenza: lunedì 21 luglio 2008"}},
        {"20/07/2008",
         "1",
         kLiberi,
         {"Calcolo scadenza: 1 giorno libero da domenica 20 luglio 2008",
          "Scadenza: martedì 22 luglio 2008"}},
        // Days counted across a summer.
        {"20/07/2008",
         "20",
         kFerie,
         {"Calcolo scadenza: 20 giorni da domenica 20 luglio 2008",
          "Sospensione feriale dal 01/08/2008 al 15/09/2008: giorni non contati (L. 742/1969)",
          "Scadenza: mercoledì 24 settembre 2008"}},
        // From the last day of the suspension nothing is deferred.
        {"31/08/2016",
         "1",
         kFerie,
         {"Calcolo scadenza: 1 giorno da mercoledì 31 agosto 2016",
          "Scadenza: giovedì 1 settembre 2016"}},
        // Only the move of "Festivi" jumps the suspension: no line of its own.
        {"28/07/2021",
         "3",
         kFerie | kFestivi,
         {"Calcolo scadenza: 3 giorni da mercoledì 28 luglio 2021",
          "Prorogata da sabato 31 luglio 2021: art. 155 c.p.c.",
          "Scadenza: mercoledì 1 settembre 2021"}},
        // Backward the summers come in the order the count meets them.
        {"05/09/2023",
         "20",
         kFerie | kLiberi | kFestivi | kRitroso,
         {"Calcolo scadenza: 20 giorni liberi a ritroso da martedì 5 settembre 2023",
          "Sospensione feriale dal 01/08/2023 al 31/08/2023: giorni non contati (L. 742/1969)",
          "Anticipata da sabato 15 luglio 2023: art. 155 c.p.c.",
          "Scadenza: venerdì 14 luglio 2023"}},
        {"10/10/2016",
         "400",
         kFerie | kRitroso,
         {"Calcolo scadenza: 400 giorni a ritroso da lunedì 10 ottobre 2016",
          "Sospensione feriale dal 01/08/2016 al 31/08/2016: giorni non contati (L. 742/1969)",
          "Sospensione feriale dal 01/08/2015 al 31/08/2015: giorni non contati (L. 742/1969)",
          "Scadenza: lunedì 6 luglio 2015"}},
        // Months: each summer added, then the move.
        {"10/07/2008",
         "12",
         kMesi | kFerie | kFestivi,
         {"Calcolo scadenza: 12 mesi da giovedì 10 luglio 2008",
          "Sospensione feriale dal 01/08/2008 al 15/09/2008: aggiunti 46 giorni (L. 742/1969)",
          "Sospensione feriale dal 01/08/2009 al 15/09/2009: aggiunti 46 giorni (L. 742/1969)",
          "Prorogata da sabato 10 ottobre 2009: art. 155 c.p.c.",
          "Scadenza: lunedì 12 ottobre 2009"}},
        {"10/08/2016",
         "1",
         kMesi | kFerie | kLiberi,
         {"Calcolo scadenza: 1 mese libero da mercoledì 10 agosto 2016",
          "Inizio differito al 01/09/2016, primo giorno dopo la sospensione feriale (L. 742/1969)",
          "Scadenza: domenica 2 ottobre 2016"}},
        {"10/08/2016",
         "12",
         kMesi | kFerie,
         {"Calcolo scadenza: 12 mesi da mercoledì 10 agosto 2016",
          "Inizio differito al 01/09/2016, primo giorno dopo la sospensione feriale (L. 742/1969)",
          "Sospensione feriale dal 01/08/2017 al 31/08/2017: aggiunti 31 giorni (L. 742/1969)",
          "Scadenza: lunedì 2 ottobre 2017"}},
        {"31/08/2017",
         "6",
         kMesi,
         {"Calcolo scadenza: 6 mesi da giovedì 31 agosto 2017",
          "Scadenza: mercoledì 28 febbraio 2018"}},
        {"29/05/2026",
         "31",
         kFerie | kFestivi | kRoma,
         {"Calcolo scadenza: 31 giorni da venerdì 29 maggio 2026",
          "Prorogata da lunedì 29 giugno 2026: art. 155 c.p.c.",
          "Scadenza: martedì 30 giugno 2026"}},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.count);
        const DeadlineShown shown = ShowDeadlineFor(c.start, c.count, Options(c.boxes));
        std::vector<std::string> expected{""};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(shown.summaryLines, expected);
        std::string description;
        for (const std::string& line : c.lines)
            description += (description.empty() ? "" : "\n") + line;
        EXPECT_EQ(shown.calendarDescription, description);
        EXPECT_EQ(shown.calendarSummary, "Scadenza: " + c.lines.front().substr(18));
    }
}

// From the typed count of days to what the tab shows.
TEST(DeadlineFromTextTest, ShowsTheLongDateOrFailsOnTheText) {
    struct TextCase {
        const char* days;
        unsigned boxes;
        const char* shown;  // the dialog's text, or the error message
        const char* note;   // the second line alone
    };
    const TextCase cases[] = {
        {"20", kFerie, "mercoledì 24 settembre 2008", ""},
        {"20", kPlain, "sabato 9 agosto 2008", ""},
        {"20", kFestivi,
         "lunedì 11 agosto 2008\n(prorogata da sabato 9 agosto 2008: art. 155 c.p.c.)",
         "(prorogata da sabato 9 agosto 2008: art. 155 c.p.c.)"},
        {"  0012", kFerie, "martedì 16 settembre 2008", ""},
        {"$A", kPlain, "mercoledì 30 luglio 2008", ""},
        {"0", kFerie | kLiberi, "lunedì 21 luglio 2008", ""},
        {"1", kRitroso, "sabato 19 luglio 2008", ""},
        {"1", kRitroso | kFestivi,
         "venerdì 18 luglio 2008\n(anticipata da sabato 19 luglio 2008: art. 155 c.p.c.)",
         "(anticipata da sabato 19 luglio 2008: art. 155 c.p.c.)"},
        {"733242", kRitroso, "lunedì 1 gennaio 0001", ""},
        {"733243", kRitroso, kTooEarly, ""},
        {"5,5", kFerie, "'5,5' is not a valid integer value", ""},
        {"", kFerie, "'' is not a valid integer value", ""},
        {"5 ", kFerie, "'5 ' is not a valid integer value", ""},
        {"-1", kFerie, kNegative, ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.days);
        try {
            const DeadlineShown shown = ShowDeadlineFor("20/07/2008", c.days, Options(c.boxes));
            EXPECT_EQ(shown.message, c.shown);
            EXPECT_EQ(shown.movedNote, c.note);
            EXPECT_EQ(LongItalianDate(shown.day), shown.longDate);
            EXPECT_EQ(shown.message.substr(0, shown.longDate.size()), shown.longDate);
        } catch (const CalcError& e) {
            EXPECT_STREQ(e.what(), c.shown);
        }
    }
}

// The start is the date the picker shows: a day that does not exist is refused by its text,
// before the count is read, and is never replaced by another day.
TEST(DeadlineFromTextTest, StartIsReadFromTheShownDate) {
    struct StartCase {
        const char* start;
        const char* days;
        const char* shown;
    };
    const StartCase cases[] = {
        {"29/02/2024", "1", "venerdì 1 marzo 2024"},
        {"01/01/0025", "0", "mercoledì 1 gennaio 0025"},
        {"31/02/2025", "1", "'31/02/2025' is not a valid date"},
        {"31/02/2025", "x", "'31/02/2025' is not a valid date"},
        {"00/01/2025", "1", "'00/01/2025' is not a valid date"},
        {"", "1", "'' is not a valid date"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.start);
        try {
            EXPECT_EQ(ShowDeadlineFor(c.start, c.days, {}).message, c.shown);
        } catch (const CalcError& e) {
            EXPECT_STREQ(e.what(), c.shown);
        }
    }
}

}  // namespace
}  // namespace core::calculators
