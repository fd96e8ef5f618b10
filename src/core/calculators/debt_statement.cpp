/*
 * Turns the movements table into an interest statement in whole cents. Rows are read into days and
 * cents and checked. A list of rate stretches is built for the days from the first credit to "Al";
 * with legal interest it switches to the late-payment table on the claim day. Movements are sorted
 * by day and kind, then walked by StatementWalk, which writes interest lines between movements and
 * applies credits, payments and the claim. Interest accrues on capital only, and payments settle
 * unpaid interest before capital. ShowDebtStatement then lays the entries out in fixed-width
 * columns.
 */
#include "core/calculators/debt_statement.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "core/calculators/legal_interest.h"
#include "core/errors.h"
#include "core/numbers/amount.h"

namespace core::calculators {

using calendar::DateText;
using calendar::kFirstDay;
using calendar::kLastDay;
using calendar::ParseDateText;
using calendar::ToDayNumber;
using numbers::Amount;
using numbers::FormatCents;
using numbers::ReadAmount;
using rates::kLatePaymentPoints;
using rates::kLatePaymentPointsBefore2013;

namespace {

// Capital x rate in hundredths x days reaches about 10^26 at the largest amounts and spans.
__extension__ typedef __int128 Wide;  // NOLINT(modernize-use-using): __extension__ needs typedef

constexpr std::int64_t kInterestDivisor = 3650000;  // 365 days x 100 (percent) x 100 (hundredths)

constexpr std::array<std::string_view, 3> kKindNames = {"Credito", "Pagamento",
                                                        "Domanda giudiziale"};

// Any cent sum that leaves the 64-bit range is reported with this MathError text, the one the
// header lists.
[[noreturn]] void ThrowOutOfRange() {
    throw MathError("Invalid floating point operation");
}

std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // __builtin_add_overflow returns true when the exact sum does not fit, so a wrapped value is
    // never returned.
    if (__builtin_add_overflow(a, b, &sum)) ThrowOutOfRange();
    return sum;
}

// Ten-thousandths to cents, half away from zero.
std::int64_t ToCents(Amount amount) {
    // Integer division truncates toward zero, so the remainder has the sign of count. 12350 gives
    // 123 rest 50, so 124; -12350 gives -123 rest -50, so -124; 12349 gives 123.
    std::int64_t cents = amount.count / 100;
    const std::int64_t rest = amount.count % 100;
    if (rest >= 50) ++cents;
    if (rest <= -50) --cents;
    return cents;
}

// capital x rate x days / 36500 in cents, half away from zero (capital is never negative).
std::int64_t LineInterest(std::int64_t capital, int rateHundredths, std::int32_t days) {
    // Adding half the divisor before truncating rounds half up, which is half away from zero for a
    // non-negative product. RunTo calls this only while capital is above zero.
    const Wide product = Wide{capital} * rateHundredths * days;
    const Wide quotient = (product + kInterestDivisor / 2) / kInterestDivisor;
    if (quotient > std::numeric_limits<std::int64_t>::max()) ThrowOutOfRange();
    return static_cast<std::int64_t>(quotient);
}

// A row of the movements table once read.
struct Movement {
    DayNumber day = 0;
    std::int64_t amount = 0;  // cents; 0 for a claim
    MovementKind kind = MovementKind::kCredit;
    // Lets the walk fetch the row's description after sorting.
    std::size_t row = 0;  // table order, from 0
};

// On one day: credits, then the claim, then payments.
int DayRank(MovementKind kind) {
    // The sort uses this rank for movements on one day. Credits come first, so a payment on the
    // same day can already pay them.
    switch (kind) {
        case MovementKind::kCredit:
            return 0;
        case MovementKind::kClaim:
            return 1;
        case MovementKind::kPayment:
            return 2;
    }
    // Reached only by a value outside the enum.
    return 2;
}

std::string RowPrefix(std::size_t row) {
    // Rows are shown to the user counted from 1.
    return "Riga " + std::to_string(row + 1) + ": ";
}

std::vector<Movement> ReadRows(std::span<const MovementRow> rows, int todayYear) {
    std::vector<Movement> movements;
    movements.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const MovementRow& cells = rows[row];
        Movement movement;
        movement.kind = cells.kind;
        movement.row = row;
        try {
            // The date is read before the amount, so a row with both cells wrong reports the date.
            // A claim's amount is never read and stays 0.
            movement.day = ParseDateText(cells.date, todayYear);
            if (cells.kind != MovementKind::kClaim)
                movement.amount = ToCents(ReadAmount(cells.amount));
        } catch (const ConversionError& error) {
            throw ConversionError(RowPrefix(row) + error.what());
        }
        // This test sits outside the try, so its InputError goes out without a second prefix.
        if (cells.kind != MovementKind::kClaim && movement.amount <= 0) {
            throw InputError(RowPrefix(row) + "l'importo deve essere maggiore di zero");
        }
        movements.push_back(movement);
    }
    return movements;
}

