#include "core/fee_note.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "core/errors.h"

namespace calc {
namespace {

// Working-precision factors. The divisions are folded at compile time, correctly rounded.
constexpr Working kH = 1.0e-2L;                 // one per cent
constexpr Working kQ1 = 1.0L / 11520.0L;        // count * kQ1 * 10000 divides by 1,152
constexpr Working kQ2 = 1.0L / 13770.0L;        // count * kQ2 * 10000 divides by 1,377
constexpr Working kFlatRate = 0.125L;           // flat reimbursement, 12,5 %
constexpr Working kCnapPercent = 2.0L;          // CNAP, 2 %
constexpr Working kVatPercent = 20.0L;          // IVA, 20 %
constexpr Working kWithholdingPercent = 20.0L;  // ritenuta d'acconto, 20 %
constexpr Working kTenThousand = 10000.0L;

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

}  // namespace

FeeNote ComputeFeeNote(const FeeNoteInput& input) {
    FpErrorScope fpScope;
    FeeNote note;
    note.Competenze = input.fees;
    note.SpeseEsenti = input.exemptExpenses;
    note.SpeseImponibili = input.taxableExpenses;

    if (input.inverse) {
        // The typed total is the net payable with withholding tax, the grand total without.
        const Amount x = StoreSum(WideCount{input.total.count} - input.exemptExpenses.count);
        note.SpeseImponibili = Amount{};
        const Working q = input.withholdingTax ? kQ1 : kQ2;
        note.Competenze = StoreAmount((W(x) * q) * kTenThousand);
    }

    note.RimborsoForfettario =
        input.flatReimbursement ? StoreAmount(W(note.Competenze) * kFlatRate) : Amount{};
    note.ImponibileCNAP = StoreSum(WideCount{note.Competenze.count} +
                                   note.RimborsoForfettario.count + note.SpeseImponibili.count);
    note.CNAP = StoreAmount((W(note.ImponibileCNAP) * kCnapPercent) * kH);
    note.ImponibileIVA =
        StoreSum(WideCount{note.Competenze.count} + note.RimborsoForfettario.count +
                 note.CNAP.count + note.SpeseImponibili.count);
    note.IVA = StoreAmount((W(note.ImponibileIVA) * kVatPercent) * kH);
    note.RitenutaAcconto = input.withholdingTax
                               ? StoreAmount((W(note.ImponibileCNAP) * kWithholdingPercent) * kH)
                               : Amount{};
    note.TotaleGenerale =
        StoreSum(WideCount{note.ImponibileIVA.count} + note.IVA.count + note.SpeseEsenti.count);
    note.NettoAPagare = StoreSum(WideCount{note.TotaleGenerale.count} - note.RitenutaAcconto.count);
    fpScope.Check();
    return note;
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
    const Row rows[] = {
        {"Competenze", note.Competenze},
        {"Spese esenti", note.SpeseEsenti},
        {"Spese imponibili", note.SpeseImponibili},
        {"Rimborso forfettario", note.RimborsoForfettario},
        {"Imponibile CNAP", note.ImponibileCNAP},
        {"CNAP", note.CNAP},
        {"Imponibile IVA", note.ImponibileIVA},
        {"IVA", note.IVA},
        {"Totale Generale", note.TotaleGenerale},
        {"Ritenuta acconto", note.RitenutaAcconto},
        {"Netto a pagare", note.NettoAPagare},
    };

    std::vector<std::string> lines;
    lines.reserve(13);
    lines.emplace_back();
    // The header pads as if "Importi" followed "Descrizione" directly, so it ends in column 40.
    lines.push_back("Descrizione" + SpacesTo40("DescrizioneImporti") + "Importi");
    for (const Row& row : rows) {
        const std::string amount = FormatNumber(W(row.value) * kM, 10, 2);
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
