#pragma once
// Legal interest on a capital over the statutory rate periods.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/amount.h"
#include "core/dates.h"
#include "core/legal_rates.h"

namespace calc {

// A row of kLegalRates with its days as day numbers and its label written out.
struct RatePeriod {
    std::optional<DayNumber> first;  // none: all earlier days
    std::optional<DayNumber> last;   // none: all later days
    int rateHundredths;              // yearly rate in hundredths of a percent (250 = 2,5%)
    RateArithmetic arithmetic;
    std::string label;  // summary label
};

const std::array<RatePeriod, kRatePeriodCount>& RatePeriods();

using PeriodDays = std::array<std::int32_t, kRatePeriodCount>;

// Days d with start <= d < end counted per rate period (all 0 when start >= end).
PeriodDays CountPeriodDays(DayNumber start, DayNumber end);

// T = (C x F) x K for one row (row 1..kRatePeriodCount), in ten-thousandths.
Working PeriodTerm(Amount capital, int row, std::int32_t days);

// V = S x M, the interest in units, S the row-order sum of the terms.
Working InterestValue(Amount capital, const PeriodDays& days);

// W = (interest + capital) x M, the total in units.
Working TotalValue(Amount interest, Amount capital);

// The texts of the "Interessi" fields as the computation reads them.
struct InterestFields {
    std::string_view capital;
    std::string_view start;
    std::string_view end;
};

// What the first step shows: the interest text, with what the second step needs.
struct InterestShown {
    std::string interestText;
    Amount capital;
    PeriodDays days{};
};

// First step: reads the start date, the end date, then the capital (grouping points removed),
// and gives the interest text. Throws the ConversionError of the first text that fails;
// todayYear places two-digit years.
InterestShown ComputeInterest(const InterestFields& fields, int todayYear);

struct InterestResult {
    std::string totalText;
    std::vector<std::string> summaryLines;  // the written summary, the first line empty
};

// Second step, once the interest text is shown: reads it back, so that the total adds the
// interest as shown, and gives the total and the summary. Throws ConversionError for an interest
// past the Amount range; the interest stays shown then.
InterestResult ComputeInterestTotal(const InterestFields& fields, const InterestShown& shown);

}  // namespace calc
