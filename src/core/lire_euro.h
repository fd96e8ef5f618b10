#pragma once
// Lire and euro at 1936,27 lire per euro.
#include <string>
#include <string_view>

#include "core/amount.h"

namespace calc {

// Euro value in units for lire given as an Amount.
Working LireToEuro(Amount lire);
// Lire value in units for euro given as an Amount.
Working EuroToLire(Amount euro);

// "Lire <lireText> Ammontano a Euro <euroText>"
std::string LireToEuroLine(std::string_view lireText, std::string_view euroText);
// "Euro <euroText> Ammontano a Lire <lireText>"
std::string EuroToLireLine(std::string_view euroText, std::string_view lireText);

}  // namespace calc
