#include "rtf/normalize.h"

#include <algorithm>

#include "rtf/utf8.h"

namespace rtf {
namespace {

std::string NormalizeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = detail::NextCodePoint(text, i);
        if (!detail::IsDroppedControl(cp)) detail::AppendUtf8(out, cp);
    }
    return out;
}

CharFormat NormalizeFormat(const CharFormat& format) {
    CharFormat out = format;
    out.family = NormalizeFamily(format.family);
    out.halfPoints = std::clamp(format.halfPoints, 0, kMaxHalfPoints);
    if (out.color) *out.color &= 0xFFFFFFu;
    return out;
}

}  // namespace

std::string NormalizeFamily(std::string_view family) {
    std::string clean;
    clean.reserve(std::min(family.size(), kMaxFamilyBytes));
    for (std::size_t i = 0; i < family.size() && clean.size() <= kMaxFamilyBytes;) {
        const char32_t cp = detail::NextCodePoint(family, i);
        if (cp < 0x20 || cp == 0x7F) continue;
        if (cp == U' ' && clean.empty()) continue;
        std::string encoded;
        detail::AppendUtf8(encoded, cp);
        if (clean.size() + encoded.size() > kMaxFamilyBytes) break;
        clean += encoded;
    }
    while (!clean.empty() && clean.back() == ' ') clean.pop_back();
    if (clean.empty() || clean == kDocumentDefaultFamily) return std::string(kDefaultFamily);
    return clean;
}

Document Normalize(const Document& document) {
    Document out;
    out.paragraphs.clear();
    out.paragraphs.reserve(document.paragraphs.size());
    for (const Paragraph& paragraph : document.paragraphs) {
        Paragraph& target = out.paragraphs.emplace_back();
        for (const Run& run : paragraph.runs) {
            std::string text = NormalizeText(run.text);
            if (text.empty()) continue;
            CharFormat format = NormalizeFormat(run.format);
            if (!target.runs.empty() && target.runs.back().format == format) {
                target.runs.back().text += text;
            } else {
                target.runs.push_back(Run{std::move(text), std::move(format)});
            }
        }
    }
    if (out.paragraphs.empty()) out.paragraphs.emplace_back();
    return out;
}

}  // namespace rtf
