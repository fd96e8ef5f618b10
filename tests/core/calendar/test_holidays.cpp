#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>

#include "core/calendar/dates.h"
#include "core/calendar/holidays.h"

namespace core::calendar {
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

// Dates from the church's tables, including the years where the shortcuts of the computus
// (the Paschal moon on 19 or 18 April) bite, and the earliest and latest possible Easters.
TEST(EasterTest, GregorianComputus) {
    const DayNumber easters[] = {
        Day(10, 4, 1583), Day(22, 3, 1818), Day(25, 4, 1886), Day(25, 4, 1943), Day(18, 4, 1954),
        Day(18, 4, 1976), Day(10, 4, 1977), Day(19, 4, 1981), Day(23, 4, 2000), Day(23, 3, 2008),
        Day(24, 4, 2011), Day(31, 3, 2024), Day(20, 4, 2025), Day(5, 4, 2026),  Day(25, 4, 2038),
        Day(18, 4, 2049), Day(19, 4, 2076), Day(22, 3, 2285),
    };
    for (const DayNumber easter : easters) {
        SCOPED_TRACE(Text(easter));
        EXPECT_EQ(Text(EasterSunday(FromDayNumber(easter).year)), Text(easter));
        EXPECT_EQ(DayOfWeek(easter), 6);
    }
    // Every Easter of the calendar is a Sunday between 22 March and 25 April.
    for (int year = 1; year <= 9999; ++year) {
        const DayNumber easter = EasterSunday(year);
        ASSERT_EQ(DayOfWeek(easter), 6) << year;
        ASSERT_GE(easter, Day(22, 3, year)) << year;
        ASSERT_LE(easter, Day(25, 4, year)) << year;
    }
}

// Each rule on both sides of the years it held; days a rule never covered stay working.
TEST(HolidayTest, EachRuleWithinItsYears) {
    struct HolidayCase {
        DayNumber day;
        bool holiday;
    };
    const HolidayCase cases[] = {
        // Every year.
        {Day(1, 1, 1), true},
        {Day(1, 1, 9999), true},
        {Day(2, 1, 2024), false},
        {Day(1, 4, 2024), true},  // Easter Monday
        {Day(2, 4, 2024), false},
        {Day(22, 4, 2019), true},
        {Day(23, 3, 1818), true},
        {Day(25, 4, 1950), true},
        {Day(1, 5, 2024), true},
        {Day(15, 8, 2024), true},
        {Day(1, 11, 2024), true},
        {Day(8, 12, 2024), true},
        {Day(25, 12, 9999), true},
        {Day(26, 12, 9999), true},
        {Day(31, 12, 9999), false},
        {Day(24, 12, 2024), false},
        // Epiphany: up to 1977, again from 1986.
        {Day(6, 1, 1977), true},
        {Day(6, 1, 1978), false},
        {Day(6, 1, 1985), false},
        {Day(6, 1, 1986), true},
        // 2 June: up to 1976, again from 2001.
        {Day(2, 6, 1976), true},
        {Day(2, 6, 1977), false},
        {Day(2, 6, 2000), false},
        {Day(2, 6, 2001), true},
        // Struck from 1977: 19 March, Ascension, Corpus Domini, 29 June, 4 November.
        {Day(19, 3, 1976), true},
        {Day(19, 3, 1977), false},
        {Day(27, 5, 1976), true},  // Ascension: Easter 18 April + 39
        {Day(19, 5, 1977), false},
        {Day(17, 6, 1976), true},  // Corpus Domini: Easter + 60
        {Day(9, 6, 1977), false},
        {Day(29, 6, 1976), true},
        {Day(29, 6, 1977), false},
        {Day(29, 6, 2024), false},  // Rome's patron saint is not applied
        {Day(4, 11, 1976), true},
        {Day(4, 11, 1977), false},
        // 4 October from 2026.
        {Day(4, 10, 2025), false},
        {Day(4, 10, 2026), true},
        {Day(4, 10, 9999), true},
        // 17 March 2011 alone.
        {Day(17, 3, 2010), false},
        {Day(17, 3, 2011), true},
        {Day(17, 3, 2012), false},
        // Patron saints of court cities are no holidays for deadlines.
        {Day(7, 12, 2024), false},  // Milano
        {Day(24, 6, 2024), false},  // Torino, Firenze, Genova
        {Day(19, 9, 2024), false},  // Napoli
        {Day(4, 10, 2024), false},  // Bologna, before the national holiday
        {Day(25, 4, 2024), true},   // Venezia: the holiday is national anyway
    };
    for (const HolidayCase& c : cases) {
        SCOPED_TRACE(Text(c.day));
        EXPECT_EQ(IsNationalHoliday(c.day), c.holiday);
    }
}

TEST(HolidayTest, SundaysAlwaysSaturdaysFromMarch2006) {
    struct DayCase {
        DayNumber day;
        bool nonWorking;
        const char* why;
    };
    const DayCase cases[] = {
        {Day(25, 2, 2006), false, "the last Saturday before 01/03/2006"},
        {Day(26, 2, 2006), true, "Sunday"},
        {Day(1, 3, 2006), false, "Wednesday"},
        {Day(4, 3, 2006), true, "the first Saturday from 01/03/2006"},
        {Day(5, 3, 2006), true, "Sunday"},
        {Day(6, 3, 2006), false, "Monday"},
        {Day(7, 1, 1), true, "the first Sunday"},
        {Day(6, 1, 1), true, "a working Saturday, but Epiphany"},
        {Day(13, 1, 1), false, "a working Saturday"},
        {Day(1, 1, 1), true, "Monday, New Year"},
        {Day(2, 1, 1), false, "Tuesday"},
        {Day(25, 12, 9999), true, "Saturday, Christmas"},
        {Day(31, 12, 9999), false, "Friday"},
        {Day(30, 9, 2017), true, "Saturday"},
        {Day(2, 10, 2017), false, "Monday"},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(Text(c.day) + ", " + c.why);
        EXPECT_EQ(IsNonWorkingDay(c.day), c.nonWorking);
    }
    EXPECT_STRNE(kSaturdayRestSource, "");
}

// 29 June: a national holiday up to 1976, a holiday of Rome alone from 1986, a working day in
// between and, outside Rome, from 1977 on.
TEST(HolidayTest, TwentyNinthOfJuneInRome) {
    struct RomeCase {
        DayNumber day;
        bool nonWorking;   // without "Roma"
        bool inRome;       // with it
        bool romeHoliday;  // a row of kRomeHolidays
    };
    const RomeCase cases[] = {
        {Day(29, 6, 1976), true, true, false},    // Tuesday, still national
        {Day(29, 6, 1977), false, false, false},  // Wednesday: struck by L. 54/1977
        {Day(29, 6, 1984), false, false, false},  // Friday
        {Day(29, 6, 1985), false, false, false},  // Saturday, a working day then
        {Day(29, 6, 1986), true, true, true},     // Sunday, and Rome's from this year
        {Day(29, 6, 1987), false, true, true},    // Monday
        {Day(29, 6, 2026), false, true, true},    // Monday
        {Day(30, 6, 2026), false, false, false},  // Tuesday
        {Day(28, 6, 2026), true, true, false},    // Sunday
        {Day(29, 6, 9999), false, true, true},    // Tuesday
    };
    for (const RomeCase& c : cases) {
        SCOPED_TRACE(Text(c.day));
        EXPECT_EQ(IsNonWorkingDay(c.day), c.nonWorking);
        EXPECT_EQ(IsNonWorkingDay(c.day, true), c.inRome);
        EXPECT_EQ(IsRomeHoliday(c.day), c.romeHoliday);
    }
}

// Every row names its years in order and its source, and its fixed day exists in every year.
TEST(HolidayTest, EveryRowCarriesItsYearsAndSource) {
    for (const auto& table : {std::span<const HolidayRule>(kNationalHolidays),
                              std::span<const HolidayRule>(kRomeHolidays)})
        for (const HolidayRule& rule : table) {
            SCOPED_TRACE(rule.name);
            EXPECT_LE(rule.firstYear, rule.lastYear);
            EXPECT_GE(rule.firstYear, kEveryYearFrom);
            EXPECT_LE(rule.lastYear, kEveryYearTo);
            EXPECT_GT(std::string(rule.source).size(), 10u);
            if (rule.month != kFromEaster) {
                EXPECT_TRUE(IsValidDate(2001, rule.month, rule.day));
            }
        }
}

}  // namespace
}  // namespace core::calendar
