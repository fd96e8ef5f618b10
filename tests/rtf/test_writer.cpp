// The RTF text itself: what other programs will read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtf/rtf_writer.h"
#include "rtf_test_support.h"

namespace rtf {
namespace {

using testing::Doc;
using testing::F;
using testing::Text;

// The body: what follows the header's last line.
std::string Body(const std::string& written) {
    return written.substr(written.find("\\pard\\plain\r\n") + 13);
}

int CountParagraphBreaks(const std::string& written) {
    int count = 0;
    for (std::size_t at = written.find("\\par"); at != std::string::npos;
         at = written.find("\\par", at + 1)) {
        if (written.compare(at, 5, "\\pard") != 0) ++count;
    }
    return count;
}

TEST(RtfWriterTest, HeaderAndTables) {
    const std::string written =
        WriteRtf(Doc({{Text("a", F().Family("Arial").Color(0xFF0000)), Text("b"),
                       Text("c", F().Family("Arial").Color(0x00FF00))}}));
    EXPECT_EQ(written.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1", 0), 0u);
    // The summaries' fixed-pitch font under the name and kind every word processor knows.
    EXPECT_NE(written.find("{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}"
                           "{\\f1\\fswiss\\fcharset0 Arial;}}"),
              std::string::npos);
    EXPECT_NE(written.find("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"),
              std::string::npos);
    EXPECT_EQ(Body(written), "\\f1\\cf1 a\\f0\\cf0 b\\f1\\cf2 c}");
}

TEST(RtfWriterTest, FontTableNamesTheKindOfEachFamily) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Liberation Mono", "\\fmodern\\fcharset0 Courier New;"},
        {"Courier New", "\\fmodern\\fcharset0 Courier New;"},
        {"Liberation Sans", "\\fswiss\\fcharset0 Liberation Sans;"},
        {"Times New Roman", "\\froman\\fcharset0 Times New Roman;"},
        {"Comic Sans MS", "\\fnil\\fcharset0 Comic Sans MS;"},
    };
    for (const auto& [family, entry] : cases) {
        const std::string written = WriteRtf(Doc({{Text("a", F().Family(family))}}));
        EXPECT_NE(written.find(entry), std::string::npos) << family << ": " << written;
        EXPECT_EQ(written.find("Liberation Mono"), std::string::npos) << family;
    }
}

TEST(RtfWriterTest, OneParagraphBreakBetweenParagraphs) {
    const std::vector<std::pair<Document, int>> cases = {
        {Doc({{}}), 0},
        {Doc({{Text("a")}}), 0},
        {Doc({{Text("a")}, {}}), 1},
        {Doc({{}, {}, {}}), 2},
        {Doc({{Text("a")}, {Text("b")}, {}, {Text("c")}}), 3},
    };
    for (const auto& [document, breaks] : cases) {
        EXPECT_EQ(CountParagraphBreaks(WriteRtf(document)), breaks);
    }
}

TEST(RtfWriterTest, EscapesTextAsSevenBitAscii) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\\b{c}d", "a\\\\b\\{c\\}d"},
        {"\tx", "\\tab x"},
        {"\u00E9", "\\u233?"},
        {"\u7FFF", "\\u32767?"},
        {"\u8000", "\\u-32768?"},
        {"\uFFFD", "\\u-3?"},
        {"\U0001F600", "\\u-10179?\\u-8704?"},
        {"\U0010FFFF", "\\u-9217?\\u-8193?"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Body(WriteRtf(Doc({{Text(text)}}))), expected + "}") << text;
    }
}

TEST(RtfWriterTest, FormatChangesEndWithASpaceAndDefaultSizeUsesPlain) {
    const std::string written =
        WriteRtf(Doc({{Text("1", F().Bold().Size(20)), Text("2", F().Bold()), Text("3")}}));
    EXPECT_EQ(Body(written), "\\fs20\\b 1\\plain\\b 2\\b0 3}");
}

}  // namespace
}  // namespace rtf
