/*
 * Checks the lire–euro conversion on text by chaining the same parse, convert and format steps for
 * each direction, and checks the log lines built from the typed and shown texts. The expected
 * pairs imply a rate of 1936,27 lire per euro.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/amount.h"
#include "core/lire_euro.h"

namespace calc {
namespace {

// What the converter writes into the other field for a typed text.
std::string EuroShownFor(const std::string& lireText) {
    // Grouping points are stripped before parsing, so text the converter wrote earlier can be
    // typed back in. Euro are shown with two decimals: 1000000 / 1936,27 ≈ 516,456, shown as
    // 516,46.
    return FormatNumber(LireToEuro(ParseAmount(StripDots(lireText))), 10, 2);
}

std::string LireShownFor(const std::string& euroText) {
    return FormatNumber(EuroToLire(ParseAmount(StripDots(euroText))), 10, 0);
}

struct Conversion {
    const char* typed;
    const char* shown;
};

// 969 and 968 give about 0,5004 and 0,4999, and both show 0,50. 9 gives about 0,0046 and shows
// 0,00, while 10 gives about 0,0052 and shows 0,01.
TEST(LireEuroTest, LireToEuro) {
    const Conversion cases[] = {
        {"1000000", "516,46"},
        {"100000", "51,65"},
        {"2000000", "1.032,91"},
        {"1936,27", "1,00"},
        {"1936", "1,00"},
        {"10", "0,01"},
        {"9", "0,00"},
        {"1", "0,00"},
        {"968", "0,50"},
        {"969", "0,50"},
        {"0", "0,00"},
        {"1.936", "1,00"},  // grouping points left by an earlier conversion
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(EuroShownFor(c.typed), c.shown);
    }
}

TEST(LireEuroTest, EuroToLire) {
    const Conversion cases[] = {
        {"100", "193.627"},
        {"1", "1.936"},
        {"0,01", "19"},
        {"0,5", "968"},
        {"50", "96.814"},   // exactly 96 813,5: the half rounds up
        {"25", "48.407"},   // exactly 48 406,75
        {"2,50", "4.841"},  // exactly 4 840,675
        {"5164568", "9.999.998.081"},
        {"10000000", "1,93627E10"},  // more than ten digits before the decimal point
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(LireShownFor(c.typed), c.shown);
    }
}

// Both texts go into the line exactly as given, so grouping points and exponent form stay, and
// empty texts leave a double space.
TEST(LireEuroTest, LogLinesKeepTheTypedText) {
    EXPECT_EQ(LireToEuroLine("1000000", "516,46"), "Lire 1000000 Ammontano a Euro 516,46");
    EXPECT_EQ(LireToEuroLine("1.936", "1,00"), "Lire 1.936 Ammontano a Euro 1,00");
    EXPECT_EQ(EuroToLireLine("10000000", "1,93627E10"),
              "Euro 10000000 Ammontano a Lire 1,93627E10");
    EXPECT_EQ(EuroToLireLine("", ""), "Euro  Ammontano a Lire ");
}

}  // namespace
}  // namespace calc
