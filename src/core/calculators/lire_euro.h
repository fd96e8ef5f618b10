#pragma once
// Lire and euro at 1936,27 lire per euro.
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers/amount.h"

namespace core::calculators {

using numbers::Amount;
using numbers::Working;

// Euro value in units for lire given as an Amount.
Working LireToEuro(Amount lire);
// Lire value in units for euro given as an Amount.
Working EuroToLire(Amount euro);

// The field Enter was pressed in; the result goes into the other one.
enum class ConversionDirection {
    kLireToEuro,  // from the lire field: euro with 2 decimals
    kEuroToLire,  // from the euro field: lire with no decimals
};

// The typed text of the field converted from.
struct ConversionFields {
    std::string_view typed;
    ConversionDirection direction = ConversionDirection::kLireToEuro;
};

// What one conversion shows: the text for the other field and the two summary lines, an empty
// one and "<from> <typed text> Ammontano a <to> <result text>".
struct ConversionShown {
    std::string resultText;
    std::vector<std::string> summaryLines;
};

// Throws the ConversionError of the typed text.
ConversionShown ShowConversion(const ConversionFields& fields);

}  // namespace core::calculators
