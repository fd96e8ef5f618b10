#pragma once
// Lire and euro at 1936,27 lire per euro.
#include <string>
#include <string_view>
#include <vector>

#include "core/amount.h"

namespace calc {

// Euro value in units for lire given as an Amount.
Working LireToEuro(Amount lire);
// Lire value in units for euro given as an Amount.
Working EuroToLire(Amount euro);

// What one conversion shows: the text for the other field and the two summary lines, an empty
// one and "<from> <typed text> Ammontano a <to> <result text>".
struct Conversion {
    std::string resultText;
    std::vector<std::string> summaryLines;
};

// From the typed text of the lire field: euro with 2 decimals. Throws the ConversionError of
// the typed text.
Conversion ConvertLireToEuro(std::string_view lireText);
// From the typed text of the euro field: lire with no decimals.
Conversion ConvertEuroToLire(std::string_view euroText);

}  // namespace calc