// A stretch of days with one row of the rate table in use.
struct RateStretch {
    DayNumber first = 0;
    // Exclusive end, so consecutive stretches meet without a gap or overlap.
    DayNumber end = 0;  // the first day after it
    int rateHundredths = 0;
    // The table's last published day when this is the table's last row, which runs on past it.
    std::optional<DayNumber> lastPublished;
};

// The rows of table clipped to [from, to), in date order.
void AppendStretches(std::vector<RateStretch>& stretches, const RateTable& table, DayNumber from,
                     DayNumber to) {
    const std::size_t count = table.periods.size();
    for (std::size_t row = 0; row < count; ++row) {
        const RatePeriod& period = table.periods[row];
        // A period with no first day runs from the calendar's first day; one with no last day runs
        // to kLastDay inclusive. Example: a period 01/01–30/06 clipped to [15/03, 01/10) gives
        // [15/03, 01/07).
        const DayNumber first = std::max(from, period.first.value_or(kFirstDay));
        const DayNumber end = std::min(to, period.last ? *period.last + 1 : kLastDay + 1);
        if (first >= end) continue;
        RateStretch stretch{first, end, period.rateHundredths, std::nullopt};
        // Only the table's last row is open past its publication, so only it carries
        // lastPublished.
        if (row + 1 == count) stretch.lastPublished = table.publishedUntil;
        stretches.push_back(stretch);
    }
}

// The interest lines and the payments applied to them, walked in date order.
class StatementWalk {
  public:
    // RunTo needs these stretches in date order, with no gap, from the first day it is given to
    // the last.
    StatementWalk(DebtStatement& statement, std::vector<RateStretch> stretches)
        : statement_(statement), stretches_(std::move(stretches)) {}

    // Interest lines for the days [from, to) on the capital in force.
    void RunTo(DayNumber from, DayNumber to) {
        while (from < to) {
            while (stretches_[next_].end <= from) ++next_;
            const RateStretch& stretch = stretches_[next_];
            const DayNumber end = std::min(to, stretch.end);
            if (capital_ > 0) AddLine(stretch, from, end);
            from = end;
        }
    }

    void Credit(const Movement& movement, std::string description) {
        // The credit counts from its own day, since the next interest line starts on that day.
        capital_ = Add(capital_, movement.amount);
        StatementEntry entry;
        entry.kind = StatementEntryKind::kCredit;
        entry.first = entry.last = movement.day;
        entry.capital = movement.amount;
        entry.description = std::move(description);
        statement_.entries.push_back(std::move(entry));
    }

    void Payment(const Movement& movement, std::string description) {
        // Nothing may be paid beyond capital plus unpaid interest.
        const std::int64_t due = Add(capital_, unpaid_);
        if (movement.amount > due) {
            throw InputError("Il pagamento del " + DateText(movement.day) +
                             " supera il dovuto di " + FormatCents(movement.amount - due));
        }
        StatementEntry entry;
        entry.kind = StatementEntryKind::kPayment;
        entry.first = entry.last = movement.day;
        entry.capital = movement.amount;
        // Interest first (art. 1194 c.c.). Example: unpaid 30,00, capital 1.000,00, payment
        // 100,00: 30,00 goes to interest and 70,00 to capital, which drops to 930,00.
        entry.toInterest = std::min(movement.amount, unpaid_);
        entry.toCapital = movement.amount - entry.toInterest;
        entry.description = std::move(description);
        unpaid_ -= entry.toInterest;
        capital_ -= entry.toCapital;
        statement_.paid = Add(statement_.paid, movement.amount);
        statement_.entries.push_back(std::move(entry));
    }

