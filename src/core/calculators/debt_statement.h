#pragma once
// The debt statement ("Conteggio"): several credits and payments, a claim that switches the legal
// rate, interest line by line up to a final day, all in whole cents.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculators/legal_interest.h"
#include "core/calendar/dates.h"

namespace core::calculators {

using calendar::DayNumber;
using calendar::Ymd;

// What a row of the movements table is ("Tipo").
enum class MovementKind { kCredit, kPayment, kClaim };

// The "Tipo" text of each kind: "Credito", "Pagamento", "Domanda giudiziale".
std::string_view MovementKindName(MovementKind kind);
// The kind whose "Tipo" text is exactly name; none for any other text.
std::optional<MovementKind> MovementKindFromName(std::string_view name);

// A row of the movements table as typed: its cells are read by the computation.
struct MovementRow {
    std::string date;  // dd/mm/yyyy
    std::string description;
    std::string amount;  // Italian notation; not read for a claim
    MovementKind kind = MovementKind::kCredit;
    friend bool operator==(const MovementRow&, const MovementRow&) = default;
};

// "Interessi" of the window.
enum class DebtInterest {
    kLegal,                  // "Legali": legal rate, late-payment + 8 points from the claim
    kLatePayment,            // "Moratori": late-payment rate + 8 points
    kLatePaymentBefore2013,  // "Moratori ante 2013": late-payment rate + 7 points
};

// The window's fields.
struct DebtStatementFields {
    std::span<const MovementRow> movements;  // table order
    DebtInterest interest = DebtInterest::kLegal;
    std::string_view end;  // "Al", the first day not counted
};

// The rules the statement applies, each with its source (shown in the README as well).
struct DebtStatementRule {
    const char* rule;
    const char* source;
};
inline constexpr DebtStatementRule kDebtStatementRules[] = {
    {"Il pagamento va prima agli interessi, poi al capitale",
     "art. 1194 c.c.; Cass. 13567/2024 (si applica da sé)"},
    {"Dalla domanda giudiziale, con gli interessi legali, il tasso dei ritardi di pagamento "
     "(BCE + 8 punti)",
     "art. 1284, 4° comma, c.c. (art. 17 D.L. 132/2014, conv. L. 162/2014), domande "
     "dall'11/12/2014"},
    {"Per la domanda proposta con ricorso (anche monitorio) vale il giorno del deposito",
     "Cass. ord. 13145/2021"},
    {"Interessi moratori: tasso BCE del semestre + 8 punti (+ 7 per i contratti fino al "
     "31/12/2012)",
     "d.lgs. 231/2002, art. 5, come modificato dal d.lgs. 192/2012"},
    {"Interessi semplici: non si calcolano interessi sugli interessi", "art. 1283 c.c."},
    {"Primo giorno contato, ultimo no; ogni giorno 1/365 del tasso annuo, anche negli anni "
     "bisestili",
     "come il calcolo \"Interessi\""},
};

// Art. 1284, 4° comma, c.c. applies to the claims brought from this day: proceedings begun from
// 11/12/2014 (D.L. 132/2014, art. 17 c. 2).
inline constexpr Ymd kClaimRuleFirstDay{2014, 12, 11};

enum class StatementEntryKind { kInterest, kCredit, kPayment, kClaim };

// One line of the statement, in date order. Money in cents.
struct StatementEntry {
    StatementEntryKind kind = StatementEntryKind::kInterest;
    DayNumber first = 0;          // interest: its first day; a movement: its day
    DayNumber last = 0;           // interest: its last day (counted); a movement: its day
    std::int64_t capital = 0;     // interest: the capital it runs on; credit or payment: the amount
    std::int32_t days = 0;        // interest only
    int rateHundredths = 0;       // interest only: yearly rate in hundredths of a percent
    std::int64_t interest = 0;    // interest only: to the cent, half away from zero
    std::int64_t toInterest = 0;  // payment only: the part that pays interest
    std::int64_t toCapital = 0;   // payment only: the part that pays capital
    std::string description;      // movements only
};

struct DebtStatement {
    DebtInterest interest = DebtInterest::kLegal;
    DayNumber end = 0;  // "Al"
    std::vector<StatementEntry> entries;
    std::int64_t accrued = 0;         // "Interessi maturati": the sum of the interest lines
    std::int64_t paid = 0;            // "Pagamenti"
    std::int64_t capital = 0;         // "Capitale" left at "Al"
    std::int64_t unpaidInterest = 0;  // "Interessi" left unpaid at "Al"
    std::int64_t total = 0;           // "Totale dovuto"
    std::vector<UnpublishedRate> unpublished;  // at most one per table in use, in date order
};

// What the window shows.
struct DebtStatementShown {
    std::string capitalText;   // "Capitale"
    std::string interestText;  // "Interessi"
    std::string totalText;     // "Totale dovuto"
    // The summary block, the first line empty: title, header, one line per movement and per
    // interest line, the rate warnings, then the totals. The amount columns stay aligned for
    // amounts up to 999.999.999,99.
    std::vector<std::string> summaryLines;
    // "Tasso dal dd/mm/yyyy non ancora pubblicato" for the first unpublished day counted, and
    // its summary line; both empty when every day counted has a published rate.
    std::string rateWarning;
    std::string rateWarningLine;
    DebtStatement statement;
};

// The statement for the typed rows. Throws, in this order:
// - row by row, the first cell that does not read: ConversionError "Riga <n>: " + the date's or
//   amount's own error (rows from 1 in table order, the date first), or InputError "Riga <n>:
//   l'importo deve essere maggiore di zero" for a credit or payment of 0,00 or less; a claim's
//   amount is not read;
// - the ConversionError of "Al";
// - InputError "Il conteggio non ha crediti", "La data finale deve seguire il primo credito",
//   "Il movimento del dd/mm/yyyy è dopo la data finale" (the first in table order on or after
//   "Al"), "La domanda giudiziale è una sola", "La domanda giudiziale vale solo con gli interessi
//   legali", "L'art. 1284, 4° comma, c.c. si applica alle domande giudiziali dall'11/12/2014";
// - the late-payment table's CalcError for a first credit before the table begins;
// - "Il pagamento del dd/mm/yyyy supera il dovuto di <excess>" for the first such in date order;
// - MathError "Invalid floating point operation" when a sum leaves the 64-bit range of cents.
// todayYear places two-digit years.
DebtStatement ComputeDebtStatement(const DebtStatementFields& fields, int todayYear);

// The texts the window and the summaries show for a statement.
DebtStatementShown ShowDebtStatement(DebtStatement statement);

// ComputeDebtStatement, then ShowDebtStatement.
DebtStatementShown ComputeDebtStatementShown(const DebtStatementFields& fields, int todayYear);

}  // namespace core::calculators
