#pragma once
// The reference rates of the late-payment interest in commercial transactions (d.lgs. 9/10/2002
// n. 231, art. 5, as amended by d.lgs. 9/11/2012 n. 192): for each half year, the ECB rate in
// force on its first day, as communicated by the Ministry of Economy (MEF) in the Gazzetta
// Ufficiale. The interest rate of a half year is this rate plus kLatePaymentPoints, or plus
// kLatePaymentPointsBefore2013 for contracts concluded up to 31/12/2012.
// When the next half year's rate is published: give the last row its last day (30/06 or 31/12),
// append a row for the new half year, without a last day, and move
// kReferenceRatesPublishedUntil to the new half year's last day.
#include <iterator>
#include <optional>

#include "core/calendar/dates.h"

namespace core::rates {

using calendar::Ymd;

struct ReferenceRate {
    Ymd first;
    std::optional<Ymd> last;  // none: all later days
    int rateHundredths;       // ECB reference rate in hundredths of a percent: 2,15 % = 215
    const char* source;       // the MEF communication, with its Gazzetta where known
};

// Points added to the reference rate (art. 5 c. 1 d.lgs. 231/2002): 8 since d.lgs. 192/2012,
// for contracts concluded from 01/01/2013 (its art. 3); 7 in the decree's first text.
inline constexpr int kLatePaymentPoints = 800;
inline constexpr int kLatePaymentPointsBefore2013 = 700;

// The decree applies from its coming into force, 08/08/2002: the first row starts there.
inline constexpr ReferenceRate kReferenceRates[] = {
    {{2002, 8, 8}, Ymd{2002, 12, 31}, 335, "Comunicato MEF"},
    {{2003, 1, 1}, Ymd{2003, 6, 30}, 285, "Comunicato MEF"},
    {{2003, 7, 1}, Ymd{2003, 12, 31}, 210, "Comunicato MEF, G.U. n. 160 del 12/07/2003"},
    {{2004, 1, 1}, Ymd{2004, 6, 30}, 202, "Comunicato MEF"},
    {{2004, 7, 1}, Ymd{2004, 12, 31}, 201, "Comunicato MEF, G.U. n. 159 del 09/07/2004"},
    {{2005, 1, 1}, Ymd{2005, 6, 30}, 209, "Comunicato MEF, G.U. n. 5 del 08/01/2005"},
    {{2005, 7, 1}, Ymd{2005, 12, 31}, 205, "Comunicato MEF"},
    {{2006, 1, 1}, Ymd{2006, 6, 30}, 225, "Comunicato MEF"},
    {{2006, 7, 1}, Ymd{2006, 12, 31}, 283, "Comunicato MEF"},
    {{2007, 1, 1}, Ymd{2007, 6, 30}, 358, "Comunicato MEF"},
    {{2007, 7, 1}, Ymd{2007, 12, 31}, 407, "Comunicato MEF"},
    {{2008, 1, 1}, Ymd{2008, 6, 30}, 420, "Comunicato MEF"},
    {{2008, 7, 1}, Ymd{2008, 12, 31}, 410, "Comunicato MEF"},
    {{2009, 1, 1}, Ymd{2009, 6, 30}, 250, "Comunicato MEF"},
    {{2009, 7, 1}, Ymd{2009, 12, 31}, 100, "Comunicato MEF"},
    {{2010, 1, 1}, Ymd{2010, 6, 30}, 100, "Comunicato MEF"},
    {{2010, 7, 1}, Ymd{2010, 12, 31}, 100, "Comunicato MEF"},
    {{2011, 1, 1}, Ymd{2011, 6, 30}, 100, "Comunicato MEF, G.U. n. 31 del 08/02/2011"},
    {{2011, 7, 1}, Ymd{2011, 12, 31}, 125, "Comunicato MEF"},
    {{2012, 1, 1}, Ymd{2012, 6, 30}, 100, "Comunicato MEF"},
    {{2012, 7, 1}, Ymd{2012, 12, 31}, 100, "Comunicato MEF, G.U. n. 162 del 13/07/2012"},
    {{2013, 1, 1}, Ymd{2013, 6, 30}, 75, "Comunicato MEF, G.U. n. 14 del 17/01/2013"},
    {{2013, 7, 1}, Ymd{2013, 12, 31}, 50, "Comunicato MEF"},
    {{2014, 1, 1}, Ymd{2014, 6, 30}, 25, "Comunicato MEF"},
    {{2014, 7, 1}, Ymd{2014, 12, 31}, 15, "Comunicato MEF"},
    {{2015, 1, 1}, Ymd{2015, 6, 30}, 5, "Comunicato MEF"},
    {{2015, 7, 1}, Ymd{2015, 12, 31}, 5, "Comunicato MEF, G.U. n. 168 del 22/07/2015"},
    {{2016, 1, 1}, Ymd{2016, 6, 30}, 5, "Comunicato MEF, G.U. n. 19 del 25/01/2016"},
    {{2016, 7, 1}, Ymd{2016, 12, 31}, 0, "Comunicato MEF"},
    {{2017, 1, 1}, Ymd{2017, 6, 30}, 0, "Comunicato MEF, G.U. n. 18 del 23/01/2017"},
    {{2017, 7, 1}, Ymd{2017, 12, 31}, 0, "Comunicato MEF"},
    {{2018, 1, 1}, Ymd{2018, 6, 30}, 0, "Comunicato MEF"},
    {{2018, 7, 1}, Ymd{2018, 12, 31}, 0, "Comunicato MEF"},
    {{2019, 1, 1}, Ymd{2019, 6, 30}, 0, "Comunicato MEF"},
    {{2019, 7, 1}, Ymd{2019, 12, 31}, 0, "Comunicato MEF"},
    {{2020, 1, 1}, Ymd{2020, 6, 30}, 0, "Comunicato MEF"},
    {{2020, 7, 1}, Ymd{2020, 12, 31}, 0, "Comunicato MEF, G.U. n. 191 del 31/07/2020"},
    {{2021, 1, 1}, Ymd{2021, 6, 30}, 0, "Comunicato MEF, G.U. n. 29 del 04/02/2021"},
    {{2021, 7, 1}, Ymd{2021, 12, 31}, 0, "Comunicato MEF"},
    {{2022, 1, 1}, Ymd{2022, 6, 30}, 0, "Comunicato MEF"},
    {{2022, 7, 1}, Ymd{2022, 12, 31}, 0, "Comunicato MEF, G.U. n. 197 del 24/08/2022"},
    {{2023, 1, 1}, Ymd{2023, 6, 30}, 250, "Comunicato MEF, G.U. n. 14 del 18/01/2023"},
    {{2023, 7, 1}, Ymd{2023, 12, 31}, 400, "Comunicato MEF, G.U. n. 165 del 17/07/2023"},
    {{2024, 1, 1}, Ymd{2024, 6, 30}, 450, "Comunicato MEF, G.U. n. 12 del 16/01/2024"},
    {{2024, 7, 1}, Ymd{2024, 12, 31}, 425, "Comunicato MEF, G.U. n. 176 del 29/07/2024"},
    {{2025, 1, 1}, Ymd{2025, 6, 30}, 315, "Comunicato MEF, G.U. n. 63 del 17/03/2025"},
    {{2025, 7, 1}, Ymd{2025, 12, 31}, 215, "Comunicato MEF, G.U. n. 161 del 2025"},
    {{2026, 1, 1}, std::nullopt, 215, "Comunicato MEF, G.U. n. 15 del 20/01/2026"},
};

inline constexpr int kLatePaymentPeriodCount = static_cast<int>(std::size(kReferenceRates));

// The last day for which the table's rates are published: the end of the last half year whose
// rate the MEF has communicated. Later days take the last row's rate, and a result that counts
// them says that the rate is not published yet.
inline constexpr Ymd kReferenceRatesPublishedUntil{2026, 6, 30};
inline constexpr const char* kReferenceRatesPublishedSource =
    "Comunicato MEF, G.U. n. 15 del 20/01/2026: primo semestre 2026";

}  // namespace core::rates
