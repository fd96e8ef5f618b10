#pragma once
// The interest functions over the legal rates alone, as the tests of those rates read them.
#include <cstddef>
#include <cstdint>

#include "core/calculators/legal_interest.h"

namespace calculators_test {

using core::calculators::PeriodDays;

// Days d with start <= d < end counted per row of the legal rates.
inline PeriodDays CountPeriodDays(core::calendar::DayNumber start, core::calendar::DayNumber end) {
    return core::calculators::CountPeriodDays(core::calculators::LegalRateTable(), start, end);
}

// The term of a row of the legal rates (row 1..kRatePeriodCount).
inline core::numbers::Working PeriodTerm(core::numbers::Amount capital, int row,
                                         std::int32_t days) {
    return core::calculators::PeriodTerm(
        core::calculators::RatePeriods().at(static_cast<std::size_t>(row - 1)), capital, days);
}

// The interest in units over the legal rates.
inline core::numbers::Working InterestValue(core::numbers::Amount capital, const PeriodDays& days) {
    return core::calculators::InterestValue(core::calculators::LegalRateTable(), capital, days);
}

}  // namespace calculators_test
