// Files written by other programs (Word, WordPad, LibreOffice, TextEdit and others) must load
// as RTF, show their body text and hide what lies in skipped destinations. Each NAME.rtf has
// a NAME.rtf.expect: one phrase a line that the text must contain, or must not contain when
// the line starts with "!". Both sides are compared with white space runs collapsed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "rtf/utf8.h"
#include "rtf_test_support.h"

namespace rtf {
namespace {

const std::filesystem::path kCorpus = std::filesystem::path(CALCOLINA_TESTDATA) / "rtf-corpus";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// White space as Python's str.isspace() has it, NBSP and the Unicode spaces included.
bool IsSpace(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || (cp >= 0x1C && cp <= 0x20) || cp == 0x85 || cp == 0xA0 ||
           cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
           cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

std::string CollapseSpaces(std::string_view text) {
    std::string out;
    bool inSpace = false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = detail::NextCodePoint(text, i);
        if (IsSpace(cp)) {
            if (!inSpace) out += ' ';
            inSpace = true;
        } else {
            detail::AppendUtf8(out, cp);
            inSpace = false;
        }
    }
    return out;
}

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        if (entry.path().extension() == ".rtf") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RtfCorpusTest, CorpusIsPresent) {
    EXPECT_EQ(CorpusFiles().size(), 19u);
}

class RtfCorpusFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RtfCorpusFileTest, ShowsBodyTextAndHidesTheRest) {
    const std::filesystem::path file = kCorpus / GetParam();
    const std::optional<Document> document = ReadRtf(ReadFile(file));
    ASSERT_TRUE(document.has_value()) << "not read as RTF";
    const std::string text = CollapseSpaces(testing::PlainText(*document));

    std::istringstream expect(ReadFile(file.string() + ".expect"));
    int phrases = 0;
    for (std::string line; std::getline(expect, line);) {
        if (line.empty()) continue;
        ++phrases;
        if (line.front() == '!') {
            const std::string hidden = CollapseSpaces(line.substr(1));
            EXPECT_EQ(text.find(hidden), std::string::npos) << "shows \"" << hidden << '"';
        } else {
            const std::string shown = CollapseSpaces(line);
            EXPECT_NE(text.find(shown), std::string::npos) << "lacks \"" << shown << '"';
        }
    }
    EXPECT_GT(phrases, 0);
    if (HasFailure()) ADD_FAILURE() << "loaded text: " << text;
}

// What was loaded from another program's file survives being saved and loaded again.
TEST_P(RtfCorpusFileTest, SurvivesSavingAndLoading) {
    const std::optional<Document> document = ReadRtf(ReadFile(kCorpus / GetParam()));
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(ReadRtf(WriteRtf(*document)), document);
}

INSTANTIATE_TEST_SUITE_P(Files, RtfCorpusFileTest, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.size() - 4);
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

}  // namespace
}  // namespace rtf
