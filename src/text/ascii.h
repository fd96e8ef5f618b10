#pragma once
// ASCII character classes shared by every reader of text (amounts, dates, RTF, the date field).
// Plain C++, header only, so that every layer may use it.

namespace text {

// '0' to '9' only: never another script's digits, whatever the locale.
template <class Char>
constexpr bool IsDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

}  // namespace text
