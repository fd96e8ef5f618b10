/*
 * Tests the amount conversions: StripDots drops grouping points, and ParseAmount reads
 * comma-decimal text into an integer count holding four decimals ("+3" gives 30000), or throws
 * ConversionError. FormatNumber writes a Working value as grouped text and switches to exponent
 * form past its precision. FormatCents and StoreAmount are tested alongside, as is FpErrorScope,
 * which turns floating point flags into MathError. The round-trip tests chain FormatNumber, then
 * StripDots, then ParseAmount, which is the order field text must take.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/numbers/amount.h"

using core::numbers::FormatNumber;
using core::numbers::ParseAmount;
using core::numbers::Separators;
using core::numbers::StoreAmount;
using core::numbers::StripDots;
using core::numbers::Working;

namespace {

// The extreme counts; "922337203685477,5807" reads as kMaxCount, so these bound every accepted
// amount.
constexpr std::int64_t kMinCount = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int64_t>::max();

// The message quotes the text exactly as ParseAmount received it, which is after StripDots when
// that runs first.
std::string InvalidAmountMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

TEST(StripDots, RemovesEveryPointAndKeepsTheRest) {
    EXPECT_EQ(StripDots("1.234.567,89"), "1234567,89");
    EXPECT_EQ(StripDots("1.5"), "15");
    EXPECT_EQ(StripDots("..a.b.."), "ab");
    EXPECT_EQ(StripDots(""), "");
}

// Pairs the input text with the expected count, which is the value times 10000.
struct ParseCase {
    const char* text;
    std::int64_t count;
};

// Ties on the fifth decimal round to the even count: "0,00015" is 1.5 counts, giving 2, and
// "0,00025" is 2.5, also giving 2. An empty exponent ("1E", "1e+") counts as zero, a lone comma
// reads as zero, and surrounding spaces are allowed.
TEST(ParseAmount, AcceptsTheGrammarAndRoundsToNearestEvenCount) {
    const ParseCase cases[] = {
        {"1234567,89", 12345678900},
        {"0,125", 1250},
        {"2,675", 26750},
        {"+3", 30000},
        {",5", 5000},
        {"5,", 50000},
        {",", 0},
        {"-,", 0},
        {"-0", 0},
        {"   12,5   ", 125000},
        {"1E4", 100000000},
        {"1e-2", 100},
        {"1E", 10000},
        {"1e+", 10000},
        {"2,5E+3", 25000000},
        {"1E000000000000000000003", 10000000},
        {"00000000000000000000000000000000007", 70000},
        {"1,93627E10", 193627000000000},
        {"1,23456789E10", 123456789000000},
        {"1E10", 100000000000000},
        {"922337203685477,5807", kMaxCount},
        {"-922337203685477,5808", kMinCount},
        {"9,99999", 100000},
        {"0,00005", 0},
        {"0,00015", 2},
        {"0,00025", 2},
        {"0,00035", 4},
        {"-0,00015", -2},
        {"-0,00025", -2},
        {"15E-5", 2},
        {"0,000000000000000000000000000000000000000000000000000009", 0},
        // Far more decimals than powers of ten held exactly: the scale is rounded, not exact.
        {"123456789012345678901234567890,123456789012345678901234567890E-20", 12345678901235},
        // A zero mantissa is valid with any exponent; a tiny value underflows to zero quietly.
        {"0E499", 0},
        {",E5", 0},
        {"1E-4900", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseAmount(c.text).count, c.count);
    }
}

// "922337203685477,5808" is one count past kMaxCount, and "1E15" needs 10^19 counts. Spaces are
// accepted but tabs are not, and only one sign, comma and exponent are allowed.
TEST(ParseAmount, RejectsTextOutsideTheGrammarOrRange) {
    const char* const cases[] = {
        "",
        "   ",
        "+",
        "-",
        "E5",
        "e5",
        "1,2,3",
        "1,000,000",
        "12a",
        "1 2",
        "- 1",
        "\t1",
        "1\t",
        "1,5\t ",
        "1.5",  // the decimal separator is the comma; points go through StripDots first
        "922337203685477,5808",
        "-922337203685477,5809",
        "1E15",
        "1E500",
        "0E5000",   // the exponent stops at 500: the last digit is left over
        "1E-4999",  // 10^4995 overflows the working precision
        "99999999999999999999999",
        "1E+-2",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Any exception other than ConversionError escapes and fails the test. A parse that
        // returns is recorded by ADD_FAILURE, and the loop goes on to the next case.
        try {
            ParseAmount(text);
            ADD_FAILURE() << "accepted";
        } catch (const core::ConversionError& e) {
            EXPECT_EQ(e.what(), InvalidAmountMessage(text));
        }
    }
}

// Points are removed before parsing, so "1.5" becomes "15" and yields 150000 rather than 1,5; the
// error message then quotes the stripped text '12a'.
TEST(ParseAmount, ReadsFieldTextAfterStripDots) {
    EXPECT_EQ(ParseAmount(StripDots("1.000.000")).count, 10000000000);
    EXPECT_EQ(ParseAmount(StripDots("1.234.567,89")).count, 12345678900);
    EXPECT_EQ(ParseAmount(StripDots("1.5")).count, 150000);
    EXPECT_EQ(ParseAmount(StripDots("1,93627E10")).count, 193627000000000);
    try {
        ParseAmount(StripDots("1.2a"));
        ADD_FAILURE() << "accepted";
    } catch (const core::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid floating point value");
    }
}

TEST(ParseAmount, UsesTheGivenDecimalSeparator) {
    // The first separator is the decimal one and the second groups thousands, as the FormatNumber
    // test below shows; with a point as decimal, a comma is rejected.
    const Separators english{'.', ','};
    EXPECT_EQ(ParseAmount("1.5", english).count, 15000);
    EXPECT_THROW(ParseAmount("1,5", english), core::ConversionError);
}

// Precision is the number of significant digits kept before exponent form is used; decimals is the
// number of places after the separator.
struct FormatCase {
    Working value;
    int precision;
    int decimals;
    const char* text;
};

// Precision caps the significant digits before decimals are padded. 123456789.125 keeps ten
// digits, 123456789.1, and is padded to ",10". Rounding can carry, as 999.995 becomes "1.000,00".
// Precision is clamped to 2..18 (1 and -5 both give "1,2E2", 40 gives 18 digits), and negative
// decimals act as 0.
TEST(FormatNumber, WritesRoundedGroupedText) {
    const FormatCase cases[] = {
        {1234567.891L, 10, 2, "1.234.567,89"},
        {0.005L, 10, 2, "0,01"},
        {0.0049L, 10, 2, "0,00"},
        {0.05L, 10, 2, "0,05"},
        {1000.0L, 10, 2, "1.000,00"},
        {999.995L, 10, 2, "1.000,00"},
        {12345678.125L, 10, 2, "12.345.678,13"},
        {123456789.125L, 10, 2, "123.456.789,10"},
        {1234567890.5L, 10, 2, "1.234.567.891,00"},
        {0.125L, 10, 2, "0,13"},
        {2.675L, 10, 2, "2,68"},
        {0.5L, 10, 0, "1"},
        {2.5L, 10, 0, "3"},
        {1234567.891L, 10, 0, "1.234.568"},
        {96814.0L, 10, 0, "96.814"},
        {0.0L, 10, 2, "0,00"},
        {0.0L, 10, 0, "0"},
        {-0.0L, 10, 2, "0,00"},
        {-1234.5L, 10, 2, "-1.234,50"},
        {-0.004L, 10, 2, "0,00"},  // shows as zero, so no sign
        {-0.005L, 10, 2, "-0,01"},
        {100.0L, 10, 2, "100,00"},
        {123456.0L, 10, 0, "123.456"},
        // Exponent form once the rounded value needs more digits than the precision.
        {19362700000.0L, 10, 2, "1,93627E10"},
        {12345678901.5L, 10, 2, "1,23456789E10"},
        {9999999999.994L, 10, 2, "1E10"},
        {9999999999.5L, 10, 0, "1E10"},
        {9999999999.49L, 10, 0, "9.999.999.999"},
        {-19362700000.0L, 10, 2, "-1,93627E10"},
        // Precision and decimals are clamped.
        {123.0L, 1, 0, "1,2E2"},
        {123.0L, -5, 0, "1,2E2"},
        {1.0L / 3.0L, 40, 40, "0,333333333333333333"},
        {1.5L, 10, -3, "2"},
        {1234567890123456789.0L, 18, 0, "1,23456789012345679E18"},
        {1.5e-18L, 18, 18, "0,000000000000000002"},
        {1.0e-20L, 18, 18, "0,000000000000000000"},
        {0.999999999999999999L, 18, 18, "0,999999999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatNumber(c.value, c.precision, c.decimals), c.text);
    }
}

TEST(FormatNumber, UsesTheGivenSeparators) {
    EXPECT_EQ(FormatNumber(1234567.891L, 10, 2, Separators{'.', ','}), "1,234,567.89");
}

// The user interface switches the C library to the user's locale, whose decimal point may be a
// comma; the text written must not change with it.
TEST(FormatNumber, DoesNotDependOnTheProcessLocale) {
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // the next call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* locales[] = {"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"};
    bool switched = false;
    for (const char* name : locales) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            switched = true;
            break;
        }
    }
    // Without a decimal-comma locale the test proves nothing, so it is skipped rather than passed.
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string text = FormatNumber(1234567.891L, 10, 2);
    const std::string exponentText = FormatNumber(19362700000.0L, 10, 2);
    // The locale is restored before the checks, so later tests run under the saved setting whether
    // or not these expectations hold.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "1.234.567,89");
    EXPECT_EQ(exponentText, "1,93627E10");
}

// Values beyond about 10^13 lose their last decimals to the 18 significant digits.
TEST(FormatNumber, EveryFourDecimalCountReadsBackUnchanged) {
    // A fixed seed and a 64-bit linear congruential step, wrapping modulo 2^64, make every run
    // draw the same counts.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const int magnitudeDigits = 1 + i % 17;  // |count| < 10^17, that is 10^13 units
        std::int64_t modulus = 1;
        for (int d = 0; d < magnitudeDigits; ++d) modulus *= 10;
        // Shifting out the top bit keeps the cast non-negative before the modulus; the low bit
        // then chooses the sign.
        std::int64_t count = static_cast<std::int64_t>(state >> 1) % modulus;
        if (state & 1) count = -count;
        const std::string text =
            FormatNumber(static_cast<Working>(count) * core::numbers::kM, 18, 4);
        SCOPED_TRACE(text);
        // ASSERT stops at the first count that does not read back, instead of reporting up to
        // 20000 failures.
        ASSERT_EQ(ParseAmount(StripDots(text)).count, count);
    }
}

TEST(FormatNumber, ExponentFormReadsBackToTheValueShown) {
    // Exponent text such as "1,93627E10" must parse back to the exact count it shows,
    // 193627000000000.
    EXPECT_EQ(ParseAmount(StripDots(FormatNumber(19362700000.0L, 10, 2))).count, 193627000000000);
}

// Counts are hundredths and are written exactly, with grouping points, up to INT64_MAX and
// INT64_MIN, even though the lowest has no positive counterpart.
TEST(FormatCents, WritesEveryCountExactlyWithGroupingPoints) {
    const struct {
        std::int64_t cents;
        const char* text;
    } cases[] = {
        {0, "0,00"},
        {5, "0,05"},
        {-5, "-0,05"},
        {100, "1,00"},
        {99999, "999,99"},
        {100000, "1.000,00"},
        {1234567, "12.345,67"},
        {99999999999, "999.999.999,99"},
        // Beyond FormatMoney's ten significant digits, and the lowest count.
        {INT64_MAX, "92.233.720.368.547.758,07"},
        {INT64_MIN, "-92.233.720.368.547.758,08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::numbers::FormatCents(c.cents), c.text) << c.cents;
    }
}

// -0.4 rounds to a plain 0; 2^63 - 1 and -2^63 are exact in Working and map to the count limits.
TEST(StoreAmount, RoundsTiesToEven) {
    const std::pair<Working, std::int64_t> cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {-3.5L, -4},
        {2.4999L, 2},
        {2.5001L, 3},
        {-0.4L, 0},
        {9223372036854775807.0L, kMaxCount},
        {-9223372036854775808.0L, kMinCount},
    };
    for (const auto& [value, count] : cases) {
        SCOPED_TRACE(static_cast<double>(value));
        EXPECT_EQ(StoreAmount(value).count, count);
    }
}

TEST(StoreAmount, RejectsValuesOutsideTheCountRange) {
    // 2^63 is one past kMaxCount. At this magnitude Working values are spaced 2 apart, so
    // -9223372036854775810 is the next value below kMinCount. Infinities and NaN give the same
    // message.
    const Working cases[] = {
        9223372036854775808.0L,
        -9223372036854775810.0L,
        std::numeric_limits<Working>::infinity(),
        -std::numeric_limits<Working>::infinity(),
        std::numeric_limits<Working>::quiet_NaN(),
    };
    for (Working value : cases) {
        SCOPED_TRACE(static_cast<double>(value));
        try {
            StoreAmount(value);
            ADD_FAILURE() << "stored";
        } catch (const core::MathError& e) {
            EXPECT_STREQ(e.what(), "Invalid floating point operation");
        }
    }
}

// Runs compute inside a fresh scope and returns Check's message, or an empty string when Check
// does not throw.
std::string FpErrorOf(Working (*compute)()) {
    core::numbers::FpErrorScope scope;
    // Storing to a volatile keeps the computation from being dropped, so the flags are really
    // raised.
    volatile Working sink = compute();
    (void)sink;
    try {
        scope.Check();
    } catch (const core::MathError& e) {
        return e.what();
    }
    return "";
}

// Volatile operands stop the compiler from folding these operations at build time, which would
// raise no flags at run time.
volatile Working gZero = 0.0L;
volatile Working gOne = 1.0L;
volatile Working gHuge = LDBL_MAX;
volatile Working gTiny = LDBL_MIN;

// Inexact results and underflow are deliberately not reported; only invalid operation, division by
// zero and overflow are.
TEST(FpErrorScope, ReportsInvalidDivisionByZeroAndOverflowOnly) {
    EXPECT_EQ(FpErrorOf([] { return gZero / gZero; }), "Invalid floating point operation");
    EXPECT_EQ(FpErrorOf([] { return gOne / gZero; }), "Floating point division by zero");
    EXPECT_EQ(FpErrorOf([] { return gHuge * 2.0L; }), "Floating point overflow");
    EXPECT_EQ(FpErrorOf([] { return gOne / 3.0L; }), "");    // inexact
    EXPECT_EQ(FpErrorOf([] { return gTiny / 1e10L; }), "");  // underflow
}

// The overflow happens before the scope exists, so Check only reports flags raised after
// construction.
TEST(FpErrorScope, IgnoresErrorsRaisedBeforeItWasMade) {
    volatile Working overflow = gHuge * 2.0L;
    (void)overflow;
    core::numbers::FpErrorScope scope;
    EXPECT_NO_THROW(scope.Check());
}

}  // namespace
