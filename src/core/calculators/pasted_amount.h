#pragma once
// Amounts pasted into a field come from mail, spreadsheets and web pages, in Italian notation
// (1.234,56) or in English notation (1,234.56 or 12345.67).
#include <optional>
#include <string>
#include <string_view>

namespace core::calculators {

// The text a pasted amount puts into the field: Italian notation as it stands (only the blanks
// around it dropped); English notation, recognised by a point that cannot be an Italian
// grouping point (one not followed by exactly three digits, or one after a comma), rewritten
// with the decimal comma and without grouping ("12345.67" → "12345,67", "10,000.00" →
// "10000,00"). Empty when the text is neither, which the field refuses.
std::optional<std::string> PastedAmountText(std::string_view pasted);

}  // namespace core::calculators
