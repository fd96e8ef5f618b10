#pragma once
// The days on which a court deadline cannot fall (art. 155 c.p.c., 4th and 5th paragraphs):
// Sundays, Saturdays from 01/03/2006 and the national holidays of each year, one row per rule
// with the years it held and its source. A new holiday, or one abolished, is one more row (or a
// last year given to a row).
#include "core/calendar/dates.h"

namespace core::calendar {

// Rows whose `month` is kFromEaster fall `day` days after Easter Sunday.
inline constexpr int kFromEaster = 0;
inline constexpr int kEveryYearFrom = 1;
inline constexpr int kEveryYearTo = kLastYear;

struct HolidayRule {
    int month;  // 1 - 12, or kFromEaster
    int day;    // day of the month, or days after Easter Sunday
    int firstYear;
    int lastYear;
    const char* name;
    const char* source;  // the law that made the day a holiday or ended it
};

// L. 27/05/1949 n. 260 (G.U. 31/05/1949 n. 124), arts. 1-2, is the list the later laws amend;
// L. 05/03/1977 n. 54 (G.U. 07/03/1977 n. 63, in force from 08/03/1977) struck five holidays
// and moved 2 June and 4 November to Sundays, so their last year is 1976 (6 January 1977 came
// before it took effect).
inline constexpr HolidayRule kNationalHolidays[] = {
    {1, 1, kEveryYearFrom, kEveryYearTo, "Capodanno", "L. 27/05/1949 n. 260, art. 2"},
    {1, 6, kEveryYearFrom, 1977, "Epifania",
     "L. 27/05/1949 n. 260, art. 2; tolta da L. 05/03/1977 n. 54, art. 1"},
    {1, 6, 1986, kEveryYearTo, "Epifania",
     "D.P.R. 28/12/1985 n. 792 (G.U. 31/12/1985 n. 306), art. 1"},
    {3, 17, 2011, 2011, "150° anniversario dell'Unità d'Italia",
     "D.L. 22/02/2011 n. 5 (G.U. 23/02/2011 n. 44), art. 1, conv. L. 21/04/2011 n. 47"},
    {3, 19, kEveryYearFrom, 1976, "San Giuseppe",
     "L. 27/05/1949 n. 260, art. 2; tolta da L. 05/03/1977 n. 54, art. 1"},
    {kFromEaster, 1, kEveryYearFrom, kEveryYearTo, "Lunedì dell'Angelo",
     "L. 27/05/1949 n. 260, art. 2"},
    {4, 25, kEveryYearFrom, kEveryYearTo, "Festa della Liberazione",
     "L. 27/05/1949 n. 260, art. 2"},
    {5, 1, kEveryYearFrom, kEveryYearTo, "Festa del lavoro", "L. 27/05/1949 n. 260, art. 2"},
    {kFromEaster, 39, kEveryYearFrom, 1976, "Ascensione",
     "L. 27/05/1949 n. 260, art. 2; tolta da L. 05/03/1977 n. 54, art. 1"},
    {kFromEaster, 60, kEveryYearFrom, 1976, "Corpus Domini",
     "L. 27/05/1949 n. 260, art. 2; tolta da L. 05/03/1977 n. 54, art. 1"},
    {6, 2, kEveryYearFrom, 1976, "Festa della Repubblica",
     "L. 27/05/1949 n. 260, art. 1; spostata alla domenica da L. 05/03/1977 n. 54, art. 1"},
    {6, 2, 2001, kEveryYearTo, "Festa della Repubblica", "L. 20/11/2000 n. 336, art. 1"},
    {6, 29, kEveryYearFrom, 1976, "Santi Pietro e Paolo",
     "L. 27/05/1949 n. 260, art. 2; tolta da L. 05/03/1977 n. 54, art. 1"},
    {8, 15, kEveryYearFrom, kEveryYearTo, "Assunzione", "L. 27/05/1949 n. 260, art. 2"},
    {10, 4, 2026, kEveryYearTo, "San Francesco d'Assisi",
     "L. 08/10/2025 n. 151 (G.U. 10/10/2025 n. 236), art. 1, in vigore dal 01/01/2026"},
    {11, 1, kEveryYearFrom, kEveryYearTo, "Ognissanti", "L. 27/05/1949 n. 260, art. 2"},
    {11, 4, kEveryYearFrom, 1976, "Giorno dell'unità nazionale",
     "L. 27/05/1949 n. 260, art. 2; spostata alla domenica da L. 05/03/1977 n. 54, art. 1"},
    {12, 8, kEveryYearFrom, kEveryYearTo, "Immacolata Concezione", "L. 27/05/1949 n. 260, art. 2"},
    {12, 25, kEveryYearFrom, kEveryYearTo, "Natale", "L. 27/05/1949 n. 260, art. 2"},
    {12, 26, kEveryYearFrom, kEveryYearTo, "Santo Stefano", "L. 27/05/1949 n. 260, art. 2"},
};

// Holidays of one comune only, applied when the deadline is of a court there. Rome's patron
// saints' day is a holiday in the comune of Rome by law, and a deadline of a Rome court falling
// on it moves (Cass. 17079/2007, 5895/2015); up to 1976 the day is a national holiday anyway.
// Other patron saints' days move nothing (Cass. 17079/2007).
inline constexpr HolidayRule kRomeHolidays[] = {
    {6, 29, 1986, kEveryYearTo, "Santi Pietro e Paolo, patroni di Roma",
     "D.P.R. 28/12/1985 n. 792, art. 1 (G.U. 31/12/1985 n. 306)"},
};

// A deadline on a Saturday moves like one on a holiday from this day on.
inline constexpr Ymd kSaturdayRestFrom{2006, 3, 1};
inline constexpr const char* kSaturdayRestSource =
    "art. 155 c.p.c., 5° comma, aggiunto da L. 28/12/2005 n. 263, art. 2, in vigore dal "
    "01/03/2006";

// Easter Sunday of a year of the Gregorian calendar (the computus of the Gregorian reform, applied
// to every year from 1 to 9999).
DayNumber EasterSunday(int year);

// A row of kNationalHolidays falls on the day.
bool IsNationalHoliday(DayNumber day);

// A row of kRomeHolidays falls on the day.
bool IsRomeHoliday(DayNumber day);

// Sunday, Saturday from kSaturdayRestFrom, a national holiday or, with `rome` (a court in Rome),
// a holiday of kRomeHolidays: a deadline there moves.
bool IsNonWorkingDay(DayNumber day, bool rome = false);

}  // namespace core::calendar
