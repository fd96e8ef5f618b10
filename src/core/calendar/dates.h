#pragma once
// The Gregorian calendar for years 1 to 9999, and date text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core::calendar {

// Days since 01/01/0001, which is day 0.
using DayNumber = std::int32_t;

struct Ymd {
    int year = 1;
    int month = 1;
    int day = 1;
    friend constexpr bool operator==(const Ymd&, const Ymd&) = default;
};

inline constexpr DayNumber kFirstDay = 0;       // 01/01/0001
inline constexpr DayNumber kLastDay = 3652058;  // 31/12/9999
inline constexpr int kLastYear = 9999;

// The Gregorian calendar repeats every 400 years, which hold 146097 days.
inline constexpr std::int64_t kCycleYears = 400;
inline constexpr std::int64_t kCycleDays = 146097;

constexpr bool IsLeapYear(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
// Precondition: a valid date.
DayNumber ToDayNumber(const Ymd& date);
// Day number of 1 January of a year from 1 on; valid beyond 9999 too, where the result is only
// compared.
std::int64_t FirstDayOfYear(std::int64_t year);
// Precondition: kFirstDay <= day <= kLastDay.
Ymd FromDayNumber(DayNumber day);
// Precondition: kFirstDay <= day <= kLastDay.
int YearOf(DayNumber day);
// 0 = Monday ... 6 = Sunday.
int DayOfWeek(DayNumber day);
// The day with date's number `months` later, the last day of that month when it lacks it (31/01
// and one month: 28/02 or 29/02); none past 31/12/9999. Precondition: a valid date, months >= 0.
std::optional<DayNumber> AddMonths(const Ymd& date, std::int64_t months);

// A year written with two digits (up to 99, read by value) is taken in the century of todayYear;
// other years stand as written.
int YearInCenturyOf(int year, int todayYear);

// Date text "dd/mm/yyyy" (blanks allowed) to a day; a two-digit year is taken in the century of
// todayYear (YearInCenturyOf). Throws ConversionError "'<text>' is not a valid date".
DayNumber ParseDateText(std::string_view text, int todayYear, char separator = '/');

// The same with the year as written, as the date picker writes every year whole: "01/01/0025"
// is the year 25.
DayNumber ParseWholeYearDateText(std::string_view text, char separator = '/');

// "dd/mm/yyyy", each field padded with zeros to its width and never cut.
std::string DateText(const Ymd& date);
std::string DateText(DayNumber day);

// "dddd d mmmm yyyy" with lower-case Italian names (UTF-8), e.g. "mercoledì 24 settembre 2008".
std::string LongItalianDate(DayNumber day);

}  // namespace core::calendar
