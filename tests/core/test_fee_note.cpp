#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/amount.h"
#include "core/errors.h"
#include "core/fee_note.h"

namespace calc {
namespace {

// The amount texts of the eleven rows, as the user reads them in the table.
std::vector<std::string> ShownAmounts(const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        shown.push_back(lines[i].substr(lines[i].find_last_of(' ') + 1));
    }
    return shown;
}

FeeNoteInput Input(const char* fees, const char* exempt, const char* taxable, const char* total,
                   bool rfsg, bool imposta, bool inverse) {
    FeeNoteInput in;
    in.fees = ReadAmount(fees);
    in.exemptExpenses = ReadAmount(exempt);
    in.taxableExpenses = ReadAmount(taxable);
    in.total = ReadAmount(total);
    in.flatReimbursement = rfsg;
    in.withholdingTax = imposta;
    in.inverse = inverse;
    return in;
}

struct WorkedCase {
    const char* name;
    const char* fees;
    const char* exempt;
    const char* taxable;
    const char* total;
    bool rfsg;
    bool imposta;
    bool inverse;
    std::array<const char*, 11> shown;
    bool current = false;  // "Aliquote attuali"
};

// Inverse mode always runs with the flat reimbursement: switching mode checks "RFSG".
const WorkedCase kWorkedCases[] = {
    {"1 RFSG",
     "1000",
     "0",
     "0",
     "0",
     true,
     false,
     false,
     {"1.000,00", "0,00", "0,00", "125,00", "1.125,00", "22,50", "1.147,50", "229,50", "1.377,00",
      "0,00", "1.377,00"}},
    {"2 RFSG Imposta",
     "1000",
     "0",
     "0",
     "0",
     true,
     true,
     false,
     {"1.000,00", "0,00", "0,00", "125,00", "1.125,00", "22,50", "1.147,50", "229,50", "1.377,00",
      "225,00", "1.152,00"}},
    {"3 expenses",
     "1000",
     "50",
     "100",
     "0",
     true,
     true,
     false,
     {"1.000,00", "50,00", "100,00", "125,00", "1.225,00", "24,50", "1.249,50", "249,90",
      "1.549,40", "245,00", "1.304,40"}},
    {"4 Imposta only",
     "1000",
     "0",
     "0",
     "0",
     false,
     true,
     false,
     {"1.000,00", "0,00", "0,00", "0,00", "1.000,00", "20,00", "1.020,00", "204,00", "1.224,00",
      "200,00", "1.024,00"}},
    {"5 inverse net",
     "0",
     "100",
     "500",
     "1252",
     true,
     true,
     true,
     {"1.000,00", "100,00", "0,00", "125,00", "1.125,00", "22,50", "1.147,50", "229,50", "1.477,00",
      "225,00", "1.252,00"}},
    {"6 inverse total",
     "0",
     "0",
     "0",
     "1377",
     true,
     false,
     true,
     {"1.000,00", "0,00", "0,00", "125,00", "1.125,00", "22,50", "1.147,50", "229,50", "1.377,00",
      "0,00", "1.377,00"}},
    {"7 inverse total, inexact",
     "0",
     "0",
     "0",
     "1000",
     true,
     false,
     true,
     {"726,22", "0,00", "0,00", "90,78", "816,99", "16,34", "833,33", "166,67", "1.000,00", "0,00",
      "1.000,00"}},
    {"8 inverse net, inexact",
     "0",
     "0",
     "0",
     "1000",
     true,
     true,
     true,
     {"868,06", "0,00", "0,00", "108,51", "976,56", "19,53", "996,09", "199,22", "1.195,31",
      "195,31", "1.000,00"}},
    {"9 inverse, total below exempt",
     "0",
     "200",
     "0",
     "100",
     true,
     true,
     true,
     {"-86,81", "200,00", "0,00", "-10,85", "-97,66", "-1,95", "-99,61", "-19,92", "80,47",
      "-19,53", "100,00"}},
    // Today's percentages: 15 %, CPA 4 %, IVA 22 %, ritenuta 20 %.
    {"current RFSG",
     "1000",
     "0",
     "0",
     "0",
     true,
     false,
     false,
     {"1.000,00", "0,00", "0,00", "150,00", "1.150,00", "46,00", "1.196,00", "263,12", "1.459,12",
      "0,00", "1.459,12"},
     true},
    {"current RFSG Imposta",
     "1000",
     "0",
     "0",
     "0",
     true,
     true,
     false,
     {"1.000,00", "0,00", "0,00", "150,00", "1.150,00", "46,00", "1.196,00", "263,12", "1.459,12",
      "230,00", "1.229,12"},
     true},
    {"current inverse total",
     "0",
     "0",
     "0",
     "1.459,12",
     true,
     false,
     true,
     {"1.000,00", "0,00", "0,00", "150,00", "1.150,00", "46,00", "1.196,00", "263,12", "1.459,12",
      "0,00", "1.459,12"},
     true},
    {"current inverse net",
     "0",
     "0",
     "0",
     "1.229,12",
     true,
     true,
     true,
     {"1.000,00", "0,00", "0,00", "150,00", "1.150,00", "46,00", "1.196,00", "263,12", "1.459,12",
      "230,00", "1.229,12"},
     true},
    {"current expenses",
     "1000",
     "50",
     "100",
     "0",
     true,
     true,
     false,
     {"1.000,00", "50,00", "100,00", "150,00", "1.250,00", "50,00", "1.300,00", "286,00",
      "1.636,00", "250,00", "1.386,00"},
     true},
    {"current without RFSG",
     "1000",
     "0",
     "0",
     "0",
     false,
     true,
     false,
     {"1.000,00", "0,00", "0,00", "0,00", "1.000,00", "40,00", "1.040,00", "228,80", "1.268,80",
      "200,00", "1.068,80"},
     true},
};

TEST(FeeNoteTest, WorkedCasesShowEveryAmount) {
    for (const WorkedCase& c : kWorkedCases) {
        SCOPED_TRACE(c.name);
        FeeNoteFields fields;
        fields.fees = c.fees;
        fields.exemptExpenses = c.exempt;
        fields.taxableExpenses = c.taxable;
        fields.total = c.total;
        fields.flatReimbursement = c.rfsg;
        fields.withholdingTax = c.imposta;
        fields.inverse = c.inverse;
        fields.currentRates = c.current;
        const std::vector<std::string> shown = ShownAmounts(FeeNoteFromFields(fields));
        ASSERT_EQ(shown.size(), 11u);
        for (std::size_t i = 0; i < 11; ++i) {
            EXPECT_EQ(shown[i], c.shown[i]) << "row " << i;
        }
    }
}

TEST(FeeNoteTest, ReadsTheFieldsInOrderAndTheTotalOnlyInInverseMode) {
    struct ReadCase {
        const char* texts[4];  // fees, exempt, taxable, total
        bool inverse;
        const char* message;  // empty: no error
    };
    const ReadCase cases[] = {
        {{"a", "b", "c", "d"}, true, "'a' is not a valid floating point value"},
        {{"1", "1,2,3", "c", "d"}, true, "'1,2,3' is not a valid floating point value"},
        {{"1", "0", "", "d"}, true, "'' is not a valid floating point value"},
        {{"1", "0", "0", "1.2.x"}, true, "'12x' is not a valid floating point value"},
        {{"1", "0", "0", "not read"}, false, ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.message);
        FeeNoteFields fields;
        fields.fees = c.texts[0];
        fields.exemptExpenses = c.texts[1];
        fields.taxableExpenses = c.texts[2];
        fields.total = c.texts[3];
        fields.inverse = c.inverse;
        try {
            EXPECT_EQ(FeeNoteFromFields(fields).size(), 13u);
            EXPECT_STREQ(c.message, "");
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(FeeNoteTest, FieldsKeepFourDecimals) {
    struct CountCase {
        using Field = Amount FeeNote::*;
        const char* name;
        FeeNoteInput input;
        Field field;
        std::int64_t count;
    };
    const CountCase cases[] = {
        {"case 7 fees", Input("0", "0", "0", "1000", true, false, true), &FeeNote::Competenze,
         7262164},
        // 90,77705 is a half: ties go to the even count.
        {"case 7 reimbursement", Input("0", "0", "0", "1000", true, false, true),
         &FeeNote::RimborsoForfettario, 907770},
        {"case 8 net", Input("0", "0", "0", "1000", true, true, true), &FeeNote::NettoAPagare,
         10000002},
        {"reimbursement half to even 0", Input("0,0004", "0", "0", "0", true, false, false),
         &FeeNote::RimborsoForfettario, 0},
        {"reimbursement half to even 2", Input("0,0012", "0", "0", "0", true, false, false),
         &FeeNote::RimborsoForfettario, 2},
        // X * 10000 / 11520 is exactly 79687,5; the working product falls just short of it.
        {"inverse half with Q1", Input("0", "0", "0", "9,18", true, true, true),
         &FeeNote::Competenze, 79687},
        // 0,0504 / 1,152 is exactly 0,04375: here the working product lands on the half,
        // which goes to the even count.
        {"inverse half with Q1, on the half", Input("0", "0", "0", "0,0504", true, true, true),
         &FeeNote::Competenze, 438},
        {"inverse discards read fees", Input("5", "0", "0", "1377", true, false, true),
         &FeeNote::Competenze, 10000000},
        {"inverse zeroes taxable", Input("0", "100", "500", "1252", true, true, true),
         &FeeNote::SpeseImponibili, 0},
        // CNAP of 0,0025 (count 25 at 2 %) is 0,00005: half to the even count 0.
        {"CNAP half to even", Input("0,0025", "0", "0", "0", false, false, false), &FeeNote::CNAP,
         0},
        {"CNAP half to even up", Input("0,0075", "0", "0", "0", false, false, false),
         &FeeNote::CNAP, 2},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((ComputeFeeNote(c.input).*(c.field)).count, c.count);
    }
}

__extension__ typedef __int128 Wide;

// Exact decimal reference: numerator / denominator rounded to the nearest integer, ties to even.
std::int64_t RoundHalfEven(Wide numerator, Wide denominator) {
    Wide q = numerator / denominator;
    Wide r = numerator % denominator;
    if (r < 0) {
        r += denominator;
        --q;
    }
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) ++q;
    return static_cast<std::int64_t>(q);
}

TEST(FeeNoteTest, PercentagesAreExactDecimalRoundingBelowOneThousandBillion) {
    // Each percentage as a fraction of its base: 2008's 1/8, 1/50, 1/5, 1/5; today's 15/100,
    // 4/100, 22/100, 20/100.
    struct RateSet {
        bool current;
        Wide flatNum, flatDen, cnapNum, cnapDen, vatNum, vatDen;
    };
    const RateSet sets[] = {{false, 1, 8, 1, 50, 1, 5}, {true, 15, 100, 4, 100, 22, 100}};
    for (const RateSet& set : sets) {
        SCOPED_TRACE(set.current ? "today's" : "2008");
        std::mt19937_64 random(20080724);
        const std::int64_t limit = 10'000'000'000'000'000;  // 10^12 units
        std::uniform_int_distribution<std::int64_t> anyCount(-limit / 2, limit / 2);
        std::uniform_int_distribution<std::int64_t> smallCount(-100000, 100000);
        for (int i = 0; i < 50000; ++i) {
            FeeNoteInput in;
            in.fees.count = (i % 2 == 0) ? anyCount(random) : smallCount(random);
            in.taxableExpenses.count = smallCount(random);
            in.withholdingTax = true;
            in.currentRates = set.current;
            const FeeNote n = ComputeFeeNote(in);
            SCOPED_TRACE(in.fees.count);
            ASSERT_EQ(n.RimborsoForfettario.count,
                      RoundHalfEven(in.fees.count * set.flatNum, set.flatDen));
            ASSERT_EQ(n.ImponibileCNAP.count,
                      in.fees.count + n.RimborsoForfettario.count + in.taxableExpenses.count);
            ASSERT_EQ(n.CNAP.count,
                      RoundHalfEven(n.ImponibileCNAP.count * set.cnapNum, set.cnapDen));
            ASSERT_EQ(n.IVA.count, RoundHalfEven(n.ImponibileIVA.count * set.vatNum, set.vatDen));
            ASSERT_EQ(n.RitenutaAcconto.count, RoundHalfEven(n.ImponibileCNAP.count, 5));
            ASSERT_EQ(n.NettoAPagare.count, n.TotaleGenerale.count - n.RitenutaAcconto.count);
        }
    }
}

// The worked-back fees are the nearest count to X / 1,377; with X / 1,152 a half may also go
// towards zero, never away from it. Up to 10^11 units the working error stays far below the
// distance of any other quotient from a half.
TEST(FeeNoteTest, InverseFeesAreTheNearestCount) {
    std::mt19937_64 random(1936);
    std::uniform_int_distribution<std::int64_t> anyCount(-1'000'000'000'000'000,
                                                         1'000'000'000'000'000);
    for (int i = 0; i < 50000; ++i) {
        // Every fourth X is an odd multiple of 72, where X / 1,152 is a half.
        const std::int64_t x =
            (i % 4 == 0) ? (anyCount(random) / 144) * 144 + 72 : anyCount(random);
        SCOPED_TRACE(x);
        FeeNoteInput in;
        in.inverse = true;
        in.total.count = x;
        in.withholdingTax = false;
        ASSERT_EQ(ComputeFeeNote(in).Competenze.count, RoundHalfEven(Wide{x} * 10000, 13770));

        in.withholdingTax = true;
        const std::int64_t fees = ComputeFeeNote(in).Competenze.count;
        const Wide scaled = Wide{x} * 10000;
        const std::int64_t nearest = RoundHalfEven(scaled, 11520);
        if (scaled % 11520 == 5760 || scaled % 11520 == -5760) {
            const auto towardZero = static_cast<std::int64_t>(scaled / 11520);
            ASSERT_TRUE(fees == towardZero || fees == nearest) << fees;
        } else {
            ASSERT_EQ(fees, nearest);
        }
    }
}

// With today's divisors 1,22912 and 1,45912 no quotient is ever a half (their odd factors 3841
// and 18239 cannot divide twice an even number to an odd one), so up to 10^10 units the
// worked-back fees are always the nearest count.
TEST(FeeNoteTest, InverseFeesWithTodaysPercentagesAreTheNearestCount) {
    std::mt19937_64 random(2014);
    std::uniform_int_distribution<std::int64_t> anyCount(-100'000'000'000'000, 100'000'000'000'000);
    for (int i = 0; i < 50000; ++i) {
        const std::int64_t x = (i % 2 == 0) ? anyCount(random) : anyCount(random) / 1'000'000'000;
        SCOPED_TRACE(x);
        FeeNoteInput in;
        in.inverse = true;
        in.currentRates = true;
        in.total.count = x;
        in.withholdingTax = false;
        ASSERT_EQ(ComputeFeeNote(in).Competenze.count, RoundHalfEven(Wide{x} * 100000, 145912));
        in.withholdingTax = true;
        ASSERT_EQ(ComputeFeeNote(in).Competenze.count, RoundHalfEven(Wide{x} * 100000, 122912));
    }
}

TEST(FeeNoteTest, CountsOutsideTheAmountRangeFail) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct RangeCase {
        const char* name;
        std::int64_t fees, exempt, taxable, total;
        bool inverse;
        bool fails;
    };
    const RangeCase cases[] = {
        {"largest fees: base overflows", kMax, 0, 0, 0, false, true},
        {"smallest fees: base overflows", kMin, 0, 0, 0, false, true},
        {"grand total exactly the largest count", 0, kMax, 0, 0, false, false},
        {"grand total one past the largest count", 1, kMax, 0, 0, false, true},
        {"taxable expenses push the base over", 0, 0, kMax, 0, false, true},
        {"inverse difference overflows", 0, -1, 0, kMax, true, true},
        {"inverse difference underflows", 0, 1, 0, kMin, true, true},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FeeNoteInput in;
        in.fees.count = c.fees;
        in.exemptExpenses.count = c.exempt;
        in.taxableExpenses.count = c.taxable;
        in.total.count = c.total;
        in.inverse = c.inverse;
        if (!c.fails) {
            EXPECT_NO_THROW(ComputeFeeNote(in));
            continue;
        }
        try {
            ComputeFeeNote(in);
            ADD_FAILURE() << "no error";
        } catch (const MathError& e) {
            EXPECT_STREQ(e.what(), "Invalid floating point operation");
        }
    }
}

TEST(FeeNoteLinesTest, TableLayout) {
    const std::vector<std::string> lines =
        FeeNoteLines(ComputeFeeNote(Input("1000", "50", "100", "0", true, true, false)));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Descrizione" + std::string(22, ' ') + "Importi");
    EXPECT_EQ(lines[2], "Competenze" + std::string(22, ' ') + "1.000,00");
    EXPECT_EQ(lines[7], "CNAP" + std::string(31, ' ') + "24,50");

    const char* const labels[] = {"Competenze",       "Spese esenti",
                                  "Spese imponibili", "Rimborso forfettario",
                                  "Imponibile CNAP",  "CNAP",
                                  "Imponibile IVA",   "IVA",
                                  "Totale Generale",  "Ritenuta acconto",
                                  "Netto a pagare"};
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(lines[i + 2].rfind(labels[i], 0), 0u);
    }
    for (const std::string& line : lines) {
        if (!line.empty()) {
            EXPECT_EQ(line.size(), 40u) << line;
        }
    }
}

TEST(FeeNoteLinesTest, TodaysPercentagesNameTheirRowsAfterThem) {
    FeeNoteInput in = Input("1000", "50", "100", "0", true, true, false);
    in.currentRates = true;
    const std::vector<std::string> lines = FeeNoteLines(ComputeFeeNote(in));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[1], "Descrizione" + std::string(22, ' ') + "Importi");
    const char* const labels[] = {"Competenze",           "Spese esenti",   "Spese imponibili",
                                  "Spese generali 15%",   "Imponibile CPA", "CPA 4%",
                                  "Imponibile IVA",       "IVA 22%",        "Totale Generale",
                                  "Ritenuta acconto 20%", "Netto a pagare"};
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(lines[i + 2].rfind(labels[i], 0), 0u);
        EXPECT_EQ(lines[i + 2].size(), 40u) << lines[i + 2];
    }
    EXPECT_EQ(lines[11], "Ritenuta acconto 20%" + std::string(14, ' ') + "250,00");
}

TEST(FeeNoteLinesTest, WidestAmountsStillFillFortyColumns) {
    FeeNote note;
    note.Competenze.count = -99'999'999'999'999;           // -9.999.999.999,9999 shows as -1E10
    note.RimborsoForfettario.count = -99'999'999'990'000;  // -9.999.999.999,00
    note.NettoAPagare.count = std::numeric_limits<std::int64_t>::min();
    const std::vector<std::string> lines = FeeNoteLines(note);
    EXPECT_EQ(lines[5], "Rimborso forfettario" + std::string(3, ' ') + "-9.999.999.999,00");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 40u) << lines[i];
    }
}

TEST(SpacesTo40Test, PadsToFortyCharacters) {
    struct PadCase {
        std::string text;
        std::size_t spaces;
    };
    const PadCase cases[] = {
        {"", 40},
        {"DescrizioneImporti", 22},
        {std::string(39, 'x'), 1},
        {std::string(40, 'x'), 0},
        {std::string(45, 'x'), 0},
        {"Citt\xC3\xA0", 35},  // one character, two bytes
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SpacesTo40(c.text), std::string(c.spaces, ' '));
    }
}

}  // namespace
}  // namespace calc
