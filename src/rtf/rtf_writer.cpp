// RTF writer. The output is 7-bit ASCII, so it survives any transfer and any code page:
// every character above 127 is a \uN with "?" as the fallback for readers without Unicode.
// Formats are written as changes from the previous run; paragraphs are separated, not
// terminated, by \par, so that reading the file back gives the same number of paragraphs.
#include "rtf/rtf_writer.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "rtf/normalize.h"
#include "rtf/utf8.h"

namespace rtf {
namespace {

// The format in force after \plain, with the family given as its font table index.
struct WrittenFormat {
    int font = 0;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int color = 0;  // colour table index; 0: automatic
};

// How the font table names a family, and its generic kind, so that a word processor without
// the font still picks a fixed-pitch one for the summaries' columns. Other families are
// written as they are, of no stated kind.
struct WrittenFamily {
    std::string_view family;
    std::string_view name;
    std::string_view kind;
};
constexpr WrittenFamily kWrittenFamilies[] = {
    {kDefaultFamily, kDocumentDefaultFamily, "fmodern"},
    {"Liberation Sans", "Liberation Sans", "fswiss"},
    {"Arial", "Arial", "fswiss"},
    {"MS Sans Serif", "MS Sans Serif", "fswiss"},
    {"Liberation Serif", "Liberation Serif", "froman"},
    {"Times New Roman", "Times New Roman", "froman"},
};

WrittenFamily WrittenFamilyOf(std::string_view family) {
    for (const WrittenFamily& row : kWrittenFamilies) {
        if (row.family == family) return row;
    }
    return {family, family, "fnil"};
}

void AppendUnicode(std::string& out, char32_t cp) {
    const auto write = [&out](unsigned unit) {
        // \uN takes a signed 16-bit value.
        const int value = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
        out += "\\u";
        out += std::to_string(value);
        out += '?';
    };
    if (cp < 0x10000) {
        write(cp);
    } else {
        const char32_t v = cp - 0x10000;
        write(0xD800 + (v >> 10));
        write(0xDC00 + (v & 0x3FF));
    }
}

// Text of a run or a font name; `inFontTable` escapes the ";" that ends a font name.
void AppendText(std::string& out, std::string_view text, bool inFontTable) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = detail::NextCodePoint(text, i);
        switch (cp) {
            case U'\\':
                out += "\\\\";
                break;
            case U'{':
                out += "\\{";
                break;
            case U'}':
                out += "\\}";
                break;
            case U'\t':
                out += "\\tab ";
                break;
            case U';':
                out += inFontTable ? "\\'3b" : ";";
                break;
            default:
                if (cp >= 0x80) {
                    AppendUnicode(out, cp);
                } else if (!detail::IsDroppedControl(cp)) {
                    out.push_back(static_cast<char>(cp));
                }
                break;
        }
    }
}

void AppendWord(std::string& out, std::string_view word, int param) {
    out += '\\';
    out += word;
    out += std::to_string(param);
}

void AppendToggle(std::string& out, std::string_view on, std::string_view off, bool value) {
    out += '\\';
    out += value ? on : off;
}

void AppendFormatChange(std::string& out, WrittenFormat& current, const WrittenFormat& target) {
    const std::size_t before = out.size();
    if (target.halfPoints == 0 && current.halfPoints != 0) {
        // RTF has no word for "default size"; only \plain returns to it.
        out += "\\plain";
        current = WrittenFormat{};
    }
    if (target.font != current.font) AppendWord(out, "f", target.font);
    if (target.halfPoints != current.halfPoints) AppendWord(out, "fs", target.halfPoints);
    if (target.bold != current.bold) AppendToggle(out, "b", "b0", target.bold);
    if (target.italic != current.italic) AppendToggle(out, "i", "i0", target.italic);
    if (target.underline != current.underline) AppendToggle(out, "ul", "ulnone", target.underline);
    if (target.strikeOut != current.strikeOut) {
        AppendToggle(out, "strike", "strike0", target.strikeOut);
    }
    if (target.color != current.color) AppendWord(out, "cf", target.color);
    // The space ends the last control word, so text that starts with a digit or a letter
    // is not read as its parameter or as part of its name.
    if (out.size() != before) out += ' ';
    current = target;
}

