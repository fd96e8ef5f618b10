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

// Texts of the controls as they stand when the summary is written.
struct InterestSummaryInput {
    std::string capitalText;
    std::string startText;
    std::string endText;
    std::string interestText;
    std::string totalText;
    Amount capital;
    PeriodDays days{};
};

// The lines of the written summary of one computation, the first one empty.
std::vector<std::string> InterestSummaryLines(const InterestSummaryInput& input);

}  // namespace calc