    // Only records the day: the rate switch it causes is already in the stretches.
    void Claim(const Movement& movement, std::string description) {
        StatementEntry entry;
        entry.kind = StatementEntryKind::kClaim;
        entry.first = entry.last = movement.day;
        entry.description = std::move(description);
        statement_.entries.push_back(std::move(entry));
    }

    void Finish() {
        statement_.capital = capital_;
        statement_.unpaidInterest = unpaid_;
        statement_.total = Add(capital_, unpaid_);
    }

  private:
    void AddLine(const RateStretch& stretch, DayNumber from, DayNumber end) {
        StatementEntry entry;
        entry.kind = StatementEntryKind::kInterest;
        entry.first = from;
        // The line's end is exclusive, so its last counted day is the one before.
        entry.last = end - 1;
        entry.capital = capital_;
        entry.days = end - from;
        entry.rateHundredths = stretch.rateHundredths;
        entry.interest = LineInterest(capital_, stretch.rateHundredths, entry.days);
        unpaid_ = Add(unpaid_, entry.interest);
        statement_.accrued = Add(statement_.accrued, entry.interest);
        // A note is written only when the line reaches past the table's last published day.
        if (stretch.lastPublished && entry.last > *stretch.lastPublished) {
            // The first unpublished day counted is the later of the line's start and the day after
            // publication.
            NoteUnpublished(std::max(from, *stretch.lastPublished + 1), *stretch.lastPublished,
                            stretch.rateHundredths);
        }
        statement_.entries.push_back(std::move(entry));
    }

    // One note per table: the first unpublished day it counted.
    void NoteUnpublished(DayNumber first, DayNumber lastPublished, int rate) {
        // lastPublished tells the tables apart, so each table is noted once, at its first
        // unpublished day met.
        for (const UnpublishedRate& note : statement_.unpublished) {
            if (note.lastPublished == lastPublished) return;
        }
        statement_.unpublished.push_back({first, lastPublished, rate});
    }

    DebtStatement& statement_;
    std::vector<RateStretch> stretches_;
    // Index of the stretch in use.
    std::size_t next_ = 0;
    // Capital in force in cents; unpaid_ holds the interest accrued and not yet paid, which never
    // earns interest.
    std::int64_t capital_ = 0;
    std::int64_t unpaid_ = 0;
};

const RateTable& TableOf(DebtInterest interest) {
    switch (interest) {
        case DebtInterest::kLegal:
            return LegalRateTable();
        case DebtInterest::kLatePayment:
            return LatePaymentRateTable(false);
        case DebtInterest::kLatePaymentBefore2013:
            return LatePaymentRateTable(true);
    }
    // Reached only by a value outside the enum.
    return LegalRateTable();
}

// Control characters (a description read from a file may hold line breaks) would break the
// summary's lines.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        // Only ASCII control bytes and DEL are replaced; UTF-8 bytes of 0x80 and above stay as
        // they are.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return line;
}

// The summary's columns: a 21-character label, then right-aligned capital (15), days (8),
// rate (8) and interest (15); 999.999.999,99 has 14 characters.
constexpr std::size_t kLabelWidth = 21;
constexpr std::size_t kMoneyWidth = 15;
constexpr std::size_t kDaysWidth = 8;
constexpr std::size_t kRateWidth = 8;

struct Columns {
    std::string label;
    std::string capital;
    std::string days;
    std::string rate;
    std::string interest;
    std::string note;
};

// Appends text so that it ends at column end; a text too long for its room keeps one space before
// it and pushes the rest of the line on. Every text here but the label is ASCII.
void AppendRightAligned(std::string& line, std::string_view text, std::size_t end) {
    // An empty cell only pads; the trailing trim in ColumnLine removes that padding when nothing
    // follows.
    if (text.empty()) {
        line.append(end > line.size() ? end - line.size() : 0, ' ');
        return;
    }
    const std::size_t start = end > text.size() ? end - text.size() : 0;
    // When the line already reaches the text's start, one space keeps the cells apart.
    line.append(start > line.size() ? start - line.size() : 1, ' ');
    line += text;
}

