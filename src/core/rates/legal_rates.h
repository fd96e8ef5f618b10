#pragma once
// The statutory interest rates (art. 1284 of the civil code), one row per period, in date order.
// When a new rate is decreed: give the last row its last day, append a row for the new rate and
// move kLegalRatesPublishedUntil to the last day the decree fixes the rate for.
#include <iterator>
#include <optional>

#include "core/calendar/dates.h"

namespace core::rates {

using calendar::Ymd;

// How a row turns its day count into the factor F of its term T = (C x F) x K.
enum class RateArithmetic {
    // The rows up to 2009: F = days x rate in percent, exact (whole or half percents), and K the
    // working value nearest to 1/36500.
    kPercent,
    // Later rows, decreed in hundredths of a percent: F = days x rate in hundredths, formed in
    // integers, and K the working value nearest to 1/3650000.
    kHundredths,
};

struct LegalRate {
    std::optional<Ymd> first;  // none: all earlier days
    std::optional<Ymd> last;   // none: all later days
    int rateHundredths;        // yearly rate in hundredths of a percent: 1 % = 100, 0,05 % = 5
    RateArithmetic arithmetic;
    // Summary label; nullptr for the label made from the row: " Giorni fino al <last day> al
    // <rate>% = ", or " Giorni dopo il <day before the first> al <rate>% = " for the last row.
    const char* label;
    const char* source;  // the law or ministerial decree (D.M.) that set the rate
};

inline constexpr LegalRate kLegalRates[] = {
    {std::nullopt, Ymd{1990, 12, 15}, 500, RateArithmetic::kPercent,
     " Giorni fino al 15/12/1990 al  5%   = ", "art. 1284 c.c., testo originario"},
    {Ymd{1990, 12, 16}, Ymd{1996, 12, 31}, 1000, RateArithmetic::kPercent,
     " Giorni fino al 31/12/1996 al 10%   = ", "L. 26/11/1990 n. 353, art. 1"},
    {Ymd{1997, 1, 1}, Ymd{1998, 12, 31}, 500, RateArithmetic::kPercent,
     " Giorni fino al 31/12/1998 al  5%   = ", "L. 23/12/1996 n. 662, art. 2 c. 185"},
    {Ymd{1999, 1, 1}, Ymd{2000, 12, 31}, 250, RateArithmetic::kPercent,
     " Giorni fino al 31/12/2000 al  2,5% = ", "D.M. 10/12/1998"},
    {Ymd{2001, 1, 1}, Ymd{2001, 12, 31}, 350, RateArithmetic::kPercent,
     " Giorni fino al 31/12/2001 al  3,5% = ", "D.M. 11/12/2000"},
    {Ymd{2002, 1, 1}, Ymd{2003, 12, 31}, 300, RateArithmetic::kPercent,
     " Giorni fino al 31/12/2003 al  3% = ", "D.M. 11/12/2001"},
    {Ymd{2004, 1, 1}, Ymd{2007, 12, 31}, 250, RateArithmetic::kPercent,
     " Giorni fino al 31/12/2007 al  2,5%   = ", "D.M. 01/12/2003"},
    {Ymd{2008, 1, 1}, Ymd{2009, 12, 31}, 300, RateArithmetic::kPercent,
     " Giorni dopo il 31/12/2007 al  3   = ", "D.M. 12/12/2007"},
    {Ymd{2010, 1, 1}, Ymd{2010, 12, 31}, 100, RateArithmetic::kHundredths, nullptr,
     "D.M. 04/12/2009"},
    {Ymd{2011, 1, 1}, Ymd{2011, 12, 31}, 150, RateArithmetic::kHundredths, nullptr,
     "D.M. 07/12/2010"},
    {Ymd{2012, 1, 1}, Ymd{2013, 12, 31}, 250, RateArithmetic::kHundredths, nullptr,
     "D.M. 12/12/2011"},
    {Ymd{2014, 1, 1}, Ymd{2014, 12, 31}, 100, RateArithmetic::kHundredths, nullptr,
     "D.M. 12/12/2013"},
    {Ymd{2015, 1, 1}, Ymd{2015, 12, 31}, 50, RateArithmetic::kHundredths, nullptr,
     "D.M. 11/12/2014"},
    {Ymd{2016, 1, 1}, Ymd{2016, 12, 31}, 20, RateArithmetic::kHundredths, nullptr,
     "D.M. 11/12/2015"},
    {Ymd{2017, 1, 1}, Ymd{2017, 12, 31}, 10, RateArithmetic::kHundredths, nullptr,
     "D.M. 07/12/2016"},
    {Ymd{2018, 1, 1}, Ymd{2018, 12, 31}, 30, RateArithmetic::kHundredths, nullptr,
     "D.M. 13/12/2017"},
    {Ymd{2019, 1, 1}, Ymd{2019, 12, 31}, 80, RateArithmetic::kHundredths, nullptr,
     "D.M. 12/12/2018"},
    {Ymd{2020, 1, 1}, Ymd{2020, 12, 31}, 5, RateArithmetic::kHundredths, nullptr,
     "D.M. 12/12/2019"},
    {Ymd{2021, 1, 1}, Ymd{2021, 12, 31}, 1, RateArithmetic::kHundredths, nullptr,
     "D.M. 11/12/2020"},
    {Ymd{2022, 1, 1}, Ymd{2022, 12, 31}, 125, RateArithmetic::kHundredths, nullptr,
     "D.M. 13/12/2021"},
    {Ymd{2023, 1, 1}, Ymd{2023, 12, 31}, 500, RateArithmetic::kHundredths, nullptr,
     "D.M. 13/12/2022"},
    {Ymd{2024, 1, 1}, Ymd{2024, 12, 31}, 250, RateArithmetic::kHundredths, nullptr,
     "D.M. 29/11/2023"},
    {Ymd{2025, 1, 1}, Ymd{2025, 12, 31}, 200, RateArithmetic::kHundredths, nullptr,
     "D.M. 10/12/2024"},
    {Ymd{2026, 1, 1}, std::nullopt, 160, RateArithmetic::kHundredths, nullptr,
     "D.M. 10/12/2025 (G.U. n. 289 del 13/12/2025)"},
};

inline constexpr int kRatePeriodCount = static_cast<int>(std::size(kLegalRates));

// The last day for which the table's rates are published. Later days take the last row's rate,
// and a result that counts them says that the rate is not published yet.
inline constexpr Ymd kLegalRatesPublishedUntil{2026, 12, 31};
inline constexpr const char* kLegalRatesPublishedSource =
    "D.M. 10/12/2025 (G.U. n. 289 del 13/12/2025): tasso per l'anno 2026";

}  // namespace core::rates
