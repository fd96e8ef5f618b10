/*
 * Checks the fee-note calculator from both ends. At one end, ComputeFeeNote takes FeeNoteInput
 * amounts held as counts of ten-thousandths. At the other, FeeNoteLines and SpacesTo40 build the
 * 40-column table, and ShowFeeNote reads the text fields and returns the summary lines. Notes
 * without currentRates keep four decimals and round ties to even. Notes with currentRates keep
 * every line in whole cents, round halves away from zero, and in inverse mode give the fees whose
 * note comes nearest the typed total. Worked tables pin exact shown texts. Seeded random loops
 * compare every count with 128-bit references or with a scan over fees. Range cases require
 * MathError or InputError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/calculators/fee_note.h"
#include "core/errors.h"
#include "core/numbers/amount.h"

namespace core::calculators {

using numbers::Amount;
using numbers::ReadAmount;

namespace {

// Members of FeeNote (aliases: clang-format 14 and 19 space a member pointer differently).
using AmountField = Amount FeeNote::*;
using ConstAmountField = const Amount FeeNote::*;

// The amount texts of the eleven rows, as the user reads them in the table.
std::vector<std::string> ShownAmounts(const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    // Starts at index 2 to skip the blank line and the header; each row ends in its amount after
    // the last space, so "CNAP" plus 31 spaces plus "24,50" yields "24,50". A line after the note
    // would also be taken, which is why InvoiceShown trims to 13 lines first.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        shown.push_back(lines[i].substr(lines[i].find_last_of(' ') + 1));
    }
    return shown;
}

// Builds a FeeNoteInput straight from amount texts, skipping ShowFeeNote, so each text goes
// through ReadAmount alone; rfsg sets flatReimbursement and imposta sets withholdingTax.
// currentRates is left as the struct has it, so callers wanting today's percentages set it
// afterwards.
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

// One row of the worked table: the four field texts and switches given to ShowFeeNote, and the
// eleven amount texts expected in table order, from Competenze to Netto a pagare.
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

// Runs every worked case through the text path and compares the eleven shown amounts row by row.
// Case 1 traces the rates without currentRates: fees 1.000, flat reimbursement 125 (one eighth),
// CNAP base 1.125, CNAP 22,50 at 2 %, IVA 229,50 at 20 % of 1.147,50, total 1.377. With imposta
// the withholding is 20 % of the CNAP base, 225, leaving 1.152. In case 3 the reimbursement stays
// 125 because it is of the fees alone, while the 100 of taxable expenses joins the CNAP base.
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
        const std::vector<std::string> shown = ShownAmounts(ShowFeeNote(fields).summaryLines);
        // No worked case adds a line after the note, so exactly 13 lines give 11 amounts; a
        // twelfth amount stops the case here.
        ASSERT_EQ(shown.size(), 11u);
        for (std::size_t i = 0; i < 11; ++i) {
            EXPECT_EQ(shown[i], c.shown[i]) << "row " << i;
        }
    }
}

// The first text that fails to read raises ConversionError naming it, so each case makes one more
// field readable than the last. In the first row all four texts are bad, but only 'a' is reported.
// The message for "1.2.x" quotes "12x", the text with its dots taken out. The total is read only
// in inverse mode, so "not read" passes when inverse is off.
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
            // A case with an empty message must get here; EXPECT_STREQ against "" then fails any
            // case that expected an error but returned a note.
            EXPECT_EQ(ShowFeeNote(fields).summaryLines.size(), 13u);
            EXPECT_STREQ(c.message, "");
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Reads raw counts, where one unit is 10000, so 1.000 is 10000000. Case 7 works 1.000 back by
// 1,377 to 726,2164, which is count 7262164. Fees of 0,0004 give a reimbursement of 0,5 of a
// count, which goes to the even 0; fees of 0,0012 give 1,5, which goes to 2.
TEST(FeeNoteTest, FieldsKeepFourDecimals) {
    struct CountCase {
        using Field = Amount FeeNote::*;
        const char* name;
        FeeNoteInput input;
        Field field;
        std::int64_t count;
    };
    const CountCase cases[] = {
        {"case 7 fees", Input("0", "0", "0", "1000", true, false, true), &FeeNote::fees, 7262164},
        // 90,77705 is a half: ties go to the even count.
        {"case 7 reimbursement", Input("0", "0", "0", "1000", true, false, true),
         &FeeNote::flatReimbursement, 907770},
        {"case 8 net", Input("0", "0", "0", "1000", true, true, true), &FeeNote::net, 10000002},
        {"reimbursement half to even 0", Input("0,0004", "0", "0", "0", true, false, false),
         &FeeNote::flatReimbursement, 0},
        {"reimbursement half to even 2", Input("0,0012", "0", "0", "0", true, false, false),
         &FeeNote::flatReimbursement, 2},
        // X * 10000 / 11520 is exactly 79687,5; the working product falls just short of it.
        {"inverse half with Q1", Input("0", "0", "0", "9,18", true, true, true), &FeeNote::fees,
         79687},
        // 0,0504 / 1,152 is exactly 0,04375: here the working product lands on the half,
        // which goes to the even count.
        {"inverse half with Q1, on the half", Input("0", "0", "0", "0,0504", true, true, true),
         &FeeNote::fees, 438},
        {"inverse discards read fees", Input("5", "0", "0", "1377", true, false, true),
         &FeeNote::fees, 10000000},
        {"inverse zeroes taxable", Input("0", "100", "500", "1252", true, true, true),
         &FeeNote::taxableExpenses, 0},
        // CNAP of 0,0025 (count 25 at 2 %) is 0,00005: half to the even count 0.
        {"CNAP half to even", Input("0,0025", "0", "0", "0", false, false, false), &FeeNote::cnap,
         0},
        {"CNAP half to even up", Input("0,0075", "0", "0", "0", false, false, false),
         &FeeNote::cnap, 2},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Member pointers let one table check a different field per case. In inverse mode the
        // typed fees of 5 are replaced by the worked-back 10000000, and typed taxable expenses
        // come back as 0.
        EXPECT_EQ((ComputeFeeNote(c.input).*(c.field)).count, c.count);
    }
}

// 128-bit integer, a GCC and Clang extension; __extension__ keeps pedantic builds quiet about it.
// It lets the references form products past int64: an x of 10^15 counts times 10000 is 10^19,
// above the int64 maximum of about 9,2·10^18.
__extension__ using Wide = __int128;

// Exact decimal reference: numerator / denominator rounded to the nearest integer, ties to even.
std::int64_t RoundHalfEven(Wide numerator, Wide denominator) {
    Wide q = numerator / denominator;
    Wide r = numerator % denominator;
    // C++ division truncates toward zero, so a negative remainder is moved into [0, denominator)
    // and the quotient lowered by one, making q the floor: -7 / 2 gives q -3 and r -1, corrected
    // to q -4 and r 1. The denominator must be positive.
    if (r < 0) {
        r += denominator;
        --q;
    }
    // Rounds up past the half, and at exactly the half only when the floor is odd: 7 / 2 floors to
    // 3, which is odd, so it gives 4; -7 / 2 floors to -4, which is even, so it stays -4.
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) ++q;
    return static_cast<std::int64_t>(q);
}

// Compares each line with its exact fraction over 50000 random notes. Even draws give fees up to
// ±5·10^15 counts (±5·10^11 units), and odd draws keep them within ±10 units, so both large values
// and fine rounding are met. Each expected value is built from the note's own earlier lines, so a
// wrong step fails where it happens and is not carried into later checks.
TEST(FeeNoteTest, PercentagesAreExactDecimalRoundingBelowOneThousandBillion) {
    // Each percentage as a fraction of its base: 2008's 1/8, 1/50, 1/5, 1/5. Today's note
    // rounds to the cent instead (InvoiceLinesAreTheRoundedPercentagesOfTheShownLines).
    struct RateSet {
        bool current;
        Wide flatNum, flatDen, cnapNum, cnapDen, vatNum, vatDen;
    };
    // Only the set without currentRates is listed, so today's note does not run in this loop.
    const RateSet sets[] = {{false, 1, 8, 1, 50, 1, 5}};
    for (const RateSet& set : sets) {
        SCOPED_TRACE(set.current ? "today's" : "2008");
        // A fixed seed draws the same inputs on every run, so a failing fees count, reported by
        // SCOPED_TRACE, can be rerun.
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
            ASSERT_EQ(n.flatReimbursement.count,
                      RoundHalfEven(in.fees.count * set.flatNum, set.flatDen));
            // The CNAP base is an exact sum with no rounding of its own: the typed fees, the
            // rounded reimbursement and the taxable expenses.
            ASSERT_EQ(n.cnapBase.count,
                      in.fees.count + n.flatReimbursement.count + in.taxableExpenses.count);
            ASSERT_EQ(n.cnap.count, RoundHalfEven(n.cnapBase.count * set.cnapNum, set.cnapDen));
            ASSERT_EQ(n.vat.count, RoundHalfEven(n.vatBase.count * set.vatNum, set.vatDen));
            // Withholding is one fifth of the CNAP base, not of the IVA base.
            ASSERT_EQ(n.withholding.count, RoundHalfEven(n.cnapBase.count, 5));
            ASSERT_EQ(n.net.count, n.total.count - n.withholding.count);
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
        // Without imposta the fees are X / 1,377 in counts, that is x × 10000 / 13770, rounded
        // half to even.
        ASSERT_EQ(ComputeFeeNote(in).fees.count, RoundHalfEven(Wide{x} * 10000, 13770));

        in.withholdingTax = true;
        const std::int64_t fees = ComputeFeeNote(in).fees.count;
        const Wide scaled = Wide{x} * 10000;
        const std::int64_t nearest = RoundHalfEven(scaled, 11520);
        // scaled % 11520 takes the sign of scaled, so a half shows as 5760 for positive x and
        // -5760 for negative x. There the truncating quotient is the count toward zero.
        if (scaled % 11520 == 5760 || scaled % 11520 == -5760) {
            const auto towardZero = static_cast<std::int64_t>(scaled / 11520);
            ASSERT_TRUE(fees == towardZero || fees == nearest) << fees;
        } else {
            ASSERT_EQ(fees, nearest);
        }
    }
}

// Counts near the int64 limits must raise MathError with the message shown. Exempt expenses of
// kMax with zero fees pass, because every other line is 0 and the total lands exactly on kMax; one
// count of fees then takes the total one past it. In inverse mode total minus exempt is formed,
// and kMax - (-1) and kMin - 1 both leave the range.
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
        // Passing cases only need to finish. Failing ones must throw MathError in particular, and
        // ADD_FAILURE records a case that returned instead.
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

// Lays out worked case 3 as text: a blank first line, a header and eleven rows, each with its
// label on the left and its amount on the right in 40 columns. The padding depends on both
// lengths: "Competenze" (10) plus 22 spaces plus "1.000,00" (8) makes 40.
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
        // rfind with position 0 can match only at the start, so this checks that the row begins
        // with its label.
        EXPECT_EQ(lines[i + 2].rfind(labels[i], 0), 0u);
    }
    for (const std::string& line : lines) {
        // Only the blank first line is exempt from the 40-column width.
        if (!line.empty()) {
            EXPECT_EQ(line.size(), 40u) << line;
        }
    }
}

// With currentRates the labels carry their percentages and CNAP is named CPA. Row 9 holds 20 % of
// the CPA base 1.250 (1.000 + 150 + 100), which is 250,00. Its 20-character label, 14 spaces and
// 6-character amount fill the 40 columns.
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

// Builds a FeeNote by hand to give FeeNoteLines its widest texts. The 17-character reimbursement
// leaves only 3 spaces after its 20-character label, and the net is the int64 minimum. Every line
// after the blank first one must still be exactly 40 characters.
TEST(FeeNoteLinesTest, WidestAmountsStillFillFortyColumns) {
    FeeNote note;
    note.fees.count = -99'999'999'999'999;               // -9.999.999.999,9999 shows as -1E10
    note.flatReimbursement.count = -99'999'999'990'000;  // -9.999.999.999,00
    note.net.count = std::numeric_limits<std::int64_t>::min();
    const std::vector<std::string> lines = FeeNoteLines(note);
    EXPECT_EQ(lines[5], "Rimborso forfettario" + std::string(3, ' ') + "-9.999.999.999,00");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 40u) << lines[i];
    }
}

// SpacesTo40 returns the spaces that bring a text to 40 characters. It counts UTF-8 characters
// rather than bytes, so the five characters of "Città" in six bytes need 35 spaces. A text of 40
// characters or more gets an empty string.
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

// ---- Today's note: an invoice in whole cents --------------------------------------------------

// The shown amount texts of one note, "; " between them, for the note with today's percentages.
std::string InvoiceShown(const char* fees, const char* exempt, const char* taxable,
                         const char* total, bool rfsg, bool imposta, bool inverse) {
    // Always sets currentRates, so this helper serves only today's note.
    FeeNoteFields fields;
    fields.fees = fees;
    fields.exemptExpenses = exempt;
    fields.taxableExpenses = taxable;
    fields.total = total;
    fields.flatReimbursement = rfsg;
    fields.withholdingTax = imposta;
    fields.inverse = inverse;
    fields.currentRates = true;
    // The note's thirteen lines; a line after them is checked on its own.
    std::vector<std::string> lines = ShowFeeNote(fields).summaryLines;
    // Cuts off the line an inverse note may add after the table, which ShownAmounts would
    // otherwise read as a twelfth amount.
    lines.resize(13);
    std::string joined;
    for (const std::string& amount : ShownAmounts(lines)) {
        // The separator is added only after the first amount, giving "a; b; c" with no leading ";
        // ".
        joined += (joined.empty() ? "" : "; ") + amount;
    }
    return joined;
}

// A shown amount back in cents.
std::int64_t CentsOf(const std::string& shown) {
    std::string digits;
    for (const char c : shown) {
        // Dropping the thousands dots and the decimal comma leaves the cents, since each shown
        // amount has two decimals: "1.465,41" becomes 146541 and "-19,53" becomes -1953.
        if (c != '.' && c != ',') digits += c;
    }
    return std::stoll(digits);
}

// Today's worked notes, compared as joined texts and then checked for adding up. In "every line
// rounded" each line is taken to the cent before the next is built: 1.234,56 + 185,18 + 45,67
// gives a CPA base of 1.465,41, and 4 % of it gives 58,62. In inverse mode 1,15 × 1,04 × 1,22 is
// 1,45912, so a total of 1.000 is reached by fees of 685,34. With withholding the factor is
// 1,45912 − 0,23 = 1,22912, giving fees of 813,59.
TEST(InvoiceNoteTest, WorkedNotesAddUpAsShown) {
    struct InvoiceCase {
        const char* name;
        const char* fees;
        const char* exempt;
        const char* taxable;
        const char* total;
        bool rfsg;
        bool imposta;
        bool inverse;
        const char* shown;
    };
    const InvoiceCase cases[] = {
        // With four decimals kept this note showed a net of 1.645,13.
        {"every line rounded", "1.234,56", "78,90", "45,67", "0", true, true, false,
         "1.234,56; 78,90; 45,67; 185,18; 1.465,41; 58,62; 1.524,03; 335,29; 1.938,22; 293,08; "
         "1.645,14"},
        {"1000 RFSG", "1000", "0", "0", "0", true, false, false,
         "1.000,00; 0,00; 0,00; 150,00; 1.150,00; 46,00; 1.196,00; 263,12; 1.459,12; 0,00; "
         "1.459,12"},
        {"1000 RFSG Imposta", "1000", "0", "0", "0", true, true, false,
         "1.000,00; 0,00; 0,00; 150,00; 1.150,00; 46,00; 1.196,00; 263,12; 1.459,12; 230,00; "
         "1.229,12"},
        {"typed amounts to the cent", "100,005", "0,0049", "0,015", "0", true, true, false,
         "100,01; 0,00; 0,02; 15,00; 115,03; 4,60; 119,63; 26,32; 145,95; 23,01; 122,94"},
        // Inverse: the fees reaching the typed total exactly.
        {"inverse total 1000", "0", "0", "0", "1000", true, false, true,
         "685,34; 0,00; 0,00; 102,80; 788,14; 31,53; 819,67; 180,33; 1.000,00; 0,00; 1.000,00"},
        {"inverse net 1000", "0", "0", "0", "1000", true, true, true,
         "813,59; 0,00; 0,00; 122,04; 935,63; 37,43; 973,06; 214,07; 1.187,13; 187,13; 1.000,00"},
        {"inverse: exempt expenses come on top", "0", "100", "500", "1100", true, false, true,
         "685,34; 100,00; 0,00; 102,80; 788,14; 31,53; 819,67; 180,33; 1.100,00; 0,00; 1.100,00"},
        {"inverse total equal to the exempt expenses", "0", "100", "0", "100", true, true, true,
         "0,00; 100,00; 0,00; 0,00; 0,00; 0,00; 0,00; 0,00; 100,00; 0,00; 100,00"},
        // No whole-cent fees reach these totals: the nearest note, below or above.
        {"inverse total 1.000,03, nearest below", "0", "0", "0", "1.000,03", true, false, true,
         "685,36; 0,00; 0,00; 102,80; 788,16; 31,53; 819,69; 180,33; 1.000,02; 0,00; 1.000,02"},
        {"inverse total 1.000,04, nearest above", "0", "0", "0", "1.000,04", true, false, true,
         "685,37; 0,00; 0,00; 102,81; 788,18; 31,53; 819,71; 180,34; 1.000,05; 0,00; 1.000,05"},
        // 1.000,08 and 1.000,10 are equally near: the lower fees.
        {"inverse total 1.000,09, tie", "0", "0", "0", "1.000,09", true, false, true,
         "685,40; 0,00; 0,00; 102,81; 788,21; 31,53; 819,74; 180,34; 1.000,08; 0,00; 1.000,08"},
        {"inverse net 1.000,01, tie", "0", "0", "0", "1.000,01", true, true, true,
         "813,59; 0,00; 0,00; 122,04; 935,63; 37,43; 973,06; 214,07; 1.187,13; 187,13; 1.000,00"},
        // 813,84 and 813,85 both reach 1.000,32 net: the lower fees.
        {"inverse net 1.000,32, two exact fees", "0", "0", "0", "1.000,32", true, true, true,
         "813,84; 0,00; 0,00; 122,08; 935,92; 37,44; 973,36; 214,14; 1.187,50; 187,18; "
         "1.000,32"},
    };
    for (const InvoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown =
            InvoiceShown(c.fees, c.exempt, c.taxable, c.total, c.rfsg, c.imposta, c.inverse);
        EXPECT_EQ(shown, c.shown);

        // Every sum is the sum of the lines as shown.
        std::vector<std::int64_t> v;
        // Splits on "; ". When no separator is left, find returns npos, min turns it into the
        // string's end, and at then moves past the size, so the loop ends after the last amount.
        for (std::size_t at = 0; at <= shown.size();) {
            const std::size_t end = std::min(shown.find("; ", at), shown.size());
            v.push_back(CentsOf(shown.substr(at, end - at)));
            at = end + 2;
        }
        ASSERT_EQ(v.size(), 11u);
        // These sums use only the shown texts, so the lines as printed must add up exactly, not
        // only the counts behind them.
        EXPECT_EQ(v[4], v[0] + v[3] + v[2]);  // Imponibile CPA
        EXPECT_EQ(v[6], v[4] + v[5]);         // Imponibile IVA
        EXPECT_EQ(v[8], v[6] + v[7] + v[1]);  // Totale Generale
        EXPECT_EQ(v[10], v[8] - v[9]);        // Netto a pagare
    }
}

// A percentage of whole cents is a half only for 15 % (of an odd multiple of 10 cents) and 22 %
// (of an odd multiple of 25); 4 % and 20 % of whole cents never are, so their cases stand on
// either side of a half.
TEST(InvoiceNoteTest, HalfCentsGoAwayFromZero) {
    struct HalfCase {
        const char* name;
        const char* fees;
        bool rfsg;
        AmountField field;
        std::int64_t count;
    };
    const HalfCase cases[] = {
        {"typed 0,005", "0,005", false, &FeeNote::fees, 100},
        {"typed 0,0049", "0,0049", false, &FeeNote::fees, 0},
        {"typed -0,005", "-0,005", false, &FeeNote::fees, -100},
        {"typed 2,675", "2,675", false, &FeeNote::fees, 26800},
        {"15 % of 0,10 is 0,015", "0,10", true, &FeeNote::flatReimbursement, 200},
        {"15 % of 0,30 is 0,045", "0,30", true, &FeeNote::flatReimbursement, 500},
        {"15 % of -0,10 is -0,015", "-0,10", true, &FeeNote::flatReimbursement, -200},
        {"15 % of 0,03 is 0,0045", "0,03", true, &FeeNote::flatReimbursement, 0},
        {"4 % of 0,12 is 0,0048", "0,12", false, &FeeNote::cnap, 0},
        {"4 % of 0,13 is 0,0052", "0,13", false, &FeeNote::cnap, 100},
        {"4 % of 0,37 is 0,0148", "0,37", false, &FeeNote::cnap, 100},
        {"4 % of 0,38 is 0,0152", "0,38", false, &FeeNote::cnap, 200},
        // Fees 0,24 with 0,01 of CPA: IVA of 0,25.
        {"22 % of 0,25 is 0,055", "0,24", false, &FeeNote::vat, 600},
        // Fees 1,20 with 0,05 of CPA: IVA of 1,25.
        {"22 % of 1,25 is 0,275", "1,20", false, &FeeNote::vat, 2800},
        {"22 % of -0,25 is -0,055", "-0,24", false, &FeeNote::vat, -600},
        {"20 % of 0,02 is 0,004", "0,02", false, &FeeNote::withholding, 0},
        {"20 % of 0,03 is 0,006", "0,03", false, &FeeNote::withholding, 100},
        {"20 % of 0,12 is 0,024", "0,12", false, &FeeNote::withholding, 200},
        {"20 % of 0,13 is 0,026", "0,13", false, &FeeNote::withholding, 300},
    };
    for (const HalfCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case types only the fees and reads one field in counts, where 100 is one cent;
        // imposta is on so the withholding line exists. Typed 2,675 becomes 2,68, and 15 % of
        // 0,30, which is 0,045, becomes 0,05 (count 500). The 4 % and 20 % cases sit on either
        // side of a half cent: 0,0048 becomes 0,00 and 0,0052 becomes 0,01.
        FeeNoteInput in = Input(c.fees, "0", "0", "0", c.rfsg, true, false);
        in.currentRates = true;
        EXPECT_EQ((ComputeFeeNote(in).*(c.field)).count, c.count);
    }
}

// n / d to the nearest integer, half away from zero, by a route of its own: the magnitude, then
// the sign.
std::int64_t RoundHalfAway(Wide n, Wide d) {
    // Adding d to twice the magnitude and dividing by 2d gives the floor of m / d + 1/2. For 15 /
    // 10 that is (30 + 10) / 20 = 2; for -15 / 10 the sign goes back on to give -2. d must be
    // positive.
    const Wide magnitude = n < 0 ? -n : n;
    const Wide q = (2 * magnitude + d) / (2 * d);
    return static_cast<std::int64_t>(n < 0 ? -q : q);
}

// Checks today's note over 50000 random inputs with RoundHalfAway applied to the note's own shown
// lines. Every field must be a multiple of 100 counts. Typed amounts are taken to the cent first,
// and each percentage is of an earlier rounded line. The reimbursement is on unless i is a
// multiple of 3, and withholding is on unless i is a multiple of 5, so all four combinations
// occur.
TEST(InvoiceNoteTest, InvoiceLinesAreTheRoundedPercentagesOfTheShownLines) {
    std::mt19937_64 random(2026);
    const std::int64_t limit = 10'000'000'000'000'000;  // 10^12 units
    std::uniform_int_distribution<std::int64_t> anyCount(-limit / 2, limit / 2);
    std::uniform_int_distribution<std::int64_t> smallCount(-100000, 100000);
    for (int i = 0; i < 50000; ++i) {
        FeeNoteInput in;
        in.currentRates = true;
        in.fees.count = (i % 2 == 0) ? anyCount(random) : smallCount(random);
        in.exemptExpenses.count = smallCount(random);
        in.taxableExpenses.count = smallCount(random);
        in.flatReimbursement = i % 3 != 0;
        in.withholdingTax = i % 5 != 0;
        SCOPED_TRACE(in.fees.count);
        const FeeNote n = ComputeFeeNote(in);
        // Used only after every field has passed the whole-cent check, so dividing by 100 drops
        // nothing.
        const auto cents = [](Amount a) { return a.count / 100; };
        for (const ConstAmountField field :
             {&FeeNote::fees, &FeeNote::exemptExpenses, &FeeNote::taxableExpenses,
              &FeeNote::flatReimbursement, &FeeNote::cnapBase, &FeeNote::cnap, &FeeNote::vatBase,
              &FeeNote::vat, &FeeNote::total, &FeeNote::withholding, &FeeNote::net}) {
            ASSERT_EQ((n.*field).count % 100, 0) << "not whole cents";
        }
        ASSERT_EQ(cents(n.fees), RoundHalfAway(in.fees.count, 100));
        ASSERT_EQ(cents(n.exemptExpenses), RoundHalfAway(in.exemptExpenses.count, 100));
        ASSERT_EQ(cents(n.taxableExpenses), RoundHalfAway(in.taxableExpenses.count, 100));
        ASSERT_EQ(cents(n.flatReimbursement),
                  in.flatReimbursement ? RoundHalfAway(Wide{cents(n.fees)} * 15, 100) : 0);
        ASSERT_EQ(n.cnapBase.count,
                  n.fees.count + n.flatReimbursement.count + n.taxableExpenses.count);
        ASSERT_EQ(cents(n.cnap), RoundHalfAway(Wide{cents(n.cnapBase)} * 4, 100));
        ASSERT_EQ(n.vatBase.count, n.cnapBase.count + n.cnap.count);
        ASSERT_EQ(cents(n.vat), RoundHalfAway(Wide{cents(n.vatBase)} * 22, 100));
        ASSERT_EQ(n.total.count, n.vatBase.count + n.vat.count + n.exemptExpenses.count);
        ASSERT_EQ(cents(n.withholding),
                  in.withholdingTax ? RoundHalfAway(Wide{cents(n.cnapBase)} * 20, 100) : 0);
        ASSERT_EQ(n.net.count, n.total.count - n.withholding.count);
    }
}

// What the inverse aims at for fees in cents: the total, or the net with "Imposta", of the note
// with the flat reimbursement and no expenses.
std::int64_t ReachedBy(std::int64_t feeCents, bool imposta) {
    // Fees arrive in cents and are scaled to counts by 100. The result is read back in cents,
    // which today's whole-cent lines make exact.
    FeeNoteInput in;
    in.currentRates = true;
    in.withholdingTax = imposta;
    in.fees.count = feeCents * 100;
    const FeeNote n = ComputeFeeNote(in);
    return (imposta ? n.net : n.total).count / 100;
}

// The fees in cents the inverse gives for the total x in cents.
std::int64_t InverseFeeCents(std::int64_t x, bool imposta) {
    FeeNoteInput in;
    in.currentRates = true;
    in.inverse = true;
    in.withholdingTax = imposta;
    in.total.count = x * 100;
    const FeeNote n = ComputeFeeNote(in);
    // Flags fees that are not whole cents, which the division on the next line would otherwise
    // hide.
    EXPECT_EQ(n.fees.count % 100, 0);
    return n.fees.count / 100;
}

// Of the fees from `from` to `to`, the lowest of those whose note comes nearest to x.
std::int64_t NearestByScan(std::int64_t x, bool imposta, std::int64_t from, std::int64_t to) {
    // best starts at from with the largest possible miss, and only a strictly smaller miss
    // replaces it, so a tie keeps the lower fees. For 1.000,09, fees reaching 1.000,08 beat fees
    // reaching 1.000,10.
    std::int64_t best = from;
    std::int64_t bestMiss = std::numeric_limits<std::int64_t>::max();
    for (std::int64_t fees = from; fees <= to; ++fees) {
        const std::int64_t reached = ReachedBy(fees, imposta);
        const std::int64_t miss = reached > x ? reached - x : x - reached;
        if (miss < bestMiss) {
            best = fees;
            bestMiss = miss;
        }
    }
    return best;
}

// Against a scan of every fee: every total up to 20 euro, which holds every kind of step the
// notes take (one cent, two, none, and one back with "Imposta"), and large totals against a
// scan ten euro either side of the answer.
TEST(InvoiceNoteTest, InverseFeesAreTheNearestOfAll) {
    for (const bool imposta : {false, true}) {
        SCOPED_TRACE(imposta ? "net" : "total");
        // reached[f] is the total, or the net with imposta, for fees of f cents. It is built once
        // per mode and reused for all 2001 targets.
        std::vector<std::int64_t> reached;  // by fees of 0 to 2000 cents
        for (std::int64_t fees = 0; fees <= 2000; ++fees) {
            reached.push_back(ReachedBy(fees, imposta));
        }
        for (std::int64_t x = 0; x <= 2000; ++x) {
            SCOPED_TRACE(x);
            std::int64_t best = 0;
            // Starting at fees 0 and replacing only on a strictly smaller distance picks the
            // lowest of equally near fees, the same rule NearestByScan keeps.
            for (std::int64_t fees = 1; fees <= 2000; ++fees) {
                if (std::llabs(reached[fees] - x) < std::llabs(reached[best] - x)) best = fees;
            }
            ASSERT_EQ(InverseFeeCents(x, imposta), best);
        }

        std::mt19937_64 random(imposta ? 122912 : 145912);
        std::uniform_int_distribution<std::int64_t> anyCents(0, 1'000'000'000'000'000);
        for (int i = 0; i < 300; ++i) {
            // Even draws reach up to 10^15 cents; odd ones are cut below 10^7 cents, so both huge
            // and ordinary totals are met.
            const std::int64_t x = (i % 2 == 0) ? anyCents(random) : anyCents(random) % 10'000'000;
            SCOPED_TRACE(x);
            const std::int64_t fees = InverseFeeCents(x, imposta);
            // The scan covers 1000 cents on either side of the answer, clamped at zero fees. The
            // inverse must match the lowest nearest fees found in that window.
            ASSERT_EQ(fees, NearestByScan(x, imposta, std::max<std::int64_t>(0, fees - 1000),
                                          fees + 1000));
        }
    }
}

// Only today's note refuses an inverse total below the exempt expenses, by throwing InputError.
// Total and exempt are rounded to the cent before they are compared, so 199,995 against 200 counts
// as equal and passes.
TEST(InvoiceNoteTest, TotalBelowTheExemptExpensesIsRefused) {
    struct RefusedCase {
        const char* total;
        const char* exempt;
        bool imposta;
        bool refused;
    };
    const RefusedCase cases[] = {
        {"100", "200", true, true},
        {"199,99", "200", false, true},
        {"0", "0,01", true, true},
        // Both are taken to the cent first: 199,995 is 200,00.
        {"199,995", "200", true, false},
        {"200", "200", false, false},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(std::string(c.total) + " - " + c.exempt);
        FeeNoteFields fields;
        fields.fees = "0";
        fields.exemptExpenses = c.exempt;
        fields.taxableExpenses = "0";
        fields.total = c.total;
        fields.withholdingTax = c.imposta;
        fields.inverse = true;
        fields.currentRates = true;
        try {
            EXPECT_EQ(ShowFeeNote(fields).summaryLines.size(), 13u);
            EXPECT_FALSE(c.refused) << "not refused";
        } catch (const InputError& e) {
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_STREQ(e.what(), "Il totale è minore delle spese esenti");
        }
        // The 2008 note works the same fields back to negative fees.
        fields.currentRates = false;
        // With currentRates off the same fields always give a full 13-line note, whether today's
        // note refused them or not.
        EXPECT_EQ(ShowFeeNote(fields).summaryLines.size(), 13u);
    }
}

// Today's note must stay within whole-cent counts. kMax / 100 * 100 is the largest count that is a
// whole cent, and exempt expenses of that size still give a total. Fees of 10000 counts (1,00)
// then push the total past it. An inverse total of 10^16 counts (10^12 units) finishes without
// error.
TEST(InvoiceNoteTest, CountsOutsideTheAmountRangeFail) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct RangeCase {
        const char* name;
        std::int64_t fees, exempt, total;
        bool inverse;
        bool fails;
    };
    const RangeCase cases[] = {
        {"largest fees: base overflows", kMax, 0, 0, false, true},
        {"grand total at the largest whole cent", 0, kMax / 100 * 100, 0, false, false},
        {"grand total past it", 10000, kMax / 100 * 100, 0, false, true},
        {"inverse from a thousand billion", 0, 0, 10'000'000'000'000'000, true, false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FeeNoteInput in;
        in.currentRates = true;
        in.fees.count = c.fees;
        in.exemptExpenses.count = c.exempt;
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

}  // namespace
}  // namespace core::calculators

namespace {

// Today's inverse note that cannot come to the typed total to the cent says so after the note;
// an exact one, and the 2008 note, add nothing.
TEST(InvoiceNoteTest, InverseThatMissesTheTotalSaysSo) {
    struct MissCase {
        const char* total;
        bool imposta;
        bool currentRates;
        const char* line;  // nullptr: no line after the note
    };
    // A missed total adds a 14th line naming the typed total and the nearest one reached.
    // "1000,004" is taken to 1.000,00, which is exact. 1.000,32 is reached by fees of 813,84, so
    // it adds nothing. With currentRates off no line is added, even for 1.000,03.
    const MissCase cases[] = {
        {"1000", false, true, nullptr},
        {"1000,004", false, true, nullptr},
        {"1.000,03", false, true,
         "Nessuna notula al centesimo dà 1.000,03: la più vicina dà 1.000,02"},
        {"1.000,04", false, true,
         "Nessuna notula al centesimo dà 1.000,04: la più vicina dà 1.000,05"},
        {"1.000,01", true, true,
         "Nessuna notula al centesimo dà 1.000,01: la più vicina dà 1.000,00"},
        {"1.000,32", true, true, nullptr},
        {"1.000,03", false, false, nullptr},
    };
    for (const MissCase& c : cases) {
        SCOPED_TRACE(c.total);
        // The test sits outside core::calculators, so the fields type and ShowFeeNote are named in
        // full.
        core::calculators::FeeNoteFields fields;
        fields.fees = "0";
        fields.exemptExpenses = "0";
        fields.taxableExpenses = "0";
        fields.total = c.total;
        fields.inverse = true;
        fields.withholdingTax = c.imposta;
        fields.currentRates = c.currentRates;
        const std::vector<std::string> lines = core::calculators::ShowFeeNote(fields).summaryLines;
        // The line count decides the case: a note without a miss line must end after exactly 13
        // lines.
        ASSERT_EQ(lines.size(), c.line ? 14u : 13u);
        if (c.line) {
            EXPECT_EQ(lines.back(), c.line);
        }
    }
}

}  // namespace
