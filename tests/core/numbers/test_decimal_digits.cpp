#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/numbers/amount.h"
#include "core/numbers/decimal_digits.h"

using core::numbers::DecimalDigits;
using core::numbers::DecimalExpansion18;
using core::numbers::ExactDecimalExpansion18;
using core::numbers::Working;

namespace {

// Digits and exponent as one line of text, for comparisons and messages.
std::string Text(const DecimalDigits& expansion) {
    return std::string(expansion.digits.begin(), expansion.digits.end()) + " e" +
           std::to_string(expansion.exponent);
}

// The C library's %.17Le, read back on its own so that the code under test is not its own judge.
std::string CLibraryExpansion(Working value) {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    return digits + " e" + std::to_string(std::strtol(p + 1, nullptr, 10) + 1);
}

// The exact decimal digits of value (enough of them for values with few significant digits).
std::string LongDigits(Working value) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.40Le", value);
    std::string digits;
    for (const char* p = buffer; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    return digits;
}

std::string Describe(Working value) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%La (%.25Lg)", value, value);
    return buffer;
}

// Whether value = m * 2^e with m odd, e >= -124 and value < 2^128: there the integer expansion
// must be taken.
bool InExactDomain(Working value) {
    if (!std::isnormal(value) || value <= 0) return false;
    int binaryExponent = 0;
    const Working fraction = std::frexp(value, &binaryExponent);  // value = fraction * 2^exp
    auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    int e = binaryExponent - 64;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    return e >= -124 && static_cast<int>(std::bit_width(m)) + e <= 128;
}

struct Tally {
    int checked = 0;
    int exact = 0;
    int failures = 0;
};

// Compares both entry points with the C library; reports the first few differences in full.
void CheckAgainstCLibrary(Working value, Tally& tally) {
    ++tally.checked;
    const std::string expected = CLibraryExpansion(value);
    DecimalDigits fast;
    const bool tookExact = ExactDecimalExpansion18(value, fast);
    const std::string viaEntry = Text(DecimalExpansion18(value));
    bool ok = viaEntry == expected;
    if (tookExact) {
        ++tally.exact;
        ok = ok && Text(fast) == expected;
    }
    if (InExactDomain(value) && !tookExact) ok = false;
    if (!ok && ++tally.failures <= 10) {
        ADD_FAILURE() << Describe(value) << ": C library " << expected << ", exact path "
                      << (tookExact ? Text(fast) : std::string("not taken")) << ", entry "
                      << viaEntry;
    }
}

void CheckWithNeighbours(Working value, int ulps, Tally& tally) {
    CheckAgainstCLibrary(value, tally);
    Working up = value;
    Working down = value;
    for (int i = 0; i < ulps; ++i) {
        up = std::nextafter(up, HUGE_VALL);
        down = std::nextafter(down, 0.0L);
        CheckAgainstCLibrary(up, tally);
        if (down > 0) CheckAgainstCLibrary(down, tally);
    }
}

Working Magnitude(std::int64_t count) {
    const Working value = static_cast<Working>(count) * core::numbers::kM;
    return value < 0 ? -value : value;
}

TEST(DecimalExpansion18, KnownExpansions) {
    struct Case {
        Working value;
        const char* digits;
        int exponent;
    };
    const Case cases[] = {
        {1.0L, "100000000000000000", 1},
        {0.125L, "125000000000000000", 0},
        {1234567.891L, "123456789100000000", 7},
        {1.0e-4L, "100000000000000000", -3},
        // Exact ties at the 19th digit go to the even neighbour.
        {1000000000000000005.0L, "100000000000000000", 19},
        {1000000000000000015.0L, "100000000000000002", 19},
        {100000000000000000.5L, "100000000000000000", 18},
        {100000000000000001.5L, "100000000000000002", 18},
        {0x1p-20L, "953674316406250000", -6},
        // A tie on an odd last digit carries through all the nines into the exponent.
        {9999999999999999995.0L, "100000000000000000", 20},
        {999999999999999999.5L, "100000000000000000", 19},
        {999999999999999998.5L, "999999999999999998", 18},
        // Integers with more digits than are kept, beyond 2^64.
        {36893488147419103232.0L, "368934881474191032", 20},  // 2^65
        {1.0e30L, "100000000000000000", 31},
    };
    for (const Case& c : cases) {
        DecimalDigits exact;
        const std::string expected = c.digits + (" e" + std::to_string(c.exponent));
        ASSERT_TRUE(ExactDecimalExpansion18(c.value, exact)) << Describe(c.value);
        EXPECT_EQ(Text(exact), expected) << Describe(c.value);
        EXPECT_EQ(Text(DecimalExpansion18(c.value)), expected) << Describe(c.value);
    }
}

