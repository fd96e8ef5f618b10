/*
 * Checks that PastedDateText turns a pasted dd/mm/yyyy, dd.mm.yyyy or yyyy-mm-dd text into the
 * zero-padded dd/mm/yyyy the field shows. For any other shape, or a day the calendar lacks, it
 * must return an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/calculators/pasted_date.h"

using core::calculators::PastedDateText;

namespace {

TEST(PastedDateText, TakesTheThreeShapesAsTheFieldWritesThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"24/09/2008", "24/09/2008"},   {"4/9/2008", "04/09/2008"},
        {" 4 /_9_/2008", "04/09/2008"},  // the field's own blanks and underscores
        {"__/ 4/2008", nullptr},         // a day is needed
        {"24.09.2008", "24/09/2008"},   {"4.9.2008", "04/09/2008"},
        {"2008-09-24", "24/09/2008"},   {"2008-9-4", "04/09/2008"},
        {"0001-01-01", "01/01/0001"},   {"29/02/2024", "29/02/2024"},
    };
    for (const auto& [pasted, shown] : cases) {
        SCOPED_TRACE(pasted);
        const std::optional<std::string> text = PastedDateText(pasted);
        if (shown == nullptr) {
            EXPECT_FALSE(text);
        } else {
            // ASSERT ends this case before the empty optional would be dereferenced on the next
            // line.
            ASSERT_TRUE(text);
            EXPECT_EQ(*text, shown);
        }
    }
}

TEST(PastedDateText, RefusesOtherShapesAndDaysOutOfTheCalendar) {
    // Each separator goes with one field order: dashes only with the year first, slashes and
    // points only with the day first. Years need four digits, and nothing may stand before or
    // after the date.
    const char* const cases[] = {
        "",           "24/09/08",     "24/09/20081", "124/09/2008", "24-09-2008",  "2008/09/24",
        "24.09/2008", "24 . 09.2008", "2008-09-24 ", "31/02/2025",  "29/02/2023",  "00/01/2008",
        "01/13/2008", "01/01/0000",   "2008-13-01",  "24/09/2008x", "x24/09/2008",
    };
    for (const char* pasted : cases) {
        SCOPED_TRACE(pasted);
        EXPECT_FALSE(PastedDateText(pasted));
    }
}

}  // namespace
