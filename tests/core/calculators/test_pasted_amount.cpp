#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/calculators/pasted_amount.h"
#include "core/numbers/amount.h"

namespace {

struct Case {
    const char* pasted;
    std::optional<std::string> field;  // empty: refused
};

TEST(PastedAmountText, ItalianStaysEnglishIsRewrittenTheRestIsRefused) {
    const Case cases[] = {
        // Italian notation, or digits alone: as they stand, blanks around dropped.
        {"1.234,56", "1.234,56"},
        {"1.234", "1.234"},
        {"1.234.567", "1.234.567"},
        {"12345,67", "12345,67"},
        {",5", ",5"},
        {"-1.000,5", "-1.000,5"},
        {" 1.234,56\r\n", "1.234,56"},
        {"9999999999", "9999999999"},
        // A point that cannot group Italian thousands: English notation.
        {"12345.67", "12345,67"},
        {"10,000.00", "10000,00"},
        {"1,234,567.89", "1234567,89"},
        {"0.5", "0,5"},
        {".5", ",5"},
        {"1.2345", "1,2345"},
        {"-12.5", "-12,5"},
        {"10,000,000", "10000000"},
        // Neither.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"€ 1.234,56", std::nullopt},
        {"1.234.56", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,234.567,8", std::nullopt},
        {"12 345,00", std::nullopt},
        {"1,2,3", std::nullopt},
        {"--5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::calculators::PastedAmountText(c.pasted), c.field) << c.pasted;
}

// What goes into the field reads as the amount that was meant.
TEST(PastedAmountText, ReadsAsTheAmountMeant) {
    EXPECT_EQ(core::numbers::ReadAmount(*core::calculators::PastedAmountText("12345.67")).count,
              123456700);
    EXPECT_EQ(core::numbers::ReadAmount(*core::calculators::PastedAmountText("10,000.00")).count,
              100000000);
    EXPECT_EQ(core::numbers::ReadAmount(*core::calculators::PastedAmountText("1.234,56")).count,
              12345600);
}

}  // namespace