TEST(DecimalExpansion18, OutsideTheExactRangeTheCLibraryAnswers) {
    const Working values[] = {
        0x1.0000000000000002p-62L,  // a fraction of 125 bits
        0x1.fffffffffffffffep-62L,  // likewise
        0x1p-125L,                  // one bit, but too far down
        0x1p128L,                   // an integer of 129 bits
        0x1.fffffffffffffffep128L,  // likewise
        std::numeric_limits<Working>::denorm_min(),
        std::numeric_limits<Working>::min(),
        std::numeric_limits<Working>::max(),
    };
    for (const Working value : values) {
        DecimalDigits untouched;
        untouched.digits.fill('x');
        untouched.exponent = 99;
        EXPECT_FALSE(ExactDecimalExpansion18(value, untouched)) << Describe(value);
        EXPECT_EQ(Text(untouched), std::string(18, 'x') + " e99");
        EXPECT_EQ(Text(DecimalExpansion18(value)), CLibraryExpansion(value)) << Describe(value);
    }
    DecimalDigits out;
    EXPECT_FALSE(ExactDecimalExpansion18(HUGE_VALL, out));
    EXPECT_FALSE(ExactDecimalExpansion18(std::nanl(""), out));
    EXPECT_FALSE(ExactDecimalExpansion18(-1.0L, out));
    EXPECT_FALSE(ExactDecimalExpansion18(0.0L, out));
}

TEST(DecimalExpansion18, EdgesOfTheExactRange) {
    Tally tally;
    // The widest fraction (124 bits) and the widest integer (128 bits), with all bits set.
    CheckWithNeighbours(0x1.fffffffffffffffep-61L, 4, tally);
    CheckWithNeighbours(0x1p-61L, 4, tally);
    CheckWithNeighbours(0x1.fffffffffffffffep127L, 4, tally);
    CheckWithNeighbours(0x1.fffffffffffffffep63L, 4, tally);
    CheckWithNeighbours(0x1p64L, 4, tally);
    // Few significant bits reach further: 2^-124 and 3 * 2^-124 are exact.
    CheckWithNeighbours(0x1p-124L, 2, tally);
    CheckWithNeighbours(0x3p-124L, 2, tally);
    CheckWithNeighbours(0x1p127L, 2, tally);
    EXPECT_EQ(tally.failures, 0);
}

TEST(DecimalExpansion18, MatchesTheCLibraryOnAmountCounts) {
    std::mt19937_64 random(20240611);
    Tally tally;
    // Counts over the whole int64 range, every magnitude equally likely.
    std::uniform_int_distribution<int> shift(0, 63);
    for (int i = 0; i < 60000; ++i) {
        const auto count = static_cast<std::int64_t>(random() >> shift(random));
        if (count != 0) CheckAgainstCLibrary(Magnitude(i % 2 == 0 ? count : -count), tally);
    }
    CheckAgainstCLibrary(Magnitude(std::numeric_limits<std::int64_t>::max()), tally);
    CheckAgainstCLibrary(Magnitude(std::numeric_limits<std::int64_t>::min()), tally);
    // The counts a fee note meets: up to a hundred thousand euro, and every count below 2 euro.
    std::uniform_int_distribution<std::int64_t> small(1, 1000000000);
    for (int i = 0; i < 40000; ++i) CheckAgainstCLibrary(Magnitude(small(random)), tally);
    for (std::int64_t count = 1; count <= 20000; ++count) {
        CheckAgainstCLibrary(Magnitude(count), tally);
    }
    // Counts scaled by rates, as the percentages and interest produce them.
    std::uniform_int_distribution<int> percent(1, 10000);
    for (int i = 0; i < 20000; ++i) {
        const Working rate = static_cast<Working>(percent(random)) / 100.0L;
        CheckAgainstCLibrary(Magnitude(small(random)) * rate / 100.0L, tally);
    }
    EXPECT_EQ(tally.failures, 0);
    EXPECT_EQ(tally.exact, tally.checked);
}

