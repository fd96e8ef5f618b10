#pragma once
// The working precision of every computation on amounts: x87 double-extended.
#include <limits>

namespace core::numbers {

using Working = long double;
static_assert(std::numeric_limits<Working>::digits == 64,
              "amounts need a long double with a 64-bit significand (x87 extended)");

}  // namespace core::numbers
