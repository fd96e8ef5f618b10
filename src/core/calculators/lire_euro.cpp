/*
 * Converts a typed amount between lire and euro at 1936,27 lire per euro and builds what the form
 * shows. ShowConversion picks a Direction by the field Enter was pressed in. Convert reads the
 * text with ReadAmount, applies that direction's conversion function and formats the result with
 * that direction's decimals. It then builds the summary from the text exactly as typed.
 */
#include "core/calculators/lire_euro.h"

namespace core::calculators {

using numbers::FormatNumber;
using numbers::kM;
using numbers::ReadAmount;

namespace {

// 0,0001 / 1936,27: a count of ten-thousandths of a lira to euro in one multiplication.
constexpr Working kEuroPerLiraCount = 1.0L / 19362700.0L;
constexpr Working kLirePerEuro = 1936.27L;

// One direction of the conversion.
struct Direction {
    std::string_view from;
    std::string_view to;
    Working (*convert)(Amount);
    int decimals;
};

constexpr Direction kLireToEuro{"Lire", "Euro", LireToEuro, 2};
constexpr Direction kEuroToLire{"Euro", "Lire", EuroToLire, 0};

ConversionShown Convert(const Direction& direction, std::string_view typed) {
    ConversionShown result;
    // Nothing is caught here, so a failure reading the typed text leaves ShowConversion with no
    // partial result.
    result.resultText = FormatNumber(direction.convert(ReadAmount(typed)), 10, direction.decimals);
    std::string line(direction.from);
    line.append(" ").append(typed).append(" Ammontano a ").append(direction.to);
    line.append(" ").append(result.resultText);
    // The summary repeats the typed text rather than a reformatted amount, after an empty first
    // line.
    result.summaryLines = {std::string(), std::move(line)};
    return result;
}

}  // namespace

Working LireToEuro(Amount lire) {
    return static_cast<Working>(lire.count) * kEuroPerLiraCount;
}

Working EuroToLire(Amount euro) {
    return (static_cast<Working>(euro.count) * kLirePerEuro) * kM;
}

ConversionShown ShowConversion(const ConversionFields& fields) {
    return Convert(fields.direction == ConversionDirection::kLireToEuro ? kLireToEuro : kEuroToLire,
                   fields.typed);
}

}  // namespace core::calculators
