// RTF reader: a single pass over the bytes with an explicit stack of group states.
//
// Choices that shape what a loaded document looks like:
// - "Not RTF" means the bytes do not begin with "{\rtf"; no BOM or leading space is allowed,
//   because word processors never write one and a text file that merely mentions RTF later
//   on must load as text.
// - \par, \line, \sect, \page and \row all end a paragraph: the document model has no soft
//   line break, and a line that another program broke must stay a line of its own.
// - \cell is a tab, so table cells stay apart on their row.
// - Text outside the body (font and colour tables, style sheet, \info, headers and footers,
//   footnotes, field instructions, pictures, objects' data, unknown \* destinations) is not
//   shown; field results, an object's \result and list numbers (\listtext) are.
// - Nothing after the brace that closes the outermost group is read; end of input inside
//   a group keeps what was read.
//
// Work and output are linear in the input: every byte is looked at a bounded number of
// times, \bin data is stepped over, and nesting beyond kMaxDepth pushes no state.
#include "rtf/rtf_reader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rtf/codepage.h"
#include "rtf/normalize.h"
#include "rtf/utf8.h"
#include "text/ascii.h"

namespace rtf {
namespace {

// Groups nested deeper than this still pair their braces but share the state of the deepest
// kept group. Word processors stay far below it.
constexpr std::size_t kMaxDepth = 256;
// Longer control words are malformed; they are consumed whole and ignored.
constexpr std::size_t kMaxWordLetters = 32;
constexpr std::size_t kMaxFontNameBytes = 4 * kMaxFamilyBytes;

enum class Dest : std::uint8_t { kText, kSkip, kFontTable, kColorTable };

struct GroupState {
    Dest dest = Dest::kText;
    // Inside \object and \upr only the \result or \ud part is read: they restore `resume`.
    bool resumable = false;
    Dest resume = Dest::kText;
    int font = -1;  // -1: the document's default font (\deff)
    int halfPoints = 0;
    int color = -1;  // -1: automatic
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int uc = 1;  // fallback characters after \uN
};

enum class Word : std::uint8_t {
    kSkipDest,
    kFontTable,
    kColorTable,
    kResumable,
    kResume,
    kKeepDest,
    kBreak,
    kChar,
    kPlain,
    kBold,
    kItalic,
    kUnderline,
    kUnderlineNone,
    kStrike,
    kFont,
    kFontSize,
    kColor,
    kCharset,
    kFontCodePage,
    kRed,
    kGreen,
    kBlue,
    kDefaultFont,
    kAnsi,
    kMac,
    kPc,
    kPca,
    kAnsiCodePage,
    kUnicodeSkip,
    kUnicode,
};

struct WordInfo {
    Word word;
    char32_t cp = 0;  // for kChar
};

// Destinations whose content is not part of the body text. \fonttbl and \colortbl are read
// instead; \object and \upr are skipped except for their \result and \ud parts.
// clang-format off
constexpr std::string_view kSkippedDestinations[] = {
    "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atndate", "atnicn",
    "atnid", "atnparent", "atnref", "atntime", "atrfend", "atrfstart", "author",
    "background", "bkmkend", "bkmkstart", "buptim", "category", "colorschememapping",
    "comment", "company", "creatim", "datafield", "datastore", "defchp", "defpap", "do",
    "doccomm", "docvar", "falt", "fchars", "ffname", "filetbl", "fldinst", "fldtitle",
    "fname", "footer", "footerf", "footerl", "footerr", "footnote", "formfield", "ftncn",
    "ftnsep", "ftnsepc", "generator", "header", "headerf", "headerl", "headerr",
    "hlinkbase", "htmltag", "info", "keywords", "latentstyles", "lchars", "levelnumbers",
    "leveltext", "listoverridetable", "listpicture", "listtable", "manager", "mhtmltag",
    "mmathPr", "nesttableprops", "nonesttables", "nonshppict", "objalias", "objclass",
    "objdata", "objitem", "objname", "objsect", "objtime", "objtopic", "operator", "panose",
    "pgdsctbl", "pgptbl", "pict", "pn", "pntxta", "pntxtb", "printim", "private",
    "protusertbl", "revtbl", "revtim", "rsidtbl", "rxe", "shp", "shpgrp", "shpinst",
    "shprslt", "sn", "sp", "stylesheet", "subject", "sv", "tc", "tcn", "template",
    "themedata", "title", "txe", "userprops", "wgrffmtfilter", "xe", "xmlnstbl"
};
// clang-format on

const std::unordered_map<std::string_view, WordInfo>& Words() {
    static const std::unordered_map<std::string_view, WordInfo> words = [] {
        std::unordered_map<std::string_view, WordInfo> map;
        for (const std::string_view name : kSkippedDestinations) {
            map.emplace(name, WordInfo{Word::kSkipDest});
        }
        for (const std::string_view name : {"par", "line", "sect", "page", "row", "nestrow"}) {
            map.emplace(name, WordInfo{Word::kBreak});
        }
        for (const std::string_view name :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
              "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
              "ulwave"}) {
            map.emplace(name, WordInfo{Word::kUnderline});
        }
        const std::pair<std::string_view, char32_t> chars[] = {
            {"tab", U'\t'},        {"cell", U'\t'},     {"nestcell", U'\t'}, {"emdash", 0x2014},
            {"endash", 0x2013},    {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
            {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C},
            {"rdblquote", 0x201D}, {"zwj", 0x200D},     {"zwnj", 0x200C},    {"ltrmark", 0x200E},
            {"rtlmark", 0x200F},   {"zwbo", 0x200B},
        };
        for (const auto& [name, cp] : chars) map.emplace(name, WordInfo{Word::kChar, cp});
        const std::pair<std::string_view, Word> others[] = {
            {"fonttbl", Word::kFontTable},
            {"colortbl", Word::kColorTable},
            {"object", Word::kResumable},
            {"upr", Word::kResumable},
            {"result", Word::kResume},
            {"ud", Word::kResume},
            {"fldrslt", Word::kKeepDest},
            {"plain", Word::kPlain},
            {"b", Word::kBold},
            {"i", Word::kItalic},
            {"ulnone", Word::kUnderlineNone},
            {"strike", Word::kStrike},
            {"striked", Word::kStrike},
            {"f", Word::kFont},
            {"fs", Word::kFontSize},
            {"cf", Word::kColor},
            {"fcharset", Word::kCharset},
            {"cpg", Word::kFontCodePage},
            {"red", Word::kRed},
            {"green", Word::kGreen},
            {"blue", Word::kBlue},
            {"deff", Word::kDefaultFont},
            {"ansi", Word::kAnsi},
            {"mac", Word::kMac},
            {"pc", Word::kPc},
            {"pca", Word::kPca},
            {"ansicpg", Word::kAnsiCodePage},
            {"uc", Word::kUnicodeSkip},
            {"u", Word::kUnicode},
        };
        for (const auto& [name, word] : others) map.emplace(name, WordInfo{word});
        return map;
    }();
    return words;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
using text::IsDigit;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) { stack_.reserve(kMaxDepth); }

