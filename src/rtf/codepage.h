#pragma once
// Decoding of the 8-bit text of RTF documents (\'hh bytes and raw bytes) by Windows code page.
#include <iconv.h>

#include <string>
#include <string_view>

namespace rtf::detail {

inline constexpr int kDefaultCodePage = 1252;

// The code page of a font's \fcharsetN, or 0 when the charset names none (DEFAULT_CHARSET
// and unknown values), so that the document's code page applies.
int CodePageForCharset(int charset);

// True when the code page writes characters in two bytes and lead, trail is one of them. The
// trail byte may be '\\', '{' or '}', which are then no RTF syntax.
bool IsDoubleBytePair(int codePage, unsigned char lead, unsigned char trail);
bool IsDoubleByteCodePage(int codePage);

// Decodes bytes in a Windows code page to UTF-8, appending to out. Bytes the code page does
// not define become U+FFFD; a double-byte lead byte without its trail byte too. Code pages
// that glibc's iconv does not know are read as 1252.
class CodePageDecoder {
  public:
    void Decode(int codePage, std::string_view bytes, std::string& out);

  private:
    void DecodeWithIconv(iconv_t cd, std::string_view bytes, std::string& out);

    std::string buffer_;
};

}  // namespace rtf::detail
