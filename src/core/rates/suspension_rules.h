#pragma once
// The summer suspension of court terms, one row per rule with the years it held and its source.

namespace core::rates {

// The summer suspension of court terms (L. 07/10/1969 n. 742, art. 1): from 1 August for
// `length` days, in the years from `fromYear` up to the next row's.
struct SuspensionRule {
    int fromYear;
    int length;
    const char* source;
};
inline constexpr SuspensionRule kSuspensionRules[] = {
    {1, 46, "L. 07/10/1969 n. 742, art. 1: dal 1° agosto al 15 settembre"},
    {2015, 31,
     "L. 07/10/1969 n. 742, art. 1, come modificato da D.L. 12/09/2014 n. 132, art. 16, conv. "
     "L. 10/11/2014 n. 162: dal 1° al 31 agosto, dal 2015"},
};

}  // namespace core::rates
