/*
 * Rewrites a pasted date as the field's dd/mm/yyyy text by trying three regex shapes in order.
 * Each Shape records which capture holds the day, month and year, so the year-first shape reuses
 * the same code. A match whose date is no calendar day returns empty without trying the later
 * shapes.
 */
#include "core/calculators/pasted_date.h"

#include <regex>

#include "core/calendar/dates.h"

namespace core::calculators {

std::optional<std::string> PastedDateText(std::string_view trimmed) {
    struct Shape {
        std::regex pattern;
        std::size_t day, month, year;  // capture numbers
    };
    // Static, so the patterns compile once, on the first call.
    static const Shape shapes[] = {
        {std::regex(R"(^[ _]*(\d{1,2})[ _]*/[ _]*(\d{1,2})[ _]*/(\d{4})$)"), 1, 2, 3},
        {std::regex(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})$)"), 1, 2, 3},
        {std::regex(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"), 3, 2, 1},
    };
    for (const Shape& shape : shapes) {
        std::match_results<std::string_view::const_iterator> match;
        if (!std::regex_match(trimmed.begin(), trimmed.end(), match, shape.pattern)) continue;
        const calendar::Ymd date{std::stoi(match.str(shape.year)),
                                 std::stoi(match.str(shape.month)),
                                 std::stoi(match.str(shape.day))};
        if (!calendar::IsValidDate(date.year, date.month, date.day)) return std::nullopt;
        return calendar::DateText(date);
    }
    return std::nullopt;
}

}  // namespace core::calculators