std::string ColumnLine(const Columns& c) {
    std::string line = c.label;
    // The cells end at columns 36, 44, 52 and 67 in turn.
    std::size_t end = kLabelWidth + kMoneyWidth;
    AppendRightAligned(line, c.capital, end);
    AppendRightAligned(line, c.days, end += kDaysWidth);
    AppendRightAligned(line, c.rate, end += kRateWidth);
    AppendRightAligned(line, c.interest, end += kMoneyWidth);
    if (!c.note.empty()) line += "  " + c.note;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string TitleOf(const DebtStatement& statement) {
    std::string kind;
    switch (statement.interest) {
        case DebtInterest::kLegal:
            kind = "legali";
            break;
        case DebtInterest::kLatePayment:
            kind = "moratori (BCE + " + RatePercentText(kLatePaymentPoints) + " punti)";
            break;
        case DebtInterest::kLatePaymentBefore2013:
            kind = "moratori (BCE + " + RatePercentText(kLatePaymentPointsBefore2013) + " punti)";
            break;
    }
    return "Conteggio interessi " + kind + " al " + DateText(statement.end);
}

std::string EntryLine(const StatementEntry& entry) {
    const std::string day = DateText(entry.first);
    switch (entry.kind) {
        case StatementEntryKind::kInterest:
            // An interest line shows its period first–last, the capital, the days, the rate with
            // "%" and the interest.
            return ColumnLine({day + '-' + DateText(entry.last), FormatCents(entry.capital),
                               std::to_string(entry.days),
                               RatePercentText(entry.rateHundredths) + '%',
                               FormatCents(entry.interest), ""});
        case StatementEntryKind::kCredit:
            return ColumnLine({day + " Credito", FormatCents(entry.capital), "", "", "",
                               OneLine(entry.description)});
        case StatementEntryKind::kPayment:
            return ColumnLine({day + " Pagamento", FormatCents(entry.capital), "", "", "",
                               OneLine(entry.description)});
        case StatementEntryKind::kClaim: {
            // The claim line is not set in columns; it carries the rule it applies.
            std::string line = day + " Domanda giudiziale (art. 1284, 4° comma, c.c.)";
            if (!entry.description.empty()) line += "  " + OneLine(entry.description);
            return line;
        }
    }
    return {};
}

Movement FindFirstCredit(const std::vector<Movement>& movements) {
    const Movement* first = nullptr;
    for (const Movement& movement : movements) {
        // Strict "<" keeps the first in table order among credits on the same earliest day.
        if (movement.kind == MovementKind::kCredit && (!first || movement.day < first->day)) {
            first = &movement;
        }
    }
    if (!first) throw InputError("Il conteggio non ha crediti");
    return *first;
}

}  // namespace

std::string_view MovementKindName(MovementKind kind) {
    // kKindNames must follow the enum's order: credit, payment, claim.
    return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<MovementKind> MovementKindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name) return static_cast<MovementKind>(i);
    }
    return std::nullopt;
}

