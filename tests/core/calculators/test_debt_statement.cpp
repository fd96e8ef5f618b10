/*
 * Tests the debt statement calculator. Each test feeds it movement rows (credits, payments and one
 * judicial claim), an end date and an interest kind, then checks the entries, totals, formatted
 * fields, summary lines, rate warnings and error messages it returns. Expected entries are
 * compared as one text per entry: the Line helper builds an entry and renders it with EntryText,
 * and the Credit, Payment and Claim helpers write the same shapes by hand. WalkDays is an
 * independent reference that recomputes interest one day at a time straight from the rate tables
 * with 128-bit sums. Random statements and the largest amounts are checked against it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/calculators/debt_statement.h"
#include "core/calendar/dates.h"
#include "core/errors.h"
#include "core/rates/late_payment_rates.h"
#include "core/rates/legal_rates.h"
#include "support/summary_file.h"

using calculators_test::SummaryFile;
using core::calculators::DebtInterest;
using core::calculators::DebtStatement;
using core::calculators::MovementKind;
using core::calculators::MovementRow;
using core::calculators::StatementEntry;
using core::calculators::StatementEntryKind;
using core::calendar::DayNumber;

namespace {

// Passed as the current year to both entry points. The two-digit-year test expects "24" to read as
// 2024 under it.
constexpr int kTodayYear = 2026;
constexpr MovementKind kCredit = MovementKind::kCredit;
constexpr MovementKind kPayment = MovementKind::kPayment;
constexpr MovementKind kClaim = MovementKind::kClaim;

// Arguments go day, month, year so that test dates read as they are written, e.g. Day(15, 1,
// 2024).
DayNumber Day(int day, int month, int year) {
    return core::calendar::ToDayNumber(core::calendar::Ymd{year, month, day});
}

// Legal interest unless another kind is given. Returns only the raw statement, without the
// formatted texts or summary.
DebtStatement Compute(const std::vector<MovementRow>& rows, std::string_view end,
                      DebtInterest interest = DebtInterest::kLegal) {
    return core::calculators::ComputeDebtStatement({rows, interest, end}, kTodayYear);
}

// Same input as Compute, but the result also carries the three formatted amounts, the summary
// lines and the rate warnings.
core::calculators::DebtStatementShown Shown(const std::vector<MovementRow>& rows,
                                            std::string_view end,
                                            DebtInterest interest = DebtInterest::kLegal) {
    return core::calculators::ComputeDebtStatementShown({rows, interest, end}, kTodayYear);
}

// The entries as one comparable text each.
std::string EntryText(const StatementEntry& e) {
    switch (e.kind) {
        case StatementEntryKind::kInterest:
            return "I " + std::to_string(e.first) + "-" + std::to_string(e.last) + " " +
                   std::to_string(e.capital) + " x " + std::to_string(e.rateHundredths) + " x " +
                   std::to_string(e.days) + " = " + std::to_string(e.interest);
        case StatementEntryKind::kCredit:
            return "C " + std::to_string(e.first) + " " + std::to_string(e.capital);
        case StatementEntryKind::kPayment:
            return "P " + std::to_string(e.first) + " " + std::to_string(e.capital) + " = " +
                   std::to_string(e.toInterest) + " + " + std::to_string(e.toCapital);
        case StatementEntryKind::kClaim:
            return "D " + std::to_string(e.first);
    }
    // Reached only for a kind value outside the four cases.
    return {};
}

// Keeps the entries' order, so a comparison checks their sequence as well as their content.
std::vector<std::string> EntryTexts(const DebtStatement& statement) {
    std::vector<std::string> texts;
    for (const StatementEntry& e : statement.entries) texts.push_back(EntryText(e));
    return texts;
}

// Goes through EntryText rather than building the string by hand, so an expected interest line
// cannot drift from the real format. The rate is in hundredths, e.g. 250 for 2,5%.
std::string Line(DayNumber first, DayNumber last, std::int64_t capital, int rate, int days,
                 std::int64_t interest) {
    StatementEntry e;
    e.first = first;
    e.last = last;
    e.capital = capital;
    e.rateHundredths = rate;
    e.days = days;
    e.interest = interest;
    return EntryText(e);
}

// Hand-written in the shape of EntryText's credit case; a change to that case must be mirrored
// here.
std::string Credit(DayNumber day, std::int64_t amount) {
    return "C " + std::to_string(day) + " " + std::to_string(amount);
}

// The capital part is derived as amount minus toInterest, so every expected payment also asserts
// that its split adds back up to the payment. For example, Payment(day, 300000, 15583) gives "=
// 15583 + 284417".
std::string Payment(DayNumber day, std::int64_t amount, std::int64_t toInterest) {
    return "P " + std::to_string(day) + " " + std::to_string(amount) + " = " +
           std::to_string(toInterest) + " + " + std::to_string(amount - toInterest);
}

// A claim renders only its day; it carries no amount.
std::string Claim(DayNumber day) {
    return "D " + std::to_string(day);
}

// Two invoices, a part payment and a claim. Amounts use dot thousands and comma decimals, and the
// claim's amount is empty.
const std::vector<MovementRow> kWorkedCase = {
    {"15/01/2024", "Fattura n. 1", "10.000,00", kCredit},
    {"01/03/2024", "Fattura n. 2", "5.000,00", kCredit},
    {"30/06/2024", "Bonifico in acconto", "3.000,00", kPayment},
    {"10/09/2024", "Ricorso per decreto ingiuntivo", "", kClaim},
};

TEST(DebtStatement, WorkedCaseGivesEveryLineAndTheThreeFields) {
    const core::calculators::DebtStatementShown shown = Shown(kWorkedCase, "01/01/2026");
    // Capital: 15.000,00 less the 2.844,17 of the payment left after the 155,83 of interest,
    // giving 12.155,83. Interest: 1.970,89 accrued less the 155,83 paid. Total: the two added.
    EXPECT_EQ(shown.capitalText, "12.155,83");
    EXPECT_EQ(shown.interestText, "1.815,06");
    EXPECT_EQ(shown.totalText, "13.970,89");
    EXPECT_EQ(shown.rateWarning, "");
    EXPECT_EQ(shown.rateWarningLine, "");

    // Each line ends the day before the next movement. The first line is 1000000 x 250 x 46 /
    // 3650000 = 3150,68, which rounds to 3151. The second line is 12431,5, which rounds to 12432.
    // From the claim the rate changes to 12,25%, and then again at each half year.
    const std::vector<std::string> expected = {
        Credit(Day(15, 1, 2024), 1000000),
        Line(Day(15, 1, 2024), Day(29, 2, 2024), 1000000, 250, 46, 3151),
        Credit(Day(1, 3, 2024), 500000),
        Line(Day(1, 3, 2024), Day(29, 6, 2024), 1500000, 250, 121, 12432),
        Payment(Day(30, 6, 2024), 300000, 15583),
        Line(Day(30, 6, 2024), Day(9, 9, 2024), 1215583, 250, 72, 5995),
        Claim(Day(10, 9, 2024)),
        Line(Day(10, 9, 2024), Day(31, 12, 2024), 1215583, 1225, 113, 46101),
        Line(Day(1, 1, 2025), Day(30, 6, 2025), 1215583, 1115, 181, 67212),
        Line(Day(1, 7, 2025), Day(31, 12, 2025), 1215583, 1015, 184, 62198),
    };
    EXPECT_EQ(EntryTexts(shown.statement), expected);
    // Sum of the six interest lines: 3151 + 12432 + 5995 + 46101 + 67212 + 62198 = 197089.
    EXPECT_EQ(shown.statement.accrued, 197089);
    EXPECT_EQ(shown.statement.paid, 300000);

    // The whole summary is compared with a stored file, so any change to the layout means updating
    // that file.
    EXPECT_EQ(shown.summaryLines, SummaryFile("debt-statement-worked-case.txt"));
}

// The columns end in the same place whatever the amount, up to 999.999.999,99.
TEST(DebtStatement, SummaryColumnsStayAlignedAtTheLargestAmounts) {
    const std::vector<MovementRow> rows = {
        {"01/01/2010", "", "999.999.999,99", kCredit},
        {"02/01/2010", "", "0,01", kPayment},
        {"01/01/2011", "", "999.999.999,99", kPayment},
    };
    const std::vector<std::string> lines = Shown(rows, "01/01/2060").summaryLines;
    // The header row, at index 2, fixes where the capital and interest columns end. 8 and 9 are
    // the lengths of the two words.
    const std::size_t capitalEnd = lines[2].find("Capitale") + 8;
    const std::size_t interestEnd = lines[2].find("Interessi") + 9;
    int interestLines = 0;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE(line);
        // A '-' at index 10 is the dash between two ten-character dd/mm/yyyy dates, which marks an
        // interest line.
        if (line.rfind("  a interessi", 0) == 0 || line[10] == '-') {
            // Interest in the last column, capital in its own.
            EXPECT_EQ(line.size(), interestEnd);
            ++interestLines;
        }
        // These lines carry a capital amount, and so do the last five lines. The last digit must
        // sit just before the column end, with the comma three places before it.
        if (line[10] == '-' || line.rfind("  a capitale", 0) == 0 ||
            line.find(" Credito") != std::string::npos ||
            line.find(" Pagamento") != std::string::npos || i + 5 >= lines.size()) {
            EXPECT_EQ(line.find_last_of("0123456789", capitalEnd - 1), capitalEnd - 1);
            EXPECT_EQ(line[capitalEnd - 3], ',');
        }
        if (line.find("999.999.999,99") != std::string::npos) {
            EXPECT_EQ(line.find("999.999.999,99") + 14, capitalEnd);
        }
    }
    // The interest parts of the two payments and the interest lines, one per legal rate row.
    EXPECT_EQ(interestLines, 2 + 17);
    // One day on 999.999.999,99 at 1%: 99999999999 x 100 / 3650000 = 2739726,03, shown as
    // 27.397,26.
    EXPECT_EQ(lines[4], "01/01/2010-01/01/2010 999.999.999,99       1      1%      27.397,26");
}

TEST(DebtStatement, PaymentsGoToInterestFirstThenCapital) {
    struct Case {
        const char* name;
        const char* payment;
        std::int64_t toInterest;
        std::int64_t capitalAfter;
        std::int64_t unpaidAfter;
    };
    // To 29/06/2024 the interest is 31,51 + 124,32 = 155,83 on a capital of 15.000,00.
    const Case cases[] = {
        {"part of the interest", "100,00", 10000, 1500000, 5583},
        {"exactly the interest", "155,83", 15583, 1500000, 0},
        {"interest and part of the capital", "3.000,00", 15583, 1215583, 0},
        {"all the debt", "15.155,83", 15583, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MovementRow> rows = {
            {"15/01/2024", "", "10.000,00", kCredit},
            {"01/03/2024", "", "5.000,00", kCredit},
            {"30/06/2024", "", c.payment, kPayment},
        };
        const DebtStatement s = Compute(rows, "01/07/2024");
        // One day more on what is left: the capital's line, absent when it is all paid.
        ASSERT_EQ(s.entries.size(), c.capitalAfter == 0 ? 5u : 6u);
        const StatementEntry& payment = s.entries[4];
        EXPECT_EQ(payment.toInterest, c.toInterest);
        // Whatever the case, the payment's two parts must add back up to the whole payment.
        EXPECT_EQ(payment.toInterest + payment.toCapital, payment.capital);
        // The one-day line after the payment is added to the unpaid interest; when the capital is
        // all paid there is no such line.
        const std::int64_t lastDay = c.capitalAfter == 0 ? 0 : s.entries[5].interest;
        EXPECT_EQ(s.capital, c.capitalAfter);
        EXPECT_EQ(s.unpaidInterest, c.unpaidAfter + lastDay);
        EXPECT_EQ(s.total, s.capital + s.unpaidInterest);
    }
}

TEST(DebtStatement, NothingRunsOnceTheDebtIsPaidAndANewCreditStartsAgain) {
    const std::vector<MovementRow> rows = {
        {"15/01/2024", "", "10.000,00", kCredit},
        {"15/02/2024", "", "10.021,23", kPayment},
        {"01/06/2024", "", "1.000,00", kCredit},
    };
    // Once the capital is zero on 15/02, nothing accrues, and no line appears until the credit of
    // 01/06.
    const DebtStatement s = Compute(rows, "01/07/2024");
    // 31 days at 2,5% on 10.000,00 = 21,23.
    const std::vector<std::string> expected = {
        Credit(Day(15, 1, 2024), 1000000),
        Line(Day(15, 1, 2024), Day(14, 2, 2024), 1000000, 250, 31, 2123),
        Payment(Day(15, 2, 2024), 1002123, 2123),
        Credit(Day(1, 6, 2024), 100000),
        Line(Day(1, 6, 2024), Day(30, 6, 2024), 100000, 250, 30, 205),
    };
    EXPECT_EQ(EntryTexts(s), expected);
    // 1.000,00 plus 100000 x 250 x 30 / 3650000 = 205,48, which rounds to 205.
    EXPECT_EQ(s.total, 100205);
}

TEST(DebtStatement, ClaimOnARateChangeDayAndOnAPaymentDay) {
    {
        SCOPED_TRACE("claim on 01/01/2025, where the legal rate changes too");
        const std::vector<MovementRow> rows = {
            {"01/12/2024", "", "1.000,00", kCredit},
            {"01/01/2025", "", "", kClaim},
        };
        // The claim and the rate change fall on one day, so there is a single break, and the new
        // line starts at the claim rate.
        const std::vector<std::string> expected = {
            Credit(Day(1, 12, 2024), 100000),
            Line(Day(1, 12, 2024), Day(31, 12, 2024), 100000, 250, 31, 212),
            Claim(Day(1, 1, 2025)),
            Line(Day(1, 1, 2025), Day(31, 1, 2025), 100000, 1115, 31, 947),
        };
        EXPECT_EQ(EntryTexts(Compute(rows, "01/02/2025")), expected);
    }
    {
        SCOPED_TRACE("claim and payment on one day, the payment typed first");
        const std::vector<MovementRow> rows = {
            {"01/10/2024", "", "1.000,00", kCredit},
            {"01/11/2024", "", "100,00", kPayment},
            {"01/11/2024", "", "", kClaim},
        };
        // 31 days at 2,5% = 2,12 paid first; from the claim 12,25% on 902,12 for 30 days.
        const std::vector<std::string> expected = {
            Credit(Day(1, 10, 2024), 100000),
            Line(Day(1, 10, 2024), Day(31, 10, 2024), 100000, 250, 31, 212),
            Claim(Day(1, 11, 2024)),
            Payment(Day(1, 11, 2024), 10000, 212),
            Line(Day(1, 11, 2024), Day(30, 11, 2024), 90212, 1225, 30, 908),
        };
        EXPECT_EQ(EntryTexts(Compute(rows, "01/12/2024")), expected);
    }
}

TEST(DebtStatement, LatePaymentRatesChangeEachHalfYear) {
    const std::vector<MovementRow> rows = {{"01/03/2024", "", "1.000,00", kCredit}};
    struct Case {
        DebtInterest interest;
        int rates[3];
        std::int64_t interests[3];
        const char* title;
    };
    const Case cases[] = {
        {DebtInterest::kLatePayment,
         {1250, 1225, 1115},
         {4178, 6175, 1802},
         "Conteggio interessi moratori (BCE + 8 punti) al 01/03/2025"},
        {DebtInterest::kLatePaymentBefore2013,
         {1150, 1125, 1015},
         {3844, 5671, 1641},
         "Conteggio interessi moratori (BCE + 7 punti) al 01/03/2025"},
    };
    for (const Case& c : cases) {
        const core::calculators::DebtStatementShown shown = Shown(rows, "01/03/2025", c.interest);
        // In each period the two kinds differ by 100 hundredths, one point. For example, 100000 x
        // 1250 x 122 / 3650000 = 4178,08, which rounds to 4178.
        const std::vector<std::string> expected = {
            Credit(Day(1, 3, 2024), 100000),
            Line(Day(1, 3, 2024), Day(30, 6, 2024), 100000, c.rates[0], 122, c.interests[0]),
            Line(Day(1, 7, 2024), Day(31, 12, 2024), 100000, c.rates[1], 184, c.interests[1]),
            Line(Day(1, 1, 2025), Day(28, 2, 2025), 100000, c.rates[2], 59, c.interests[2]),
        };
        EXPECT_EQ(EntryTexts(shown.statement), expected);
        EXPECT_EQ(shown.summaryLines[1], c.title);
        // With no payment, the unpaid interest is the sum of the three lines.
        EXPECT_EQ(shown.statement.unpaidInterest, c.interests[0] + c.interests[1] + c.interests[2]);
    }
}

// Two rows of one rate are still two lines, as the "Interessi" summary shows them.
TEST(DebtStatement, EachRateRowIsALineEvenAtEqualRates) {
    const std::vector<MovementRow> rows = {{"01/06/2015", "", "1.000,00", kCredit}};
    const DebtStatement s = Compute(rows, "01/03/2016", DebtInterest::kLatePayment);
    // All three lines run at 805, split only where the table rows change. 2016 is a leap year, so
    // the last line has 60 days.
    const std::vector<std::string> expected = {
        Credit(Day(1, 6, 2015), 100000),
        Line(Day(1, 6, 2015), Day(30, 6, 2015), 100000, 805, 30, 662),
        Line(Day(1, 7, 2015), Day(31, 12, 2015), 100000, 805, 184, 4058),
        Line(Day(1, 1, 2016), Day(29, 2, 2016), 100000, 805, 60, 1323),
    };
    EXPECT_EQ(EntryTexts(s), expected);
}

TEST(DebtStatement, CreditsComeBeforePaymentsOnTheSameDay) {
    // The payment, typed first, would exceed the debt before the credit of its day.
    const std::vector<MovementRow> rows = {
        {"01/02/2024", "", "1.000,00", kCredit},
        {"01/03/2024", "acconto", "1.500,00", kPayment},
        {"01/03/2024", "seconda fattura", "1.000,00", kCredit},
        {"01/03/2024", "terza fattura", "10,00", kCredit},
    };
    const DebtStatement s = Compute(rows, "02/03/2024");
    // 29 days at 2,5% on 1.000,00 = 1,99.
    const std::vector<std::string> expected = {
        Credit(Day(1, 2, 2024), 100000),
        Line(Day(1, 2, 2024), Day(29, 2, 2024), 100000, 250, 29, 199),
        Credit(Day(1, 3, 2024), 100000),
        Credit(Day(1, 3, 2024), 1000),
        Payment(Day(1, 3, 2024), 150000, 199),
        Line(Day(1, 3, 2024), Day(1, 3, 2024), 51199, 250, 1, 4),
    };
    EXPECT_EQ(EntryTexts(s), expected);
    // Credits of one day keep their typed order among themselves.
    EXPECT_EQ(s.entries[2].description, "seconda fattura");
    EXPECT_EQ(s.entries[3].description, "terza fattura");
}

TEST(DebtStatement, AmountsAndLinesRoundToTheCentHalfAwayFromZero) {
    // 0,725 is 0,73; 0,73 x 2,5% x 100 / 36500 is exactly half a cent.
    const std::vector<MovementRow> rows = {{"01/01/2024", "", "0,725", kCredit}};
    const DebtStatement s = Compute(rows, "10/04/2024");
    EXPECT_EQ(s.entries[0].capital, 73);
    // 01/01 to 09/04/2024 is 31 + 29 + 31 + 9 = 100 days. 73 x 250 x 100 = 1825000, which is
    // exactly half of 3650000.
    EXPECT_EQ(s.entries[1].days, 100);
    EXPECT_EQ(s.accrued, 1);
    // 0,7249 is 0,72, whose half-cent is below one half.
    const std::vector<MovementRow> below = {{"01/01/2024", "", "0,7249", kCredit}};
    // 72 x 250 x 100 / 3650000 = 0,49, which rounds down to nothing.
    EXPECT_EQ(Compute(below, "10/04/2024").accrued, 0);
}

TEST(DebtStatement, ErrorsInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<MovementRow> rows;
        DebtInterest interest;
        const char* end;
        const char* message;
    };
    // Several cases break more than one rule, and the message shows which check comes first. In
    // the first case row 1 is a payment before any credit and the end date precedes a credit, yet
    // row 3's unreadable date is reported. Further down, "no credit" is reported before the
    // movements that fall after the end, and the end-on-first-credit check is reported before the
    // later credit's date. 15.155,84 is one cent above the 15.155,83 owed on 30/06/2024, and 0,004
    // rounds to zero cents.
    const Case cases[] = {
        {"date that does not read, before a later error",
         {{"01/01/2025", "", "100,00", kPayment},
          {"01/02/2025", "", "100,00", kCredit},
          {"31/02/2025", "", "100,00", kCredit}},
         DebtInterest::kLegal,
         "01/01/2025",
         "Riga 3: '31/02/2025' is not a valid date"},
        {"amount that does not read",
         {{"01/02/2025", "", "100,00", kCredit}, {"01/03/2025", "", "1,2x", kPayment}},
         DebtInterest::kLegal,
         "01/01/2026",
         "Riga 2: '1,2x' is not a valid floating point value"},
        {"an empty amount",
         {{"01/02/2025", "", "", kCredit}},
         DebtInterest::kLegal,
         "01/01/2026",
         "Riga 1: '' is not a valid floating point value"},
        {"an amount of nothing",
         {{"01/02/2025", "", "0,004", kCredit}},
         DebtInterest::kLegal,
         "01/01/2026",
         "Riga 1: l'importo deve essere maggiore di zero"},
        {"a negative amount",
         {{"01/02/2025", "", "100,00", kCredit}, {"01/03/2025", "", "-5", kPayment}},
         DebtInterest::kLegal,
         "01/01/2026",
         "Riga 2: l'importo deve essere maggiore di zero"},
        {"final date that does not read",
         {{"01/02/2025", "", "100,00", kPayment}},
         DebtInterest::kLegal,
         "31/13/2025",
         "'31/13/2025' is not a valid date"},
        {"no credit",
         {{"01/02/2025", "", "100,00", kPayment}, {"01/03/2025", "", "", kClaim}},
         DebtInterest::kLegal,
         "01/01/2025",
         "Il conteggio non ha crediti"},
        {"final date on the first credit",
         {{"01/02/2025", "", "100,00", kCredit}, {"01/03/2025", "", "100,00", kCredit}},
         DebtInterest::kLegal,
         "01/02/2025",
         "La data finale deve seguire il primo credito"},
        {"movement on the final date",
         {{"01/02/2025", "", "100,00", kCredit},
          {"01/03/2025", "", "", kClaim},
          {"01/03/2025", "", "", kClaim}},
         DebtInterest::kLegal,
         "01/03/2025",
         "Il movimento del 01/03/2025 è dopo la data finale"},
        {"second claim",
         {{"01/02/2025", "", "100,00", kCredit},
          {"01/03/2025", "", "", kClaim},
          {"01/04/2025", "", "", kClaim}},
         DebtInterest::kLatePayment,
         "01/01/2026",
         "La domanda giudiziale è una sola"},
        {"claim with late-payment interest",
         {{"01/02/2025", "", "100,00", kCredit}, {"01/03/2010", "", "", kClaim}},
         DebtInterest::kLatePaymentBefore2013,
         "01/01/2026",
         "La domanda giudiziale vale solo con gli interessi legali"},
        {"claim before 11/12/2014",
         {{"01/02/2014", "", "100,00", kCredit}, {"10/12/2014", "", "", kClaim}},
         DebtInterest::kLegal,
         "01/01/2026",
         "L'art. 1284, 4° comma, c.c. si applica alle domande giudiziali dall'11/12/2014"},
        {"late-payment interest before 08/08/2002",
         {{"07/08/2002", "", "100,00", kCredit}, {"01/01/2003", "", "500,00", kPayment}},
         DebtInterest::kLatePayment,
         "01/01/2026",
         "Gli interessi moratori del d.lgs. 231/2002 si applicano dall'08/08/2002"},
        {"payment past the debt",
         {{"15/01/2024", "", "10.000,00", kCredit},
          {"01/03/2024", "", "5.000,00", kCredit},
          {"30/06/2024", "", "15.155,84", kPayment}},
         DebtInterest::kLegal,
         "01/01/2026",
         "Il pagamento del 30/06/2024 supera il dovuto di 0,01"},
        {"payment before any credit",
         {{"15/01/2024", "", "10.000,00", kCredit}, {"14/01/2024", "", "1.234,56", kPayment}},
         DebtInterest::kLegal,
         "01/01/2026",
         "Il pagamento del 14/01/2024 supera il dovuto di 1.234,56"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A returned statement is a failure. An exception of any type other than CalcError escapes
        // and fails the test.
        try {
            Compute(c.rows, c.end, c.interest);
            ADD_FAILURE() << "no error";
        } catch (const core::CalcError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(DebtStatement, TwoDigitYearsTakeTodaysCentury) {
    const std::vector<MovementRow> rows = {{"15/01/24", "", "10.000,00", kCredit}};
    // Day and month without leading zeros are read too.
    const DebtStatement s = Compute(rows, "1/3/24");
    EXPECT_EQ(s.entries[1].first, Day(15, 1, 2024));
    EXPECT_EQ(s.end, Day(1, 3, 2024));
}

TEST(DebtStatement, DaysPastTheLastPublishedRateCarryAWarning) {
    struct Case {
        const char* name;
        std::vector<MovementRow> rows;
        DebtInterest interest;
        const char* end;
        const char* warning;
        const char* line;
    };
    const std::vector<MovementRow> fromJanuary = {{"01/01/2026", "", "1.000,00", kCredit}};
    // The end date is not counted. An end of 01/07/2026 stops at 30/06, so there is no warning;
    // 02/07 counts 01/07. In the last case the payment of 1.016,41 (100000 x 1015 x 59 / 3650000 =
    // 16,41 of interest) clears the debt on 01/03, so no unpublished day carries capital. After a
    // claim, the legal kind follows the late-payment table, which ends earlier.
    const Case cases[] = {
        {"late payment up to 30/06/2026", fromJanuary, DebtInterest::kLatePayment, "01/07/2026", "",
         ""},
        {"late payment one day after", fromJanuary, DebtInterest::kLatePayment, "02/07/2026",
         "Tasso dal 01/07/2026 non ancora pubblicato",
         "Attenzione: per i giorni dal 01/07/2026 il tasso non è ancora pubblicato; si è usato "
         "quello in vigore il 30/06/2026 (10,15%)"},
        {"plus 7 points", fromJanuary, DebtInterest::kLatePaymentBefore2013, "02/07/2026",
         "Tasso dal 01/07/2026 non ancora pubblicato",
         "Attenzione: per i giorni dal 01/07/2026 il tasso non è ancora pubblicato; si è usato "
         "quello in vigore il 30/06/2026 (9,15%)"},
        {"legal up to 31/12/2026", fromJanuary, DebtInterest::kLegal, "01/01/2027", "", ""},
        {"legal one day after", fromJanuary, DebtInterest::kLegal, "02/01/2027",
         "Tasso dal 01/01/2027 non ancora pubblicato",
         "Attenzione: per i giorni dal 01/01/2027 il tasso non è ancora pubblicato; si è usato "
         "quello in vigore il 31/12/2026 (1,6%)"},
        {"claim after the late-payment table's last day",
         {{"01/01/2026", "", "1.000,00", kCredit}, {"10/09/2026", "", "", kClaim}},
         DebtInterest::kLegal,
         "01/10/2026",
         "Tasso dal 10/09/2026 non ancora pubblicato",
         "Attenzione: per i giorni dal 10/09/2026 il tasso non è ancora pubblicato; si è usato "
         "quello in vigore il 30/06/2026 (10,15%)"},
        {"claim before it, no day counted past it",
         {{"01/01/2026", "", "1.000,00", kCredit}, {"10/03/2026", "", "", kClaim}},
         DebtInterest::kLegal,
         "01/07/2026",
         "",
         ""},
        {"nothing owed on the unpublished days",
         {{"01/01/2026", "", "1.000,00", kCredit}, {"01/03/2026", "", "1.016,41", kPayment}},
         DebtInterest::kLatePayment,
         "01/09/2026",
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::calculators::DebtStatementShown shown = Shown(c.rows, c.end, c.interest);
        EXPECT_EQ(shown.rateWarning, c.warning);
        EXPECT_EQ(shown.rateWarningLine, c.line);
        const std::vector<std::string>& lines = shown.summaryLines;
        // When no warning is expected, the result of this search is not used.
        const auto at = std::find(lines.begin(), lines.end(), std::string(c.line));
        // A warning line must sit just before the "Interessi maturati" total. With no warning, the
        // statement's list of unpublished days must be empty.
        if (*c.line != '\0') {
            // After the last interest line, before the totals.
            ASSERT_NE(at, lines.end());
            EXPECT_EQ(at[1].rfind("Interessi maturati", 0), 0u);
        } else {
            EXPECT_EQ(shown.statement.unpublished.size(), 0u);
        }
    }
}

TEST(DebtStatement, KindNamesReadBack) {
    for (const MovementKind kind : {kCredit, kPayment, kClaim}) {
        EXPECT_EQ(
            core::calculators::MovementKindFromName(core::calculators::MovementKindName(kind)),
            kind);
    }
    // The lookup is exact: a different case or a trailing space is not accepted.
    EXPECT_EQ(core::calculators::MovementKindFromName("credito"), std::nullopt);
    EXPECT_EQ(core::calculators::MovementKindFromName("Credito "), std::nullopt);
}

// ---- A reference that walks the statement one day at a time ----

// The yearly rate in hundredths for a day, and an identity of its table row, read straight from
// the tables.
struct DayRate {
    // Yearly rate in hundredths of a percent.
    int rate;
    // Legal rows count from 0 and late-payment rows from 1000, so a switch between the two tables
    // counts as a row change.
    int rowId;
};

// Returns the first row whose range holds the day; a missing first or last date leaves that end
// open. Throws for a day that no row covers.
DayRate LegalRateOn(DayNumber day) {
    int row = 0;
    for (const core::rates::LegalRate& r : core::rates::kLegalRates) {
        const bool afterFirst = !r.first || day >= core::calendar::ToDayNumber(*r.first);
        const bool beforeLast = !r.last || day <= core::calendar::ToDayNumber(*r.last);
        if (afterFirst && beforeLast) return {r.rateHundredths, row};
        ++row;
    }
    throw std::logic_error("no legal rate");
}

// points are in hundredths: 800 is 8 points and 700 is 7. A row with no last date covers every
// later day.
DayRate LateRateOn(DayNumber day, int points) {
    int row = 1000;
    for (const core::rates::ReferenceRate& r : core::rates::kReferenceRates) {
        const bool afterFirst = day >= core::calendar::ToDayNumber(r.first);
        const bool beforeLast = !r.last || day <= core::calendar::ToDayNumber(*r.last);
        if (afterFirst && beforeLast) return {r.rateHundredths + points, row};
        ++row;
    }
    throw std::logic_error("no late-payment rate");
}

struct RefMovement {
    DayNumber day;
    // Amount in cents; claims use 0.
    std::int64_t cents;
    MovementKind kind;
};

struct RefResult {
    std::vector<std::string> lines;  // the interest lines as EntryText writes them
    std::int64_t capital = 0;
    std::int64_t unpaid = 0;
    // Set to the exact message the calculator must throw when a payment exceeds what is owed; the
    // walk stops there.
    std::string error;
};

// 128 bits, because capital x rate summed over decades of days can pass the 64-bit range.
// __extension__ keeps pedantic GCC and Clang builds quiet.
__extension__ typedef __int128 Wide;  // NOLINT(modernize-use-using)

// Ten characters plus the terminator. This is the date form the calculator reads and uses in its
// messages.
std::string DateOf(DayNumber day) {
    const core::calendar::Ymd d = core::calendar::FromDayNumber(day);
    char text[11];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, d.year);
    return text;
}

// Runs from the first credit up to the day before end. A line closes on each movement day or rate
// row change, interest is rounded once per line from the exact sum, and payments apply after the
// close so they see every cent accrued so far.
RefResult WalkDays(const std::vector<RefMovement>& movements, DebtInterest interest,
                   DayNumber end) {
    RefResult result;
    // The earliest credit day, or end when there is no credit.
    DayNumber start = end;
    std::optional<DayNumber> claim;
    for (const RefMovement& m : movements) {
        if (m.kind == kCredit) start = std::min(start, m.day);
        // The last claim in the list wins; the random test adds at most one.
        if (m.kind == kClaim) claim = m.day;
    }
    // The legal kind uses the legal table before the claim day and the reference rate plus 8
    // points from that day on.
    auto rateOn = [&](DayNumber day) {
        if (interest == DebtInterest::kLatePayment) return LateRateOn(day, 800);
        if (interest == DebtInterest::kLatePaymentBefore2013) return LateRateOn(day, 700);
        return claim && day >= *claim ? LateRateOn(day, 800) : LegalRateOn(day);
    };
    // The open line: its first day, capital, rate row and exact sum of cents x rate per day.
    bool lineOpen = false;
    DayNumber lineFirst = 0;
    DayRate lineRate{};
    Wide sum = 0;
    auto close = [&](DayNumber after) {
        if (!lineOpen) return;
        // 3650000 is 365 days x 100 hundredths x 100 percent. Adding half of it rounds halves up,
        // e.g. a sum of 1825000 gives 1 cent. Because the sum is never negative, this is the same
        // as rounding half away from zero.
        const auto interestCents = static_cast<std::int64_t>((sum + 1825000) / 3650000);
        result.lines.push_back(Line(lineFirst, after - 1, result.capital, lineRate.rate,
                                    after - lineFirst, interestCents));
        result.unpaid += interestCents;
        lineOpen = false;
        sum = 0;
    };
    // Returns false after recording the error for a payment above capital plus unpaid interest.
    // Otherwise the payment goes to interest first and the rest to capital.
    auto apply = [&](const RefMovement& m) {
        if (m.kind == kCredit) result.capital += m.cents;
        if (m.kind == kPayment) {
            if (m.cents > result.capital + result.unpaid) {
                result.error = "Il pagamento del " + DateOf(m.day) + " supera il dovuto di " +
                               core::numbers::FormatCents(m.cents - result.capital - result.unpaid);
                return false;
            }
            const std::int64_t toInterest = std::min(m.cents, result.unpaid);
            result.unpaid -= toInterest;
            result.capital -= m.cents - toInterest;
        }
        return true;
    };
    // Movements before the first credit.
    for (const MovementKind kind : {kCredit, kClaim, kPayment}) {
        // Credits never fall before start. A payment here meets nothing owed, so any amount fails
        // with its full value.
        for (const RefMovement& m : movements) {
            if (m.day < start && m.kind == kind && !apply(m)) return result;
        }
    }
    for (DayNumber day = start; day < end; ++day) {
        const DayRate rate = rateOn(day);
        bool event = false;
        // Any movement closes the open line, even one that leaves the capital unchanged, such as a
        // claim.
        for (const RefMovement& m : movements) event = event || m.day == day;
        if (event || (lineOpen && rate.rowId != lineRate.rowId)) close(day);
        // Same-day order is credits, then the claim, then payments, as the tests above expect.
        for (const MovementKind kind : {kCredit, kClaim, kPayment}) {
            for (const RefMovement& m : movements) {
                if (m.day == day && m.kind == kind && !apply(m)) return result;
            }
        }
        // With no capital, no line opens and nothing accrues, so a paid debt stays at zero until a
        // new credit.
        if (result.capital == 0) continue;
        if (!lineOpen) {
            lineOpen = true;
            lineFirst = day;
            lineRate = rate;
        }
        // Only the exact sum is kept; division and rounding wait for close.
        sum += Wide{result.capital} * rate.rate;
    }
    // Closes the last line on the day before end.
    close(end);
    return result;
}

TEST(DebtStatement, AgreesWithADayByDayWalkOnRandomStatements) {
    // A fixed seed, so every run draws the same 300 statements.
    std::mt19937 random(29);
    auto uniform = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    int errors = 0;
    int warnings = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Draws one of the enum values 0 to 2.
        const auto interest = static_cast<DebtInterest>(uniform(0, 2));
        const auto first = static_cast<DayNumber>(uniform(Day(1, 1, 2003), Day(1, 1, 2025)));
        const auto end = static_cast<DayNumber>(first + uniform(1, 3000));
        // The first movement is always a credit on the first day, so the walk starts there.
        // Credits go up to 1.000.000,00.
        std::vector<RefMovement> movements = {{first, uniform(1, 100000000), kCredit}};
        const int count = static_cast<int>(uniform(0, 10));
        for (int i = 0; i < count; ++i) {
            const auto day = static_cast<DayNumber>(uniform(first, end - 1));
            // One in three extra movements is a payment, of up to 200.000,00. Payments can exceed
            // what is owed, so the error path runs too.
            const bool payment = uniform(0, 2) == 0;
            movements.push_back({day, payment ? uniform(1, 20000000) : uniform(1, 50000000),
                                 payment ? kPayment : kCredit});
        }
        if (interest == DebtInterest::kLegal && uniform(0, 1) == 0) {
            const DayNumber claimDay = static_cast<DayNumber>(
                uniform(std::max(first, Day(11, 12, 2014)), std::max(end - 1, Day(11, 12, 2014))));
            if (claimDay < end) movements.push_back({claimDay, 0, kClaim});
        }
        // The first credit stays first while the typed order of the rest is scrambled, which
        // exercises the same-day ordering.
        std::shuffle(movements.begin() + 1, movements.end(), random);

        std::vector<MovementRow> rows;
        rows.reserve(movements.size());
        for (const RefMovement& m : movements) {
            rows.push_back({DateOf(m.day), "",
                            m.kind == kClaim ? "" : core::numbers::FormatCents(m.cents), m.kind});
        }
        const RefResult expected = WalkDays(movements, interest, end);
        try {
            const DebtStatement s = Compute(rows, DateOf(end), interest);
            // The calculator accepted the rows, so the reference must not have found an error; the
            // assertion ends the round otherwise.
            ASSERT_EQ(expected.error, "");
            std::vector<std::string> lines;
            for (const StatementEntry& e : s.entries) {
                // Only interest lines are compared, because the reference records no credit or
                // payment entries.
                if (e.kind == StatementEntryKind::kInterest) lines.push_back(EntryText(e));
            }
            EXPECT_EQ(lines, expected.lines);
            EXPECT_EQ(s.capital, expected.capital);
            EXPECT_EQ(s.unpaidInterest, expected.unpaid);
            if (!s.unpublished.empty()) ++warnings;
        } catch (const core::InputError& error) {
            ++errors;
            // The message must match the reference's wording and amount exactly.
            EXPECT_EQ(error.what(), expected.error);
        }
    }
    // Both paths of the comparison ran.
    EXPECT_GT(errors, 10);
    // Below 200 of 300 rounds, so successful statements are compared too.
    EXPECT_LT(errors, 200);
    // Some statements ran past the last published rates, where the lines go on all the same.
    EXPECT_GT(warnings, 0);
}

// Capital x rate x days needs more than 64 bits at the largest amounts over decades.
TEST(DebtStatement, LargestAmountsOverFiftyYearsAgreeWithTheDayWalk) {
    const std::vector<MovementRow> rows = {
        {"01/01/1960", "", "999.999.999,99", kCredit},
        {"01/06/1990", "", "999.999.999,99", kCredit},
    };
    const DebtStatement s = Compute(rows, "01/01/2011");
    const RefResult expected =
        WalkDays({{Day(1, 1, 1960), 99999999999, kCredit}, {Day(1, 6, 1990), 99999999999, kCredit}},
                 DebtInterest::kLegal, Day(1, 1, 2011));
    std::vector<std::string> lines;
    for (const StatementEntry& e : s.entries) {
        if (e.kind == StatementEntryKind::kInterest) lines.push_back(EntryText(e));
    }
    EXPECT_EQ(lines, expected.lines);
    EXPECT_EQ(s.unpaidInterest, expected.unpaid);
    // The interest exceeds the capital of one credit, so the comparison reaches amounts of that
    // size.
    EXPECT_GT(s.unpaidInterest, 99999999999);
}

TEST(DebtStatement, SumsPastTheSixtyFourBitRangeAreRefused) {
    // Each credit fits, a hundred and three of them do not.
    const std::vector<MovementRow> rows(103, {"01/01/2020", "", "900.000.000.000.000", kCredit});
    // Expects MathError, a different type from the CalcError the input checks above throw.
    EXPECT_THROW(Compute(rows, "01/01/2021"), core::MathError);
}

}  // namespace
