// Late-payment interest (d.lgs. 231/2002): the half-year rows of the reference rates plus 8 or
// 7 points, counted and summed as the legal interest is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/calculators/legal_interest.h"
#include "core/calendar/dates.h"
#include "core/errors.h"
#include "core/numbers/amount.h"
#include "core/rates/late_payment_rates.h"
#include "core/rates/legal_rates.h"
#include "support/summary_file.h"

using calculators_test::SummaryFile;
using core::calculators::PeriodDays;
using core::calendar::DayNumber;
using core::numbers::Amount;

namespace {

constexpr int kTodayYear = 2026;
constexpr const char* kEarlyStart =
    "Gli interessi moratori del d.lgs. 231/2002 si applicano dall'08/08/2002";

DayNumber Day(const char* text) {
    return core::calendar::ParseDateText(text, kTodayYear);
}

std::string DateText(DayNumber day) {
    const core::calendar::Ymd date = core::calendar::FromDayNumber(day);
    char text[11];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
    return text;
}

core::calculators::InterestFields LatePayment(const char* capital, const char* start,
                                              const char* end, bool before2013 = false) {
    return {capital, start, end, true, before2013};
}

core::calculators::InterestResult Compute(const core::calculators::InterestFields& fields) {
    return core::calculators::ComputeInterestTotal(
        fields, core::calculators::ComputeInterest(fields, kTodayYear));
}

struct ExpectedRow {
    const char* first;
    const char* label;   // at 8 points
    const char* oneDay;  // a day's interest at 8 points on 36.500.000: 1000 times the rate
};

// The reference rates of each half year plus 8 points, as published.
constexpr ExpectedRow kRows[] = {
    {"08/08/2002", " Giorni fino al 31/12/2002 al 11,35% = ", "11.350,00"},
    {"01/01/2003", " Giorni fino al 30/06/2003 al 10,85% = ", "10.850,00"},
    {"01/07/2003", " Giorni fino al 31/12/2003 al 10,1% = ", "10.100,00"},
    {"01/01/2004", " Giorni fino al 30/06/2004 al 10,02% = ", "10.020,00"},
    {"01/07/2004", " Giorni fino al 31/12/2004 al 10,01% = ", "10.010,00"},
    {"01/01/2005", " Giorni fino al 30/06/2005 al 10,09% = ", "10.090,00"},
    {"01/07/2005", " Giorni fino al 31/12/2005 al 10,05% = ", "10.050,00"},
    {"01/01/2006", " Giorni fino al 30/06/2006 al 10,25% = ", "10.250,00"},
    {"01/07/2006", " Giorni fino al 31/12/2006 al 10,83% = ", "10.830,00"},
    {"01/01/2007", " Giorni fino al 30/06/2007 al 11,58% = ", "11.580,00"},
    {"01/07/2007", " Giorni fino al 31/12/2007 al 12,07% = ", "12.070,00"},
    {"01/01/2008", " Giorni fino al 30/06/2008 al 12,2% = ", "12.200,00"},
    {"01/07/2008", " Giorni fino al 31/12/2008 al 12,1% = ", "12.100,00"},
    {"01/01/2009", " Giorni fino al 30/06/2009 al 10,5% = ", "10.500,00"},
    {"01/07/2009", " Giorni fino al 31/12/2009 al 9% = ", "9.000,00"},
    {"01/01/2010", " Giorni fino al 30/06/2010 al 9% = ", "9.000,00"},
    {"01/07/2010", " Giorni fino al 31/12/2010 al 9% = ", "9.000,00"},
    {"01/01/2011", " Giorni fino al 30/06/2011 al 9% = ", "9.000,00"},
    {"01/07/2011", " Giorni fino al 31/12/2011 al 9,25% = ", "9.250,00"},
    {"01/01/2012", " Giorni fino al 30/06/2012 al 9% = ", "9.000,00"},
    {"01/07/2012", " Giorni fino al 31/12/2012 al 9% = ", "9.000,00"},
    {"01/01/2013", " Giorni fino al 30/06/2013 al 8,75% = ", "8.750,00"},
    {"01/07/2013", " Giorni fino al 31/12/2013 al 8,5% = ", "8.500,00"},
    {"01/01/2014", " Giorni fino al 30/06/2014 al 8,25% = ", "8.250,00"},
    {"01/07/2014", " Giorni fino al 31/12/2014 al 8,15% = ", "8.150,00"},
    {"01/01/2015", " Giorni fino al 30/06/2015 al 8,05% = ", "8.050,00"},
    {"01/07/2015", " Giorni fino al 31/12/2015 al 8,05% = ", "8.050,00"},
    {"01/01/2016", " Giorni fino al 30/06/2016 al 8,05% = ", "8.050,00"},
    {"01/07/2016", " Giorni fino al 31/12/2016 al 8% = ", "8.000,00"},
    {"01/01/2017", " Giorni fino al 30/06/2017 al 8% = ", "8.000,00"},
    {"01/07/2017", " Giorni fino al 31/12/2017 al 8% = ", "8.000,00"},
    {"01/01/2018", " Giorni fino al 30/06/2018 al 8% = ", "8.000,00"},
    {"01/07/2018", " Giorni fino al 31/12/2018 al 8% = ", "8.000,00"},
    {"01/01/2019", " Giorni fino al 30/06/2019 al 8% = ", "8.000,00"},
    {"01/07/2019", " Giorni fino al 31/12/2019 al 8% = ", "8.000,00"},
    {"01/01/2020", " Giorni fino al 30/06/2020 al 8% = ", "8.000,00"},
    {"01/07/2020", " Giorni fino al 31/12/2020 al 8% = ", "8.000,00"},
    {"01/01/2021", " Giorni fino al 30/06/2021 al 8% = ", "8.000,00"},
    {"01/07/2021", " Giorni fino al 31/12/2021 al 8% = ", "8.000,00"},
    {"01/01/2022", " Giorni fino al 30/06/2022 al 8% = ", "8.000,00"},
    {"01/07/2022", " Giorni fino al 31/12/2022 al 8% = ", "8.000,00"},
    {"01/01/2023", " Giorni fino al 30/06/2023 al 10,5% = ", "10.500,00"},
    {"01/07/2023", " Giorni fino al 31/12/2023 al 12% = ", "12.000,00"},
    {"01/01/2024", " Giorni fino al 30/06/2024 al 12,5% = ", "12.500,00"},
    {"01/07/2024", " Giorni fino al 31/12/2024 al 12,25% = ", "12.250,00"},
    {"01/01/2025", " Giorni fino al 30/06/2025 al 11,15% = ", "11.150,00"},
    {"01/07/2025", " Giorni fino al 31/12/2025 al 10,15% = ", "10.150,00"},
    {"01/01/2026", " Giorni dopo il 31/12/2025 al 10,15% = ", "10.150,00"},
};

TEST(LatePaymentRates, HalfYearsFromTheEighthOfAugust2002AtTheReferenceRatePlusEightOrSeven) {
    const core::calculators::RateTable& plus8 = core::calculators::LatePaymentRateTable(false);
    const core::calculators::RateTable& plus7 = core::calculators::LatePaymentRateTable(true);
    ASSERT_EQ(plus8.periods.size(), std::size(kRows));
    ASSERT_EQ(plus7.periods.size(), std::size(kRows));
    EXPECT_EQ(plus8.title, "Calcolo interessi moratori (BCE + 8 punti) sul capitale ");
    EXPECT_EQ(plus7.title, "Calcolo interessi moratori (BCE + 7 punti) sul capitale ");
    for (std::size_t row = 0; row < std::size(kRows); ++row) {
        SCOPED_TRACE(kRows[row].first);
        const core::calculators::RatePeriod& p8 = plus8.periods[row];
        const core::calculators::RatePeriod& p7 = plus7.periods[row];
        EXPECT_EQ(p8.first, Day(kRows[row].first));
        EXPECT_EQ(p8.label, kRows[row].label);
        EXPECT_EQ(p7.first, p8.first);
        EXPECT_EQ(p7.last, p8.last);
        EXPECT_EQ(p7.rateHundredths, p8.rateHundredths - 100);
        EXPECT_EQ(p8.arithmetic, core::rates::RateArithmetic::kHundredths);
        EXPECT_EQ(p7.arithmetic, core::rates::RateArithmetic::kHundredths);
        EXPECT_NE(std::string(core::rates::kReferenceRates[row].source), "");
        if (row + 1 < std::size(kRows)) {
            ASSERT_TRUE(p8.last);
            EXPECT_EQ(*p8.last + 1, Day(kRows[row + 1].first));
        } else {
            EXPECT_FALSE(p8.last) << "the last published rate runs on";
        }
    }
    // The +7 labels say their own rate.
    EXPECT_EQ(plus7.periods.front().label, " Giorni fino al 31/12/2002 al 10,35% = ");
    EXPECT_EQ(plus7.periods.back().label, " Giorni dopo il 31/12/2025 al 9,15% = ");
}

TEST(LatePaymentInterest, EachHalfYearTakesItsFirstAndLastDay) {
    // The last day of each row and the first day of the next; on 36.500.000 a day's interest is
    // 1000 times the rate in percent, so every line shows its rate.
    for (std::size_t row = 1; row < std::size(kRows); ++row) {
        SCOPED_TRACE(kRows[row].first);
        const DayNumber first = Day(kRows[row].first);
        const std::string start = DateText(first - 1);
        const std::string end = DateText(first + 1);
        const auto lines =
            Compute(LatePayment("36.500.000", start.c_str(), end.c_str())).summaryLines;
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[3], std::string("1") + kRows[row - 1].label + kRows[row - 1].oneDay);
        EXPECT_EQ(lines[4], std::string("1") + kRows[row].label + kRows[row].oneDay);
    }
}

