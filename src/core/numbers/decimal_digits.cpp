#include "core/numbers/decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace core::numbers {

namespace {

// The extension keyword keeps -Wpedantic quiet about the GCC 128-bit type.
__extension__ using U128 = unsigned __int128;

constexpr int kDigits = 18;

// 10^0 .. 10^19, all that fit in 64 bits.
constexpr auto kPow10 = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

constexpr U128 Pow10Wide(int n) {
    U128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Decimal digits of v > 0.
int DigitCount(std::uint64_t v) {
    // floor(bits * log10(2)) from below, then one comparison settles it.
    const int t = (std::bit_width(v) * 1233) >> 12;
    return t + (v >= kPow10[t] ? 1 : 0);
}

int DigitCount(U128 v) {
    if ((v >> 64) == 0) return DigitCount(static_cast<std::uint64_t>(v));
    int n = 20;
    for (U128 p = Pow10Wide(20); n < 39 && v >= p; p *= 10) ++n;
    return n;
}

int Compare(U128 a, U128 b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Nine digits of v < 10^9 at p, in pairs from a table; the two halves are independent, so the
// processor overlaps their multiplications instead of dividing by ten nine times in a row.
void WriteNine(std::uint32_t v, char* p) {
    const std::uint32_t high = v / 10000;  // five digits
    const std::uint32_t low = v % 10000;
    p[0] = static_cast<char>('0' + high / 10000);
    const std::uint32_t highPairs = high % 10000;
    std::memcpy(p + 1, kPairs + 2 * (highPairs / 100), 2);
    std::memcpy(p + 3, kPairs + 2 * (highPairs % 100), 2);
    std::memcpy(p + 5, kPairs + 2 * (low / 100), 2);
    std::memcpy(p + 7, kPairs + 2 * (low % 100), 2);
}

void WriteDigits(std::uint64_t q, DecimalDigits& out) {
    char* p = out.digits.data();
    WriteNine(static_cast<std::uint32_t>(q / 1000000000), p);
    WriteNine(static_cast<std::uint32_t>(q % 1000000000), p + 9);
}

// Decomposes a positive normal x87 value into m * 2^e with m odd.
bool Decompose(Working magnitude, std::uint64_t& m, int& e) {
    static_assert(sizeof(Working) >= 10);
    std::uint16_t signExponent = 0;
    std::memcpy(&m, &magnitude, sizeof m);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&magnitude) + 8,
                sizeof signExponent);
    const int biased = signExponent & 0x7FFF;
    // Negative, zero, subnormal, infinite, NaN and unnormal encodings go to the C library.
    if ((signExponent & 0x8000) != 0 || biased == 0 || biased == 0x7FFF || (m >> 63) == 0) {
        return false;
    }
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e = biased - 16383 - 63 + zeros;
    return true;
}

}  // namespace

bool ExactDecimalExpansion18(Working magnitude, DecimalDigits& out) {
    std::uint64_t m = 0;
    int e = 0;
    if (!Decompose(magnitude, m, e)) return false;

    std::uint64_t q = 0;  // the leading 18 digits, truncated
    int exponent = 0;
    int rest = -1;  // what was cut off against half a unit of the 18th digit: -1, 0 (tie), 1

    if (e >= 0) {
        // An integer m * 2^e; its low digits are cut off by one division.
        if (std::bit_width(m) + e > 128) return false;
        const U128 n = static_cast<U128>(m) << e;
        const int count = DigitCount(n);
        exponent = count;
        if (count <= kDigits) {
            q = static_cast<std::uint64_t>(n) * kPow10[kDigits - count];
        } else {
            const U128 divisor = Pow10Wide(count - kDigits);
            q = static_cast<std::uint64_t>(n / divisor);
            rest = Compare((n % divisor) * 2, divisor);
        }
    } else {
        // The fraction, a numerator over 2^s, gains digits by multiplication while the product
        // still fits in 128 bits: 10^step <= 2^(128 - s).
        const int s = -e;
        if (s > 124) return false;
        const U128 mask = (static_cast<U128>(1) << s) - 1;
        const U128 half = static_cast<U128>(1) << (s - 1);
        const std::uint64_t integer = s < 64 ? m >> s : 0;
        U128 fraction = m & mask;
        int step = ((128 - s) * 1233) >> 12;
        step = std::min(step, kDigits);

        if (integer >= kPow10[kDigits - 1]) {
            const int count = DigitCount(integer);
            exponent = count;
            if (count == kDigits) {
                q = integer;
                rest = Compare(fraction, half);
            } else {
                const std::uint64_t divisor = kPow10[count - kDigits];
                q = integer / divisor;
                rest = Compare(static_cast<U128>(integer % divisor) * 2, divisor);
                if (rest == 0 && fraction != 0) rest = 1;
            }
        } else {
            int have = 0;
            if (integer != 0) {
                q = integer;
                have = DigitCount(integer);
                exponent = have;
            } else {
                // Leading zeros of the fraction: it is not zero, so a nonzero chunk comes. The
                // fraction is still m, below 2^64, so the first chunk can take 18 digits.
                for (int chunkDigits = kDigits;; chunkDigits = step) {
                    const U128 product = fraction * kPow10[chunkDigits];
                    const auto chunk = static_cast<std::uint64_t>(product >> s);
                    fraction = product & mask;
                    if (chunk != 0) {
                        have = DigitCount(chunk);
                        exponent -= chunkDigits - have;
                        q = chunk;
                        break;
                    }
                    exponent -= chunkDigits;
                }
            }
            while (have < kDigits) {
                const int n = kDigits - have < step ? kDigits - have : step;
                const U128 product = fraction * kPow10[n];
                q = q * kPow10[n] + static_cast<std::uint64_t>(product >> s);
                fraction = product & mask;
                have += n;
            }
            rest = Compare(fraction, half);
        }
    }

    // Round half to even on the exact value, as the C library does in the default mode.
    if (rest > 0 || (rest == 0 && (q & 1) != 0)) {
        ++q;
        if (q == kPow10[kDigits]) {
            q = kPow10[kDigits - 1];
            ++exponent;
        }
    }
    out.exponent = exponent;
    WriteDigits(q, out);
    return true;
}

DecimalDigits DecimalExpansion18(Working magnitude) {
    DecimalDigits result;
    if (ExactDecimalExpansion18(magnitude, result)) return result;

    // The C library converts binary to decimal exactly and rounds once, which is what the
    // formatting needs; only its digits and exponent are used, so the decimal point that the
    // current locale puts between them does not matter.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    std::size_t count = 0;
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
        if (*p >= '0' && *p <= '9' && count < result.digits.size()) result.digits[count++] = *p;
    }
    const int scientificExponent =
        *p != '\0' ? static_cast<int>(std::strtol(p + 1, nullptr, 10)) : 0;
    result.exponent = scientificExponent + 1;
    return result;
}

}  // namespace core::numbers
