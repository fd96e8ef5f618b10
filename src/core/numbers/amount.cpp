#include "core/numbers/amount.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/errors.h"
#include "core/numbers/decimal_digits.h"
#include "text/ascii.h"

namespace core::numbers {

namespace {

// Counts as working values; both limits are exact in a 64-bit significand.
constexpr Working kMinCount = -9223372036854775808.0L;
constexpr Working kMaxCount = 9223372036854775807.0L;

// Every power of ten up to 10^27 fits a 64-bit significand exactly (5^27 < 2^64).
constexpr int kExactPowers = 28;

constexpr std::array<Working, kExactPowers> MakeExactPowers() {
    std::array<Working, kExactPowers> powers{};
    Working p = 1.0L;
    for (int i = 0; i < kExactPowers; ++i) {
        powers[i] = p;
        p *= 10.0L;
    }
    return powers;
}

constexpr std::array<Working, kExactPowers> kExactPowersOfTen = MakeExactPowers();

// 10^n for n >= 0: exact up to 10^27, correctly rounded beyond, infinity once out of range.
Working PowerOfTen(std::int64_t n) {
    if (n < kExactPowers) return kExactPowersOfTen[static_cast<std::size_t>(n)];
    if (n > 5000) return HUGE_VALL;
    // The C library's reading of "1e<n>" is correctly rounded; no decimal point, so the locale
    // plays no part.
    const std::string text = "1e" + std::to_string(n);
    const int savedErrno = errno;
    const Working power = std::strtold(text.c_str(), nullptr);
    errno = savedErrno;
    return power;
}

[[noreturn]] void ThrowInvalidAmount(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
}

using text::IsDigit;

// Ties to even whatever rounding mode happens to be in force.
Working RoundHalfEven(Working x) {
    const Working below = std::floor(x);
    const Working fraction = x - below;  // exact: just the bits of x below the units
    if (fraction > 0.5L) return below + 1.0L;
    if (fraction < 0.5L) return below;
    return std::fmod(below, 2.0L) == 0.0L ? below : below + 1.0L;
}

void AppendGrouped(std::string& out, std::string_view digits, std::size_t length, char grouping) {
    // The integer part has `length` digits: those kept, then zeros.
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0) out += grouping;
        out += i < digits.size() ? digits[i] : '0';
    }
}

}  // namespace

std::string StripDots(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '.') result += c;
    }
    return result;
}

Amount ReadAmount(std::string_view fieldText) {
    return ParseAmount(StripDots(fieldText));
}

Amount ParseAmount(std::string_view text, const Separators& separators) {
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size && text[pos] == ' ') ++pos;

    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    const std::size_t mantissaStart = pos;
    Working digits = 0.0L;
    std::int64_t decimals = 0;
    while (pos < size && IsDigit(text[pos])) {
        digits = digits * 10.0L + static_cast<Working>(text[pos] - '0');
        ++pos;
    }
    if (pos < size && text[pos] == separators.decimal) {
        ++pos;
        while (pos < size && IsDigit(text[pos])) {
            digits = digits * 10.0L + static_cast<Working>(text[pos] - '0');
            ++decimals;
            ++pos;
        }
    }
    if (pos == mantissaStart) ThrowInvalidAmount(text);

    std::int64_t exponent = 0;
    if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        // Stop once the exponent is out of any useful range; a further digit is left over and
        // makes the text invalid.
        while (pos < size && IsDigit(text[pos]) && exponent < 500) {
            exponent = exponent * 10 + (text[pos] - '0');
            ++pos;
        }
        if (negativeExponent) exponent = -exponent;
    }

    while (pos < size && text[pos] == ' ') ++pos;
    if (pos != size) ThrowInvalidAmount(text);

    if (digits == 0.0L) return Amount{0};
    if (std::isinf(digits)) ThrowInvalidAmount(text);

    const std::int64_t power = exponent - decimals + 4;
    const Working scale = PowerOfTen(power < 0 ? -power : power);
    if (std::isinf(scale)) ThrowInvalidAmount(text);
    Working value = power < 0 ? digits / scale : digits * scale;
    if (std::isinf(value)) ThrowInvalidAmount(text);
    if (negative) value = -value;

    const Working rounded = RoundHalfEven(value);
    if (!(rounded >= kMinCount && rounded <= kMaxCount)) ThrowInvalidAmount(text);
    return Amount{static_cast<std::int64_t>(rounded)};
}