// The reference count, one day: add it to the row that holds it.
void AddDay(const core::calculators::RateTable& table, PeriodDays& days, DayNumber d) {
    for (std::size_t row = 0; row < table.periods.size(); ++row) {
        const core::calculators::RatePeriod& p = table.periods[row];
        if ((!p.first || *p.first <= d) && (!p.last || d <= *p.last)) ++days[row];
    }
}

TEST(LatePaymentInterest, CountsTheDaysAsADayByDayWalk) {
    const core::calculators::RateTable& table = core::calculators::LatePaymentRateTable(false);
    // Every row's first day with a day either side, leap days, and ranges from before 2002.
    std::vector<DayNumber> points = {core::calendar::kFirstDay, Day("01/01/2000"),
                                     Day("29/02/2004"), Day("29/02/2024"), Day("01/01/2030")};
    for (const core::calculators::RatePeriod& p : table.periods) {
        points.insert(points.end(), {*p.first - 1, *p.first, *p.first + 1});
    }
    std::sort(points.begin(), points.end());
    for (DayNumber start : points) {
        // One walk from each start; the counts for each end are read off as it passes.
        PeriodDays walked{};
        DayNumber d = start;
        for (DayNumber end : points) {
            if (end - start > 40000) break;  // the whole calendar is walked once below
            SCOPED_TRACE(testing::Message() << DateText(start) << " .. " << DateText(end));
            for (; d < end; ++d) AddDay(table, walked, d);
            ASSERT_EQ(core::calculators::CountPeriodDays(table, start, end),
                      end <= start ? PeriodDays{} : walked);
        }
    }
    // The open last row takes every later day, up to the end of the calendar.
    PeriodDays walked{};
    for (DayNumber d = core::calendar::kFirstDay; d <= core::calendar::kLastDay; ++d)
        AddDay(table, walked, d);
    const PeriodDays all = core::calculators::CountPeriodDays(table, core::calendar::kFirstDay,
                                                              core::calendar::kLastDay + 1);
    EXPECT_EQ(all, walked);
    EXPECT_EQ(all[std::size(kRows) - 1], core::calendar::kLastDay + 1 - Day("01/01/2026"));
}

