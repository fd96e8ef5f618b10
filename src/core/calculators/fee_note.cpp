#include "core/calculators/fee_note.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "core/errors.h"

namespace core::calculators {

using numbers::FormatMoney;
using numbers::FpErrorScope;
using numbers::kM;
using numbers::ReadAmount;
using numbers::StoreAmount;
using numbers::Working;

namespace {

// Working-precision factors. The divisions are folded at compile time, correctly rounded.
constexpr Working kH = 1.0e-2L;  // one per cent

// A percentage of a count as the fee note forms it: store((count x factor) x scale), each
// product rounded to working precision.
struct Percentage {
    Working factor;
    Working scale;
};

// The 2008 percentages, formed in working precision. Both inverse divisors belong to the forward
// formulas with the flat reimbursement on and no taxable expenses: the typed total is the net
// payable with withholding tax (factor: the reciprocal of the net per unit of fees), the grand
// total without.
struct FeeRates2008 {
    Percentage flatReimbursement;  // of Competenze, when "RFSG" is checked
    Percentage cnap;               // of ImponibileCNAP
    Percentage vat;                // of ImponibileIVA
    Percentage withholding;        // of ImponibileCNAP, when "Imposta" is checked
    Percentage inverseFromNet;     // of X, "Imposta" checked
    Percentage inverseFromTotal;   // of X, "Imposta" unchecked
};

// The tariff of 2008: 12,5 % flat (D.M. 08/04/2004 n. 127, art. 14), CNAP 2 % (L. 20/09/1980
// n. 576, art. 11), IVA 20 % (D.P.R. 26/10/1972 n. 633, art. 16, until 16/09/2011), ritenuta 20 %
// (D.P.R. 29/09/1973 n. 600, art. 25); 1,125 x 1,02 x 1,2 = 1,377 and 1,377 - 0,2 x 1,125 = 1,152.
constexpr FeeRates2008 kRates2008 = {
    .flatReimbursement = {0.125L, 1.0L},  // one product: times 1 is exact
    .cnap = {2.0L, kH},
    .vat = {20.0L, kH},
    .withholding = {20.0L, kH},
    .inverseFromNet = {1.0L / 11520.0L, 10000.0L},
    .inverseFromTotal = {1.0L / 13770.0L, 10000.0L},
};

// A whole percentage of today's note with the rule that sets it.
struct WholePercent {
    std::int64_t percent;
    const char* source;
};

// Today's percentages. Every amount of today's note is in whole cents and every percentage is
// rounded to the cent, half away from zero: an invoice states its amounts to the cent (D.P.R.
// 26/10/1972 n. 633, art. 21 c. 2 lett. l), and a result half-way between two cents goes up
// (Reg. (CE) n. 1103/97, art. 5).
// The members keep the 2008 note's names (flatReimbursement, cnap) for the rows today's note
// labels "Spese generali" and "CPA": one name per row, whatever its label.
struct CurrentRates {
    WholePercent flatReimbursement;  // of Competenze, when "RFSG" is checked
    WholePercent cnap;               // of Imponibile CPA
    WholePercent vat;                // of Imponibile IVA
    WholePercent withholding;        // of Imponibile CPA, when "Imposta" is checked
};

constexpr CurrentRates kCurrentRates = {
    .flatReimbursement = {15, "D.M. 10/03/2014 n. 55, art. 2 c. 2 (G.U. 02/04/2014 n. 77)"},
    .cnap = {4,
             "L. 20/09/1980 n. 576, art. 11; delibera Cassa Forense del 19/09/2008, approvazione "
             "ministeriale in G.U. 31/12/2009 n. 303, dal 01/01/2010"},
    .vat = {22,
            "D.L. 06/07/2011 n. 98, art. 40 c. 1-ter (conv. L. 15/07/2011 n. 111, mod. L. "
            "24/12/2012 n. 228, art. 1 c. 480), dal 01/10/2013"},
    .withholding = {20, "D.P.R. 29/09/1973 n. 600, art. 25"},
};

// The labels of the rows each set of percentages changes.
struct RowLabels {
    const char* flatReimbursement;
    const char* cnapBase;
    const char* cnap;
    const char* vat;
    const char* withholding;
};

constexpr RowLabels kLabels2008 = {
    .flatReimbursement = "Rimborso forfettario",
    .cnapBase = "Imponibile CNAP",
    .cnap = "CNAP",
    .vat = "IVA",
    .withholding = "Ritenuta acconto",
};

constexpr RowLabels kLabelsCurrent = {
    .flatReimbursement = "Spese generali 15%",
    .cnapBase = "Imponibile CPA",
    .cnap = "CPA 4%",
    .vat = "IVA 22%",
    .withholding = "Ritenuta acconto 20%",
};

// Sums of counts are exact; only the stored result must fit an Amount, as when the value
// goes through the FPU and is stored back.
__extension__ using WideCount = __int128;

Amount StoreSum(WideCount sum) {
    if (sum < std::numeric_limits<std::int64_t>::min() ||
        sum > std::numeric_limits<std::int64_t>::max()) {
        throw MathError("Invalid floating point operation");
    }
    return Amount{static_cast<std::int64_t>(sum)};
}

// Exact: a count fits the 64-bit significand.
Working W(Amount a) {
    return static_cast<Working>(a.count);
}

Amount Store(Amount a, const Percentage& p) {
    return StoreAmount((W(a) * p.factor) * p.scale);
}

FeeNote ComputeFeeNote2008(const FeeNoteInput& input) {
    FpErrorScope fpScope;
    const FeeRates2008& rates = kRates2008;
    FeeNote note;
    note.fees = input.fees;
    note.exemptExpenses = input.exemptExpenses;
    note.taxableExpenses = input.taxableExpenses;

    if (input.inverse) {
        // The typed total is the net payable with withholding tax, the grand total without.
        const Amount x = StoreSum(WideCount{input.total.count} - input.exemptExpenses.count);
        note.taxableExpenses = Amount{};
        note.fees = Store(x, input.withholdingTax ? rates.inverseFromNet : rates.inverseFromTotal);
    }

    note.flatReimbursement =
        input.flatReimbursement ? Store(note.fees, rates.flatReimbursement) : Amount{};
    note.cnapBase = StoreSum(WideCount{note.fees.count} + note.flatReimbursement.count +
                             note.taxableExpenses.count);
    note.cnap = Store(note.cnapBase, rates.cnap);
    note.vatBase = StoreSum(WideCount{note.fees.count} + note.flatReimbursement.count +
                            note.cnap.count + note.taxableExpenses.count);
    note.vat = Store(note.vatBase, rates.vat);
    note.withholding = input.withholdingTax ? Store(note.cnapBase, rates.withholding) : Amount{};
    note.total =
        StoreSum(WideCount{note.vatBase.count} + note.vat.count + note.exemptExpenses.count);
    note.net = StoreSum(WideCount{note.total.count} - note.withholding.count);
    fpScope.Check();
    return note;
}

// Today's note is an invoice: whole cents, exact integers, every sum the sum of its lines.
using Cents = WideCount;

// n / 100 to the integer, half away from zero (integer division truncates towards zero).
Cents HundredthHalfAway(WideCount n) {
    return (n + (n < 0 ? -50 : 50)) / 100;
}

Cents ToCents(Amount a) {
    return HundredthHalfAway(a.count);
}

Cents PercentOf(Cents base, const WholePercent& rate) {
    return HundredthHalfAway(base * rate.percent);
}

struct CentNote {
    Cents fees, exempt, taxable, flatReimbursement, cnapBase, cnap, vatBase, vat, total,
        withholding, net;
};

CentNote InvoiceInCents(Cents fees, Cents exempt, Cents taxable, bool flatReimbursement,
                        bool withholdingTax) {
    const CurrentRates& rates = kCurrentRates;
    CentNote n{};
    n.fees = fees;
    n.exempt = exempt;
    n.taxable = taxable;
    n.flatReimbursement = flatReimbursement ? PercentOf(fees, rates.flatReimbursement) : 0;
    n.cnapBase = fees + n.flatReimbursement + taxable;
    n.cnap = PercentOf(n.cnapBase, rates.cnap);
    n.vatBase = n.cnapBase + n.cnap;
    n.vat = PercentOf(n.vatBase, rates.vat);
    n.total = n.vatBase + n.vat + exempt;
    n.withholding = withholdingTax ? PercentOf(n.cnapBase, rates.withholding) : 0;
    n.net = n.total - n.withholding;
    return n;
}

// What the inverse works back to: the net payable with withholding tax, the grand total without.
Cents InverseTarget(const CentNote& n, bool withholdingTax) {
    return withholdingTax ? n.net : n.total;
}

// The fees whose note, with the flat reimbursement and no expenses, comes to x or nearest to it;
// of equally near fees the lowest. That note is k x fees plus the four roundings carried through
// the factors after them, k = 1,15 x 1,04 x 1,22 = 1,45912 for the total (1,22912 net of the
// 23 % withheld): the roundings add up to less than 1,75 cents (2,15 net). The fees nearest
// x / k miss x by at most k / 2 plus that; fees more than 4 cents from x / k miss it by more than
// 4k minus that. So the answer lies within 4 cents of the rounded quotient: a handful of notes,
// whatever the total.
Cents InverseFees(Cents x, bool withholdingTax) {
    const CurrentRates& r = kCurrentRates;
    const WideCount grossPerMillion =
        (100 + r.flatReimbursement.percent) * (100 + r.cnap.percent) * (100 + r.vat.percent);
    const WideCount perMillion =
        withholdingTax
            ? grossPerMillion - r.withholding.percent * (100 + r.flatReimbursement.percent) * 100
            : grossPerMillion;
    const Cents quotient = (x * 1'000'000 + perMillion / 2) / perMillion;  // x >= 0
    constexpr Cents kReach = 5;
    Cents best = 0;
    WideCount bestMiss = -1;
    for (Cents fees = quotient > kReach ? quotient - kReach : 0; fees <= quotient + kReach;
         ++fees) {
        const WideCount reached =
            InverseTarget(InvoiceInCents(fees, 0, 0, true, withholdingTax), withholdingTax);
        const WideCount miss = reached > x ? reached - x : x - reached;
        if (bestMiss < 0 || miss < bestMiss) {
            best = fees;
            bestMiss = miss;
        }
    }
    return best;
}

FeeNote ComputeInvoice(const FeeNoteInput& input) {
    Cents fees = ToCents(input.fees);
    const Cents exempt = ToCents(input.exemptExpenses);
    Cents taxable = ToCents(input.taxableExpenses);
    bool flatReimbursement = input.flatReimbursement;
    if (input.inverse) {
        const Cents x = ToCents(input.total) - exempt;
        if (x < 0) throw InputError("Il totale è minore delle spese esenti");
        fees = InverseFees(x, input.withholdingTax);
        taxable = 0;
        flatReimbursement = true;  // the inverse always works with the flat reimbursement
    }
    const CentNote n =
        InvoiceInCents(fees, exempt, taxable, flatReimbursement, input.withholdingTax);
    FeeNote note;
    note.currentRates = true;
    note.fees = StoreSum(n.fees * 100);
    note.exemptExpenses = StoreSum(n.exempt * 100);
    note.taxableExpenses = StoreSum(n.taxable * 100);
    note.flatReimbursement = StoreSum(n.flatReimbursement * 100);
    note.cnapBase = StoreSum(n.cnapBase * 100);
    note.cnap = StoreSum(n.cnap * 100);
    note.vatBase = StoreSum(n.vatBase * 100);
    note.vat = StoreSum(n.vat * 100);
    note.total = StoreSum(n.total * 100);
    note.withholding = StoreSum(n.withholding * 100);
    note.net = StoreSum(n.net * 100);
    return note;
}

}  // namespace

FeeNote ComputeFeeNote(const FeeNoteInput& input) {
    return input.currentRates ? ComputeInvoice(input) : ComputeFeeNote2008(input);
}

FeeNoteShown ShowFeeNote(const FeeNoteFields& fields) {
    FeeNoteInput input;
    static_cast<FeeNoteOptions&>(input) = fields;
    input.fees = ReadAmount(fields.fees);
    input.exemptExpenses = ReadAmount(fields.exemptExpenses);
    input.taxableExpenses = ReadAmount(fields.taxableExpenses);
    if (fields.inverse) input.total = ReadAmount(fields.total);
    const FeeNote note = ComputeFeeNote(input);
    FeeNoteShown shown{FeeNoteLines(note)};
    // The nearest note is the one written, but it must not pass for the one asked for.
    if (fields.inverse && fields.currentRates) {
        const Amount reached = fields.withholdingTax ? note.net : note.total;
        const Cents typed = ToCents(input.total);
        if (ToCents(reached) != typed)
            shown.summaryLines.push_back("Nessuna notula al centesimo dà " +
                                         FormatMoney(W(StoreSum(typed * 100)) * kM) +
                                         ": la più vicina dà " + FormatMoney(W(reached) * kM));
    }
    return shown;
}

std::string SpacesTo40(std::string_view text) {
    // Characters, not bytes: a UTF-8 continuation byte does not start a character.
    std::size_t n = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n >= 40 ? std::string() : std::string(40 - n, ' ');
}

std::vector<std::string> FeeNoteLines(const FeeNote& note) {
    struct Row {
        const char* label;
        Amount value;
    };
    const RowLabels& labels = note.currentRates ? kLabelsCurrent : kLabels2008;
    const Row rows[] = {
        {"Competenze", note.fees},
        {"Spese esenti", note.exemptExpenses},
        {"Spese imponibili", note.taxableExpenses},
        {labels.flatReimbursement, note.flatReimbursement},
        {labels.cnapBase, note.cnapBase},
        {labels.cnap, note.cnap},
        {"Imponibile IVA", note.vatBase},
        {labels.vat, note.vat},
        {"Totale Generale", note.total},
        {labels.withholding, note.withholding},
        {"Netto a pagare", note.net},
    };

    std::vector<std::string> lines;
    lines.reserve(13);
    lines.emplace_back();
    // The header pads as if "Importi" followed "Descrizione" directly, so it ends in column 40.
    lines.push_back("Descrizione" + SpacesTo40("DescrizioneImporti") + "Importi");
    for (const Row& row : rows) {
        const std::string amount = FormatMoney(W(row.value) * kM);
        // Label and amount first, as SpacesTo40 measures them, then the padding between them:
        // one buffer per row.
        std::string line;
        line.reserve(40);
        line.append(row.label).append(amount);
        line.insert(std::char_traits<char>::length(row.label), SpacesTo40(line));
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace core::calculators
