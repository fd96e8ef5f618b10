#include "core/calendar/holidays.h"

#include <optional>
#include <span>

namespace core::calendar {
namespace {

constexpr int kSaturday = 5;
constexpr int kSunday = 6;

}  // namespace

DayNumber EasterSunday(int year) {
    // The anonymous Gregorian computus (Meeus, Jones, Butcher): golden number, century
    // corrections for the solar and lunar years, epact, then the Sunday after the Paschal moon.
    const int golden = year % 19;
    const int century = year / 100;
    const int yearOfCentury = year % 100;
    const int skippedLeapDays = century / 4;
    const int centuryRest = century % 4;
    const int lunarCorrection = (century - (century + 8) / 25 + 1) / 3;
    const int epact = (19 * golden + century - skippedLeapDays - lunarCorrection + 15) % 30;
    const int weekdayOffset =
        (32 + 2 * centuryRest + 2 * (yearOfCentury / 4) - epact - yearOfCentury % 4) % 7;
    const int exception = (golden + 11 * epact + 22 * weekdayOffset) / 451;
    const int monthDays = epact + weekdayOffset - 7 * exception + 114;
    return ToDayNumber(Ymd{year, monthDays / 31, monthDays % 31 + 1});
}

namespace {

bool InTable(std::span<const HolidayRule> table, DayNumber day) {
    const Ymd date = FromDayNumber(day);
    std::optional<DayNumber> easter;  // computed only for a year with a row that needs it
    for (const HolidayRule& rule : table) {
        if (date.year < rule.firstYear || date.year > rule.lastYear) continue;
        if (rule.month == kFromEaster) {
            // Easter falls from 22 March to 25 April; its rows reach no later than June.
            if (date.month < 3 || date.month > 6) continue;
            if (!easter) easter = EasterSunday(date.year);
            if (day == *easter + rule.day) return true;
        } else if (date.month == rule.month && date.day == rule.day) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsNationalHoliday(DayNumber day) {
    return InTable(kNationalHolidays, day);
}

bool IsRomeHoliday(DayNumber day) {
    return InTable(kRomeHolidays, day);
}

bool IsNonWorkingDay(DayNumber day, bool rome) {
    const int weekday = DayOfWeek(day);
    if (weekday == kSunday) return true;
    if (weekday == kSaturday && day >= ToDayNumber(kSaturdayRestFrom)) return true;
    return IsNationalHoliday(day) || (rome && IsRomeHoliday(day));
}

}  // namespace core::calendar
