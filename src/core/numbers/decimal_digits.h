#pragma once
// The decimal digits of a working value, as the number formatting needs them.
#include <array>

#include "core/numbers/working.h"

namespace core::numbers {

// A positive magnitude written as 0.d1d2...d18 x 10^exponent, d1 not zero.
struct DecimalDigits {
    std::array<char, 18> digits{};  // decimal digits, held inline: no allocation per value
    int exponent = 0;
};

// The correctly rounded 18-significant-digit expansion (ties to even) of a finite value > 0.
DecimalDigits DecimalExpansion18(Working magnitude);

// The same expansion by exact integer arithmetic, for a value m * 2^e (m odd) with e >= -124 and
// below 2^128, which takes in every normal value from 2^-61 up; false, out untouched, otherwise.
bool ExactDecimalExpansion18(Working magnitude, DecimalDigits& out);

}  // namespace core::numbers