struct WorkedCase {
    const char* capital;
    const char* start;
    const char* end;
    bool before2013;
    const char* interest;
    const char* total;
};

class LatePaymentWorkedExample : public testing::TestWithParam<WorkedCase> {};

// From the field texts to the texts shown; each result checked by hand.
TEST_P(LatePaymentWorkedExample, GivesTheInterestAndTotalShown) {
    const WorkedCase& c = GetParam();
    const core::calculators::InterestFields fields =
        LatePayment(c.capital, c.start, c.end, c.before2013);
    core::numbers::FpErrorScope scope;
    const core::calculators::InterestShown shown =
        core::calculators::ComputeInterest(fields, kTodayYear);
    EXPECT_EQ(shown.interestText, c.interest);
    EXPECT_EQ(core::calculators::ComputeInterestTotal(fields, shown).totalText, c.total);
    EXPECT_NO_THROW(scope.Check());
}

INSTANTIATE_TEST_SUITE_P(
    WorkedRows, LatePaymentWorkedExample,
    testing::Values(
        // Two half years of the leap year 2024 (182 and 184 days).
        WorkedCase{"10.000", "01/01/2024", "01/01/2025", false, "1.240,82", "11.240,82"},
        // Six years, three of them at a reference rate of 0.
        WorkedCase{"10.000", "01/01/2020", "01/01/2026", true, "5.232,67", "15.232,67"},
        WorkedCase{"10.000", "01/01/2020", "01/01/2026", false, "5.833,22", "15.833,22"},
        // From the first day of the decree: 146 days at 11,35 % or 10,35 %.
        WorkedCase{"10.000", "08/08/2002", "01/01/2003", false, "454,00", "10.454,00"},
        WorkedCase{"10.000", "08/08/2002", "01/01/2003", true, "414,00", "10.414,00"},
        WorkedCase{"1000", "08/08/2002", "09/08/2002", false, "0,31", "1.000,31"},
        // Every row of the table.
        WorkedCase{"10.000", "08/08/2002", "01/01/2026", false, "22.182,37", "32.182,37"},
        WorkedCase{"10.000", "08/08/2002", "01/01/2026", true, "19.840,73", "29.840,73"},
        // February: 29 days in 2024 at 12,5 %, 28 in 2023 at 10,5 %.
        WorkedCase{"36.500", "01/02/2024", "01/03/2024", false, "362,50", "36.862,50"},
        WorkedCase{"36.500", "01/02/2023", "01/03/2023", false, "294,00", "36.794,00"},
        // The last published rate runs on.
        WorkedCase{"10.000", "01/01/2026", "01/01/2027", false, "1.015,00", "11.015,00"},
        // No day, and no error even before 08/08/2002.
        WorkedCase{"1000", "01/01/2025", "01/01/2025", false, "0,00", "1.000,00"},
        WorkedCase{"1000", "07/08/2002", "07/08/2002", false, "0,00", "1.000,00"}));

