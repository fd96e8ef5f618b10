// RTF writer. The output is 7-bit ASCII, so it survives any transfer and any code page:
// every character above 127 is a \uN with "?" as the fallback for readers without Unicode.
// Formats are written as changes from the previous run; paragraphs are separated, not
// terminated, by \par, so that reading the file back gives the same number of paragraphs.
#include "rtf/rtf_writer.h"

#include <map>
#include <string>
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

}  // namespace

std::string WriteRtf(const Document& input) {
    const Document document = Normalize(input);

    // Font 0 is the default font, which \plain and \deff0 return to.
    std::vector<std::string_view> fonts{kDefaultFamily};
    std::map<std::string_view, int> fontIndex{{kDefaultFamily, 0}};
    std::vector<std::uint32_t> colors;
    std::map<std::uint32_t, int> colorIndex;
    for (const Paragraph& paragraph : document.paragraphs) {
        for (const Run& run : paragraph.runs) {
            if (fontIndex.emplace(run.format.family, static_cast<int>(fonts.size())).second) {
                fonts.push_back(run.format.family);
            }
            if (run.format.color &&
                colorIndex.emplace(*run.format.color, static_cast<int>(colors.size()) + 1).second) {
                colors.push_back(*run.format.color);
            }
        }
    }

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const WrittenFamily written = WrittenFamilyOf(fonts[i]);
        out += "{\\f" + std::to_string(i) + "\\";
        out += written.kind;
        out += "\\fcharset0 ";
        AppendText(out, written.name, true);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (const std::uint32_t color : colors) {
        AppendWord(out, "red", static_cast<int>((color >> 16) & 0xFF));
        AppendWord(out, "green", static_cast<int>((color >> 8) & 0xFF));
        AppendWord(out, "blue", static_cast<int>(color & 0xFF));
        out += ';';
    }
    out += "}\r\n\\pard\\plain\r\n";

    WrittenFormat current;
    bool first = true;
    for (const Paragraph& paragraph : document.paragraphs) {
        if (!first) out += "\\par\r\n";
        first = false;
        for (const Run& run : paragraph.runs) {
            const CharFormat& f = run.format;
            const WrittenFormat target{
                fontIndex.at(f.family),
                f.halfPoints,
                f.bold,
                f.italic,
                f.underline,
                f.strikeOut,
                f.color ? colorIndex.at(*f.color) : 0,
            };
            AppendFormatChange(out, current, target);
            AppendText(out, run.text, false);
        }
    }
    out += "}";
    return out;
}

}  // namespace rtf
