#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/dates.h"
#include "core/errors.h"

using calc::DayNumber;
using calc::FromDayNumber;
using calc::ParseDateText;
using calc::ParseInteger;
using calc::ToDayNumber;
using calc::Ymd;

namespace {

DayNumber Day(int day, int month, int year) {
    return ToDayNumber(Ymd{year, month, day});
}

TEST(Calendar, RulesForLeapYearsAndMonthLengths) {
    EXPECT_TRUE(calc::IsLeapYear(2004));
    EXPECT_TRUE(calc::IsLeapYear(2000));
    EXPECT_FALSE(calc::IsLeapYear(1900));
    EXPECT_FALSE(calc::IsLeapYear(2007));
    EXPECT_EQ(calc::DaysInMonth(2008, 2), 29);
    EXPECT_EQ(calc::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(calc::DaysInMonth(2008, 4), 30);
    EXPECT_EQ(calc::DaysInMonth(2008, 12), 31);
    EXPECT_FALSE(calc::IsValidDate(0, 12, 31));
    EXPECT_FALSE(calc::IsValidDate(10000, 1, 1));
    EXPECT_FALSE(calc::IsValidDate(2007, 2, 29));
    EXPECT_TRUE(calc::IsValidDate(9999, 12, 31));
}

TEST(Calendar, DayNumbersOfKnownDates) {
    EXPECT_EQ(Day(1, 1, 1), calc::kFirstDay);
    EXPECT_EQ(Day(31, 12, 9999), calc::kLastDay);
    EXPECT_EQ(Day(1, 1, 2), 365);
    EXPECT_EQ(Day(1, 1, 1900), 693595);
    EXPECT_EQ(calc::DayOfWeek(calc::kFirstDay), 0);   // Monday
    EXPECT_EQ(calc::DayOfWeek(Day(24, 9, 2008)), 2);  // Wednesday
    EXPECT_EQ(calc::DayOfWeek(calc::kLastDay), 4);    // Friday
}

// Every day of the calendar converts both ways, and each day number is the calendar day after
// the previous one.
TEST(Calendar, ConversionsAgreeWithDayByDayCounting) {
    Ymd expected{1, 1, 1};
    for (DayNumber day = calc::kFirstDay; day <= calc::kLastDay; ++day) {
        const Ymd date = FromDayNumber(day);
        if (date != expected) {
            FAIL() << "day " << day << " is " << date.day << "/" << date.month << "/" << date.year;
        }
        if (ToDayNumber(date) != day) FAIL() << "day " << day << " does not convert back";
        if (++expected.day > calc::DaysInMonth(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

struct DateCase {
    const char* text;
    int todayYear;
    Ymd date;
};

TEST(ParseDateText, ReadsThreeNumbersWithBlanksAndShortYears) {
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
        } catch (const calc::ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid date");
        }
    }
}

TEST(ParseDateText, YearZeroOfTheFirstCenturyIsNoDate) {
    EXPECT_THROW(ParseDateText("01/01/00", 50), calc::ConversionError);
}

TEST(ParseDateText, UsesTheGivenSeparator) {
    EXPECT_EQ(ParseDateText("24.09.2008", 2024, '.'), Day(24, 9, 2008));
    EXPECT_THROW(ParseDateText("24/09/2008", 2024, '.'), calc::ConversionError);
}

TEST(ParseInteger, ReadsDecimalAndHexadecimalText) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0},
        {"12", 12},
        {"0012", 12},
        {"   42", 42},
        {"+7", 7},
        {"-7", -7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00000000000000000000000000001", 1},
        {"$ff", 255},
        {"$FF", 255},
        {"  $7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"$0000000000001", 1},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseInteger(text), value);
    }
}

TEST(ParseInteger, RejectsAnythingElse) {
    const char* const cases[] = {
        "",    "   ", "5,5",        "12 ",         "1a",  "+",          "-",
        "- 1", "+-1", "2147483648", "-2147483649", "$",   "$100000000", "-$1",
        "+$1", "$G",  "$ 1",        "0x10",        "\t1", "1\t",        "99999999999999999999",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            ParseInteger(text);
            ADD_FAILURE() << "accepted";
        } catch (const calc::ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(LongItalianDate, NamesEveryWeekdayAndMonth) {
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
        {calc::kFirstDay, "lunedì 1 gennaio 0001"},
        {calc::kLastDay, "venerdì 31 dicembre 9999"},
    };
    for (const auto& [day, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(calc::LongItalianDate(day), text);
    }
}

}  // namespace
