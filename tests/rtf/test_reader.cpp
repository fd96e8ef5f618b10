// What the reader makes of RTF features, one table per concern. Inputs are raw strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtf/rtf_reader.h"
#include "rtf_test_support.h"

namespace rtf {
namespace {

using testing::Describe;
using testing::PlainText;

struct Case {
    std::string name;
    std::string input;
    std::string expected;
};

std::string ReadText(const std::string& input) {
    const std::optional<Document> document = ReadRtf(input);
    return document ? PlainText(*document) : "<not RTF>";
}

std::string ReadDescribed(const std::string& input) {
    const std::optional<Document> document = ReadRtf(input);
    return document ? Describe(*document) : "<not RTF>";
}

TEST(RtfReaderTest, RecognisesRtfOnlyByItsOpening) {
    for (const std::string input : {"", "{", "{\\rt", " {\\rtf1 a}", "\xEF\xBB\xBF{\\rtf1 a}",
                                    "{\\RTF1 a}", "hello {\\rtf1 a}", "\\rtf1 a"}) {
        EXPECT_FALSE(ReadRtf(input).has_value()) << input;
    }
    const std::optional<Document> minimal = ReadRtf("{\\rtf");
    ASSERT_TRUE(minimal.has_value());
    EXPECT_EQ(*minimal, Document{});
}

TEST(RtfReaderTest, SpecialCharactersAndBreaks) {
    const std::vector<Case> cases = {
        {"paragraphs", R"({\rtf1 a\par b\par\par c})", "a\nb\n\nc"},
        {"trailing par is an empty last paragraph", R"({\rtf1 a\par})", "a\n"},
        {"line, sect, page end a paragraph", R"({\rtf1 a\line b\sect c\page d})", "a\nb\nc\nd"},
        {"table cells and rows", R"({\rtf1\trowd a\cell b\cell\row c\cell\row})", "a\tb\t\nc\t\n"},
        {"tab", R"({\rtf1 a\tab b})", "a\tb"},
        {"escaped symbols", R"({\rtf1 \\ \{ \} })", "\\ { } "},
        {"dashes and quotes", R"({\rtf1 \emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet})",
         "\u2014\u2013\u2018\u2019\u201C\u201D\u2022"},
        {"non-breaking and optional hyphens, nbsp", R"({\rtf1 a\~b\_c\-d})",
         "a\u00A0b\u2011c\u00ADd"},
        {"backslash before a line end is a paragraph break", "{\\rtf1 a\\\nb\\\r\nc}", "a\nb\nc"},
        {"line ends in the stream are not text", "{\\rtf1 a\r\nb\nc\rd}", "abcd"},
        {"a space ends a control word and is eaten", R"({\rtf1\b  x})", " x"},
        {"a parameter's digits are not text", R"({\rtf1\fs20 1\f0 2})", "12"},
        {"control characters are dropped, tab kept",
         std::string("{\\rtf1 a\x01") + '\0' + "\x7F\tb}", "a\tb"},
        {"control characters from hex bytes are dropped", R"({\rtf1 a\'0d\'0a\'09b})", "a\tb"},
        {"unknown words and symbols are ignored", R"({\rtf1 a\foo12 b\:\|c})", "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadText(c.input), c.expected) << c.name;
}

TEST(RtfReaderTest, UnicodeAndFallback) {
    const std::vector<Case> cases = {
        {"default fallback of one", R"({\rtf1 \u233?x})", "\u00E9x"},
        {"uc0: nothing to skip", R"({\rtf1\uc0 \u233 x})", "\u00E9x"},
        {"uc2 skips two", R"({\rtf1\uc2 \u233 XYz})", "\u00E9z"},
        {"hex byte is one fallback unit", R"({\rtf1 \u26580\'3fx})", "\u67D4x"},
        {"control word is one fallback unit", R"({\rtf1 \u233\par x})", "\u00E9x"},
        {"uc is scoped to its group", R"({\rtf1 {\uc2 \u233 ab}\u233 cd})", "\u00E9\u00E9d"},
        {"a brace ends the fallback", R"({\rtf1\uc3 \u233{x}y})", "\u00E9xy"},
        {"negative values are 16-bit", R"({\rtf1 \u-3?\u-32768?\u32767?})", "\uFFFD\u8000\u7FFF"},
        {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "\U0001F600"},
        {"lone high surrogate before text", R"({\rtf1 \u-10179?x})", "\uFFFDx"},
        {"lone high surrogate at the end", R"({\rtf1 x\u-10179?})", "x\uFFFD"},
        {"lone high surrogate before a break", R"({\rtf1 \u-10179?\par x})", "\uFFFD\nx"},
        {"lone low surrogate", R"({\rtf1 \u-8704?x})", "\uFFFDx"},
        {"reversed pair", R"({\rtf1 \u-8704?\u-10179?x})", "\uFFFD\uFFFDx"},
        {"two high surrogates then a low", R"({\rtf1 \u-10179?\u-10179?\u-8704?})",
         "\uFFFD\U0001F600"},
        {"out of 16-bit range", R"({\rtf1 \u70000?\u-40000?x})", "\uFFFD\uFFFDx"},
        {"\\u without a number is ignored", R"({\rtf1 \u x})", "x"},
        {"invalid hex as the fallback is skipped", R"({\rtf1 \u8364\'3?x\u8364\'{y}})",
         "\u20ACx\u20ACy"},
        {"\\u0 gives nothing but skips its fallback", R"({\rtf1 \u0?x})", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadText(c.input), c.expected) << c.name;
}

TEST(RtfReaderTest, CodePages) {
    const std::vector<Case> cases = {
        {"1252 when nothing is said", R"({\rtf1 \'80\'e8})", "\u20AC\u00E8"},
        {"ansicpg", R"({\rtf1\ansi\ansicpg1251 \'c6})", "\u0416"},
        {"mac", R"({\rtf1\mac \'8e})", "\u00E9"},
        {"pc is 437", R"({\rtf1\pc \'9b})", "\u00A2"},
        {"pca is 850", R"({\rtf1\pca \'9b})", "\u00F8"},
        {"font charset beats ansicpg",
         R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset238 A;}{\f1\fcharset0 B;}}\f0\'8c\f1\'8c})",
         "\u015A\u0152"},
        {"charset 1 means the document's page",
         R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset1 A;}}\f0\'c6})", "\u0416"},
        {"the default font's charset applies without \\f",
         R"({\rtf1\ansi\deff3{\fonttbl{\f3\fcharset204 A;}}\'c6})", "\u0416"},
        {"a font's \\cpg", R"({\rtf1\ansi{\fonttbl{\f0\cpg1253 A;}}\f0\'e1})", "\u03B1"},
        {"double-byte pair", R"({\rtf1\ansi\ansicpg932 \'82\'b1\'82\'f1})", "\u3053\u3093"},
        {"double-byte lead byte cut by a control word", R"({\rtf1\ansi\ansicpg932 \'82\tab x})",
         "\uFFFD\tx"},
        {"double-byte lead byte at the end", R"({\rtf1\ansi\ansicpg936 a\'81})", "a\uFFFD"},
        {"bytes the page leaves undefined", R"({\rtf1\ansi \'81\'8d\'8f\'90\'9dx})",
         "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDx"},
        {"undefined byte in an iconv page", R"({\rtf1\ansi\ansicpg1253 \'aax})", "\uFFFDx"},
        // Shift-JIS ソ表 Ыкм: second bytes 0x5C '\\', 0x7B '{', 0x7D '}' left raw by the writer.
        {"double-byte font: raw second bytes are no syntax",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 "
         "\x83\\\x95\\ \x84\\\x84{\x84} ok\\par x}",
         "\u30BD\u8868 \u042B\u043A\u043C ok\nx"},
        {"GBK and Big5 fonts too",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset134 A;}{\\f1\\fcharset136 B;}}\\f0 \x81{\\f1 \xa4\\}",
         "\u4E84\u4E48"},
        {"single-byte font: a backslash after a high byte is syntax",
         "{\\rtf1\\ansi\\ansicpg1251 \xc6\\par x}", "\u0416\nx"},
        {"unknown code page reads as 1252", R"({\rtf1\ansi\ansicpg12345 \'e8})", "\u00E8"},
        {"raw 8-bit bytes use the page too", "{\\rtf1\\ansi\\ansicpg1250 \x9a}", "\u0161"},
        {"bytes decode with the font they were written in",
         R"({\rtf1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset204 B;}}{\f1 \'c6\f0}\'c6})",
         "\u0416\u00C6"},
        {"invalid hex is not a byte", R"({\rtf1 a\'zzb\'4})", "azzb4"},
        {"hex at the end of input", R"({\rtf1 a\')", "a"},
        {"backslash at the end of input", R"({\rtf1 a\)", "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadText(c.input), c.expected) << c.name;
}

TEST(RtfReaderTest, DestinationsSkippedOrKept) {
    const std::vector<Case> cases = {
        {"font table", R"({\rtf1{\fonttbl{\f0 Arial;}}a})", "a"},
        {"colour table", R"({\rtf1{\colortbl;\red1\green2\blue3;}a})", "a"},
        {"style sheet", R"({\rtf1{\stylesheet{\s0 Normal;}}a})", "a"},
        {"info", R"({\rtf1{\info{\title T}{\author A}}a})", "a"},
        {"picture with hex data", R"({\rtf1{\pict\wmetafile8 0a0b}a})", "a"},
        {"headers and footers",
         R"({\rtf1{\header H}{\headerl H}{\headerr H}{\headerf H}{\footer F}{\footerl F}{\footerr F}{\footerf F}a})",
         "a"},
        {"footnote", R"({\rtf1 a{\super\chftn}{\footnote N}b})", "ab"},
        {"generated tables", R"({\rtf1{\*\generator G;}{\*\rsidtbl\rsid1}{\listtable{\list L}}a})",
         "a"},
        {"unknown starred destination", R"({\rtf1 a{\*\mystery hidden{\b more}}b})", "ab"},
        {"\\* before a known word hides nothing (StarWriter)",
         R"({\rtf1{\pard\plain \ltrpar\s1\*\fs24 Testo\*\tab fine}\par b})", "Testo\tfine\nb"},
        {"\\* mid-group is ignored, before an unknown word too", R"({\rtf1{a\*\mystery b}c})",
         "abc"},
        {"\\*\\cs7 inside a run of Word's text hides nothing",
         R"({\rtf1 Prima {\b parte \*\cs7 seguito} fine})", "Prima parte seguito fine"},
        {"\\* after a line break still opens the group's destination",
         "{\\rtf1 a{\r\n\\*\\mystery hidden}b}", "ab"},
        {"\\* after text or a word in the group is ignored",
         R"({\rtf1 a{\i\*\mystery b}{x\*\mystery y}c})", "abxyc"},
        {"unknown unstarred group is text", R"({\rtf1 a{\mystery shown}b})", "ashownb"},
        {"field: result kept, instruction not",
         R"({\rtf1 a{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}b})", "alinkb"},
        {"object: result kept, data not",
         R"({\rtf1 a{\object\objemb{\*\objclass Paint}{\*\objdata 0102}{\result shown}}b})",
         "ashownb"},
        {"object without result", R"({\rtf1 a{\object{\*\objdata 0102} loose}b})", "ab"},
        {"Unicode part of upr", R"({\rtf1 a{\upr{ansi}{\*\ud{uni}}}b})", "aunib"},
        {"list numbers kept", R"({\rtf1{\listtext 1.\tab}item})", "1.\titem"},
        {"old-style numbering definitions skipped", R"({\rtf1{\pn\pnlvlbody{\pntxta .}}item})",
         "item"},
        {"binary data with braces", "{\\rtf1 a{\\pict\\bin4 }}}}}b}", "ab"},
        {"binary data in the body", "{\\rtf1 a\\bin3 }{\\b}", "ab"},
        {"nothing after the outermost group", R"({\rtf1 a}b{\rtf1 c})", "a"},
        {"end of input inside groups keeps text", R"({\rtf1 a{\b b{\i c)", "abc"},
        {"extra closing braces end the document", R"({\rtf1 {a}}}b})", "a"},
        {"nested rtf group is an ordinary group", R"({\rtf1 {\rtf1 a}b})", "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadText(c.input), c.expected) << c.name;
}

TEST(RtfReaderTest, CharacterFormats) {
    const std::vector<Case> cases = {
        {"bold toggles", R"({\rtf1 a\b b\b0 c\b1 d})", "{}a{b}b{}c{b}d"},
        {"groups restore formats", R"({\rtf1 a{\i b{\b c}d}e})", "{}a{i}b{b,i}c{i}d{}e"},
        {"underline kinds", R"({\rtf1\ul a\ulnone b\uldb c\ul0 d\ulwave e\ulc5 f})",
         "{u}a{}b{u}c{}d{u}ef"},
        {"strike", R"({\rtf1\strike a\strike0 b\striked1 c})", "{s}a{}b{s}c"},
        {"size in half-points", R"({\rtf1\fs20 a\fs0 b\fs-4 c\fs99999999999 d})",
         "{fs20}a{}bc{fs3276}d"},
        {"plain resets all", R"({\rtf1\b\i\ul\strike\fs30\cf1 a\plain b})", "{fs30,b,i,u,s}a{}b"},
        {"pard keeps character formats", R"({\rtf1\b a\pard b})", "{b}ab"},
        {"formats carry across paragraphs", R"({\rtf1\i a\par b})", "{i}a|{i}b"},
        {"colours through the table, entry 0 automatic",
         R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue0;}\cf1 a\cf2 b\cf0 c\cf9 d})",
         "{#ff0000}a{#000000}b{}cd"},
        {"colour table without an automatic entry",
         R"({\rtf1{\colortbl\red0\green0\blue255;}\cf0 a})", "{#0000ff}a"},
        {"colour components clamped", R"({\rtf1{\colortbl;\red300\green-1\blue7;}\cf1 a})",
         "{#ff0007}a"},
        {"fonts by number, default font, unknown font",
         R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1\fswiss Times New Roman;}}a\f0 b\plain c\f7 d})",
         "{Times New Roman}a{Arial}b{Times New Roman}c{}d"},
        {"font table without inner groups",
         R"({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1 Monaco;}\f1 a})", "{Monaco}a"},
        {"font name without its semicolon", R"({\rtf1{\fonttbl{\f2 Tahoma}}\f2 a})", "{Tahoma}a"},
        {"font name: alternates skipped, escapes and Unicode kept",
         R"({\rtf1{\fonttbl{\f0{\*\panose 0203}Caf\u233?\'3b{\*\falt X} ;}}\f0 a})",
         "{Caf\u00E9;}a"},
        {"font name in the font's code page",
         R"({\rtf1{\fonttbl{\f0\fcharset128 \'82\'6c\'82\'72;}}\f0 a})", "{\uFF2D\uFF33}a"},
        {"empty font name is the default font", R"({\rtf1{\fonttbl{\f0\fswiss;}}\f0 a})", "{}a"},
        {"adjacent text with equal formats is one run", R"({\rtf1 a{b}\b0 c\i\i0 d})", "{}abcd"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadDescribed(c.input), c.expected) << c.name;
}

