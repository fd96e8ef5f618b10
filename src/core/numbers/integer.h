#pragma once
// Whole-number text, as the count of days is typed.
#include <cstdint>
#include <string_view>

namespace core::numbers {

// Whole-number text (decimal or "$" hexadecimal) to a 32-bit value.
// Throws ConversionError "'<text>' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text);

}  // namespace core::numbers
