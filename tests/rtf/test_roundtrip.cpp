// Saving and loading again must give back the same text, paragraphs and formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtf/normalize.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "rtf_test_support.h"

namespace rtf {
namespace {

using testing::Describe;
using testing::Doc;
using testing::F;
using testing::Text;

struct RoundTripCase {
    std::string name;
    Document document;
};

Document LongDocument() {
    std::vector<std::vector<Run>> paragraphs;
    for (int i = 0; i < 300; ++i) {
        if (i % 7 == 0) {
            paragraphs.push_back({});
            continue;
        }
        F format;
        if (i % 2 == 0) format.Bold();
        if (i % 3 == 0) format.Size(16 + i % 10).Color(0x010203u * (i % 5));
        if (i % 5 == 0) format.Family(i % 10 == 0 ? "Arial" : "Times New Roman");
        paragraphs.push_back({Text("riga " + std::to_string(i) + "\t", format),
                              Text("€ " + std::to_string(i * 1000) + ",00", F().Italic())});
    }
    return Doc(std::move(paragraphs));
}

TEST(RtfRoundTripTest, WriteThenReadGivesTheDocumentBack) {
    const std::vector<RoundTripCase> cases = {
        {"empty document", Doc({{}})},
        {"plain text", Doc({{Text("Interessi legali: 1.234,56")}})},
        {"empty paragraphs first, between and last",
         Doc({{}, {Text("a")}, {}, {}, {Text("b")}, {}})},
        {"every character format",
         Doc({{Text("b", F().Bold()), Text("i", F().Italic()), Text("u", F().Underline()),
               Text("s", F().Strike()), Text("size", F().Size(20)),
               Text("family", F().Family("Times New Roman")),
               Text("all", F().Bold().Italic().Underline().Strike().Size(7).Family("Arial").Color(
                               0x123456))}})},
        {"back to the defaults from each format",
         Doc({{Text("a", F().Size(20).Bold()), Text("b"), Text("c", F().Size(30).Italic()),
               Text("d", F().Italic()), Text("e", F().Family("Arial").Underline().Strike()),
               Text("f")}})},
        {"colours: black is not automatic",
         Doc({{Text("black", F().Color(0x000000)), Text("auto"), Text("red", F().Color(0xFF0000)),
               Text("white", F().Color(0xFFFFFF))},
              {Text("red again", F().Color(0xFF0000).Bold())}})},
        {"text that looks like RTF",
         Doc({{Text("\\par {\\b x} \\u233? \\'e8 ; \\\\ }{")}, {Text("\t\ttabs\t")}})},
        {"text that could extend a control word",
         Doc({{Text("x", F().Bold()), Text("1 2"), Text(" lead", F().Italic()),
               Text("abc", F().Bold())},
              {Text("  indented")},
              {Text("-5", F().Size(22))}})},
        {"characters outside Latin-1",
         Doc({{Text("€ – “x” Ω Ж 中文 \u7FFF \u8000 \uFFFD \uFFFF è")}})},
        {"characters outside the basic plane", Doc({{Text("😀 𝄞 \U0010FFFF")}})},
        {"family names needing escapes",
         Doc({{Text("a", F().Family("Caf\u00E9 {Bold}; \\ \uFF2D\uFF33 \U0001F600"))}})},
        {"a long document", LongDocument()},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = WriteRtf(c.document);
        for (const char ch : written) ASSERT_LT(static_cast<unsigned char>(ch), 0x80);
        const std::optional<Document> read = ReadRtf(written);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(Describe(*read), Describe(Normalize(c.document)));
        EXPECT_EQ(*read, Normalize(c.document));
        // Saving a loaded file again changes nothing, not even by a trailing paragraph.
        EXPECT_EQ(WriteRtf(*read), written);
    }
}

TEST(RtfRoundTripTest, NormalizeGivesTheCanonicalForm) {
    const std::string longName(120, 'x');
    const std::vector<std::pair<Document, std::string>> cases = {
        {Doc({{Text(""), Text("a"), Text("b"), Text("c", F().Bold()), Text("", F().Italic()),
               Text("d", F().Bold())}}),
         "{}ab{b}cd"},
        {Doc({{Text("a\r\nb\x01\tc\x7F")}}), "{}ab\tc"},
        {Doc({{Text("a\xFF\xC3"
                    "b\xED\xA0\x80")}}),
         "{}a\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFD"},
        {Doc({{Text("a", F().Family("")), Text("b", F().Family("  Arial  ")),
               Text("c", F().Family("\tAr\nial"))}}),
         "{}a{Arial}bc"},
        {Doc({{Text("a", F().Family(std::string(95, 'x') + "\u00E9"))}}),
         "{" + std::string(95, 'x') + "}a"},
        {Doc({{Text("a", F().Size(-3)), Text("b", F().Size(99999)),
               Text("c", F().Color(0xFF123456))}}),
         "{}a{fs3276}b{#123456}c"},
        {Document{{}}, ""},
    };
    for (const auto& [document, expected] : cases) {
        const Document normal = Normalize(document);
        EXPECT_EQ(Describe(normal), expected);
        EXPECT_EQ(Normalize(normal), normal);
    }
}

}  // namespace
}  // namespace rtf
