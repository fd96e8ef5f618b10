#pragma once
// Windows code page 1252, the code page of RTF documents that name none and of plain-text
// summaries that are not UTF-8. One table, so that both readers decode every byte alike.
#include <array>

namespace rtf {

// 0x80..0x9F of code page 1252; 0xA0..0xFF are Latin-1. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD, as in every other code page and in
// malformed UTF-8: a visible mark of a byte that names no character, never an invisible C1
// control carried into the text and saved again.
inline constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,  //
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// The character of one code page 1252 byte (always in the Basic Multilingual Plane).
constexpr char16_t Cp1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t{byte};
}

}  // namespace rtf