// Hostile and broken input: each must load (all begin with "{\rtf") without crashing or
// hanging; where the outcome is clear, the text is checked too.
TEST(RtfReaderTest, SurvivesMalformedInput) {
    const std::string deepOpen(100000, '{');
    const std::string deepClose(100000, '}');
    const std::vector<Case> cases = {
        {"100,000 nested groups never closed", "{\\rtf1 " + deepOpen + "x", "{}x"},
        {"100,000 nested groups closed", "{\\rtf1 " + deepOpen + "x" + deepClose + "y}z", "{}xy"},
        {"formats set past the depth cap do not leak out",
         "{\\rtf1 " + std::string(300, '{') + "\\b a" + std::string(300, '}') + "b}", "{b}a{}b"},
        {"more closing than opening braces", "{\\rtf1 a" + deepClose + "b", "{}a"},
        {"only opening braces", "{\\rtf" + deepOpen, ""},
        {"huge \\bin length", "{\\rtf1 a\\bin99999999999999999999 bcd}", "{}a"},
        {"negative \\bin length", "{\\rtf1 a\\bin-5 b}", "{}ab"},
        {"control word of 1000 letters", "{\\rtf1 a\\" + std::string(1000, 'b') + " c}", "{}ac"},
        {"control word of 33 letters is not a known word",
         "{\\rtf1 \\" + std::string(33, 'b') + "1 c}", "{}c"},
        {"huge parameters are clamped",
         "{\\rtf1 \\fs" + std::string(5000, '9') + " a\\u99999999999?b\\f-99999999999 c}",
         "{fs3276}a\uFFFDbc"},
        {"huge uc skips to the end of its group", "{\\rtf1 {\\uc99999999999 \\u233 abc}d}",
         "{}\u00E9d"},
        {"lone surrogates everywhere", "{\\rtf1 \\u-10240?{\\u-9216?}\\u-10240}",
         "{}\uFFFD\uFFFD\uFFFD"},
        {"minus sign without digits is text", "{\\rtf1 \\fs- a}", "{}- a"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadDescribed(c.input), c.expected) << c.name;
}

TEST(RtfReaderTest, EveryTruncationOfADocumentLoads) {
    const std::string full =
        R"({\rtf1\ansi\ansicpg1252\deff0\uc1{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset128 \'82\'6c;}})"
        R"({\colortbl;\red255\green0\blue0;}{\info{\title t}}\pard\plain\f0\fs20 a\b b\b0\cf1 c\par)"
        R"({\field{\*\fldinst x}{\fldrslt y}}\u-10179?\u-8704?\f1\'82\'b1\bin2 }}\tab\'e8\par})";
    ASSERT_EQ(ReadText(full), "abc\ny\U0001F600\u3053\t\uFFFD\n");
    for (std::size_t length = 5; length <= full.size(); ++length) {
        const std::optional<Document> document = ReadRtf(full.substr(0, length));
        ASSERT_TRUE(document.has_value()) << length;
        EXPECT_LE(document->paragraphs.size(), 3u) << length;
    }
}

}  // namespace
}  // namespace rtf