    Document Read() {
        while (pos_ < in_.size()) {
            switch (in_[pos_]) {
                case '{':
                    ++pos_;
                    OpenGroup();
                    groupOpened_ = true;
                    break;
                case '}':
                    ++pos_;
                    groupOpened_ = false;
                    if (CloseGroup()) return std::move(doc_);
                    break;
                case '\\':
                    ++pos_;
                    Control(std::exchange(groupOpened_, false));
                    break;
                case '\r':
                case '\n':
                    ++pos_;
                    break;
                default:
                    groupOpened_ = false;
                    Text();
                    break;
            }
        }
        FlushBytes();
        ResolvePendingSurrogate();
        return std::move(doc_);
    }

  private:
    struct Font {
        std::string family;
        int codePage = 0;  // 0: the document's
    };
    struct FontEntry {
        bool active = false;
        int number = 0;
        int charset = -1;
        int codePage = 0;
        std::string name;
    };

    GroupState& State() { return stack_.back(); }
    const GroupState& State() const { return stack_.back(); }

    // --- tokens ---

    void OpenGroup() {
        if (!stack_.empty()) {
            FlushBytes();
            ResolvePendingSurrogate();
        }
        skip_ = 0;
        star_ = false;
        if (stack_.size() >= kMaxDepth) {
            ++overflow_;
            return;
        }
        const GroupState inherited = stack_.empty() ? GroupState{} : stack_.back();
        stack_.push_back(inherited);
    }