TEST(DecimalExpansion18, MatchesTheCLibraryOnRandomBitPatterns) {
    std::mt19937_64 random(77);
    Tally tally;
    // Full 64-bit significands across the exact range: 2^-61 up to 2^128.
    std::uniform_int_distribution<int> exponent(-124, 64);
    for (int i = 0; i < 80000; ++i) {
        const std::uint64_t m = random() | (std::uint64_t{1} << 63);
        CheckAgainstCLibrary(std::ldexp(static_cast<Working>(m), exponent(random)), tally);
    }
    // Few significant bits, which stretch the range at both ends.
    std::uniform_int_distribution<int> bits(1, 64);
    std::uniform_int_distribution<int> wideExponent(-140, 130);
    for (int i = 0; i < 40000; ++i) {
        const std::uint64_t m = (random() >> (64 - bits(random))) | 1;
        const Working value = std::ldexp(static_cast<Working>(m), wideExponent(random));
        if (value > 0) CheckAgainstCLibrary(value, tally);
    }
    // Anywhere at all, for the hand-over to the C library.
    std::uniform_int_distribution<int> anyExponent(-16445, 16320);
    for (int i = 0; i < 5000; ++i) {
        const Working value = std::ldexp(static_cast<Working>(random()), anyExponent(random));
        if (value > 0 && std::isfinite(value)) CheckAgainstCLibrary(value, tally);
    }
    EXPECT_EQ(tally.failures, 0);
    EXPECT_GT(tally.exact, 110000);
}

TEST(DecimalExpansion18, ExactTiesGoToEvenAndTheirNeighboursDoNot) {
    // t * 2^-s with t odd has the exact digits of t * 5^s, ending in 5; when that has 19 digits
    // the value lies exactly halfway between two 18-digit expansions.
    std::mt19937_64 random(5);
    Tally tally;
    int ties = 0;
    for (int s = 0; s <= 27; ++s) {
        std::uint64_t five = 1;
        for (int i = 0; i < s; ++i) five *= 5;
        const std::uint64_t low = (1000000000000000000ULL + five - 1) / five;
        const std::uint64_t high = 9999999999999999999ULL / five;
        std::uniform_int_distribution<std::uint64_t> pick(low, high);
        for (int i = 0; i < 1500; ++i) {
            std::uint64_t t = pick(random) | 1;
            if (s == 0) t = t / 10 * 10 + 5;
            if (t > high) continue;
            const Working value = std::ldexp(static_cast<Working>(t), -s);
            const std::string digits = LongDigits(value);
            const bool isTie =
                digits[18] == '5' && digits.find_first_not_of('0', 19) == std::string::npos;
            EXPECT_TRUE(isTie) << Describe(value);
            ties += isTie ? 1 : 0;
            CheckWithNeighbours(value, 1, tally);
        }
    }
    // Integer ties ten times larger: 19 digits ending in 5, then a zero.
    std::uniform_int_distribution<std::uint64_t> pick(100000000000000000ULL, 368934881474191031ULL);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t d = pick(random) * 10 + 5;
        CheckWithNeighbours(static_cast<Working>(d) * 10.0L, 1, tally);
    }
    EXPECT_GT(ties, 40000);
    EXPECT_EQ(tally.failures, 0);
}

TEST(DecimalExpansion18, PowersOfTenAndCarriesMatchTheCLibrary) {
    Tally tally;
    for (int k = -40; k <= 40; ++k) {
        const std::string power = "1e" + std::to_string(k);
        CheckWithNeighbours(std::strtold(power.c_str(), nullptr), 8, tally);
        // Just under a power of ten the 19th digit rounds the nines up into it.
        const std::string nines = "9.99999999999999999950e" + std::to_string(k);
        CheckWithNeighbours(std::strtold(nines.c_str(), nullptr), 8, tally);
        const std::string shortNines = "9.9999999999999999e" + std::to_string(k);
        CheckWithNeighbours(std::strtold(shortNines.c_str(), nullptr), 8, tally);
    }
    // Decimal fractions that binary cannot hold, and their neighbours.
    const char* texts[] = {"0.125",
                           "2.675",
                           "1.005",
                           "0.1",
                           "0.7",
                           "1234567.891",
                           "1e-4",
                           "922337203685477.5807",
                           "0.3333333333333333333333",
                           "2.5"};
    for (const char* text : texts) {
        const Working value = std::strtold(text, nullptr);
        CheckWithNeighbours(value, 16, tally);
        for (int scale = -20; scale <= 20; ++scale) {
            CheckWithNeighbours(value * std::pow(10.0L, scale), 1, tally);
        }
    }
    EXPECT_EQ(tally.failures, 0);
}

}  // namespace
