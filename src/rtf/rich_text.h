#pragma once
// A small rich-text model: paragraphs of runs, each run with one character format.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rtf {

struct CharFormat {
    std::string family;  // empty: the reader's/writer's default font
    int halfPoints = 0;  // size in half-points; 0: default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<std::uint32_t> color;  // 0xRRGGBB; none: automatic (window text)
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

struct Run {
    std::string text;  // UTF-8; may hold '\t', never a line break
    CharFormat format;
    friend bool operator==(const Run&, const Run&) = default;
};

struct Paragraph {
    std::vector<Run> runs;  // adjacent runs have different formats
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

// A document has at least one paragraph; N paragraphs are N-1 line breaks.
struct Document {
    std::vector<Paragraph> paragraphs{Paragraph{}};
    friend bool operator==(const Document&, const Document&) = default;
};

}  // namespace rtf