TEST(LatePaymentInterest, ReadsTheDatesThenStopsBeforeTheEighthOfAugust2002) {
    struct ErrorCase {
        const char* capital;
        const char* start;
        const char* end;
        const char* message;
    };
    const ErrorCase cases[] = {
        // The dates are read first, both of them.
        {"x", "  /  /    ", "01/01/2003", "'  /  /    ' is not a valid date"},
        {"x", "01/01/2000", "31/02/2003", "'31/02/2003' is not a valid date"},
        // Then the start is checked, before the capital is read.
        {"x", "07/08/2002", "08/08/2002", kEarlyStart},
        {"1000", "01/01/1990", "01/01/2026", kEarlyStart},
        {"1000", "07/08/2002", "09/08/2002", kEarlyStart},
        // From 08/08/2002 on, the capital comes next.
        {"x", "08/08/2002", "09/08/2002", "'x' is not a valid floating point value"},
    };
    for (const bool before2013 : {false, true}) {
        for (const ErrorCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.start << " " << c.end << " " << before2013);
            try {
                core::calculators::ComputeInterest(
                    LatePayment(c.capital, c.start, c.end, before2013), kTodayYear);
                ADD_FAILURE() << "no error";
            } catch (const core::CalcError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
}

TEST(LatePaymentSummary, WritesOneLinePerHalfYearWithDays) {
    const std::vector<std::string> plus8 = SummaryFile("late-payment-summary-2024.txt");
    ASSERT_EQ(plus8.size(), 7u);
    EXPECT_EQ(Compute(LatePayment("10.000", "01/01/2024", "01/01/2025")).summaryLines, plus8);
    const std::vector<std::string> plus7 =
        SummaryFile("late-payment-summary-2020-2026-ante-2013.txt");
    ASSERT_EQ(plus7.size(), 17u);
    EXPECT_EQ(Compute(LatePayment("10.000", "01/01/2020", "01/01/2026", true)).summaryLines, plus7);
    // The open last row, and the field texts as typed.
    const std::vector<std::string> open = {
        "",
        "Calcolo interessi moratori (BCE + 8 punti) sul capitale 1000,5",
        "Data Inizio 31/12/2025***Data fine  2/1 /2026",
        "1 Giorni fino al 31/12/2025 al 10,15% = 0,28",
        "1 Giorni dopo il 31/12/2025 al 10,15% = 0,28",
        "Totale interessi = 0,56",
        "Totale Generale = 1.001,06",
    };
    EXPECT_EQ(Compute(LatePayment("1000,5", "31/12/2025", " 2/1 /2026")).summaryLines, open);
}

TEST(LatePaymentInterest, WithoutMoratoriTheLegalInterestIsComputed) {
    // "ante 2013" alone changes nothing: only "Moratori" brings in the late-payment rates.
    const char* ranges[][2] = {
        {"01/01/1985", "01/01/2009"}, {"01/01/2020", "01/01/2026"}, {"01/01/2024", "01/01/2025"}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(range[0]);
        const core::calculators::InterestFields legal{"10.000", range[0], range[1]};
        const core::calculators::InterestFields ante{"10.000", range[0], range[1], false, true};
        const core::calculators::InterestResult expected = Compute(legal);
        const core::calculators::InterestResult result = Compute(ante);
        EXPECT_EQ(result.totalText, expected.totalText);
        EXPECT_EQ(result.summaryLines, expected.summaryLines);
        EXPECT_EQ(result.summaryLines[1], "Calcolo interessi legali sul capitale 10.000");
    }
}

TEST(LatePaymentInterest, OfTheLargestCapitalOverTheWholeCalendarRaisesNoError) {
    core::numbers::FpErrorScope scope;
    const core::calculators::RateTable& table = core::calculators::LatePaymentRateTable(false);
    const Amount capital{std::numeric_limits<std::int64_t>::max()};
    const core::numbers::Working interest = core::calculators::InterestValue(
        table, capital,
        core::calculators::CountPeriodDays(table, core::calendar::kFirstDay,
                                           core::calendar::kLastDay + 1));
    EXPECT_NO_THROW(scope.Check());
    EXPECT_GT(interest, 1e17L);
}

}  // namespace

namespace {

using core::calculators::InterestFields;

// The three rate tables the "Interessi" tab counts on: legal, late payment + 8 and + 7.
struct TableCase {
    const char* name;
    bool latePayment;
    bool before2013;
    core::calendar::Ymd publishedUntil;
    const char* rate;  // of the days after it, as the rate lines write it
};
constexpr TableCase kTables[] = {
    {"legali", false, false, core::rates::kLegalRatesPublishedUntil, "1,6"},
    {"moratori", true, false, core::rates::kReferenceRatesPublishedUntil, "10,15"},
    {"moratori ante 2013", true, true, core::rates::kReferenceRatesPublishedUntil, "9,15"},
};

std::string DayText(DayNumber day) {
    return core::calendar::DateText(day);
}

// The table's last published day lies in its last row, so the days after it take the rate the
// warning names; the warning starts exactly the day after it, wherever the range starts.
TEST(UnpublishedRates, WarnFromTheDayAfterTheLastPublishedOne) {
    for (const TableCase& t : kTables) {
        SCOPED_TRACE(t.name);
        const InterestFields probe{"1000", "01/01/2026", "01/01/2026", t.latePayment, t.before2013};
        const core::calculators::RateTable& table = core::calculators::RateTableOf(probe);
        const DayNumber last = core::calendar::ToDayNumber(t.publishedUntil);
        EXPECT_EQ(table.publishedUntil, last);
        ASSERT_TRUE(table.periods.back().first.has_value());
        EXPECT_GE(last, *table.periods.back().first) << "published before the last row begins";

        const std::string lastText = DayText(last);
        for (const DayNumber start : {last - 400, last - 1, last, last + 1, last + 30}) {
            for (const DayNumber end : {last, last + 1, last + 2, last + 90}) {
                if (end < start) continue;
                const std::string startText = DayText(start);
                const std::string endText = DayText(end);
                SCOPED_TRACE(startText + " - " + endText);
                const InterestFields fields{"1000", startText, endText, t.latePayment,
                                            t.before2013};
                const auto shown = core::calculators::ComputeInterest(fields, kTodayYear);
                const auto lines =
                    core::calculators::ComputeInterestTotal(fields, shown).summaryLines;
                // Days counted after the last published one: from the later of start and the
                // day after it, up to the day before the end.
                const DayNumber firstAfter = std::max(start, last + 1);
                if (firstAfter >= end) {
                    EXPECT_EQ(shown.rateWarning, "");
                    for (const std::string& line : lines)
                        EXPECT_EQ(line.find("Attenzione"), std::string::npos) << line;
                    continue;
                }
                const std::string first = DayText(firstAfter);
                EXPECT_EQ(shown.rateWarning, "Tasso dal " + first + " non ancora pubblicato");
                ASSERT_GE(lines.size(), 3u);
                // After the last rate line, before the totals.
                EXPECT_EQ(lines[lines.size() - 3],
                          "Attenzione: per i giorni dal " + first +
                              " il tasso non è ancora pubblicato; si è usato quello in vigore il " +
                              lastText + " (" + t.rate + "%)");
                EXPECT_EQ(lines[lines.size() - 2].rfind("Totale interessi = ", 0), 0u);
            }
        }
    }
}

// The first half of 2026 is published, its last day included; the next day is not.
TEST(UnpublishedRates, FirstHalfOf2026) {
    const InterestFields half = LatePayment("36.500", "01/01/2026", "01/07/2026");
    const auto shown = core::calculators::ComputeInterest(half, kTodayYear);
    EXPECT_EQ(shown.rateWarning, "");
    EXPECT_EQ(Compute(half).summaryLines[3], "181 Giorni dopo il 31/12/2025 al 10,15% = 1.837,15");

    const InterestFields oneMore = LatePayment("36.500", "01/01/2026", "02/07/2026");
    EXPECT_EQ(core::calculators::ComputeInterest(oneMore, kTodayYear).rateWarning,
              "Tasso dal 01/07/2026 non ancora pubblicato");
    const auto lines = Compute(oneMore).summaryLines;
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3], "182 Giorni dopo il 31/12/2025 al 10,15% = 1.847,30");
    EXPECT_EQ(
        lines[4],
        "Attenzione: per i giorni dal 01/07/2026 il tasso non è ancora pubblicato; si è usato "
        "quello in vigore il 30/06/2026 (10,15%)");
}

// Swapped dates are an error, for the legal and the late-payment rates, before any other check;
// equal dates still give no interest.
TEST(InterestDates, EndBeforeStartIsAnError) {
    const InterestFields cases[] = {
        {"1000", "01/01/2008", "01/01/2007"},
        {"1000", "02/01/2008", "01/01/2008"},
        LatePayment("1000", "01/01/2025", "01/01/2024"),
        // Before the late-payment rates begin: the swap is the error told.
        LatePayment("x", "01/01/2000", "01/01/1999", true),
    };
    for (const InterestFields& fields : cases) {
        SCOPED_TRACE(std::string(fields.start) + " " + std::string(fields.end));
        try {
            core::calculators::ComputeInterest(fields, kTodayYear);
            ADD_FAILURE() << "no error";
        } catch (const core::InputError& e) {
            EXPECT_STREQ(e.what(), "La data finale precede la data iniziale");
        }
    }
    EXPECT_EQ(core::calculators::ComputeInterest({"1000", "01/01/2008", "01/01/2008"}, kTodayYear)
                  .interestText,
              "0,00");
}

}  // namespace
