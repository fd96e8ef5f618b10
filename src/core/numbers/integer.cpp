/*
 * Parses whole-number text into a signed 32-bit value: leading spaces are skipped, then comes
 * either a "$" hexadecimal bit pattern or an optionally signed decimal number, and any other
 * character, trailing spaces included, throws ConversionError quoting the whole text.
 */
#include "core/numbers/integer.h"

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "text/ascii.h"

namespace core::numbers {
namespace {

// Only the space character is skipped, so a leading tab makes the text invalid.
bool IsBlank(char c) {
    return c == ' ';
}
using text::IsDigit;

[[noreturn]] void ThrowInvalidInteger(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::int32_t ParseInteger(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos == text.size()) ThrowInvalidInteger(text);

    if (text[pos] == '$') {
        ++pos;
        if (pos == text.size()) ThrowInvalidInteger(text);
        std::uint32_t pattern = 0;
        int significant = 0;
        for (; pos < text.size(); ++pos) {
            const int digit = HexDigitValue(text[pos]);
            if (digit < 0) ThrowInvalidInteger(text);
            // Leading zeros do not count toward the eight-digit limit, so "$00000000FF" is
            // accepted as 255.
            if (significant > 0 || digit != 0) ++significant;
            if (significant > 8) ThrowInvalidInteger(text);
            pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
        }
        // The 32 bits are taken as a bit pattern, so "$FFFFFFFF" yields -1.
        return static_cast<std::int32_t>(pattern);
    }

    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) ThrowInvalidInteger(text);
    // Magnitude limit: 2^31 for a negative value, 2^31 - 1 otherwise.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        if (!IsDigit(text[pos])) ThrowInvalidInteger(text);
        magnitude = magnitude * 10 + (text[pos] - '0');
        // Checking after each digit keeps the 64-bit value below 2^32, so it never overflows:
        // "-2147483648" passes, "2147483648" throws.
        if (magnitude > limit) ThrowInvalidInteger(text);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace core::numbers