    // Returns true when the outermost group has closed.
    bool CloseGroup() {
        FlushBytes();
        ResolvePendingSurrogate();
        skip_ = 0;
        star_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return false;
        }
        if (State().dest == Dest::kFontTable) CommitFont();
        if (State().dest == Dest::kColorTable && colorSet_) CommitColor();
        stack_.pop_back();
        return stack_.empty();
    }

    // Plain text up to the next brace, backslash or line end.
    void Text() {
        const std::size_t start = pos_;
        // Writers of double-byte text leave its bytes raw, and a character's second byte may
        // be '\\', '{' or '}': within a pair they are text, not syntax.
        const Dest dest = State().dest;
        const int doubleByte = (dest == Dest::kText || dest == Dest::kFontTable) &&
                                       detail::IsDoubleByteCodePage(CodePage())
                                   ? CodePage()
                                   : 0;
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (doubleByte != 0 && pos_ + 1 < in_.size() &&
                detail::IsDoubleBytePair(doubleByte, static_cast<unsigned char>(c),
                                         static_cast<unsigned char>(in_[pos_ + 1]))) {
                pos_ += 2;
                continue;
            }
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n') break;
            ++pos_;
        }
        std::string_view text = in_.substr(start, pos_ - start);
        const std::size_t skipped = std::min<std::size_t>(skip_, text.size());
        skip_ -= static_cast<int>(skipped);
        text.remove_prefix(skipped);
        if (text.empty()) return;
        switch (State().dest) {
            case Dest::kText:
                bytes_ += text;
                break;
            case Dest::kFontTable:
                for (const char c : text) {
                    if (c == ';') {
                        CommitFont();
                    } else {
                        FontNameByte(c);
                    }
                }
                break;
            case Dest::kColorTable:
                for (const char c : text) {
                    if (c == ';') CommitColor();
                }
                break;
            case Dest::kSkip:
                break;
        }
    }

    // After a backslash; `atGroupStart` when nothing but line breaks stands between it and
    // the brace that opened the group.
    void Control(bool atGroupStart) {
        if (pos_ >= in_.size()) return;
        if (IsLetter(in_[pos_])) {
            ControlWord();
            return;
        }
        const char symbol = in_[pos_++];
        int hexByte = -1;
        if (symbol == '\'' && in_.size() - pos_ >= 2) {
            const int high = HexValue(in_[pos_]);
            const int low = HexValue(in_[pos_ + 1]);
            if (high >= 0 && low >= 0) {
                hexByte = high * 16 + low;
                pos_ += 2;
            }
        }
        if (skip_ > 0 && symbol == '\'' && hexByte < 0) {
            // A malformed \'hh standing for a fallback character is skipped whole, its
            // would-be digits too.
            for (int k = 0; k < 2 && pos_ < in_.size(); ++k) {
                const char c = in_[pos_];
                if (c == '{' || c == '}' || c == '\\') break;
                ++pos_;
            }
        }
        if (ConsumeFallback()) return;
        // Only {\* opens an optional destination; elsewhere (Word writes \*\cs7 in the middle
        // of a run) \* is ignored, whatever word follows, so no text is hidden.
        star_ = symbol == '*' && atGroupStart;
        switch (symbol) {
            case '\'':
                if (hexByte >= 0) Byte(static_cast<char>(hexByte));
                break;
            case '\\':
            case '{':
            case '}':
                Byte(symbol);
                break;
            case '~':
                Emit(0x00A0);
                break;
            case '_':
                Emit(0x2011);
                break;
            case '-':
                Emit(0x00AD);
                break;
            case '\t':
                Emit(U'\t');
                break;
            case '\r':
            case '\n':
                Break();
                break;
            default:
                break;
        }
    }

    void ControlWord() {
        const std::size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
        std::string_view name = in_.substr(start, pos_ - start);
        if (name.size() > kMaxWordLetters) name = {};
        bool hasParam = false;
        std::int64_t value = 0;
        if (pos_ < in_.size()) {
            const bool negative =
                in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1]);
            if (negative) ++pos_;
            while (pos_ < in_.size() && IsDigit(in_[pos_])) {
                hasParam = true;
                if (value <= std::numeric_limits<std::int32_t>::max()) {
                    value = value * 10 + (in_[pos_] - '0');
                }
                ++pos_;
            }
            if (negative) value = -value;
        }
        const int param = static_cast<int>(
            std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        if (name == "bin") {
            // Binary data is never text, whatever the destination; a length past the end
            // simply ends the input.
            if (param > 0)
                pos_ += std::min<std::size_t>(static_cast<std::size_t>(param), in_.size() - pos_);
            if (!ConsumeFallback()) star_ = false;
            return;
        }
        if (ConsumeFallback()) return;
        Dispatch(name, hasParam, param);
    }

    // \uN is followed by `uc` fallback characters for readers without Unicode; a control
    // word or symbol counts as one, and a brace ends the fallback.
    bool ConsumeFallback() {
        if (skip_ == 0) return false;
        --skip_;
        star_ = false;
        return true;
    }

    void Dispatch(std::string_view name, bool hasParam, int param) {
        const bool starred = std::exchange(star_, false);
        FlushBytes();
        const auto found = Words().find(name);
        if (found == Words().end()) {
            // {\*\unknown ...} is a destination this reader does not understand. \* makes
            // only such a word ignorable: before a known word (StarWriter writes \* in the
            // middle of a group) it changes nothing.
            if (starred) SkipGroup();
            return;
        }
        const WordInfo info = found->second;
        GroupState& s = State();
        if (s.dest == Dest::kSkip) {
            if (info.word == Word::kResume) Resume();
            return;
        }
        switch (info.word) {
            case Word::kSkipDest:
                SkipGroup();
                break;
            case Word::kFontTable:
                s.dest = Dest::kFontTable;
                entry_ = FontEntry{};
                break;
            case Word::kColorTable:
                s.dest = Dest::kColorTable;
                ResetColor();
                break;
            case Word::kResumable:
                s.resume = s.dest;
                s.resumable = true;
                s.dest = Dest::kSkip;
                break;
            case Word::kResume:
                Resume();
                break;
            case Word::kKeepDest:
                break;
            case Word::kBreak:
                Break();
                break;
            case Word::kChar:
                Emit(info.cp);
                break;
            case Word::kPlain:
                s.font = -1;
                s.halfPoints = 0;
                s.color = -1;
                s.bold = s.italic = s.underline = s.strikeOut = false;
                break;
            case Word::kBold:
                s.bold = !hasParam || param != 0;
                break;
            case Word::kItalic:
                s.italic = !hasParam || param != 0;
                break;
            case Word::kUnderline:
                s.underline = !hasParam || param != 0;
                break;
            case Word::kUnderlineNone:
                s.underline = false;
                break;
            case Word::kStrike:
                s.strikeOut = !hasParam || param != 0;
                break;
            case Word::kFont:
                if (!hasParam) break;
                if (s.dest == Dest::kFontTable) {
                    StartFont(param);
                } else {
                    s.font = param;
                }
                break;
            case Word::kFontSize:
                s.halfPoints = hasParam ? std::clamp(param, 0, kMaxHalfPoints) : 0;
                break;
            case Word::kColor:
                s.color = hasParam ? param : 0;
                break;
            case Word::kCharset:
                if (s.dest == Dest::kFontTable && entry_.active) entry_.charset = param;
                break;
            case Word::kFontCodePage:
                if (s.dest == Dest::kFontTable && entry_.active) entry_.codePage = param;
                break;
            case Word::kRed:
            case Word::kGreen:
            case Word::kBlue:
                if (s.dest == Dest::kColorTable) SetColorComponent(info.word, param);
                break;
            case Word::kDefaultFont:
                deff_ = param;
                break;
            case Word::kAnsi:
                docCodePage_ = 1252;
                break;
            case Word::kMac:
                docCodePage_ = 10000;
                break;
            case Word::kPc:
                docCodePage_ = 437;
                break;
            case Word::kPca:
                docCodePage_ = 850;
                break;
            case Word::kAnsiCodePage:
                if (param > 0) docCodePage_ = param;
                break;
            case Word::kUnicodeSkip:
                s.uc = std::max(param, 0);
                break;
            case Word::kUnicode:
                if (!hasParam) break;
                Unicode(param);
                skip_ = s.uc;
                break;
        }
    }

    void SkipGroup() {
        GroupState& s = State();
        s.dest = Dest::kSkip;
        s.resumable = false;
    }

    void Resume() {
        GroupState& s = State();
        if (!s.resumable) return;
        s.dest = s.resume;
        s.resumable = false;
    }

    // --- text ---

    // One byte of 8-bit text (\'hh, or an escaped brace or backslash).
    void Byte(char c) {
        switch (State().dest) {
            case Dest::kText:
                bytes_.push_back(c);
                break;
            case Dest::kFontTable:
                FontNameByte(c);
                break;
            default:
                break;
        }
    }

    void FontNameByte(char c) {
        if (entry_.active && entry_.name.size() + bytes_.size() < kMaxFontNameBytes) {
            bytes_.push_back(c);
        }
    }

    // Decodes the buffered bytes with the code page in force. Bytes are buffered so that a
    // double-byte character written as two \'hh stays whole.
    void FlushBytes() {
        if (bytes_.empty()) return;
        decoded_.clear();
        decoder_.Decode(CodePage(), bytes_, decoded_);
        bytes_.clear();
        Append(decoded_);
    }

    int CodePage() const {
        int codePage = 0;
        if (State().dest == Dest::kFontTable) {
            codePage =
                entry_.codePage > 0 ? entry_.codePage : detail::CodePageForCharset(entry_.charset);
        } else {
            const auto font = fonts_.find(CurrentFont());
            if (font != fonts_.end()) codePage = font->second.codePage;
        }
        return codePage > 0 ? codePage : docCodePage_;
    }

    int CurrentFont() const { return State().font >= 0 ? State().font : deff_; }

    void Emit(char32_t cp) {
        FlushBytes();
        // Local: Append may come back here to write U+FFFD for a pending surrogate.
        std::string utf8;
        detail::AppendUtf8(utf8, cp);
        Append(utf8);
    }

    void Unicode(int value) {
        char32_t u = detail::kReplacement;
        if (value >= -32768 && value < 0) {
            u = static_cast<char32_t>(value + 65536);
        } else if (value >= 0 && value <= 0xFFFF) {
            u = static_cast<char32_t>(value);
        }
        if (IsHighSurrogate(u)) {
            ResolvePendingSurrogate();
            pendingHigh_ = u;
        } else if (IsLowSurrogate(u)) {
            if (pendingHigh_ != 0) {
                const char32_t cp = 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (u - 0xDC00);
                pendingHigh_ = 0;
                Emit(cp);
            } else {
                Emit(detail::kReplacement);
            }
        } else {
            Emit(u);
        }
    }

    // A high surrogate not followed by a low one stands for nothing valid.
    void ResolvePendingSurrogate() {
        if (pendingHigh_ == 0) return;
        pendingHigh_ = 0;
        Emit(detail::kReplacement);
    }

    void Append(std::string_view utf8) {
        if (utf8.empty()) return;
        ResolvePendingSurrogate();
        const Dest dest = State().dest;
        if (dest == Dest::kFontTable) {
            if (entry_.active && entry_.name.size() < kMaxFontNameBytes) entry_.name += utf8;
            return;
        }
        if (dest != Dest::kText) return;
        // Only ASCII bytes can be control characters in UTF-8, so filtering bytes is safe.
        filtered_.clear();
        for (const char c : utf8) {
            if (!detail::IsDroppedControl(static_cast<unsigned char>(c))) filtered_.push_back(c);
        }
        if (filtered_.empty()) return;
        CharFormat format = Format();
        std::vector<Run>& runs = doc_.paragraphs.back().runs;
        if (!runs.empty() && runs.back().format == format) {
            runs.back().text += filtered_;
        } else {
            runs.push_back(Run{filtered_, std::move(format)});
        }
    }

    void Break() {
        FlushBytes();
        if (State().dest != Dest::kText) return;
        ResolvePendingSurrogate();
        doc_.paragraphs.emplace_back();
    }

    CharFormat Format() const {
        const GroupState& s = State();
        CharFormat format;
        const auto font = fonts_.find(CurrentFont());
        format.family = font != fonts_.end() ? font->second.family : std::string(kDefaultFamily);
        format.halfPoints = s.halfPoints;
        format.bold = s.bold;
        format.italic = s.italic;
        format.underline = s.underline;
        format.strikeOut = s.strikeOut;
        if (s.color >= 0 && static_cast<std::size_t>(s.color) < colors_.size()) {
            format.color = colors_[static_cast<std::size_t>(s.color)];
        }
        return format;
    }

    // --- font table: {\fonttbl{\f0\fcharset0 Name;}...} or {\fonttbl\f0 Name;\f1 Name;} ---

    void StartFont(int number) {
        if (entry_.active && !entry_.name.empty()) CommitFont();
        entry_ = FontEntry{};
        entry_.active = true;
        entry_.number = number;
    }

    void CommitFont() {
        FlushBytes();
        if (!entry_.active) return;
        int codePage =
            entry_.codePage > 0 ? entry_.codePage : detail::CodePageForCharset(entry_.charset);
        fonts_.insert_or_assign(entry_.number, Font{NormalizeFamily(entry_.name), codePage});
        entry_ = FontEntry{};
    }

    // --- colour table: {\colortbl;\red255\green0\blue0;} where an empty entry is automatic ---

    void ResetColor() {
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
    }

    void SetColorComponent(Word word, int value) {
        const auto v = static_cast<std::uint32_t>(std::clamp(value, 0, 255));
        if (word == Word::kRed) red_ = v;
        if (word == Word::kGreen) green_ = v;
        if (word == Word::kBlue) blue_ = v;
        colorSet_ = true;
    }

    void CommitColor() {
        if (colorSet_) {
            colors_.push_back((red_ << 16) | (green_ << 8) | blue_);
        } else {
            colors_.push_back(std::nullopt);
        }
        ResetColor();
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_;
    std::size_t overflow_ = 0;  // groups opened past kMaxDepth and not yet closed
    int skip_ = 0;              // \uN fallback characters still to skip
    bool star_ = false;         // \* seen: the next control word is an optional destination
    bool groupOpened_ = false;  // the last token was the brace that opens a group
    std::string bytes_;         // 8-bit text not yet decoded
    std::string decoded_;
    std::string filtered_;
    char32_t pendingHigh_ = 0;  // high surrogate waiting for its low half
    int docCodePage_ = detail::kDefaultCodePage;
    int deff_ = 0;
    std::map<int, Font> fonts_;
    FontEntry entry_;
    std::vector<std::optional<std::uint32_t>> colors_;
    std::uint32_t red_ = 0;
    std::uint32_t green_ = 0;
    std::uint32_t blue_ = 0;
    bool colorSet_ = false;
    detail::CodePageDecoder decoder_;
    Document doc_;
};

}  // namespace

std::optional<Document> ReadRtf(std::string_view bytes) {
    if (!bytes.starts_with("{\\rtf")) return std::nullopt;
    return Reader(bytes).Read();
}

}  // namespace rtf
