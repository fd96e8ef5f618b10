#include "core/legal_interest.h"

#include <algorithm>
#include <string>

namespace calc {

namespace {

// The working value nearest to 1/36500 (the division is correctly rounded).
constexpr Working kK = 1.0L / 36500.0L;

DayNumber Day(int day, int month, int year) {
    return ToDayNumber(Ymd{year, month, day});
}

std::array<RatePeriod, kRatePeriodCount> MakeRatePeriods() {
    return {{
        {std::nullopt, Day(15, 12, 1990), 50, " Giorni fino al 15/12/1990 al  5%   = "},
        {Day(16, 12, 1990), Day(31, 12, 1996), 100, " Giorni fino al 31/12/1996 al 10%   = "},
        {Day(1, 1, 1997), Day(31, 12, 1998), 50, " Giorni fino al 31/12/1998 al  5%   = "},
        {Day(1, 1, 1999), Day(31, 12, 2000), 25, " Giorni fino al 31/12/2000 al  2,5% = "},
        {Day(1, 1, 2001), Day(31, 12, 2001), 35, " Giorni fino al 31/12/2001 al  3,5% = "},
        {Day(1, 1, 2002), Day(31, 12, 2003), 30, " Giorni fino al 31/12/2003 al  3% = "},
        {Day(1, 1, 2004), Day(31, 12, 2007), 25, " Giorni fino al 31/12/2007 al  2,5%   = "},
        {Day(1, 1, 2008), std::nullopt, 30, " Giorni dopo il 31/12/2007 al  3   = "},
    }};
}

// F = days x rate, exact: whole rates in integers, half rates as a multiple of 0,5.
Working PeriodFactor(int rateTenths, std::int32_t days) {
    const std::int64_t tenths = static_cast<std::int64_t>(days) * rateTenths;
    if (rateTenths % 10 == 0) return static_cast<Working>(tenths / 10);
    return static_cast<Working>(tenths) / 10.0L;
}

}  // namespace

const std::array<RatePeriod, kRatePeriodCount>& RatePeriods() {
    static const std::array<RatePeriod, kRatePeriodCount> periods = MakeRatePeriods();
    return periods;
}

PeriodDays CountPeriodDays(DayNumber start, DayNumber end) {
    PeriodDays days{};
    if (start >= end) return days;
    const auto& periods = RatePeriods();
    for (int row = 0; row < kRatePeriodCount; ++row) {
        // [from, to) is the part of [start, end) that falls in this row.
        const DayNumber from = periods[row].first ? std::max(start, *periods[row].first) : start;
        const std::int64_t to =
            periods[row].last ? std::min<std::int64_t>(end, std::int64_t{*periods[row].last} + 1)
                              : end;
        if (to > from) days[row] = static_cast<std::int32_t>(to - from);
    }
    return days;
}

Working PeriodTerm(Amount capital, int row, std::int32_t days) {
    const Working c = static_cast<Working>(capital.count);
    const Working f =
        PeriodFactor(RatePeriods().at(static_cast<std::size_t>(row - 1)).rateTenths, days);
    return (c * f) * kK;
}

Working InterestValue(Amount capital, const PeriodDays& days) {
    Working sum = PeriodTerm(capital, 1, days[0]);
    for (int row = 2; row <= kRatePeriodCount; ++row) {
        sum = PeriodTerm(capital, row, days[row - 1]) + sum;
    }
    return sum * kM;
}

Working TotalValue(Amount interest, Amount capital) {
    // Two counts add up exactly in the 64-bit significand, even past the Amount range: the total
    // is only shown, never stored.
    const Working sum = static_cast<Working>(interest.count) + static_cast<Working>(capital.count);
    return sum * kM;
}

std::vector<std::string> InterestSummaryLines(const InterestSummaryInput& input) {
    std::vector<std::string> lines;
    lines.reserve(5 + kRatePeriodCount);
    lines.emplace_back();
    lines.push_back("Calcolo interessi legali sul capitale " + input.capitalText);
    lines.push_back("Data Inizio " + input.startText + "***" + "Data fine " + input.endText);
    const auto& periods = RatePeriods();
    for (int row = 1; row <= kRatePeriodCount; ++row) {
        const std::int32_t days = input.days[row - 1];
        if (days <= 0) continue;
        const Working interest = PeriodTerm(input.capital, row, days) * kM;
        lines.push_back(std::to_string(days) + std::string(periods[row - 1].label) +
                        FormatNumber(interest, 10, 2));
    }
    lines.push_back("Totale interessi = " + input.interestText);
    lines.push_back("Totale Generale = " + input.totalText);
    return lines;
}

}  // namespace calc
