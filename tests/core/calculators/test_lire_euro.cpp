/*
 * Checks ShowConversion in both directions through helpers that fix the direction and keep only
 * the text written into the other field. Case tables pin the rounding and the Italian notation of
 * results. One test pins the summary lines, and another checks that unreadable text throws
 * ConversionError quoting the input with its points removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/calculators/lire_euro.h"
#include "core/errors.h"
#include "core/numbers/amount.h"

namespace core::calculators {
namespace {

// Both helpers pass the typed text to ShowConversion exactly as typed, so points and commas reach
// its parser unchanged.
ConversionShown ConvertLireToEuro(std::string_view lireText) {
    return ShowConversion({lireText, ConversionDirection::kLireToEuro});
}

ConversionShown ConvertEuroToLire(std::string_view euroText) {
    return ShowConversion({euroText, ConversionDirection::kEuroToLire});
}

// What the converter writes into the other field for a typed text.
std::string EuroShownFor(const std::string& lireText) {
    return ConvertLireToEuro(lireText).resultText;
}

std::string LireShownFor(const std::string& euroText) {
    return ConvertEuroToLire(euroText).resultText;
}

struct ConversionCase {
    const char* typed;
    const char* shown;
};

TEST(LireEuroTest, LireToEuro) {
    // The expected euros match 1936,27 lire per euro rounded to the cent: 968 / 1936,27 = 0,49993
    // and 969 / 1936,27 = 0,50045 both show 0,50, while 9 lire give 0,00465 and so 0,00.
    const ConversionCase cases[] = {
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
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(EuroShownFor(c.typed), c.shown);
    }
}

TEST(LireEuroTest, EuroToLire) {
    // Lire round to whole units and are grouped with points; 10000000 euro times 1936,27 is 19 362
    // 700 000, eleven digits before the decimal point, so that result switches to exponent form.
    const ConversionCase cases[] = {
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
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(LireShownFor(c.typed), c.shown);
    }
}

TEST(LireEuroTest, SummaryLinesKeepTheTypedText) {
    using Lines = std::vector<std::string>;
    // The first summary line is empty, and the second repeats the typed text untouched, points
    // included, rather than the parsed amount.
    EXPECT_EQ(ConvertLireToEuro("1000000").summaryLines,
              (Lines{"", "Lire 1000000 Ammontano a Euro 516,46"}));
    EXPECT_EQ(ConvertLireToEuro("1.936").summaryLines,
              (Lines{"", "Lire 1.936 Ammontano a Euro 1,00"}));
    EXPECT_EQ(ConvertEuroToLire("10000000").summaryLines,
              (Lines{"", "Euro 10000000 Ammontano a Lire 1,93627E10"}));
}

TEST(LireEuroTest, TextThatIsNoAmountFailsWithTheTypedTextLessItsPoints) {
    const struct {
        ConversionShown (*convert)(std::string_view);
        const char* typed;
        const char* message;
    } cases[] = {
        {ConvertLireToEuro, "", "'' is not a valid floating point value"},
        {ConvertEuroToLire, "", "'' is not a valid floating point value"},
        {ConvertLireToEuro, "1,2,3", "'1,2,3' is not a valid floating point value"},
        {ConvertEuroToLire, "1.2a", "'12a' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        try {
            c.convert(c.typed);
            // This line is reached only when convert returns normally; an exception of another
            // type is not caught here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace core::calculators
