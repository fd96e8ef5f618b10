// Date text: either a day of the calendar or the conversion error, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/calendar/dates.h"
#include "core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const core::calendar::DayNumber day = core::calendar::ParseDateText(input, 2024);
        if (day < core::calendar::kFirstDay || day > core::calendar::kLastDay) std::abort();
        const core::calendar::Ymd date = core::calendar::FromDayNumber(day);
        if (!core::calendar::IsValidDate(date.year, date.month, date.day)) std::abort();
        if (core::calendar::ToDayNumber(date) != day) std::abort();
        if (core::calendar::LongItalianDate(day).empty()) std::abort();
    } catch (const core::ConversionError&) {
    }
    return 0;
}
