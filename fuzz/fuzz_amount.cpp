// Amount text: the parse never fails other than with its conversion error, and every amount below
// 10^13 units written with four decimals and 18 digits reads back to the same count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/numbers/amount.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    core::numbers::Amount amount;
    try {
        amount = core::numbers::ParseAmount(core::numbers::StripDots(input));
    } catch (const core::ConversionError&) {
        return 0;
    }
    // Beyond 10^13 units the 18 significant digits no longer reach the fourth decimal.
    constexpr std::int64_t kLimit = 100000000000000000;  // 10^13 units
    if (amount.count <= -kLimit || amount.count >= kLimit) return 0;
    const std::string text = core::numbers::FormatNumber(
        static_cast<core::numbers::Working>(amount.count) * core::numbers::kM, 18, 4);
    try {
        if (core::numbers::ParseAmount(core::numbers::StripDots(text)) != amount) std::abort();
    } catch (const core::ConversionError&) {
        std::abort();
    }
    return 0;
}
