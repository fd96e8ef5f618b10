/*
 * Builds the legal and late-payment rate tables from the rate rows once, then counts an interest
 * in two steps. ComputeInterest reads the dates, checks their order and the table's first day,
 * splits the range into day counts per row and formats the sum of the per-row terms.
 * ComputeInterestTotal then reads that shown text back, so the total adds the interest exactly as
 * displayed, and writes the summary. Each RateTable holds a span over a function-local static
 * array of periods, so those arrays must outlive every table that views them.
 */
#include "core/calculators/legal_interest.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "core/errors.h"

namespace core::calculators {

using calendar::DateText;
using calendar::ParseDateText;
using calendar::ToDayNumber;
using calendar::Ymd;
using numbers::FormatMoney;
using numbers::kM;
using numbers::ReadAmount;
using rates::kLatePaymentPoints;
using rates::kLatePaymentPointsBefore2013;
using rates::kLegalRates;
using rates::kReferenceRates;
using rates::LegalRate;
using rates::ReferenceRate;

namespace {

// The working values nearest to 1/36500 and to 1/3650000 (the divisions are correctly rounded).
constexpr Working kK = 1.0L / 36500.0L;
// Hundredths rows keep F as the undivided integer days x rate, so their k carries the extra factor
// 100: 30 days at 250 gives F = 7500 here, against F = 75 with kK on a percent row.
constexpr Working kK100 = 1.0L / 3650000.0L;

// Per arithmetic of a row: F = (days x rate in hundredths) / divisor, then T = (C x F) x k.
struct TermScale {
    Working divisor;
    Working k;
};
// Indexed by static_cast<int>(arithmetic) in PeriodTerm, so the entries must keep the order of the
// RateArithmetic enumerators.
constexpr TermScale kTermScales[] = {
    {100.0L, kK},   // Percent: the rates are whole or half percents, so F is exact
    {1.0L, kK100},  // Hundredths: F is the integer product itself
};

// The factor of the older rows is exact only for whole and half percents.
static_assert([] {
    // Any kPercent row whose rate is not a multiple of 50 hundredths (for example 2,25%) stops the
    // build, since its F would be rounded.
    for (const LegalRate& rate : kLegalRates) {
        if (rate.arithmetic == RateArithmetic::kPercent && rate.rateHundredths % 50 != 0) {
            return false;
        }
    }
    return true;
}());

// Valid for 0 to 99 only, the range of the fractional hundredths it is given.
std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string LabelOfRow(const RatePeriod& period) {
    const std::string rate = RatePercentText(period.rateHundredths) + "% = ";
    // A row with a last day is labelled by that day; one with only a first day is labelled by the
    // day before it, so first = 01/01/2020 reads "dopo il 31/12/2019".
    if (period.last) return " Giorni fino al " + DateText(*period.last) + " al " + rate;
    if (period.first) return " Giorni dopo il " + DateText(*period.first - 1) + " al " + rate;
    throw std::logic_error("A rate period without either end");
}

RatePeriod MakePeriod(std::optional<Ymd> first, std::optional<Ymd> last, int rateHundredths,
                      RateArithmetic arithmetic, const char* label) {
    RatePeriod period;
    if (first) period.first = ToDayNumber(*first);
    if (last) period.last = ToDayNumber(*last);
    period.rateHundredths = rateHundredths;
    period.arithmetic = arithmetic;
    // A row without its own label gets the generated one; the late-payment rows always pass
    // nullptr.
    period.label = label ? std::string(label) : LabelOfRow(period);
    return period;
}

std::array<RatePeriod, kRatePeriodCount> MakeRatePeriods() {
    std::array<RatePeriod, kRatePeriodCount> periods;
    for (int row = 0; row < kRatePeriodCount; ++row) {
        const LegalRate& rate = kLegalRates[row];
        periods[row] =
            MakePeriod(rate.first, rate.last, rate.rateHundredths, rate.arithmetic, rate.label);
    }
    return periods;
}

// The reference rates are published in hundredths of a percent, so their rows take the
// arithmetic of the legal rows from 2010.
std::array<RatePeriod, kLatePaymentPeriodCount> MakeLatePaymentPeriods(int points) {
    std::array<RatePeriod, kLatePaymentPeriodCount> periods;
    for (int row = 0; row < kLatePaymentPeriodCount; ++row) {
        const ReferenceRate& rate = kReferenceRates[row];
        // The points are in hundredths, like the rates: a reference rate of 250 plus 800 points
        // gives a row of 1050, written "10,5".
        periods[row] = MakePeriod(rate.first, rate.last, rate.rateHundredths + points,
                                  RateArithmetic::kHundredths, nullptr);
    }
    return periods;
}

RateTable MakeLatePaymentTable(std::span<const RatePeriod> periods, int points) {
    // Both the early-start message and the check in ComputeInterest rely on this first day.
    const std::optional<DayNumber>& start = periods.front().first;
    if (!start) throw std::logic_error("The reference rates begin without a first day");
    return {
        periods,
        "Calcolo interessi moratori (BCE + " + RatePercentText(points) + " punti) sul capitale ",
        "Gli interessi moratori del d.lgs. 231/2002 si applicano dall'" + DateText(*start),
        ToDayNumber(rates::kReferenceRatesPublishedUntil)};
}

}  // namespace

std::string RatePercentText(int hundredths) {
    std::string text = std::to_string(hundredths / 100);
    const int fraction = hundredths % 100;
    if (fraction != 0) {
        text += ',' + TwoDigits(fraction);
        // At most one zero is dropped, since the fraction is non-zero: 160 gives "1,60" and then
        // "1,6"; 5 stays "0,05".
        if (text.back() == '0') text.pop_back();
    }
    return text;
}

const std::array<RatePeriod, kRatePeriodCount>& RatePeriods() {
    static const std::array<RatePeriod, kRatePeriodCount> periods = MakeRatePeriods();
    return periods;
}

const RateTable& LegalRateTable() {
    static const RateTable table{RatePeriods(), "Calcolo interessi legali sul capitale ", "",
                                 ToDayNumber(rates::kLegalRatesPublishedUntil)};
    return table;
}

const RateTable& LatePaymentRateTable(bool before2013) {
    // Both variants are built on the first call whatever the flag; the tables span these arrays,
    // which is why they are statics too.
    static const auto periods = MakeLatePaymentPeriods(kLatePaymentPoints);
    static const auto periodsBefore2013 = MakeLatePaymentPeriods(kLatePaymentPointsBefore2013);
    static const RateTable table = MakeLatePaymentTable(periods, kLatePaymentPoints);
    static const RateTable tableBefore2013 =
        MakeLatePaymentTable(periodsBefore2013, kLatePaymentPointsBefore2013);
    return before2013 ? tableBefore2013 : table;
}

PeriodDays CountPeriodDays(const RateTable& table, DayNumber start, DayNumber end) {
    PeriodDays days{};
    if (start >= end) return days;
    // The loop runs once per row, never once per day, so a range of any length costs the same.
    for (std::size_t row = 0; row < table.periods.size(); ++row) {
        const RatePeriod& period = table.periods[row];
        // [from, to) is the part of [start, end) that falls in this row.
        const DayNumber from = period.first ? std::max(start, *period.first) : start;
        // Widened to 64 bits before the + 1, so a last day at the top of the DayNumber range
        // cannot wrap. With [100, 200) and a row 150..179, from = 150 and to = 180, giving 30
        // days.
        const std::int64_t to =
            period.last ? std::min<std::int64_t>(end, std::int64_t{*period.last} + 1) : end;
        if (to > from) days[row] = static_cast<std::int32_t>(to - from);
    }
    return days;
}

Working PeriodTerm(const RatePeriod& period, Amount capital, std::int32_t days) {
    const TermScale& scale = kTermScales[static_cast<int>(period.arithmetic)];
    const auto c = static_cast<Working>(capital.count);
    // days x rate is formed in integers; the division by 100 of the older rows is exact.
    const Working f =
        static_cast<Working>(static_cast<std::int64_t>(days) * period.rateHundredths) /
        scale.divisor;
    return (c * f) * scale.k;
}

Working InterestValue(const RateTable& table, Amount capital, const PeriodDays& days) {
    // Rows are summed in table order, each new term added to the running sum; rows with 0 days add
    // a term of 0.
    Working sum = PeriodTerm(table.periods[0], capital, days[0]);
    for (std::size_t row = 1; row < table.periods.size(); ++row) {
        sum = PeriodTerm(table.periods[row], capital, days[row]) + sum;
    }
    // kM takes the sum from ten-thousandths to units.
    return sum * kM;
}

const RateTable& RateTableOf(const InterestFields& fields) {
    return fields.latePayment ? LatePaymentRateTable(fields.before2013) : LegalRateTable();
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
    const RateTable& table = RateTableOf(fields);
    std::vector<std::string> lines;
    lines.reserve(5 + table.periods.size());
    // The empty first line separates this summary from earlier ones.
    lines.emplace_back();
    lines.push_back(table.title + std::string(fields.capital));
    lines.push_back("Data Inizio " + std::string(fields.start) + "***" + "Data fine " +
                    std::string(fields.end));
    for (std::size_t row = 0; row < table.periods.size(); ++row) {
        const std::int32_t days = shown.days[row];
        // Only rows that the range touches get a line.
        if (days <= 0) continue;
        const RatePeriod& period = table.periods[row];
        // Each row line is formatted from its own term, so the row amounts can differ in the last
        // shown digit from the total interest, which rounds the whole sum once.
        const Working interest = PeriodTerm(period, shown.capital, days) * kM;
        lines.push_back(std::to_string(days) + period.label + FormatMoney(interest));
    }
    if (shown.unpublished) lines.push_back(RateWarningLine(*shown.unpublished));
    lines.push_back("Totale interessi = " + shown.interestText);
    lines.push_back("Totale Generale = " + totalText);
    return lines;
}

}  // namespace

