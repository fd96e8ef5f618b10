/*
 * Tests ParseInteger, which reads decimal text, or hexadecimal text after '$', into an int32 and
 * allows leading spaces only. Hex digits fill the 32 bits and wrap, so "$80000000" is the minimum
 * and "$FFFFFFFF" is -1. Any other text throws ConversionError quoting the input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/numbers/integer.h"

using core::numbers::ParseInteger;

TEST(ParseInteger, ReadsDecimalAndHexadecimalText) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0},
        {"12", 12},
        {"0012", 12},
        {"   42", 42},
        {"+7", 7},
        {"-7", -7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00000000000000000000000000001", 1},
        {"$ff", 255},
        {"$FF", 255},
        {"  $7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"$0000000000001", 1},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseInteger(text), value);
    }
}

TEST(ParseInteger, RejectsAnythingElse) {
    // A sign cannot precede '$', "0x" is not a hex prefix, and trailing blanks or tabs are
    // rejected.
    const char* const cases[] = {
        "",    "   ", "5,5",        "12 ",         "1a",  "+",          "-",
        "- 1", "+-1", "2147483648", "-2147483649", "$",   "$100000000", "-$1",
        "+$1", "$G",  "$ 1",        "0x10",        "\t1", "1\t",        "99999999999999999999",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            ParseInteger(text);
            ADD_FAILURE() << "accepted";
        } catch (const core::ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}
