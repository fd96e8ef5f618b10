#include "rtf/codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <map>
#include <string>

#include "rtf/cp1252.h"
#include "rtf/utf8.h"

namespace rtf::detail {
namespace {

// iconv_open's failure value, as its interface defines it.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

void DecodeCp1252(std::string_view bytes, std::string& out) {
    for (const char ch : bytes) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(ch)));
}

// The iconv name of the code pages worth decoding; an empty name for the rest. A fixed list
// keeps a document full of odd \ansicpg values from probing iconv for each.
constexpr int kIconvCodePages[] = {437,  737,  775,  850,  852,  855,  857,  860, 861, 862,
                                   863,  864,  865,  866,  869,  874,  932,  936, 949, 950,
                                   1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258};

std::string IconvName(int codePage) {
    if (std::find(std::begin(kIconvCodePages), std::end(kIconvCodePages), codePage) !=
        std::end(kIconvCodePages)) {
        return "CP" + std::to_string(codePage);
    }
    if (codePage >= 28591 && codePage <= 28599) {
        return "ISO-8859-" + std::to_string(codePage - 28590);
    }
    switch (codePage) {
        case 1361:
            return "JOHAB";
        case 10000:
            return "MACINTOSH";
        case 20866:
            return "KOI8-R";
        case 65001:
            return "UTF-8";
        default:
            return {};
    }
}

bool IsAscii(std::string_view bytes) {
    for (const char ch : bytes) {
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    }
    return true;
}

// Descriptors stay open for the thread's lifetime: closing the last one makes glibc unload
// the code page's module, and loading it again costs far more than a whole document.
// Per thread, because a descriptor carries conversion state.
class DescriptorCache {
  public:
    ~DescriptorCache() {
        for (auto& [codePage, cd] : descriptors_) {
            if (cd != kNoDescriptor) iconv_close(cd);
        }
    }

    iconv_t Get(int codePage) {
        const auto found = descriptors_.find(codePage);
        if (found != descriptors_.end()) return found->second;
        const std::string name = IconvName(codePage);
        const iconv_t cd = name.empty() ? kNoDescriptor : iconv_open("UTF-8", name.c_str());
        descriptors_.emplace(codePage, cd);
        return cd;
    }

  private:
    std::map<int, iconv_t> descriptors_;
};

iconv_t Descriptor(int codePage) {
    thread_local DescriptorCache cache;
    return cache.Get(codePage);
}

struct ByteRange {
    unsigned char first = 1;  // empty unless set
    unsigned char last = 0;
};

bool InRanges(const std::array<ByteRange, 3>& ranges, unsigned char byte) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [byte](ByteRange r) { return r.first <= byte && byte <= r.last; });
}

// Lead and trail bytes of the double-byte code pages that fonts' charsets name.
struct DoubleBytePage {
    int codePage;
    std::array<ByteRange, 3> leads;
    std::array<ByteRange, 3> trails;
};
constexpr DoubleBytePage kDoubleBytePages[] = {
    {932, {{{0x81, 0x9F}, {0xE0, 0xFC}}}, {{{0x40, 0x7E}, {0x80, 0xFC}}}},  // Shift-JIS
    {936, {{{0x81, 0xFE}}}, {{{0x40, 0x7E}, {0x80, 0xFE}}}},                // GBK
    {949, {{{0x81, 0xFE}}}, {{{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}}},  // UHC
    {950, {{{0x81, 0xFE}}}, {{{0x40, 0x7E}, {0xA1, 0xFE}}}},                // Big5
    {1361, {{{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}}, {{{0x31, 0x7E}, {0x81, 0xFE}}}},  // Johab
};

const DoubleBytePage* DoubleBytePageOf(int codePage) {
    for (const DoubleBytePage& page : kDoubleBytePages) {
        if (page.codePage == codePage) return &page;
    }
    return nullptr;
}

}  // namespace

bool IsDoubleByteCodePage(int codePage) {
    return DoubleBytePageOf(codePage) != nullptr;
}

bool IsDoubleBytePair(int codePage, unsigned char lead, unsigned char trail) {
    const DoubleBytePage* page = DoubleBytePageOf(codePage);
    return page != nullptr && InRanges(page->leads, lead) && InRanges(page->trails, trail);
}

int CodePageForCharset(int charset) {
    switch (charset) {
        case 0:  // ANSI
        case 2:  // Symbol: glyph positions; 1252 gives the nearest look
            return 1252;
        case 77:
            return 10000;  // Mac Roman
        case 128:
            return 932;  // Shift-JIS
        case 129:
            return 949;  // Hangul
        case 130:
            return 1361;  // Johab
        case 134:
            return 936;  // GB2312
        case 136:
            return 950;  // Big5
        case 161:
            return 1253;  // Greek
        case 162:
            return 1254;  // Turkish
        case 163:
            return 1258;  // Vietnamese
        case 177:
            return 1255;  // Hebrew
        case 178:
            return 1256;  // Arabic
        case 186:
            return 1257;  // Baltic
        case 204:
            return 1251;  // Cyrillic
        case 222:
            return 874;  // Thai
        case 238:
            return 1250;  // Central European
        case 254:
            return 437;  // PC 437
        case 255:
            return 850;  // OEM
        default:
            return 0;  // DEFAULT_CHARSET (1) and unknown values
    }
}

void CodePageDecoder::Decode(int codePage, std::string_view bytes, std::string& out) {
    if (IsAscii(bytes)) {
        out += bytes;
        return;
    }
    if (codePage != kDefaultCodePage) {
        const iconv_t cd = Descriptor(codePage);
        if (cd != kNoDescriptor) {
            DecodeWithIconv(cd, bytes, out);
            return;
        }
    }
    DecodeCp1252(bytes, out);
}

void CodePageDecoder::DecodeWithIconv(iconv_t cd, std::string_view bytes, std::string& out) {
    // A few bytes of UTF-8 per input byte, enough for most calls; E2BIG drains and goes on.
    buffer_.resize(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.data());  // iconv's signature; it does not write
    std::size_t inLeft = bytes.size();
    const auto drain = [&](char* outPtr) { out.append(buffer_.data(), outPtr - buffer_.data()); };
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (true) {
        char* outPtr = buffer_.data();
        std::size_t outLeft = buffer_.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        if (result == static_cast<std::size_t>(-1) && error == E2BIG) {
            drain(outPtr);
            continue;
        }
        // Code pages that compose (1258) may still hold a character back.
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        drain(outPtr);
        if (result != static_cast<std::size_t>(-1)) return;
        // EILSEQ (undefined byte or pair) or EINVAL (lead byte at the end): one U+FFFD for
        // the offending byte, then resume after it so a stray lead byte cannot eat ASCII.
        AppendUtf8(out, kReplacement);
        ++in;
        --inLeft;
        if (inLeft == 0) return;
    }
}

}  // namespace rtf::detail
