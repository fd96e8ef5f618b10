// Whole-number text: either a 32-bit value or the conversion error; a decimal value written back
// reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/numbers/integer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const std::int32_t value = core::numbers::ParseInteger(input);
        if (core::numbers::ParseInteger(std::to_string(value)) != value) std::abort();
    } catch (const core::ConversionError&) {
    }
    return 0;
}
