#include "core/legal_interest.h"

#include <algorithm>
#include <string>

namespace calc {

namespace {

// The working values nearest to 1/36500 and to 1/3650000 (the divisions are correctly rounded).
constexpr Working kK = 1.0L / 36500.0L;
constexpr Working kK100 = 1.0L / 3650000.0L;

// Per arithmetic of a row: F = (days x rate in hundredths) / divisor, then T = (C x F) x k.
struct TermScale {
    Working divisor;
    Working k;
};
constexpr TermScale kTermScales[] = {
    {100.0L, kK},   // Percent: the rates are whole or half percents, so F is exact
    {1.0L, kK100},  // Hundredths: F is the integer product itself
};

// The factor of the older rows is exact only for whole and half percents.
static_assert([] {
    for (const LegalRate& rate : kLegalRates) {
        if (rate.arithmetic == RateArithmetic::Percent && rate.rateHundredths % 50 != 0) {
            return false;
        }
    }
    return true;
}());

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string DateText(DayNumber day) {
    const Ymd date = FromDayNumber(day);
    return TwoDigits(date.day) + '/' + TwoDigits(date.month) + '/' + std::to_string(date.year);
}

// A rate in hundredths as written for the user: decimal comma, no trailing zeros (0,05 / 1,6 / 5).
std::string RateText(int hundredths) {
    std::string text = std::to_string(hundredths / 100);
    const int fraction = hundredths % 100;
    if (fraction != 0) {
        text += ',' + TwoDigits(fraction);
        if (text.back() == '0') text.pop_back();
    }
    return text;
}

std::string MadeLabel(const RatePeriod& period) {
    const std::string rate = RateText(period.rateHundredths) + "% = ";
    if (period.last) return " Giorni fino al " + DateText(*period.last) + " al " + rate;
    return " Giorni dopo il " + DateText(*period.first - 1) + " al " + rate;
}

std::array<RatePeriod, kRatePeriodCount> MakeRatePeriods() {
    std::array<RatePeriod, kRatePeriodCount> periods;
    for (int row = 0; row < kRatePeriodCount; ++row) {
        const LegalRate& rate = kLegalRates[row];
        RatePeriod& period = periods[row];
        if (rate.first) period.first = ToDayNumber(*rate.first);
        if (rate.last) period.last = ToDayNumber(*rate.last);
        period.rateHundredths = rate.rateHundredths;
        period.arithmetic = rate.arithmetic;
        period.label = rate.label ? std::string(rate.label) : MadeLabel(period);
    }
    return periods;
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
    const RatePeriod& period = RatePeriods().at(static_cast<std::size_t>(row - 1));
    const TermScale& scale = kTermScales[static_cast<int>(period.arithmetic)];
    const Working c = static_cast<Working>(capital.count);
    // days x rate is formed in integers; the division by 100 of the older rows is exact.
    const Working f =
        static_cast<Working>(static_cast<std::int64_t>(days) * period.rateHundredths) /
        scale.divisor;
    return (c * f) * scale.k;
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

namespace {

// The written summary of one computation, the first line empty.
std::vector<std::string> SummaryLines(const InterestFields& fields, const InterestShown& shown,
                                      const std::string& totalText) {
    std::vector<std::string> lines;
    lines.reserve(5 + kRatePeriodCount);
    lines.emplace_back();
    lines.push_back("Calcolo interessi legali sul capitale " + std::string(fields.capital));
    lines.push_back("Data Inizio " + std::string(fields.start) + "***" + "Data fine " +
                    std::string(fields.end));
    const auto& periods = RatePeriods();
    for (int row = 1; row <= kRatePeriodCount; ++row) {
        const std::int32_t days = shown.days[row - 1];
        if (days <= 0) continue;
        const Working interest = PeriodTerm(shown.capital, row, days) * kM;
        lines.push_back(std::to_string(days) + periods[row - 1].label + FormatMoney(interest));
    }
    lines.push_back("Totale interessi = " + shown.interestText);
    lines.push_back("Totale Generale = " + totalText);
    return lines;
}

}  // namespace

InterestShown ComputeInterest(const InterestFields& fields, int todayYear) {
    const DayNumber start = ParseDateText(fields.start, todayYear);
    const DayNumber end = ParseDateText(fields.end, todayYear);
    InterestShown shown;
    shown.days = CountPeriodDays(start, end);
    shown.capital = ReadAmount(fields.capital);
    shown.interestText = FormatMoney(InterestValue(shown.capital, shown.days));
    return shown;
}

InterestResult ComputeInterestTotal(const InterestFields& fields, const InterestShown& shown) {
    const Amount interest = ReadAmount(shown.interestText);
    InterestResult result;
    result.totalText = FormatMoney(TotalValue(interest, shown.capital));
    result.summaryLines = SummaryLines(fields, shown, result.totalText);
    return result;
}

}  // namespace calc
