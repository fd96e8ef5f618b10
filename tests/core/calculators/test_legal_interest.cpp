/*
 * Tests the legal-interest calculator from its rate table down to the text it shows. RatePeriods
 * is checked row by row, and CountPeriodDays is checked against a plain day-by-day walk. Worked
 * cases then take field texts to the shown days, interest and total. Compute calls ComputeInterest
 * and then passes its result to ComputeInterestTotal, and the second step depends on the first:
 * the total reads the shown interest text back, and fails when that text is out of range. Further
 * tests cover the order in which fields are read, two-digit years, sums past the Amount range, and
 * summary lines compared with stored files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/calculators/legal_interest.h"
#include "core/calendar/dates.h"
#include "core/errors.h"
#include "core/numbers/amount.h"
#include "support/legal_rates_support.h"
#include "support/summary_file.h"

using calculators_test::CountPeriodDays;
using calculators_test::SummaryFile;
using core::calculators::PeriodDays;
using core::calendar::DayNumber;
using core::calendar::Ymd;
using core::numbers::Amount;

namespace {

// Fixes the century for two-digit years, so results do not depend on the clock;
// TakesTwoDigitYearsInTodaysCentury passes its own year instead.
constexpr int kTodayYear = 2024;

// Arguments go day, month, year, the order dates are written in, even though Ymd is built year
// first.
DayNumber Day(int day, int month, int year) {
    return core::calendar::ToDayNumber(Ymd{year, month, day});
}

using core::numbers::ReadAmount;

core::calculators::InterestResult Compute(const core::calculators::InterestFields& fields) {
    return core::calculators::ComputeInterestTotal(
        fields, core::calculators::ComputeInterest(fields, kTodayYear));
}

// The reference count, one day: test every row and add the day to the one that holds it.
void AddDay(PeriodDays& days, DayNumber d) {
    const auto& periods = core::calculators::RatePeriods();
    for (int row = 0; row < core::rates::kRatePeriodCount; ++row) {
        const auto& p = periods[row];
        if ((!p.first || *p.first <= d) && (!p.last || d <= *p.last)) ++days[row];
    }
}

// The reference count: walk the days one at a time.
PeriodDays WalkPeriodDays(DayNumber start, DayNumber end) {
    PeriodDays days{};
    for (DayNumber d = start; d < end; ++d) AddDay(days, d);
    return days;
}

TEST(RatePeriods, CoverEveryDayOnceWithTheirRatesAndLabels) {
    struct Row {
        const char* first;  // "" for none
        const char* last;   // "" for none
        int rateHundredths;
        const char* label;
    };
    const Row rows[] = {
        {"", "15/12/1990", 500, " Giorni fino al 15/12/1990 al  5%   = "},
        {"16/12/1990", "31/12/1996", 1000, " Giorni fino al 31/12/1996 al 10%   = "},
        {"01/01/1997", "31/12/1998", 500, " Giorni fino al 31/12/1998 al  5%   = "},
        {"01/01/1999", "31/12/2000", 250, " Giorni fino al 31/12/2000 al  2,5% = "},
        {"01/01/2001", "31/12/2001", 350, " Giorni fino al 31/12/2001 al  3,5% = "},
        {"01/01/2002", "31/12/2003", 300, " Giorni fino al 31/12/2003 al  3% = "},
        {"01/01/2004", "31/12/2007", 250, " Giorni fino al 31/12/2007 al  2,5%   = "},
        {"01/01/2008", "31/12/2009", 300, " Giorni dopo il 31/12/2007 al  3   = "},
        {"01/01/2010", "31/12/2010", 100, " Giorni fino al 31/12/2010 al 1% = "},
        {"01/01/2011", "31/12/2011", 150, " Giorni fino al 31/12/2011 al 1,5% = "},
        {"01/01/2012", "31/12/2013", 250, " Giorni fino al 31/12/2013 al 2,5% = "},
        {"01/01/2014", "31/12/2014", 100, " Giorni fino al 31/12/2014 al 1% = "},
        {"01/01/2015", "31/12/2015", 50, " Giorni fino al 31/12/2015 al 0,5% = "},
        {"01/01/2016", "31/12/2016", 20, " Giorni fino al 31/12/2016 al 0,2% = "},
        {"01/01/2017", "31/12/2017", 10, " Giorni fino al 31/12/2017 al 0,1% = "},
        {"01/01/2018", "31/12/2018", 30, " Giorni fino al 31/12/2018 al 0,3% = "},
        {"01/01/2019", "31/12/2019", 80, " Giorni fino al 31/12/2019 al 0,8% = "},
        {"01/01/2020", "31/12/2020", 5, " Giorni fino al 31/12/2020 al 0,05% = "},
        {"01/01/2021", "31/12/2021", 1, " Giorni fino al 31/12/2021 al 0,01% = "},
        {"01/01/2022", "31/12/2022", 125, " Giorni fino al 31/12/2022 al 1,25% = "},
        {"01/01/2023", "31/12/2023", 500, " Giorni fino al 31/12/2023 al 5% = "},
        {"01/01/2024", "31/12/2024", 250, " Giorni fino al 31/12/2024 al 2,5% = "},
        {"01/01/2025", "31/12/2025", 200, " Giorni fino al 31/12/2025 al 2% = "},
        {"01/01/2026", "", 160, " Giorni dopo il 31/12/2025 al 1,6% = "},
    };
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(core::rates::kRatePeriodCount));
    // An empty text stands for an open bound: only the first row has no first day and only the
    // last has no last day.
    const auto bound = [](const char* text) -> std::optional<DayNumber> {
        if (*text == '\0') return std::nullopt;
        return core::calendar::ParseDateText(text, kTodayYear);
    };
    const auto& periods = core::calculators::RatePeriods();
    for (int row = 0; row < core::rates::kRatePeriodCount; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row + 1);
        EXPECT_EQ(periods[row].first, bound(rows[row].first));
        EXPECT_EQ(periods[row].last, bound(rows[row].last));
        EXPECT_EQ(periods[row].rateHundredths, rows[row].rateHundredths);
        EXPECT_EQ(periods[row].label, rows[row].label);
        // Rows up to 2009 keep their percent arithmetic, later ones work in hundredths.
        EXPECT_EQ(periods[row].arithmetic, row < 8 ? core::rates::RateArithmetic::kPercent
                                                   : core::rates::RateArithmetic::kHundredths);
        EXPECT_NE(std::string(core::rates::kLegalRates[row].source), "");
        // Each row must begin the day after the previous one ends. With the open bounds at both
        // extremes, this means every day of the calendar falls in exactly one row.
        if (row > 0) {
            ASSERT_TRUE(periods[row].first && periods[row - 1].last);
            EXPECT_EQ(*periods[row].first, *periods[row - 1].last + 1);
        }
    }
}

TEST(CountPeriodDays, MatchesADayByDayWalk) {
    // Every period boundary, a day either side of it, and the ends of the calendar.
    std::vector<DayNumber> points = {core::calendar::kFirstDay, core::calendar::kFirstDay + 1,
                                     Day(1, 1, 1985),           Day(29, 2, 2004),
                                     core::calendar::kLastDay,  core::calendar::kLastDay + 1};
    for (const auto& p : core::calculators::RatePeriods()) {
        // A day either side of each bound catches off-by-one errors where one row hands over to
        // the next.
        if (p.first) points.insert(points.end(), {*p.first - 1, *p.first, *p.first + 1});
        if (p.last) points.insert(points.end(), {*p.last - 1, *p.last, *p.last + 1});
    }
    std::sort(points.begin(), points.end());
    // A row's last day + 1 is the next row's first day, so duplicates are dropped to avoid
    // checking the same pair twice.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // The points are sorted, so d only moves forward: walked holds the counts for [start, end) at
    // each end. Ends before start leave d where it is and expect an empty count.
    for (DayNumber start : points) {
        // One walk from each start; the counts for each end are read off as it passes.
        PeriodDays walked{};
        DayNumber d = start;
        for (DayNumber end : points) {
            // The points are sorted, so every later end is even farther away and the inner loop
            // can stop here.
            if (end - start > 40000) break;  // the walk over whole millennia is covered below
            SCOPED_TRACE(testing::Message() << start << " .. " << end);
            for (; d < end; ++d) AddDay(walked, d);
            ASSERT_EQ(CountPeriodDays(start, end), end <= start ? PeriodDays{} : walked);
        }
    }
    // The whole calendar, with the end one past kLastDay so that the last day is counted too.
    EXPECT_EQ(CountPeriodDays(core::calendar::kFirstDay, core::calendar::kLastDay + 1),
              WalkPeriodDays(core::calendar::kFirstDay, core::calendar::kLastDay + 1));
}

TEST(CountPeriodDays, NeverCountsTheEndDay) {
    EXPECT_EQ(CountPeriodDays(Day(1, 1, 2000), Day(1, 1, 2000)), PeriodDays{});
    EXPECT_EQ(CountPeriodDays(Day(1, 1, 2008), Day(1, 1, 2007)), PeriodDays{});
    // Only 31/12/2007 is counted, in the seventh row (2004 to 2007); the missing entries of the
    // braced list are zero.
    EXPECT_EQ(CountPeriodDays(Day(31, 12, 2007), Day(1, 1, 2008)),
              (PeriodDays{0, 0, 0, 0, 0, 0, 1, 0}));
}

// days holds the expected count for each row of the table, in table order; shorter lists leave the
// later rows at zero.
struct WorkedCase {
    const char* capital;
    const char* start;
    const char* end;
    PeriodDays days;
    const char* interest;
    const char* total;
};

class InterestWorkedExample : public testing::TestWithParam<WorkedCase> {};

// From the field texts to the texts shown.
TEST_P(InterestWorkedExample, GivesTheDaysInterestAndTotalShown) {
    const WorkedCase& c = GetParam();
    const core::calculators::InterestFields fields{c.capital, c.start, c.end};
    // Check must not throw once both steps have run, so the whole computation raises no floating
    // point error.
    core::numbers::FpErrorScope scope;
    const core::calculators::InterestShown shown =
        core::calculators::ComputeInterest(fields, kTodayYear);
    EXPECT_EQ(shown.days, c.days);
    EXPECT_EQ(shown.capital, ReadAmount(c.capital));
    EXPECT_EQ(shown.interestText, c.interest);
    EXPECT_EQ(core::calculators::ComputeInterestTotal(fields, shown).totalText, c.total);
    EXPECT_NO_THROW(scope.Check());
}

// Traced example: 10.000 from 31/12/2007 to 02/01/2008 is one day at 2,5 % (0,6849) plus one at 3
// % (0,8219), 1,5068 in all, shown as 1,51. Likewise 10.000 for 365 days of 2007 at 2,5 % is 10000
// × 2,5 × 365 / 36500 = 250,00.
INSTANTIATE_TEST_SUITE_P(
    WorkedRows, InterestWorkedExample,
    testing::Values(
        WorkedCase{"10.000",
                   "01/01/2007",
                   "01/01/2008",
                   {0, 0, 0, 0, 0, 0, 365, 0},
                   "250,00",
                   "10.250,00"},
        WorkedCase{
            "1000", "31/12/2007", "01/01/2008", {0, 0, 0, 0, 0, 0, 1, 0}, "0,07", "1.000,07"},
        WorkedCase{
            "10.000", "31/12/2007", "02/01/2008", {0, 0, 0, 0, 0, 0, 1, 1}, "1,51", "10.001,51"},
        WorkedCase{
            "1000", "15/12/1990", "17/12/1990", {1, 1, 0, 0, 0, 0, 0, 0}, "0,41", "1.000,41"},
        WorkedCase{"1000,5",
                   "16/12/1990",
                   "01/01/1997",
                   {0, 2208, 0, 0, 0, 0, 0, 0},
                   "605,23",
                   "1.605,73"},
        WorkedCase{"36.500",
                   "01/01/2004",
                   "01/01/2005",
                   {0, 0, 0, 0, 0, 0, 366, 0},
                   "915,00",
                   "37.415,00"},
        WorkedCase{"100.000",
                   "01/01/1985",
                   "01/01/2009",
                   {2175, 2208, 730, 731, 365, 730, 1461, 366},
                   "127.809,59",
                   "227.809,59"},
        WorkedCase{"1", "01/01/2000", "02/01/2000", {0, 0, 0, 1, 0, 0, 0, 0}, "0,00", "1,00"},
        WorkedCase{"123.456.789,12", "01/01/2000", "01/01/2000", {}, "0,00", "123.456.789,10"},
        // Beyond 10^10 the texts take the exponent form and still read back.
        WorkedCase{"50.000.000.000",
                   "01/01/2008",
                   "01/01/2009",
                   {0, 0, 0, 0, 0, 0, 0, 366},
                   "1.504.109.589,00",
                   "5,150410959E10"},
        // Six years at the rates decreed from 2020 on.
        WorkedCase{
            "10.000",
            "01/01/2020",
            "01/01/2026",
            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 366, 365, 365, 365, 366, 365, 0},
            "1.081,70",
            "11.081,70"},
        // Every row of the table, the last one for a whole year.
        WorkedCase{"100.000",
                   "01/01/1985",
                   "01/01/2027",
                   {2175, 2208, 730, 731, 365, 730, 1461, 731, 365, 365, 731, 365,
                    365,  366,  365, 365, 365, 366, 365,  365, 365, 366, 365, 365},
                   "153.633,97",
                   "253.633,97"}));

// The row argument of PeriodTerm counts from 1: 4 is the 2,5 % row, 5 the 3,5 % row and 2 the 10 %
// row. The capital enters as its raw value 10005000 for 1000,5. The product is taken as (capital ×
// days × rate) × 1/36500 in that order, and the equality must be exact.
TEST(PeriodTerm, FormsTheProductsInOrderWithExactFactors) {
    const Amount capital = ReadAmount("1000,5");
    const core::numbers::Working k = 1.0L / 36500.0L;
    // Half rates: 731 x 2,5 and 365 x 3,5 are exact working values.
    EXPECT_EQ(calculators_test::PeriodTerm(capital, 4, 731), (10005000.0L * 1827.5L) * k);
    EXPECT_EQ(calculators_test::PeriodTerm(capital, 5, 365), (10005000.0L * 1277.5L) * k);
    EXPECT_EQ(calculators_test::PeriodTerm(capital, 2, 2208), (10005000.0L * 22080.0L) * k);
    // Zero days give exactly zero, whatever the row.
    EXPECT_EQ(calculators_test::PeriodTerm(capital, 8, 0), 0.0L);
}

TEST(InterestValue, OfTheLargestCapitalOverTheWholeCalendarRaisesNoError) {
    core::numbers::FpErrorScope scope;
    // The largest raw Amount over every day of the calendar: the worst case for the sum of terms.
    const Amount capital{std::numeric_limits<std::int64_t>::max()};
    const core::numbers::Working interest = calculators_test::InterestValue(
        capital, CountPeriodDays(core::calendar::kFirstDay, core::calendar::kLastDay + 1));
    EXPECT_NO_THROW(scope.Check());
    EXPECT_GT(interest, 1e16L);
}

TEST(ComputeInterest, AnInterestBeyondTheAmountRangeIsShownThenFailsWhenReadBack) {
    // This capital is the largest int64 in ten-thousandths. Its interest over 1985 to 2008 no
    // longer fits an Amount, so the text switches to exponent form.
    const core::calculators::InterestFields fields{"922.337.203.685.477,5807", "01/01/1985",
                                                   "01/01/2009"};
    const core::calculators::InterestShown shown =
        core::calculators::ComputeInterest(fields, kTodayYear);
    EXPECT_EQ(shown.interestText, "1,17883539E15");
    // ComputeInterestTotal reads the shown interest text back as a number, and that reading is the
    // step that throws.
    try {
        core::calculators::ComputeInterestTotal(fields, shown);
        ADD_FAILURE() << "read back";
    } catch (const core::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'1,17883539E15' is not a valid floating point value");
    }
}

TEST(ComputeInterest, ReadsStartThenEndThenCapital) {
    struct ErrorCase {
        const char* capital;
        const char* start;
        const char* end;
        const char* message;
    };
    // The first case with a bad start reports the start even though the end is bad too. '1.2a'
    // comes back as '12a' because the thousands dots are stripped before parsing.
    const ErrorCase cases[] = {
        {"1000", "  /  /    ", "01/01/2008", "'  /  /    ' is not a valid date"},
        {"x", "  /  /2007", "31/02/2008", "'  /  /2007' is not a valid date"},
        {"x", "01/01/2008", "31/02/2008", "'31/02/2008' is not a valid date"},
        {"1.2a", "01/01/2007", "01/01/2008", "'12a' is not a valid floating point value"},
        {"", "01/01/2007", "01/01/2008", "'' is not a valid floating point value"},
        {"1,2,3", "01/01/2007", "01/01/2008", "'1,2,3' is not a valid floating point value"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            core::calculators::ComputeInterest({c.capital, c.start, c.end}, kTodayYear);
            ADD_FAILURE() << "no error";
        } catch (const core::ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ComputeInterest, TakesTwoDigitYearsInTodaysCentury) {
    const core::calculators::InterestFields fields{"36.500", "01/01/04", "01/01/05"};
    // 36.500 for the 366 days of 2004 at 2,5 % gives 36500 × 2,5 × 366 / 36500 = 915,00.
    EXPECT_EQ(core::calculators::ComputeInterest(fields, 2024).interestText, "915,00");
    // In the 1900s the same text falls in the first period, at 5 %.
    EXPECT_EQ(core::calculators::ComputeInterest(fields, 1990).interestText, "1.830,00");
}

// TotalValue adds the raw values in the wider working type, so sums past the int64 range come out
// exact instead of wrapping; the result is the raw sum times kM.
TEST(TotalValue, TheSumIsExactEvenPastTheAmountRange) {
    constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kBottom = std::numeric_limits<std::int64_t>::min();
    // kTop + kBottom = (2^63 − 1) − 2^63 = −1.
    EXPECT_EQ(core::calculators::TotalValue(Amount{kTop}, Amount{kBottom}),
              -1.0L * core::numbers::kM);
    // kTop + 1 = 2^63, one past the int64 range.
    EXPECT_EQ(core::calculators::TotalValue(Amount{kTop}, Amount{1}),
              9223372036854775808.0L * core::numbers::kM);
    EXPECT_EQ(core::calculators::TotalValue(Amount{kBottom}, Amount{-1}),
              -9223372036854775809.0L * core::numbers::kM);
    // A capital whose interest and total no longer fit an Amount still gets its total shown.
    EXPECT_EQ(core::numbers::FormatNumber(core::calculators::TotalValue(Amount{kTop}, Amount{kTop}),
                                          10, 2),
              "1,844674407E15");
}

TEST(InterestSummary, WritesOneLinePerRowWithDays) {
    // Capital 100.000 from 01/01/1985 to 01/01/2009.
    const std::vector<std::string> expected = SummaryFile("interest-summary-1985-2009.txt");
    // Five fixed lines (blank, title, dates, interest total, grand total) plus one for each of the
    // 8 rows with days.
    ASSERT_EQ(expected.size(), 13u);
    EXPECT_EQ(Compute({"100.000", "01/01/1985", "01/01/2009"}).summaryLines, expected);
}

TEST(InterestSummary, RoundsEachRowOnItsOwn) {
    const std::vector<std::string> expected = SummaryFile("interest-summary-2007-2008.txt");
    ASSERT_EQ(expected.size(), 7u);
    // Two rate lines, 31/12/2007 at 2,5 % and 01/01/2008 at 3 %, plus the five fixed lines.
    EXPECT_EQ(Compute({"10.000", "31/12/2007", "02/01/2008"}).summaryLines, expected);
}

TEST(InterestSummary, WritesTheRowsDecreedInHundredthsOfAPercent) {
    const std::vector<std::string> expected = SummaryFile("interest-summary-2020-2026.txt");
    // The six yearly rows from 2020 to 2025, plus the five fixed lines.
    ASSERT_EQ(expected.size(), 11u);
    EXPECT_EQ(Compute({"10.000", "01/01/2020", "01/01/2026"}).summaryLines, expected);
}

TEST(InterestSummary, EachRowFromTwoThousandTenTakesItsFirstAndLastDay) {
    // One day either side of each change of rate. On 36.500.000 a day's interest is 1000 times
    // the rate in percent, so every line shows its rate.
    struct Change {
        const char* lastDayBefore;
        const char* dayAfterFirst;
        const char* before;
        const char* after;
        const char* interest;
    };
    const Change changes[] = {
        {"31/12/2009", "02/01/2010", "1 Giorni dopo il 31/12/2007 al  3   = 3.000,00",
         "1 Giorni fino al 31/12/2010 al 1% = 1.000,00", "4.000,00"},
        {"31/12/2010", "02/01/2011", "1 Giorni fino al 31/12/2010 al 1% = 1.000,00",
         "1 Giorni fino al 31/12/2011 al 1,5% = 1.500,00", "2.500,00"},
        {"31/12/2011", "02/01/2012", "1 Giorni fino al 31/12/2011 al 1,5% = 1.500,00",
         "1 Giorni fino al 31/12/2013 al 2,5% = 2.500,00", "4.000,00"},
        {"31/12/2013", "02/01/2014", "1 Giorni fino al 31/12/2013 al 2,5% = 2.500,00",
         "1 Giorni fino al 31/12/2014 al 1% = 1.000,00", "3.500,00"},
        {"31/12/2014", "02/01/2015", "1 Giorni fino al 31/12/2014 al 1% = 1.000,00",
         "1 Giorni fino al 31/12/2015 al 0,5% = 500,00", "1.500,00"},
        {"31/12/2015", "02/01/2016", "1 Giorni fino al 31/12/2015 al 0,5% = 500,00",
         "1 Giorni fino al 31/12/2016 al 0,2% = 200,00", "700,00"},
        {"31/12/2016", "02/01/2017", "1 Giorni fino al 31/12/2016 al 0,2% = 200,00",
         "1 Giorni fino al 31/12/2017 al 0,1% = 100,00", "300,00"},
        {"31/12/2017", "02/01/2018", "1 Giorni fino al 31/12/2017 al 0,1% = 100,00",
         "1 Giorni fino al 31/12/2018 al 0,3% = 300,00", "400,00"},
        {"31/12/2018", "02/01/2019", "1 Giorni fino al 31/12/2018 al 0,3% = 300,00",
         "1 Giorni fino al 31/12/2019 al 0,8% = 800,00", "1.100,00"},
        {"31/12/2019", "02/01/2020", "1 Giorni fino al 31/12/2019 al 0,8% = 800,00",
         "1 Giorni fino al 31/12/2020 al 0,05% = 50,00", "850,00"},
        {"31/12/2020", "02/01/2021", "1 Giorni fino al 31/12/2020 al 0,05% = 50,00",
         "1 Giorni fino al 31/12/2021 al 0,01% = 10,00", "60,00"},
        {"31/12/2021", "02/01/2022", "1 Giorni fino al 31/12/2021 al 0,01% = 10,00",
         "1 Giorni fino al 31/12/2022 al 1,25% = 1.250,00", "1.260,00"},
        {"31/12/2022", "02/01/2023", "1 Giorni fino al 31/12/2022 al 1,25% = 1.250,00",
         "1 Giorni fino al 31/12/2023 al 5% = 5.000,00", "6.250,00"},
        {"31/12/2023", "02/01/2024", "1 Giorni fino al 31/12/2023 al 5% = 5.000,00",
         "1 Giorni fino al 31/12/2024 al 2,5% = 2.500,00", "7.500,00"},
        {"31/12/2024", "02/01/2025", "1 Giorni fino al 31/12/2024 al 2,5% = 2.500,00",
         "1 Giorni fino al 31/12/2025 al 2% = 2.000,00", "4.500,00"},
        {"31/12/2025", "02/01/2026", "1 Giorni fino al 31/12/2025 al 2% = 2.000,00",
         "1 Giorni dopo il 31/12/2025 al 1,6% = 1.600,00", "3.600,00"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.lastDayBefore);
        const auto lines = Compute({"36.500.000", c.lastDayBefore, c.dayAfterFirst}).summaryLines;
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[3], c.before);
        EXPECT_EQ(lines[4], c.after);
        // Each case's total is the sum of its two one-day lines, e.g. 1.000,00 + 1.500,00 =
        // 2.500,00.
        EXPECT_EQ(lines[5], std::string("Totale interessi = ") + c.interest);
    }
}

TEST(InterestSummary, KeepsTheFieldTextsAsTyped) {
    const std::vector<std::string> noDays = {
        "",
        "Calcolo interessi legali sul capitale 1000",
        "Data Inizio 01/01/2008***Data fine 1 /1 /2008",
        "Totale interessi = 0,00",
        "Totale Generale = 1.000,00",
    };
    // The end text differs from the start's but names the same day, so no day is counted, no rate
    // line is written, and both totals follow directly.
    EXPECT_EQ(Compute({"1000", "01/01/2008", "1 /1 /2008"}).summaryLines, noDays);

    const auto lines = Compute({"1000,5", " 1/12/1996", "1 /01/1997"}).summaryLines;
    // 1000,5 for the 31 days of December 1996 at 10 % is 1000,5 × 10 × 31 / 36500 = 8,497, shown
    // as 8,50; the one rate line makes six lines in all.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "Calcolo interessi legali sul capitale 1000,5");
    EXPECT_EQ(lines[2], "Data Inizio  1/12/1996***Data fine 1 /01/1997");
    EXPECT_EQ(lines[3], "31 Giorni fino al 31/12/1996 al 10%   = 8,50");
}

}  // namespace
