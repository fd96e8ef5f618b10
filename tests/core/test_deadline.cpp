#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "core/dates.h"
#include "core/deadline.h"
#include "core/errors.h"

namespace calc {
namespace {

DayNumber Day(int day, int month, int year) {
    return ToDayNumber(Ymd{year, month, day});
}

std::string Text(DayNumber day) {
    const Ymd d = FromDayNumber(day);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", d.day, d.month, d.year);
    return buffer;
}

std::string ErrorOf(DayNumber start, std::int32_t days, bool skip, bool extra) {
    try {
        return "no error: " + Text(ComputeDeadline(start, days, skip, extra));
    } catch (const CalcError& e) {
        return e.what();
    }
}

const char kNegative[] = "Il numero di giorni non può essere negativo";
const char kTooLate[] = "La scadenza cade oltre il 31/12/9999";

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

TEST(DeadlineTest, Examples) {
    struct Example {
        DayNumber start;
        std::int32_t days;
        bool skip;
        bool extra;
        DayNumber result;
    };
    const Example examples[] = {
        {Day(20, 7, 2008), 20, true, false, Day(24, 9, 2008)},
        {Day(20, 7, 2008), 20, false, false, Day(9, 8, 2008)},
        {Day(30, 7, 2008), 2, true, false, Day(1, 8, 2008)},
        {Day(10, 8, 2008), 1, true, false, Day(17, 9, 2008)},
        {Day(15, 9, 2008), 1, true, false, Day(17, 9, 2008)},
        {Day(16, 9, 2008), 1, true, false, Day(17, 9, 2008)},
        {Day(30, 7, 2008), 1, true, true, Day(1, 8, 2008)},
        {Day(1, 6, 2008), 365, true, false, Day(17, 7, 2009)},
        {Day(20, 8, 2008), 30, true, false, Day(16, 10, 2008)},
        {Day(1, 6, 2008), 0, true, false, Day(1, 6, 2008)},
        {Day(1, 6, 2008), 0, true, true, Day(2, 6, 2008)},
        // Calendar steps.
        {Day(28, 2, 2008), 1, true, false, Day(29, 2, 2008)},
        {Day(28, 2, 2008), 1, false, false, Day(29, 2, 2008)},
        {Day(31, 12, 2008), 1, true, false, Day(1, 1, 2009)},
        {Day(31, 12, 2008), 1, false, false, Day(1, 1, 2009)},
        // Inside the period nothing is counted before 16 September.
        {Day(10, 8, 2008), 0, true, false, Day(10, 8, 2008)},
        {Day(10, 8, 2008), 0, false, true, Day(11, 8, 2008)},
        // Three summers crossed: 46 days skipped for each.
        {Day(16, 9, 2008), 3 * 365, false, false, Day(16, 9, 2011)},
        {Day(16, 9, 2008), 3 * 365, true, false, Day(16, 9, 2011) + 3 * 46},
        // From 2015 only August is skipped.
        {Day(20, 7, 2016), 20, true, false, Day(9, 9, 2016)},
        {Day(20, 7, 2014), 20, true, false, Day(24, 9, 2014)},
        {Day(10, 8, 2015), 1, true, false, Day(2, 9, 2015)},
        {Day(1, 6, 2014), 365, true, false, Day(17, 7, 2015)},
        {Day(20, 7, 2016), 20, false, false, Day(9, 8, 2016)},
        {Day(30, 7, 2016), 2, true, false, Day(1, 8, 2016)},
        {Day(31, 8, 2016), 1, true, false, Day(2, 9, 2016)},
        {Day(1, 9, 2016), 1, true, false, Day(2, 9, 2016)},
        {Day(20, 8, 2016), 30, true, false, Day(1, 10, 2016)},
        // Summers of both kinds crossed: 2013 and 2014 skip 46 days, 2015 and 2016 skip 31.
        {Day(16, 9, 2012), 4 * 365 + 1, false, false, Day(16, 9, 2016)},
        {Day(16, 9, 2012), 4 * 365 + 1, true, false, Day(16, 9, 2016) + 2 * 46 + 2 * 31},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(Text(e.start) + " + " + std::to_string(e.days) + (e.skip ? " Ferie" : "") +
                     (e.extra ? " Liberi" : ""));
        EXPECT_EQ(Text(ComputeDeadline(e.start, e.days, e.skip, e.extra)), Text(e.result));
    }
}

TEST(DeadlineTest, ExamplesOfTheShortSuspensionAsTheUserReadsThem) {
    struct Shown {
        DayNumber start;
        std::int32_t days;
        const char* text;
    };
    const Shown cases[] = {
        {Day(20, 7, 2016), 20, "venerdì 9 settembre 2016"},
        {Day(20, 7, 2014), 20, "mercoledì 24 settembre 2014"},
        {Day(10, 8, 2015), 1, "mercoledì 2 settembre 2015"},
        {Day(1, 6, 2014), 365, "venerdì 17 luglio 2015"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(Text(c.start));
        EXPECT_EQ(LongItalianDate(ComputeDeadline(c.start, c.days, true, false)), c.text);
    }
}

TEST(DeadlineTest, OneDayFromInsideThePeriodIsTheSecondDayAfterIt) {
    struct Summer {
        int year;
        DayNumber lastSuspended;
        DayNumber result;
    };
    const Summer summers[] = {
        {2008, Day(15, 9, 2008), Day(17, 9, 2008)}, {2009, Day(15, 9, 2009), Day(17, 9, 2009)},
        {2014, Day(15, 9, 2014), Day(17, 9, 2014)}, {2015, Day(31, 8, 2015), Day(2, 9, 2015)},
        {2016, Day(31, 8, 2016), Day(2, 9, 2016)},  {2100, Day(31, 8, 2100), Day(2, 9, 2100)},
    };
    for (const Summer& s : summers) {
        for (DayNumber d = Day(1, 8, s.year); d <= s.lastSuspended; ++d) {
            SCOPED_TRACE(Text(d));
            EXPECT_EQ(Text(ComputeDeadline(d, 1, true, false)), Text(s.result));
        }
    }
}

// The counting as the user describes it: one day at a time, the day tested before stepping on.
// It keeps its own calendar so that it shares nothing with the code under test.
class ReferenceWalk {
  public:
    explicit ReferenceWalk(DayNumber start) : day_(start), date_(FromDayNumber(start)) {}

    // Steps on until one more day has been counted; false when that would pass 31/12/9999.
    bool CountOneMore() {
        for (;;) {
            if (day_ == kLastDay) return false;
            // 1 August - 15 September up to 2014, August alone from 2015.
            const bool suspended =
                date_.month == 8 || (date_.year <= 2014 && date_.month == 9 && date_.day <= 15);
            const bool counted = !suspended;
            Step();
            if (counted) return true;
        }
    }
    DayNumber day() const { return day_; }

  private:
    void Step() {
        ++day_;
        if (++date_.day > DaysInMonth(date_.year, date_.month)) {
            date_.day = 1;
            if (++date_.month > 12) {
                date_.month = 1;
                ++date_.year;
            }
        }
    }
    DayNumber day_;
    Ymd date_;
};

// Compares every count from 0 up to maxCount, or up to the last one that stays in the calendar.
void ExpectSameAsWalk(DayNumber start, std::int32_t maxCount) {
    SCOPED_TRACE("start " + Text(start));
    ReferenceWalk walk(start);
    for (std::int32_t days = 0; days <= maxCount; ++days) {
        if (days > 0 && !walk.CountOneMore()) {
            ASSERT_EQ(ErrorOf(start, days, true, false), kTooLate) << days << " days";
            return;
        }
        ASSERT_EQ(ComputeDeadline(start, days, true, false), walk.day()) << days << " days";
        if (walk.day() < kLastDay) {
            ASSERT_EQ(ComputeDeadline(start, days, true, true), walk.day() + 1) << days << " days";
        } else {
            ASSERT_EQ(ErrorOf(start, days, true, true), kTooLate) << days << " days";
        }
    }
}

TEST(DeadlineTest, MatchesDayByDayCountingFromEveryDayOf2007To2009And2013To2016) {
    for (const auto& [first, last] : {std::pair{Day(1, 1, 2007), Day(31, 12, 2009)},
                                      std::pair{Day(1, 1, 2013), Day(31, 12, 2016)}}) {
        for (DayNumber start = first; start <= last; ++start) {
            ExpectSameAsWalk(start, 800);
            if (HasFatalFailure()) return;
        }
    }
}

TEST(DeadlineTest, MatchesDayByDayCountingUpToTheEndOfTheCalendar) {
    // Long walks over every count that fits, across centuries with and without leap years.
    for (const DayNumber start : {Day(1, 1, 1), Day(29, 2, 8000), Day(20, 8, 9000)}) {
        ExpectSameAsWalk(start, std::numeric_limits<std::int32_t>::max());
        if (HasFatalFailure()) return;
    }
    // Short walks from starts spread over the calendar.
    for (DayNumber start = kFirstDay; start <= kLastDay; start += 997) {
        ExpectSameAsWalk(start, 1200);
        if (HasFatalFailure()) return;
    }
}

TEST(DeadlineTest, NegativeCountsAreRefused) {
    for (const std::int32_t days : {-1, -365, std::numeric_limits<std::int32_t>::min()}) {
        for (const bool skip : {true, false}) {
            SCOPED_TRACE(days);
            EXPECT_EQ(ErrorOf(Day(1, 6, 2008), days, skip, false), kNegative);
            EXPECT_EQ(ErrorOf(Day(1, 6, 2008), days, skip, true), kNegative);
        }
    }
}

TEST(DeadlineTest, LastDayOfTheCalendar) {
    const DayNumber start = Day(1, 1, 2000);
    // 2000 - 2014: 15 years of 319 counted days and 4 leap days; 2015 - 9998: 7984 years of 334
    // and 1936 leap days; 1 January to 30 December 9999 less August: the last counted day is
    // 30/12/9999.
    const std::int32_t toLastDay = 15 * 319 + 4 + 7984 * 334 + 1936 + 333;
    const std::int32_t plain = kLastDay - start;
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct EndCase {
        DayNumber start;
        std::int32_t days;
        bool skip;
        bool extra;
        const char* expected;
    };
    const EndCase cases[] = {
        {start, toLastDay, true, false, "no error: 31/12/9999"},
        {start, toLastDay + 1, true, false, kTooLate},
        {start, toLastDay - 1, true, true, "no error: 31/12/9999"},
        {start, toLastDay, true, true, kTooLate},
        {start, plain, false, false, "no error: 31/12/9999"},
        {start, plain + 1, false, false, kTooLate},
        {start, plain - 1, false, true, "no error: 31/12/9999"},
        {start, plain, false, true, kTooLate},
        {kLastDay, 0, true, false, "no error: 31/12/9999"},
        {kLastDay, 0, false, true, kTooLate},
        {kLastDay, 1, true, false, kTooLate},
        {kFirstDay, kMax, true, false, kTooLate},
        {kLastDay, kMax, true, true, kTooLate},
        {kLastDay, kMax, false, true, kTooLate},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(Text(c.start) + " + " + std::to_string(c.days) + (c.skip ? " Ferie" : "") +
                     (c.extra ? " Liberi" : ""));
        EXPECT_EQ(ErrorOf(c.start, c.days, c.skip, c.extra), c.expected);
    }
}

// From the typed count of days to what the tab shows.
TEST(DeadlineFromTextTest, ShowsTheLongDateOrFailsOnTheText) {
    struct TextCase {
        const char* days;
        bool skip;
        bool extra;
        const char* shown;  // the long date, or the error message
    };
    const TextCase cases[] = {
        {"20", true, false, "mercoledì 24 settembre 2008"},
        {"20", false, false, "sabato 9 agosto 2008"},
        {"  0012", true, false, "venerdì 1 agosto 2008"},
        {"$A", false, false, "mercoledì 30 luglio 2008"},
        {"0", true, true, "lunedì 21 luglio 2008"},
        {"5,5", true, false, "'5,5' is not a valid integer value"},
        {"", true, false, "'' is not a valid integer value"},
        {"5 ", true, false, "'5 ' is not a valid integer value"},
        {"-1", true, false, kNegative},
    };
    const DayNumber start = Day(20, 7, 2008);
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.days);
        try {
            const DeadlineShown shown = ComputeDeadlineFromText(start, c.days, c.skip, c.extra);
            EXPECT_EQ(shown.longDate, c.shown);
            EXPECT_EQ(LongItalianDate(shown.day), shown.longDate);
        } catch (const CalcError& e) {
            EXPECT_STREQ(e.what(), c.shown);
        }
    }
}

}  // namespace
}  // namespace calc