std::optional<UnpublishedRate> UnpublishedDays(const RateTable& table, DayNumber start,
                                               DayNumber end) {
    // With publishedUntil = 1000, the range [990, 1010) gives first = 1001 and a warning; [990,
    // 1001) gives first = 1001 = end and none.
    const DayNumber first = std::max<DayNumber>(start, table.publishedUntil + 1);
    if (first >= end) return std::nullopt;
    // The days after the last published one lie in the last row.
    return UnpublishedRate{first, table.publishedUntil, table.periods.back().rateHundredths};
}

std::string RateWarning(const UnpublishedRate& unpublished) {
    return "Tasso dal " + DateText(unpublished.firstUnpublished) + " non ancora pubblicato";
}

std::string RateWarningLine(const UnpublishedRate& unpublished) {
    return "Attenzione: per i giorni dal " + DateText(unpublished.firstUnpublished) +
           " il tasso non è ancora pubblicato; si è usato quello in vigore il " +
           DateText(unpublished.lastPublished) + " (" +
           RatePercentText(unpublished.rateHundredths) + "%)";
}

InterestShown ComputeInterest(const InterestFields& fields, int todayYear) {
    const RateTable& table = RateTableOf(fields);
    const DayNumber start = ParseDateText(fields.start, todayYear);
    const DayNumber end = ParseDateText(fields.end, todayYear);
    // Swapped dates are a slip, not a range of no days: no zero goes into the summary unasked.
    if (end < start) throw InputError("La data finale precede la data iniziale");
    const std::optional<DayNumber> firstDay = table.periods.front().first;
    // An empty range (start == end) before the first row passes and counts no days.
    if (firstDay && start < *firstDay && start < end) throw CalcError(table.earlyStartError);
    InterestShown shown;
    shown.days = CountPeriodDays(table, start, end);
    shown.unpublished = UnpublishedDays(table, start, end);
    if (shown.unpublished) shown.rateWarning = RateWarning(*shown.unpublished);
    // Read only after both date checks, so a bad capital is reported only for an accepted range.
    shown.capital = ReadAmount(fields.capital);
    shown.interestText = FormatMoney(InterestValue(table, shown.capital, shown.days));
    return shown;
}

InterestResult ComputeInterestTotal(const InterestFields& fields, const InterestShown& shown) {
    // Throws ConversionError when the shown interest exceeds the Amount range, before any total is
    // formed.
    const Amount interest = ReadAmount(shown.interestText);
    InterestResult result;
    result.totalText = FormatMoney(TotalValue(interest, shown.capital));
    result.summaryLines = SummaryLines(fields, shown, result.totalText);
    return result;
}

}  // namespace core::calculators
