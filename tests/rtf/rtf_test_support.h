#pragma once
// Helpers shared by the RTF tests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "rtf/normalize.h"
#include "rtf/rich_text.h"

namespace rtf::testing {

// The document's text as the summaries window shows it: paragraphs joined by "\n".
inline std::string PlainText(const Document& document) {
    std::string text;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i > 0) text += '\n';
        for (const Run& run : document.paragraphs[i].runs) text += run.text;
    }
    return text;
}

// A compact form of text and formats for tables of expectations: each run as
// "{attributes}text", paragraphs joined by "|". Attributes: the family unless it is the
// default one, fsN, b, i, u, s, #rrggbb.
inline std::string Describe(const Document& document) {
    std::string out;
    for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
        if (p > 0) out += '|';
        for (const Run& run : document.paragraphs[p].runs) {
            const CharFormat& f = run.format;
            std::vector<std::string> attributes;
            if (f.family != kDefaultFamily) attributes.push_back(f.family);
            if (f.halfPoints != 0) attributes.push_back("fs" + std::to_string(f.halfPoints));
            if (f.bold) attributes.push_back("b");
            if (f.italic) attributes.push_back("i");
            if (f.underline) attributes.push_back("u");
            if (f.strikeOut) attributes.push_back("s");
            if (f.color) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(*f.color));
                attributes.push_back(hex);
            }
            out += '{';
            for (std::size_t a = 0; a < attributes.size(); ++a) {
                if (a > 0) out += ',';
                out += attributes[a];
            }
            out += '}';
            out += run.text;
        }
    }
    return out;
}

// Builds documents tersely: Doc({{Text("a"), Text("b", Bold())}, {}}).
inline CharFormat Format(std::string family = std::string(kDefaultFamily)) {
    CharFormat format;
    format.family = std::move(family);
    return format;
}

// Chained format setters: F().Bold().Size(20).
struct F {
    CharFormat format = Format();
    F& Family(std::string family) { return format.family = std::move(family), *this; }
    F& Size(int halfPoints) { return format.halfPoints = halfPoints, *this; }
    F& Bold() { return format.bold = true, *this; }
    F& Italic() { return format.italic = true, *this; }
    F& Underline() { return format.underline = true, *this; }
    F& Strike() { return format.strikeOut = true, *this; }
    F& Color(std::uint32_t rgb) { return format.color = rgb, *this; }
    operator CharFormat() const { return format; }  // NOLINT: meant to convert
};

inline Run Text(std::string text, CharFormat format = Format()) {
    return Run{std::move(text), std::move(format)};
}

inline Document Doc(std::vector<std::vector<Run>> paragraphs) {
    Document document;
    document.paragraphs.clear();
    for (auto& runs : paragraphs) document.paragraphs.push_back(Paragraph{std::move(runs)});
    if (document.paragraphs.empty()) document.paragraphs.emplace_back();
    return document;
}

}  // namespace rtf::testing
