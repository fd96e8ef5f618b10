// A saved fee note opened in LibreOffice keeps its columns: the writer names the summaries'
// font so that another word processor sets it fixed-pitch, with full-width spaces. Checked on
// the PDF that LibreOffice makes of the saved file: every amount ends where "Importi" ends.
//
// Skipped when LibreOffice or poppler-utils are missing, unless CALCOLINA_REQUIRE_LIBREOFFICE=1
// (the full test run sets it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/calculators/fee_note.h"
#include "rtf/normalize.h"
#include "rtf/rtf_writer.h"

namespace {

namespace fs = std::filesystem;

bool HasProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

struct Word {
    double xMax;
    std::string text;
};

// The words of `pdftotext -bbox` output with their right edges.
std::vector<Word> WordsOf(const std::string& html) {
    static const std::regex word(
        R"re(<word xMin="[-0-9.]+" yMin="[-0-9.]+" xMax="([-0-9.]+)" yMax="[-0-9.]+">([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it) {
        words.push_back(Word{std::stod((*it)[1].str()), (*it)[2].str()});
    }
    return words;
}

class LibreOfficeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HasProgram("soffice") || !HasProgram("pdftotext")) {
            if (const char* require = std::getenv("CALCOLINA_REQUIRE_LIBREOFFICE");
                require != nullptr && std::string(require) == "1") {
                FAIL() << "soffice or pdftotext missing: scripts/deps.sh test installs them";
            }
            GTEST_SKIP() << "soffice or pdftotext missing (packages libreoffice-writer-nogui, "
                            "poppler-utils)";
        }
        dir_ = fs::temp_directory_path() / ("calcolina-libreoffice-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
    }

    // Converts `rtf` to PDF with a private LibreOffice profile, so that a running office or
    // another test run cannot interfere; returns the PDF's path.
    fs::path ToPdf(const std::string& rtf) {
        const fs::path source = dir_ / "notula.rtf";
        std::ofstream(source, std::ios::binary) << rtf;
        const std::string command = "cd '" + dir_.string() +
                                    "' && soffice -env:UserInstallation=file://" +
                                    (dir_ / "profile").string() +
                                    " --headless --norestore --convert-to pdf --outdir . notula.rtf"
                                    " >soffice.log 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir_ / "soffice.log");
        return dir_ / "notula.pdf";
    }

    fs::path dir_;
};

TEST_F(LibreOfficeTest, SavedFeeNoteKeepsItsColumns) {
    core::calculators::FeeNoteFields fields;
    fields.fees = "1000";
    fields.exemptExpenses = "50";
    fields.taxableExpenses = "100";
    fields.withholdingTax = true;
    const std::vector<std::string> lines = core::calculators::ShowFeeNote(fields).summaryLines;

    // As the summaries window saves it: its default font, 10 points.
    rtf::Document document;
    document.paragraphs.clear();
    for (const std::string& line : lines) {
        rtf::Paragraph paragraph;
        rtf::CharFormat format;
        format.family = std::string(rtf::kDefaultFamily);
        format.halfPoints = 20;
        if (!line.empty()) paragraph.runs.push_back(rtf::Run{line, format});
        document.paragraphs.push_back(paragraph);
    }
    const fs::path pdf = ToPdf(rtf::WriteRtf(document));
    ASSERT_TRUE(fs::exists(pdf)) << ReadFile(dir_ / "soffice.log");

    const fs::path html = dir_ / "notula.html";
    ASSERT_EQ(
        std::system(("pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'").c_str()), 0);
    const std::regex amount(R"([0-9.]+,[0-9]{2})");
    std::vector<Word> column;
    double headerRight = -1;
    for (const Word& word : WordsOf(ReadFile(html))) {
        if (word.text == "Importi") headerRight = word.xMax;
        if (std::regex_match(word.text, amount)) column.push_back(word);
    }
    ASSERT_GT(headerRight, 0) << "no \"Importi\" in the PDF";
    ASSERT_EQ(column.size(), 11u);
    for (const Word& word : column) {
        EXPECT_NEAR(word.xMax, headerRight, 0.5) << word.text << " does not end under \"Importi\"";
    }

    // A fixed-pitch face set the text, not a proportional stand-in.
    const fs::path fonts = dir_ / "fonts.txt";
    ASSERT_EQ(std::system(("pdffonts '" + pdf.string() + "' >'" + fonts.string() + "'").c_str()),
              0);
    EXPECT_TRUE(std::regex_search(ReadFile(fonts), std::regex("Mono|Courier"))) << ReadFile(fonts);
}

}  // namespace
