#pragma once
// A lawyer's fee note, forward from the fees or inverse from a total.
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers/amount.h"

namespace core::calculators {

using numbers::Amount;

struct FeeNote {
    Amount fees;                // "Competenze"
    Amount exemptExpenses;      // "Spese esenti"
    Amount taxableExpenses;     // "Spese imponibili"
    Amount flatReimbursement;   // "Rimborso forfettario" / "Spese generali 15%"
    Amount cnapBase;            // "Imponibile CNAP" / "Imponibile CPA"
    Amount cnap;                // "CNAP" / "CPA 4%"
    Amount vatBase;             // "Imponibile IVA"
    Amount vat;                 // "IVA" / "IVA 22%"
    Amount total;               // "Totale Generale"
    Amount withholding;         // "Ritenuta acconto"
    Amount net;                 // "Netto a pagare"
    bool currentRates = false;  // computed with today's percentages, labelled after them
};

// The tab's boxes.
struct FeeNoteOptions {
    bool flatReimbursement = true;  // "RFSG"
    bool withholdingTax = false;    // "Imposta"
    bool inverse = false;           // "Inversa"
    bool currentRates = false;      // "Aliquote attuali": today's percentages, not 2008's
};

struct FeeNoteInput : FeeNoteOptions {
    Amount fees;
    Amount exemptExpenses;
    Amount taxableExpenses;
    Amount total;  // used in inverse mode only
};

// The texts of the tab's fields, with its boxes.
struct FeeNoteFields : FeeNoteOptions {
    std::string_view fees;
    std::string_view exemptExpenses;
    std::string_view taxableExpenses;
    std::string_view total;  // read in inverse mode only
};

// What "Aliquote attuali" does, with the four percentages, as the user reads it (its tooltip).
inline constexpr const char* kCurrentFeeRatesText =
    "Aliquote di oggi: spese generali 15%, CPA 4%, IVA 22%,\n"
    "ritenuta d'acconto 20%; ogni importo al centesimo.\n"
    "Spenta: la notula del 2008 (12,5%, CNAP 2%, IVA 20%)";

// With the 2008 percentages every amount keeps four decimals, so the rows need not add up as
// shown. With today's the note is an invoice: each typed amount is taken to the cent, each
// percentage is rounded to the cent (half away from zero) and each sum is the sum of the lines
// as shown; the inverse gives the whole-cent fees whose note comes to the typed total, or
// nearest to it (of equally near fees the lowest), and refuses a total below the exempt
// expenses with InputError "Il totale è minore delle spese esenti".
// Throws MathError "Invalid floating point operation" when a count leaves the Amount range.
FeeNote ComputeFeeNote(const FeeNoteInput& input);

// The thirteen lines to append, the first one empty.
std::vector<std::string> FeeNoteLines(const FeeNote& note);

// What the fee note tab shows: the lines it appends to the summaries.
struct FeeNoteShown {
    // FeeNoteLines; after them, when today's inverse note cannot come to the typed total to the
    // cent, "Nessuna notula al centesimo dà <typed total>: la più vicina dà <total reached>".
    std::vector<std::string> summaryLines;
};

// The note for the field texts. Reads fees, exempt expenses, taxable expenses and, in inverse
// mode, the total, in this order, all before computing; throws the ConversionError of the first
// text that fails, or the MathError of ComputeFeeNote.
FeeNoteShown ShowFeeNote(const FeeNoteFields& fields);

// 40 - n spaces, n the number of characters of text; empty when n >= 40.
std::string SpacesTo40(std::string_view text);

}  // namespace core::calculators