DebtStatement ComputeDebtStatement(const DebtStatementFields& fields, int todayYear) {
    std::vector<Movement> movements = ReadRows(fields.movements, todayYear);
    // "Al" is read only after every row, so row errors are reported first.
    const DayNumber end = ParseDateText(fields.end, todayYear);

    const Movement firstCredit = FindFirstCredit(movements);
    // "Al" is not counted, so it must come at least one day after the first credit.
    if (end <= firstCredit.day) throw InputError("La data finale deve seguire il primo credito");
    const Movement* claim = nullptr;
    for (const Movement& movement : movements) {
        // Checked in table order, so the error names the first such row in the table.
        if (movement.day >= end) {
            throw InputError("Il movimento del " + DateText(movement.day) +
                             " è dopo la data finale");
        }
    }
    for (const Movement& movement : movements) {
        if (movement.kind != MovementKind::kClaim) continue;
        if (claim) throw InputError("La domanda giudiziale è una sola");
        claim = &movement;
    }
    if (claim && fields.interest != DebtInterest::kLegal) {
        throw InputError("La domanda giudiziale vale solo con gli interessi legali");
    }
    if (claim && claim->day < ToDayNumber(kClaimRuleFirstDay)) {
        throw InputError(
            "L'art. 1284, 4° comma, c.c. si applica alle domande giudiziali dall'11/12/2014");
    }
    const RateTable& table = TableOf(fields.interest);
    // Only the first period's start is checked; a table whose first period has no start has no
    // lower limit.
    const std::optional<DayNumber> tableFirst = table.periods.front().first;
    if (tableFirst && firstCredit.day < *tableFirst) throw CalcError(table.earlyStartError);

    // The rate in use over [first credit, end).
    const DayNumber start = firstCredit.day;
    std::vector<RateStretch> stretches;
    if (fields.interest == DebtInterest::kLegal) {
        // The claim day itself is counted at the late-payment rate. Clamping puts a claim before
        // the first credit at the start, so every day is at that rate. Without a claim the switch
        // day is "Al", and the second call adds nothing.
        const DayNumber switchDay = claim ? std::clamp(claim->day, start, end) : end;
        AppendStretches(stretches, table, start, switchDay);
        AppendStretches(stretches, LatePaymentRateTable(false), switchDay, end);
    } else {
        AppendStretches(stretches, table, start, end);
    }

    // Stable, so movements of one day and one kind keep their table order.
    std::stable_sort(movements.begin(), movements.end(), [](const Movement& a, const Movement& b) {
        if (a.day != b.day) return a.day < b.day;
        return DayRank(a.kind) < DayRank(b.kind);
    });

    DebtStatement statement;
    statement.interest = fields.interest;
    statement.end = end;
    statement.entries.reserve(movements.size() * 2 + stretches.size());
    StatementWalk walk(statement, std::move(stretches));
    DayNumber day = start;
    for (const Movement& movement : movements) {
        // Several movements on one day share a single interest run before them.
        if (movement.day > day) {
            walk.RunTo(day, movement.day);
            day = movement.day;
        }
        // movement.row leads back to the typed row, whose description sorting did not carry.
        std::string description = fields.movements[movement.row].description;
        switch (movement.kind) {
            case MovementKind::kCredit:
                walk.Credit(movement, std::move(description));
                break;
            case MovementKind::kPayment:
                walk.Payment(movement, std::move(description));
                break;
            case MovementKind::kClaim:
                walk.Claim(movement, std::move(description));
                break;
        }
    }
    // Interest runs up to the day before "Al".
    walk.RunTo(day, end);
    walk.Finish();
    return statement;
}

DebtStatementShown ShowDebtStatement(DebtStatement statement) {
    DebtStatementShown shown;
    shown.capitalText = FormatCents(statement.capital);
    shown.interestText = FormatCents(statement.unpaidInterest);
    shown.totalText = FormatCents(statement.total);
    // Notes are added in date order, so the window warns about the earliest unpublished day.
    if (!statement.unpublished.empty()) {
        const UnpublishedRate& first = statement.unpublished.front();
        shown.rateWarning = RateWarning(first);
        shown.rateWarningLine = RateWarningLine(first);
    }

    std::vector<std::string>& lines = shown.summaryLines;
    lines.reserve(statement.entries.size() + 10);
    lines.emplace_back();
    lines.push_back(TitleOf(statement));
    lines.push_back(ColumnLine({"Periodo", "Capitale", "Giorni", "Tasso", "Interessi", ""}));
    for (const StatementEntry& entry : statement.entries) {
        lines.push_back(EntryLine(entry));
        // Each payment is followed by its split between interest and capital.
        if (entry.kind == StatementEntryKind::kPayment) {
            lines.push_back(
                ColumnLine({"  a interessi", "", "", "", FormatCents(entry.toInterest), ""}));
            lines.push_back(
                ColumnLine({"  a capitale", FormatCents(entry.toCapital), "", "", "", ""}));
        }
    }
    for (const UnpublishedRate& note : statement.unpublished)
        lines.push_back(RateWarningLine(note));
    lines.push_back(
        ColumnLine({"Interessi maturati", FormatCents(statement.accrued), "", "", "", ""}));
    lines.push_back(ColumnLine({"Pagamenti", FormatCents(statement.paid), "", "", "", ""}));
    lines.push_back(ColumnLine({"Capitale", FormatCents(statement.capital), "", "", "", ""}));
    lines.push_back(
        ColumnLine({"Interessi", FormatCents(statement.unpaidInterest), "", "", "", ""}));
    lines.push_back(ColumnLine({"Totale dovuto", FormatCents(statement.total), "", "", "", ""}));
    // Moved last, after every line above has read the statement.
    shown.statement = std::move(statement);
    return shown;
}

DebtStatementShown ComputeDebtStatementShown(const DebtStatementFields& fields, int todayYear) {
    return ShowDebtStatement(ComputeDebtStatement(fields, todayYear));
}

}  // namespace core::calculators
