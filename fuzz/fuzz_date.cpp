// Date text: either a day of the calendar or the conversion error, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/dates.h"
#include "core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const calc::DayNumber day = calc::ParseDateText(input, 2024);
        if (day < calc::kFirstDay || day > calc::kLastDay) std::abort();
        const calc::Ymd date = calc::FromDayNumber(day);
        if (!calc::IsValidDate(date.year, date.month, date.day)) std::abort();
        if (calc::ToDayNumber(date) != day) std::abort();
        if (calc::LongItalianDate(day).empty()) std::abort();
    } catch (const calc::ConversionError&) {
    }
    return 0;
}