// A run whose text is all dropped characters writes nothing, not even its format.
bool WritesText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (!detail::IsDroppedControl(detail::NextCodePoint(text, i))) return true;
    }
    return false;
}

// The font and colour tables, in the order of first use, and each run's written format. The
// document is written as it stands, in its canonical form (see Normalize) but without making
// a canonical copy of it: a long log is not held twice.
class Tables {
  public:
    Tables() { fontOf_.emplace(std::string(kDefaultFamily), 0); }

    void Add(const CharFormat& format) {
        FontOf(format.family);
        if (format.color) {
            const std::uint32_t color = *format.color & 0xFFFFFFu;
            if (colorOf_.emplace(color, static_cast<int>(colors.size()) + 1).second)
                colors.push_back(color);
        }
    }

    WrittenFormat Written(const CharFormat& format) {
        return {
            FontOf(format.family),
            std::clamp(format.halfPoints, 0, kMaxHalfPoints),
            format.bold,
            format.italic,
            format.underline,
            format.strikeOut,
            format.color ? colorOf_.at(*format.color & 0xFFFFFFu) : 0,
        };
    }

    // Font 0 is the default font, which \plain and \deff0 return to.
    std::vector<std::string> fonts{std::string(kDefaultFamily)};
    std::vector<std::uint32_t> colors;

  private:
    // The index of a family as the run names it; each name is made canonical once.
    int FontOf(const std::string& family) {
        if (const auto known = byName_.find(family); known != byName_.end()) return known->second;
        std::string canonical = NormalizeFamily(family);
        auto [entry, added] = fontOf_.emplace(canonical, static_cast<int>(fonts.size()));
        if (added) fonts.push_back(std::move(canonical));
        byName_.emplace(family, entry->second);
        return entry->second;
    }

    std::unordered_map<std::string, int> byName_;
    std::map<std::string, int> fontOf_;
    std::map<std::uint32_t, int> colorOf_;
};

}  // namespace

std::string WriteRtf(const Document& document) {
    Tables tables;
    std::size_t textBytes = 0;
    for (const Paragraph& paragraph : document.paragraphs) {
        for (const Run& run : paragraph.runs) {
            if (!WritesText(run.text)) continue;
            tables.Add(run.format);
            textBytes += run.text.size();
        }
    }

    std::string out;
    // The text, a break per paragraph and a little for format changes: one allocation for a
    // plain log.
    out.reserve(textBytes + textBytes / 8 + 8 * document.paragraphs.size() + 1024);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (std::size_t i = 0; i < tables.fonts.size(); ++i) {
        const WrittenFamily written = WrittenFamilyOf(tables.fonts[i]);
        out += "{\\f" + std::to_string(i) + "\\";
        out += written.kind;
        out += "\\fcharset0 ";
        AppendText(out, written.name, true);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (const std::uint32_t color : tables.colors) {
        AppendWord(out, "red", static_cast<int>((color >> 16) & 0xFF));
        AppendWord(out, "green", static_cast<int>((color >> 8) & 0xFF));
        AppendWord(out, "blue", static_cast<int>(color & 0xFF));
        out += ';';
    }
    out += "}\r\n\\pard\\plain\r\n";

    // Adjacent runs of one written format change nothing between them: they read back as one.
    WrittenFormat current;
    bool first = true;
    for (const Paragraph& paragraph : document.paragraphs) {
        if (!first) out += "\\par\r\n";
        first = false;
        for (const Run& run : paragraph.runs) {
            if (!WritesText(run.text)) continue;
            AppendFormatChange(out, current, tables.Written(run.format));
            AppendText(out, run.text, false);
        }
    }
    out += "}";
    return out;
}

}  // namespace rtf
