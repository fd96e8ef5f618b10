#include "core/decimal_digits.h"

#include <cstdio>
#include <cstdlib>

namespace calc {

DecimalDigits DecimalExpansion18(Working magnitude) {
    // The C library converts binary to decimal exactly and rounds once, which is what the
    // formatting needs; only its digits and exponent are used, so the decimal point that the
    // current locale puts between them does not matter.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    DecimalDigits result;
    result.digits.reserve(18);
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
        if (*p >= '0' && *p <= '9') result.digits += *p;
    }
    const int scientificExponent =
        *p != '\0' ? static_cast<int>(std::strtol(p + 1, nullptr, 10)) : 0;
    result.exponent = scientificExponent + 1;
    return result;
}

}  // namespace calc
