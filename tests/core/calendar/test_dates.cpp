/*
 * Tests the calendar over years 1 to 9999: leap rules and month lengths, the mapping between Ymd
 * and day numbers counted from kFirstDay, and weekdays. It also covers parsing typed dates, with
 * short years placed in the century of a given today year, Italian and numeric formatting, and
 * adding months. The exhaustive test walks every day once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/calendar/dates.h"
#include "core/errors.h"

using core::calendar::DayNumber;
using core::calendar::FromDayNumber;
using core::calendar::ParseDateText;
using core::calendar::ToDayNumber;
using core::calendar::Ymd;

namespace {

// Arguments run day, month, year as an Italian date is read, while Ymd runs year, month, day;
// swapping them silently builds a different date.
DayNumber Day(int day, int month, int year) {
    return ToDayNumber(Ymd{year, month, day});
}

TEST(Calendar, RulesForLeapYearsAndMonthLengths) {
    EXPECT_TRUE(core::calendar::IsLeapYear(2004));
    EXPECT_TRUE(core::calendar::IsLeapYear(2000));
    EXPECT_FALSE(core::calendar::IsLeapYear(1900));
    EXPECT_FALSE(core::calendar::IsLeapYear(2007));
    EXPECT_EQ(core::calendar::DaysInMonth(2008, 2), 29);
    EXPECT_EQ(core::calendar::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(core::calendar::DaysInMonth(2008, 4), 30);
    EXPECT_EQ(core::calendar::DaysInMonth(2008, 12), 31);
    EXPECT_FALSE(core::calendar::IsValidDate(0, 12, 31));
    EXPECT_FALSE(core::calendar::IsValidDate(10000, 1, 1));
    EXPECT_FALSE(core::calendar::IsValidDate(2007, 2, 29));
    EXPECT_TRUE(core::calendar::IsValidDate(9999, 12, 31));
}

TEST(Calendar, DayNumbersOfKnownDates) {
    // Year 1 has 365 days, so this check together with the one for 1 January of year 2 pins
    // kFirstDay to 0.
    EXPECT_EQ(Day(1, 1, 1), core::calendar::kFirstDay);
    EXPECT_EQ(Day(31, 12, 9999), core::calendar::kLastDay);
    EXPECT_EQ(Day(1, 1, 2), 365);
    EXPECT_EQ(Day(1, 1, 1900), 693595);
    EXPECT_EQ(core::calendar::DayOfWeek(core::calendar::kFirstDay), 0);  // Monday
    EXPECT_EQ(core::calendar::DayOfWeek(Day(24, 9, 2008)), 2);           // Wednesday
    EXPECT_EQ(core::calendar::DayOfWeek(core::calendar::kLastDay), 4);   // Friday
}

// Every day of the calendar converts both ways, and each day number is the calendar day after
// the previous one.
TEST(Calendar, ConversionsAgreeWithDayByDayCounting) {
    Ymd expected{1, 1, 1};
    // About 3.65 million iterations. FAIL returns from the test at the first mismatch instead of
    // reporting every later day, and the plain if keeps assertion machinery out of the common
    // path.
    for (DayNumber day = core::calendar::kFirstDay; day <= core::calendar::kLastDay; ++day) {
        const Ymd date = FromDayNumber(day);
        if (date != expected) {
            FAIL() << "day " << day << " is " << date.day << "/" << date.month << "/" << date.year;
        }
        if (ToDayNumber(date) != day) FAIL() << "day " << day << " does not convert back";
        // Advances expected by hand, so the walk depends only on DaysInMonth, checked above; the
        // day rolls into the month and the month into the year.
        if (++expected.day > core::calendar::DaysInMonth(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

// todayYear only matters for years written as at most 99, which are moved into its century.
struct DateCase {
    const char* text;
    int todayYear;
    Ymd date;
};

TEST(ParseDateText, ReadsThreeNumbersWithBlanksAndShortYears) {
    // 08 reads as 2008 with today 2024 but as 1908 with today 1999. 0090 becomes 2090 because the
    // value, not the digit count, decides, and 100 stays year 100. One trailing separator and
    // blanks around any number are accepted.
    const DateCase cases[] = {
        {"24/09/2008", 2024, {2008, 9, 24}},
        {" 1/ 2/2008", 2024, {2008, 2, 1}},
        {"1 /2 /2008", 2024, {2008, 2, 1}},
        {"  24  /  09  /  2008  ", 2024, {2008, 9, 24}},
        {"24/09/2008/", 2024, {2008, 9, 24}},
        {"24/09/2008 /  ", 2024, {2008, 9, 24}},
        {"0024/000009/2008", 2024, {2008, 9, 24}},
        {"01/01/08", 2024, {2008, 1, 1}},
        {"01/01/08", 1999, {1908, 1, 1}},
        {"01/01/0090", 2024, {2090, 1, 1}},  // short years go by value, not by digit count
        {"01/01/   0", 2024, {2000, 1, 1}},
        {"01/01/0001", 2024, {2001, 1, 1}},
        {"01/01/100", 2024, {100, 1, 1}},
        {"29/02/2008", 2024, {2008, 2, 29}},
        {"29/02/00", 2024, {2000, 2, 29}},
        {"31/12/9999", 2024, {9999, 12, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FromDayNumber(ParseDateText(c.text, c.todayYear)), c.date);
    }
}

TEST(ParseDateText, RejectsMissingNumbersStrayTextAndImpossibleDates) {
    // Tabs count as stray text, not blanks. A second trailing separator, or anything after the
    // first, fails, and so does a sign. A year past 9999 fails, also one with twenty digits.
    const char* const cases[] = {
        "",
        "  /  /    ",
        "  /  /2008",
        "24/  /2008",
        "24/09/    ",
        "24/09",
        "24/09/",
        "/09/2008",
        "24/09/2008//",
        "24/09/2008/1",
        "24/09/2008 x",
        "24-09-2008",
        "\t24/09/2008",
        "24/09/2008\t",
        "+1/01/2008",
        "29/02/2007",
        "29/02/1900",
        "31/04/2008",
        "00/01/2008",
        "01/00/2008",
        "01/13/2008",
        "01/01/10000",
        "01/01/99999999999999999999",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            ParseDateText(text, 2024);
            ADD_FAILURE() << "accepted";
        } catch (const core::ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid date");
        }
    }
}

TEST(ParseDateText, YearZeroOfTheFirstCenturyIsNoDate) {
    // With today 50 the century is 0, so 00 reads as year 0, which IsValidDate rejects.
    EXPECT_THROW(ParseDateText("01/01/00", 50), core::ConversionError);
}

TEST(ParseDateText, UsesTheGivenSeparator) {
    // The third argument replaces the slash; once a point is given, slashes count as stray text.
    EXPECT_EQ(ParseDateText("24.09.2008", 2024, '.'), Day(24, 9, 2008));
    EXPECT_THROW(ParseDateText("24/09/2008", 2024, '.'), core::ConversionError);
}

TEST(LongItalianDate, NamesEveryWeekdayAndMonth) {
    // Weekday and month are lowercase Italian names, the day is not padded, and the year is padded
    // to four digits.
    const std::pair<DayNumber, const char*> cases[] = {
        {Day(22, 9, 2008), "lunedì 22 settembre 2008"},
        {Day(23, 9, 2008), "martedì 23 settembre 2008"},
        {Day(24, 9, 2008), "mercoledì 24 settembre 2008"},
        {Day(25, 9, 2008), "giovedì 25 settembre 2008"},
        {Day(26, 9, 2008), "venerdì 26 settembre 2008"},
        {Day(27, 9, 2008), "sabato 27 settembre 2008"},
        {Day(28, 9, 2008), "domenica 28 settembre 2008"},
        {Day(1, 1, 2009), "giovedì 1 gennaio 2009"},
        {Day(29, 2, 2008), "venerdì 29 febbraio 2008"},
        {Day(1, 3, 2008), "sabato 1 marzo 2008"},
        {Day(1, 4, 2008), "martedì 1 aprile 2008"},
        {Day(1, 5, 2008), "giovedì 1 maggio 2008"},
        {Day(2, 6, 2008), "lunedì 2 giugno 2008"},
        {Day(17, 7, 2009), "venerdì 17 luglio 2009"},
        {Day(1, 8, 2008), "venerdì 1 agosto 2008"},
        {Day(16, 10, 2008), "giovedì 16 ottobre 2008"},
        {Day(1, 11, 2008), "sabato 1 novembre 2008"},
        {Day(25, 12, 2008), "giovedì 25 dicembre 2008"},
        {core::calendar::kFirstDay, "lunedì 1 gennaio 0001"},
        {core::calendar::kLastDay, "venerdì 31 dicembre 9999"},
    };
    for (const auto& [day, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(core::calendar::LongItalianDate(day), text);
    }
}

TEST(DateText, PadsEachFieldToItsWidth) {
    EXPECT_EQ(core::calendar::DateText(Day(24, 9, 2008)), "24/09/2008");
    EXPECT_EQ(core::calendar::DateText(core::calendar::kFirstDay), "01/01/0001");
    EXPECT_EQ(core::calendar::DateText(core::calendar::kLastDay), "31/12/9999");
    // The picker writes the fields it holds, also a day the calendar does not have.
    EXPECT_EQ(core::calendar::DateText(Ymd{25, 2, 31}), "31/02/0025");
}

TEST(YearInCenturyOf, PlacesYearsUpTo99InTheCenturyOfToday) {
    // Values up to 99 take the hundreds of today's year: 8 with 2024 gives 2008, and 0 with 1999
    // gives 1900. Values of 100 and above are already whole years.
    EXPECT_EQ(core::calendar::YearInCenturyOf(8, 2024), 2008);
    EXPECT_EQ(core::calendar::YearInCenturyOf(99, 2024), 2099);
    EXPECT_EQ(core::calendar::YearInCenturyOf(0, 1999), 1900);
    EXPECT_EQ(core::calendar::YearInCenturyOf(100, 2024), 100);
    EXPECT_EQ(core::calendar::YearInCenturyOf(2008, 2024), 2008);
}

TEST(ParseWholeYearDateText, TakesTheYearAsWritten) {
    // Unlike ParseDateText, no today year is taken: 0025 is year 25 and 08 is year 8, while year 0
    // and 31 February still throw.
    EXPECT_EQ(core::calendar::ParseWholeYearDateText("01/01/0025"), Day(1, 1, 25));
    EXPECT_EQ(core::calendar::ParseWholeYearDateText("24/09/08"), Day(24, 9, 8));
    EXPECT_THROW(core::calendar::ParseWholeYearDateText("01/01/0000"), core::ConversionError);
    EXPECT_THROW(core::calendar::ParseWholeYearDateText("31/02/2025"), core::ConversionError);
}

TEST(FirstDayOfYear, AgreesWithTheDayNumbersAndGoesOnPast9999) {
    for (const int year : {1, 2, 4, 5, 100, 101, 400, 401, 1900, 2000, 2024, 9999}) {
        SCOPED_TRACE(year);
        EXPECT_EQ(core::calendar::FirstDayOfYear(year), ToDayNumber(Ymd{year, 1, 1}));
    }
    // FirstDayOfYear goes beyond the calendar: year 10000 begins the day after kLastDay. The 10000
    // years from year 1 to year 10001 make 25 cycles, so kCycleDays is the length of 400 years.
    EXPECT_EQ(core::calendar::FirstDayOfYear(10000), core::calendar::kLastDay + 1);
    EXPECT_EQ(core::calendar::FirstDayOfYear(10001) - core::calendar::FirstDayOfYear(1),
              25 * core::calendar::kCycleDays);
}

// A month later is the same day number; a month that lacks it gives its last day.
TEST(AddMonths, KeepsTheDayOrTakesTheMonthsLastAndStopsAt9999) {
    // months is 64 bits, so counts far beyond the calendar can be passed, and the result is empty
    // when the target falls after 31/12/9999. 29/02/2024 plus 12 gives 28/02/2025 but plus 48
    // gives 29/02/2028, so the start day is kept and clamped only in the target month. 12 × 9999 −
    // 1 = 119987 months is 9998 years and 11 months, landing on 01/12/9999.
    const struct {
        Ymd from;
        std::int64_t months;
        std::optional<Ymd> to;
    } cases[] = {
        {{2026, 3, 15}, 0, Ymd{2026, 3, 15}},
        {{2026, 3, 15}, 1, Ymd{2026, 4, 15}},
        {{2026, 11, 30}, 2, Ymd{2027, 1, 30}},
        {{2024, 1, 31}, 1, Ymd{2024, 2, 29}},
        {{2023, 1, 31}, 1, Ymd{2023, 2, 28}},
        {{2026, 3, 31}, 1, Ymd{2026, 4, 30}},
        {{2024, 2, 29}, 12, Ymd{2025, 2, 28}},
        {{2024, 2, 29}, 48, Ymd{2028, 2, 29}},
        {{1, 1, 1}, 12 * 9999 - 1, Ymd{9999, 12, 1}},
        {{9999, 12, 31}, 0, Ymd{9999, 12, 31}},
        {{9999, 11, 30}, 1, Ymd{9999, 12, 30}},
        {{9999, 12, 1}, 1, std::nullopt},
        {{2026, 1, 1}, std::int64_t{12} * 2'000'000'000, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(core::calendar::DateText(c.from) + " + " + std::to_string(c.months));
        const std::optional<DayNumber> later = core::calendar::AddMonths(c.from, c.months);
        // Presence is asserted first, so an empty result is never dereferenced.
        ASSERT_EQ(later.has_value(), c.to.has_value());
        if (later) {
            EXPECT_EQ(FromDayNumber(*later), *c.to);
        }
    }
}

}  // namespace
