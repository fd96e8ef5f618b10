#pragma once
// The decimal digits of a working value, as the number formatting needs them.
#include <string>

#include "core/amount.h"

namespace calc {

// A positive magnitude written as 0.d1d2...d18 x 10^exponent, d1 not zero.
struct DecimalDigits {
    std::string digits;  // exactly 18 decimal digits
    int exponent = 0;
};

// The correctly rounded 18-significant-digit expansion (ties to even) of a finite value > 0.
DecimalDigits DecimalExpansion18(Working magnitude);

}  // namespace calc
