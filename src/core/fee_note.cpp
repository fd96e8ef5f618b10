#include "core/fee_note.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "core/errors.h"

namespace calc {
namespace {

// Working-precision factors. The divisions are folded at compile time, correctly rounded.
constexpr Working kH = 1.0e-2L;  // one per cent

// A percentage of a count as the fee note forms it: store((count x factor) x scale), each
// product rounded to working precision.
struct Percentage {
    Working factor;
    Working scale;
};

// One set of percentages with the labels of the rows they change. Both inverse divisors belong
// to the forward formulas with the flat reimbursement on and no taxable expenses: the typed total
// is the net payable with withholding tax (factor: the reciprocal of the net per unit of fees),
// the grand total without.
struct FeeRates {
    Percentage flatReimbursement;  // of Competenze, when "RFSG" is checked
    Percentage cnap;               // of ImponibileCNAP
    Percentage vat;                // of ImponibileIVA
    Percentage withholding;        // of ImponibileCNAP, when "Imposta" is checked
    Percentage inverseFromNet;     // of X, "Imposta" checked
    Percentage inverseFromTotal;   // of X, "Imposta" unchecked
    const char* flatReimbursementLabel;
    const char* cnapBaseLabel;
    const char* cnapLabel;
    const char* vatLabel;
    const char* withholdingLabel;
};

// The tariff of 2008: 12,5 % flat, CNAP 2 %, IVA 20 %, ritenuta 20 %;
// 1,125 x 1,02 x 1,2 = 1,377 and 1,377 - 0,2 x 1,125 = 1,152.
constexpr FeeRates kRates2008 = {
    .flatReimbursement = {0.125L, 1.0L},  // one product: times 1 is exact
    .cnap = {2.0L, kH},
    .vat = {20.0L, kH},
    .withholding = {20.0L, kH},
    .inverseFromNet = {1.0L / 11520.0L, 10000.0L},
    .inverseFromTotal = {1.0L / 13770.0L, 10000.0L},
    .flatReimbursementLabel = "Rimborso forfettario",
    .cnapBaseLabel = "Imponibile CNAP",
    .cnapLabel = "CNAP",
    .vatLabel = "IVA",
    .withholdingLabel = "Ritenuta acconto",
};

// Today's: spese generali 15 % (tariff of 2014), CPA 4 % (from 2010), IVA 22 % (from October
// 2013), ritenuta 20 %; 1,15 x 1,04 x 1,22 = 1,45912 and 1,45912 - 0,2 x 1,15 = 1,22912.
constexpr FeeRates kRatesCurrent = {
    .flatReimbursement = {15.0L, kH},
    .cnap = {4.0L, kH},
    .vat = {22.0L, kH},
    .withholding = {20.0L, kH},
    .inverseFromNet = {1.0L / 122912.0L, 100000.0L},
    .inverseFromTotal = {1.0L / 145912.0L, 100000.0L},
    .flatReimbursementLabel = "Spese generali 15%",
    .cnapBaseLabel = "Imponibile CPA",
    .cnapLabel = "CPA 4%",
    .vatLabel = "IVA 22%",
    .withholdingLabel = "Ritenuta acconto 20%",
};

const FeeRates& RatesOf(bool currentRates) {
    return currentRates ? kRatesCurrent : kRates2008;
}

// Sums of counts are exact; only the stored result must fit an Amount, as when the value
// goes through the FPU and is stored back.
__extension__ typedef __int128 WideCount;

Amount StoreSum(WideCount sum) {
    if (sum < std::numeric_limits<std::int64_t>::min() ||
        sum > std::numeric_limits<std::int64_t>::max()) {
        throw MathError("Invalid floating point operation");
    }
    return Amount{static_cast<std::int64_t>(sum)};
}

Working W(Amount a) {
    return static_cast<Working>(a.count);
}  // exact: 64-bit significand

Amount Store(Amount a, const Percentage& p) {
    return StoreAmount((W(a) * p.factor) * p.scale);
}

}  // namespace

FeeNote ComputeFeeNote(const FeeNoteInput& input) {
    FpErrorScope fpScope;
    const FeeRates& rates = RatesOf(input.currentRates);
    FeeNote note;
    note.currentRates = input.currentRates;
    note.Competenze = input.fees;
    note.SpeseEsenti = input.exemptExpenses;
    note.SpeseImponibili = input.taxableExpenses;

    if (input.inverse) {
        // The typed total is the net payable with withholding tax, the grand total without.
        const Amount x = StoreSum(WideCount{input.total.count} - input.exemptExpenses.count);
        note.SpeseImponibili = Amount{};
        note.Competenze =
            Store(x, input.withholdingTax ? rates.inverseFromNet : rates.inverseFromTotal);
    }

    note.RimborsoForfettario =
        input.flatReimbursement ? Store(note.Competenze, rates.flatReimbursement) : Amount{};
    note.ImponibileCNAP = StoreSum(WideCount{note.Competenze.count} +
                                   note.RimborsoForfettario.count + note.SpeseImponibili.count);
    note.CNAP = Store(note.ImponibileCNAP, rates.cnap);
    note.ImponibileIVA =
        StoreSum(WideCount{note.Competenze.count} + note.RimborsoForfettario.count +
                 note.CNAP.count + note.SpeseImponibili.count);
    note.IVA = Store(note.ImponibileIVA, rates.vat);
    note.RitenutaAcconto =
        input.withholdingTax ? Store(note.ImponibileCNAP, rates.withholding) : Amount{};
    note.TotaleGenerale =
        StoreSum(WideCount{note.ImponibileIVA.count} + note.IVA.count + note.SpeseEsenti.count);
    note.NettoAPagare = StoreSum(WideCount{note.TotaleGenerale.count} - note.RitenutaAcconto.count);
    fpScope.Check();
    return note;
}

std::vector<std::string> FeeNoteFromFields(const FeeNoteFields& fields) {
    FeeNoteInput input;
    static_cast<FeeNoteOptions&>(input) = fields;
    input.fees = ReadAmount(fields.fees);
    input.exemptExpenses = ReadAmount(fields.exemptExpenses);
    input.taxableExpenses = ReadAmount(fields.taxableExpenses);
    if (fields.inverse) input.total = ReadAmount(fields.total);
    return FeeNoteLines(ComputeFeeNote(input));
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
    const FeeRates& rates = RatesOf(note.currentRates);
    const Row rows[] = {
        {"Competenze", note.Competenze},
        {"Spese esenti", note.SpeseEsenti},
        {"Spese imponibili", note.SpeseImponibili},
        {rates.flatReimbursementLabel, note.RimborsoForfettario},
        {rates.cnapBaseLabel, note.ImponibileCNAP},
        {rates.cnapLabel, note.CNAP},
        {"Imponibile IVA", note.ImponibileIVA},
        {rates.vatLabel, note.IVA},
        {"Totale Generale", note.TotaleGenerale},
        {rates.withholdingLabel, note.RitenutaAcconto},
        {"Netto a pagare", note.NettoAPagare},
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

}  // namespace calc
