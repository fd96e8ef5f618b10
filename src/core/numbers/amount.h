#pragma once
// Money amounts: a fixed-point count of ten-thousandths, read and written as Italian text.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/numbers/working.h"

namespace core::numbers {

// A signed count of ten-thousandths of a unit (euro or lira): 1.234,5 is the count 12345000.
struct Amount {
    std::int64_t count = 0;
    friend constexpr bool operator==(Amount, Amount) = default;
};

// The working-precision value nearest to 1/10000.
inline constexpr Working kM = 1.0e-4L;

// Separators used by ParseAmount and FormatNumber. The Italian ones are the default.
struct Separators {
    char decimal = ',';
    char grouping = '.';
};

// Removes every "." from the text.
std::string StripDots(std::string_view text);

// Amount text to Amount; throws ConversionError "'<text>' is not a valid floating point value".
Amount ParseAmount(std::string_view text, const Separators& separators = {});

// The amount in a field's text: StripDots, then ParseAmount. The error quotes the text without
// its points.
Amount ReadAmount(std::string_view fieldText);

// Writes value (in units) with at most `precision` significant digits and `decimals` decimals.
std::string FormatNumber(Working value, int precision, int decimals,
                         const Separators& separators = {});

// The shown text of a money value in units: FormatNumber with 10 digits and 2 decimals.
std::string FormatMoney(Working value);

// Whole cents in Italian notation with grouping points and two decimals: 1234567 is
// "12.345,67". Exact for every count, unlike FormatMoney's ten significant digits.
std::string FormatCents(std::int64_t cents);

// Rounds a working value in ten-thousandths to a count, ties to even;
// throws MathError "Invalid floating point operation" outside the 64-bit range.
Amount StoreAmount(Working tenThousandths);

// Watches the floating-point status flags over one computation: clears them when made,
// Check() throws MathError for invalid operation, division by zero or overflow.
class FpErrorScope {
  public:
    FpErrorScope();
    void Check() const;
};

}  // namespace core::numbers
