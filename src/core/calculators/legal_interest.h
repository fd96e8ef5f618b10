#pragma once
// Interest on a capital over the periods of a rate table: the legal rate (art. 1284 c.c.) or the
// late-payment rate of commercial transactions (d.lgs. 231/2002), both counted the same way.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/dates.h"
#include "core/numbers/amount.h"
#include "core/rates/late_payment_rates.h"
#include "core/rates/legal_rates.h"

namespace core::calculators {

using calendar::DayNumber;
using numbers::Amount;
using numbers::Working;
using rates::kLatePaymentPeriodCount;
using rates::kRatePeriodCount;
using rates::RateArithmetic;

// A row of a rate table (kLegalRates or kReferenceRates) with its days as day numbers and its
// label written out.
struct RatePeriod {
    std::optional<DayNumber> first;  // none: all earlier days
    std::optional<DayNumber> last;   // none: all later days
    int rateHundredths;              // yearly rate in hundredths of a percent (250 = 2,5%)
    RateArithmetic arithmetic;
    std::string label;  // summary label
};

// Rate periods in date order, each day in one row at most: when the first row has a first day,
// the days before it are outside the table.
struct RateTable {
    std::span<const RatePeriod> periods;
    std::string title;  // the summary's capital line begins with it
    // The error for a range that begins before the first row; empty when every day has a row.
    std::string earlyStartError;
    // The last day whose rate is published; later days take the last row's rate.
    DayNumber publishedUntil = 0;
};

// Days of a range counted after its table's last published day.
struct UnpublishedRate {
    DayNumber firstUnpublished = 0;  // the first such day counted
    DayNumber lastPublished = 0;     // the table's last published day
    int rateHundredths = 0;          // the rate used for them, points included
};

// The days of [start, end) after the table's last published day, or none.
std::optional<UnpublishedRate> UnpublishedDays(const RateTable& table, DayNumber start,
                                               DayNumber end);
// "Tasso dal dd/mm/yyyy non ancora pubblicato": the warning a tab shows beside the result.
std::string RateWarning(const UnpublishedRate& unpublished);
// The summary line: "Attenzione: per i giorni dal dd/mm/yyyy il tasso non è ancora pubblicato;
// si è usato quello in vigore il dd/mm/yyyy (<rate>%)".
std::string RateWarningLine(const UnpublishedRate& unpublished);

// The legal rates, kLegalRates.
const std::array<RatePeriod, kRatePeriodCount>& RatePeriods();
const RateTable& LegalRateTable();
// The late-payment rates, kReferenceRates: the reference rate plus 8 points, or plus 7 for
// contracts concluded up to 31/12/2012.
const RateTable& LatePaymentRateTable(bool before2013);

inline constexpr int kMaxRatePeriods = std::max(kRatePeriodCount, kLatePaymentPeriodCount);

// Day counts per row of a rate table; the rows past the table's end stay 0.
using PeriodDays = std::array<std::int32_t, kMaxRatePeriods>;

// Days d with start <= d < end counted per rate period (all 0 when start >= end); its cost does
// not depend on the length of the range.
PeriodDays CountPeriodDays(const RateTable& table, DayNumber start, DayNumber end);

// T = (C x F) x K for one period, in ten-thousandths.
Working PeriodTerm(const RatePeriod& period, Amount capital, std::int32_t days);

// V = S x M, the interest in units, S the row-order sum of the terms.
Working InterestValue(const RateTable& table, Amount capital, const PeriodDays& days);

// W = (interest + capital) x M, the total in units.
Working TotalValue(Amount interest, Amount capital);

// The texts of the "Interessi" fields as the computation reads them, and its two boxes.
struct InterestFields {
    std::string_view capital;
    std::string_view start;
    std::string_view end;
    bool latePayment = false;  // "Moratori": the late-payment rates instead of the legal ones
    bool before2013 = false;   // "ante 2013": 7 points instead of 8; only with latePayment
};

// A rate in hundredths of a percent as the summaries write it: decimal comma, no trailing zeros
// ("0,05", "1,6", "12,25", "8").
std::string RatePercentText(int hundredths);

// The rate table the fields ask for.
const RateTable& RateTableOf(const InterestFields& fields);

// What the first step shows: the interest text and the warning of a rate not yet published
// (empty when every day counted has its rate), with what the second step needs.
struct InterestShown {
    std::string interestText;
    std::string rateWarning;
    Amount capital;
    PeriodDays days{};
    std::optional<UnpublishedRate> unpublished;
};

// First step: reads the start date, the end date, then the capital (grouping points removed),
// and gives the interest text. Throws the ConversionError of the first text that fails;
// todayYear places two-digit years. An end date before the start date stops with InputError
// "La data finale precede la data iniziale"; a range that begins before the table's first row
// stops before the capital is read, with the table's CalcError.
InterestShown ComputeInterest(const InterestFields& fields, int todayYear);

struct InterestResult {
    std::string totalText;
    std::vector<std::string> summaryLines;  // the written summary, the first line empty
};

// Second step, once the interest text is shown: reads it back, so that the total adds the
// interest as shown, and gives the total and the summary. Throws ConversionError for an interest
// past the Amount range; the interest stays shown then.
InterestResult ComputeInterestTotal(const InterestFields& fields, const InterestShown& shown);

}  // namespace core::calculators
