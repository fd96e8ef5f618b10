#pragma once
// The Gregorian calendar for years 1 to 9999, date text and whole-number text.
#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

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

constexpr bool IsLeapYear(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
// Precondition: a valid date.
DayNumber ToDayNumber(const Ymd& date);
// Precondition: kFirstDay <= day <= kLastDay.
Ymd FromDayNumber(DayNumber day);
// 0 = Monday ... 6 = Sunday.
int DayOfWeek(DayNumber day);

// Date text "dd/mm/yyyy" (blanks allowed) to a day; a two-digit year is taken in the century of
// todayYear. Throws ConversionError "'<text>' is not a valid date".
DayNumber ParseDateText(std::string_view text, int todayYear, char separator = '/');

// Whole-number text (decimal or "$" hexadecimal) to a 32-bit value.
// Throws ConversionError "'<text>' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text);

// "dddd d mmmm yyyy" with lower-case Italian names (UTF-8), e.g. "mercoledì 24 settembre 2008".
std::string LongItalianDate(DayNumber day);

}  // namespace calc