std::string FormatNumber(Working value, int precision, int decimals, const Separators& separators) {
    const int maxDigits = precision < 2 ? 2 : (precision > 18 ? 18 : precision);
    const int fractionDigits = decimals < 0 ? 0 : (decimals > 18 ? 18 : decimals);

    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    const auto zeroText = [&] {
        std::string zero = "0";
        if (fractionDigits > 0) {
            zero += separators.decimal;
            zero.append(static_cast<std::size_t>(fractionDigits), '0');
        }
        return zero;
    };
    if (value == 0.0L) return zeroText();

    const bool negative = value < 0;
    DecimalDigits expansion = DecimalExpansion18(negative ? -value : value);
    int k = expansion.exponent;  // magnitude = 0.d1d2... x 10^k
    const int keep = std::min(k + fractionDigits, maxDigits);
    if (keep < 0) return zeroText();

    // Half away from zero on the 18-digit expansion, kept inline: no allocation per value.
    std::array<char, 18> kept = expansion.digits;
    auto keptSize = static_cast<std::size_t>(keep);
    if (keptSize < kept.size() && expansion.digits[keptSize] >= '5') {
        int i = keep - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept[0] = '1';  // the zeros after it are trimmed anyway
            keptSize = 1;
            ++k;
        }
    }
    while (keptSize > 0 && kept[keptSize - 1] == '0') --keptSize;
    const std::string_view digits(kept.data(), keptSize);

    std::string out;
    if (k > maxDigits) {
        if (negative) out += '-';
        out += digits[0];
        if (digits.size() > 1) {
            out += separators.decimal;
            out.append(digits.substr(1));
        }
        out += 'E';
        out += std::to_string(k - 1);
        return out;
    }

    // Digits were all dropped: the value shows as zero, without a sign.
    if (digits.empty()) return zeroText();

    if (negative) out += '-';
    if (k <= 0) {
        out += '0';
    } else {
        AppendGrouped(out, digits, static_cast<std::size_t>(k), separators.grouping);
    }
    if (fractionDigits > 0) {
        out += separators.decimal;
        const std::size_t start = out.size();
        if (k < 0) out.append(static_cast<std::size_t>(-k), '0');
        if (k < static_cast<int>(digits.size()))
            out.append(digits.substr(k > 0 ? static_cast<std::size_t>(k) : 0));
        out.resize(start + static_cast<std::size_t>(fractionDigits), '0');
    }
    return out;
}

std::string FormatMoney(Working value) {
    return FormatNumber(value, 10, 2);
}

Amount StoreAmount(Working tenThousandths) {
    if (!std::isfinite(tenThousandths)) throw MathError("Invalid floating point operation");
    const Working rounded = RoundHalfEven(tenThousandths);
    if (!(rounded >= kMinCount && rounded <= kMaxCount)) {
        throw MathError("Invalid floating point operation");
    }
    return Amount{static_cast<std::int64_t>(rounded)};
}

FpErrorScope::FpErrorScope() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

void FpErrorScope::Check() const {
    if (std::fetestexcept(FE_INVALID)) throw MathError("Invalid floating point operation");
    if (std::fetestexcept(FE_DIVBYZERO)) throw MathError("Floating point division by zero");
    if (std::fetestexcept(FE_OVERFLOW)) throw MathError("Floating point overflow");
}

std::string FormatCents(std::int64_t cents) {
    // Magnitude as unsigned, so that the lowest value is written too.
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::string digits = std::to_string(magnitude / 100);
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
        text += digits[i];
    }
    const auto fraction = static_cast<int>(magnitude % 100);
    return text + ',' + static_cast<char>('0' + fraction / 10) +
           static_cast<char>('0' + fraction % 10);
}

}  // namespace core::numbers
