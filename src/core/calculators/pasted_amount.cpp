/*
 * Turns pasted amount text into the text the amount field takes. PastedAmountText trims spaces,
 * tabs and line breaks, sets aside one leading minus, and requires the rest to hold only digits,
 * points and commas. It tries Italian notation first, so an ambiguous text such as 1.234 keeps its
 * Italian reading. Only then does it try English notation, rewriting it by dropping grouping
 * commas and turning the point into a comma.
 */
#include "core/calculators/pasted_amount.h"

#include <algorithm>
#include <cstddef>

#include "text/ascii.h"

namespace core::calculators {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Digits and separators only, with at least one digit.
bool HasOnlyNumberCharacters(std::string_view body) {
    return !body.empty() && std::any_of(body.begin(), body.end(), text::IsDigit<char>) &&
           std::all_of(body.begin(), body.end(),
                       [](char c) { return text::IsDigit(c) || c == '.' || c == ','; });
}

// Whether each `grouping` character in `body` before the decimal separator is followed by
// exactly three digits, and none comes after it; at most one `decimal`.
bool IsNotation(std::string_view body, char grouping, char decimal) {
    const std::size_t decimalAt = body.find(decimal);
    // A second decimal separator or a grouping character after the first one rejects the notation:
    // "1,5.3" is not Italian, because a point follows the comma.
    if (decimalAt != std::string_view::npos &&
        body.find_first_of(std::string{grouping, decimal}, decimalAt + 1) != std::string_view::npos)
        return false;
    const std::string_view whole = body.substr(0, decimalAt);
    for (std::size_t i = whole.find(grouping); i != std::string_view::npos;
         i = whole.find(grouping, i + 1)) {
        const std::string_view group = whole.substr(i + 1, 3);
        // A group must be followed by the end of the whole part or by the next grouping character:
        // "1.2345" fails because '5' follows the group "234".
        const std::size_t after = i + 4;
        if (group.size() != 3 || !std::all_of(group.begin(), group.end(), text::IsDigit<char>) ||
            (after < whole.size() && whole[after] != grouping))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> PastedAmountText(std::string_view pasted) {
    while (!pasted.empty() && IsBlank(pasted.front())) pasted.remove_prefix(1);
    while (!pasted.empty() && IsBlank(pasted.back())) pasted.remove_suffix(1);
    const std::string_view sign = pasted.substr(0, pasted.starts_with('-') ? 1 : 0);
    const std::string_view body = pasted.substr(sign.size());
    if (!HasOnlyNumberCharacters(body)) return std::nullopt;
    // The Italian text keeps its sign and its grouping points, already trimmed by the loops above.
    if (IsNotation(body, '.', ',')) return std::string(pasted);
    if (!IsNotation(body, ',', '.')) return std::nullopt;
    std::string out(sign);
    for (const char c : body) {
        if (c == ',') continue;
        out += c == '.' ? ',' : c;
    }
    return out;
}

}  // namespace core::calculators
