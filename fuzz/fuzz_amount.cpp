// Amount text: the parse never fails other than with its conversion error, and every amount below
// 10^13 units written with four decimals and 18 digits reads back to the same count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/amount.h"
#include "core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    calc::Amount amount;
    try {
        amount = calc::ParseAmount(calc::StripDots(input));
    } catch (const calc::ConversionError&) {
        return 0;
    }
    // Beyond 10^13 units the 18 significant digits no longer reach the fourth decimal.
    constexpr std::int64_t kLimit = 100000000000000000;  // 10^13 units
    if (amount.count <= -kLimit || amount.count >= kLimit) return 0;
    const std::string text =
        calc::FormatNumber(static_cast<calc::Working>(amount.count) * calc::kM, 18, 4);
    try {
        if (calc::ParseAmount(calc::StripDots(text)) != amount) std::abort();
    } catch (const calc::ConversionError&) {
        std::abort();
    }
    return 0;
}
