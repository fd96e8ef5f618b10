/*
 * Converts between calendar dates, day numbers counted from 01/01/0001, and date text. Day numbers
 * come from a count of days since a March-based epoch, shifted by kMarchEpochOffset, and
 * FromDayNumber inverts that count; both split time into 400-year cycles. Parsing goes through
 * DateScanner, which reads blanks, numbers and separators in order, and then checks the date.
 * Failures throw ConversionError with the text as typed. DateText and LongItalianDate format a day
 * back into text.
 */
#include "core/calendar/dates.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/errors.h"
#include "text/ascii.h"

namespace core::calendar {

namespace {

// Days from 01/01/0001 to 01/03/0000 in the proleptic Gregorian calendar: the conversions below
// count from a year that starts in March, so that the leap day is the last day of its year.
constexpr std::int64_t kMarchEpochOffset = 306;

constexpr std::int64_t DaysFromMarchEpoch(std::int64_t year, int month, int day) {
    // January and February count in the previous March-based year, so 29 February is the last day
    // of its year and never shifts a later month.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    // Floor division for negative years: y = -1 gives (-1 - 399) / 400 = era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - (kCycleYears - 1)) / kCycleYears;
    const std::int64_t yearOfEra = y - era * kCycleYears;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;  // March = 0
    // Days before the shifted month: April (1) gives (153 + 2) / 5 = 31, May (2) gives 308 / 5 =
    // 61.
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kCycleDays + dayOfEra;
}

// January of year 1 falls in March-based year 0 at shiftedMonth 10, giving (1530 + 2) / 5 = 306.
static_assert(DaysFromMarchEpoch(1, 1, 1) == kMarchEpochOffset);

bool IsBlank(char c) {
    return c == ' ';
}
using text::IsDigit;

// Larger than any field of a valid date; long digit runs saturate here instead of overflowing.
constexpr int kNumberCeiling = 100000;

class DateScanner {
  public:
    explicit DateScanner(std::string_view text) : text_(text) {}

    void SkipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    }

    // Blanks, then a run of at least one decimal digit.
    bool Number(int& value) {
        SkipBlanks();
        const std::size_t start = pos_;
        int n = 0;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            // Saturating keeps n within int; such a value is always outside a valid day, month or
            // year and fails IsValidDate later.
            n = std::min(n * 10 + (text_[pos_] - '0'), kNumberCeiling);
            ++pos_;
        }
        value = n;
        // False when no digit follows the blanks; value is then 0.
        return pos_ > start;
    }

    // Blanks, then the separator.
    bool Separator(char separator) {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == separator) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool AtEnd() const { return pos_ == text_.size(); }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

[[noreturn]] void ThrowInvalidDate(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid date");
}

constexpr std::array<const char*, 7> kWeekdayNames = {"lunedì",  "martedì", "mercoledì", "giovedì",
                                                      "venerdì", "sabato",  "domenica"};
constexpr std::array<const char*, 12> kMonthNames = {
    "gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
    "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

DayNumber ToDayNumber(const Ymd& date) {
    // Subtracting the offset makes 01/01/0001 day 0.
    return static_cast<DayNumber>(DaysFromMarchEpoch(date.year, date.month, date.day) -
                                  kMarchEpochOffset);
}

std::int64_t FirstDayOfYear(std::int64_t year) {
    return DaysFromMarchEpoch(year, 1, 1) - kMarchEpochOffset;
}

Ymd FromDayNumber(DayNumber day) {
    const std::int64_t z = static_cast<std::int64_t>(day) + kMarchEpochOffset;
    // Same floor division as DaysFromMarchEpoch, for days before the March epoch.
    const std::int64_t era = (z >= 0 ? z : z - (kCycleDays - 1)) / kCycleDays;
    const std::int64_t dayOfEra = z - era * kCycleDays;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March = 0
    const int dayOfMonth = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February of a March-based year belong to the next calendar year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return Ymd{static_cast<int>(year), month, dayOfMonth};
}

int YearOf(DayNumber day) {
    return FromDayNumber(day).year;
}

std::optional<DayNumber> AddMonths(const Ymd& date, std::int64_t months) {
    // Year and month are merged into one month index so that months carry into years. For
    // 30/11/2023 plus 3 months, the index is 24289, giving year 2024, month 2 and day min(30, 29)
    // = 29.
    const std::int64_t index = std::int64_t{date.year} * 12 + (date.month - 1) + months;
    const std::int64_t year = index / 12;
    if (year > kLastYear) return std::nullopt;
    const int y = static_cast<int>(year);
    const int month = static_cast<int>(index % 12) + 1;
    return ToDayNumber(Ymd{y, month, std::min(date.day, DaysInMonth(y, month))});
}

int DayOfWeek(DayNumber day) {
    // 01/01/0001 was a Monday.
    const int r = day % 7;
    // % keeps the sign of a negative day, so the remainder is brought into 0 to 6.
    return r < 0 ? r + 7 : r;
}

int YearInCenturyOf(int year, int todayYear) {
    // Only todayYear's century is used: year 5 with todayYear 2024 gives 2005.
    return year <= 99 ? year + todayYear / 100 * 100 : year;
}

namespace {

// The three numbers of date text, the year as written.
Ymd ScanDateText(std::string_view text, char separator) {
    DateScanner scanner(text);
    int day = 0;
    int month = 0;
    int year = 0;
    if (!scanner.Number(day) || !scanner.Separator(separator) || !scanner.Number(month) ||
        !scanner.Separator(separator) || !scanner.Number(year)) {
        ThrowInvalidDate(text);
    }
    // A trailing separator such as "01/02/2003/" is accepted; a false result here is ignored.
    scanner.Separator(separator);  // one optional closing separator
    scanner.SkipBlanks();
    // Anything but blanks after the year rejects the text.
    if (!scanner.AtEnd()) ThrowInvalidDate(text);
    return Ymd{year, month, day};
}

DayNumber DayOfText(std::string_view text, const Ymd& date) {
    // IsValidDate's year range rejects year 0 and years past 9999, so ToDayNumber's precondition
    // holds.
    if (!IsValidDate(date.year, date.month, date.day)) ThrowInvalidDate(text);
    return ToDayNumber(date);
}

std::string Padded(int n, std::size_t width) {
    std::string digits = std::to_string(n);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

DayNumber ParseDateText(std::string_view text, int todayYear, char separator) {
    Ymd date = ScanDateText(text, separator);
    // Short years are read by value, so "0090" counts as 90 too.
    date.year = YearInCenturyOf(date.year, todayYear);
    return DayOfText(text, date);
}

DayNumber ParseWholeYearDateText(std::string_view text, char separator) {
    return DayOfText(text, ScanDateText(text, separator));
}

std::string DateText(const Ymd& date) {
    return Padded(date.day, 2) + '/' + Padded(date.month, 2) + '/' + Padded(date.year, 4);
}

std::string DateText(DayNumber day) {
    return DateText(FromDayNumber(day));
}

std::string LongItalianDate(DayNumber day) {
    const Ymd date = FromDayNumber(day);
    // For a day in range, DayOfWeek gives 0 to 6 and the month is 1 to 12, which index the two
    // name tables.
    return std::string(kWeekdayNames[DayOfWeek(day)]) + ' ' + std::to_string(date.day) + ' ' +
           kMonthNames[date.month - 1] + ' ' + Padded(date.year, 4);
}

}  // namespace core::calendar
