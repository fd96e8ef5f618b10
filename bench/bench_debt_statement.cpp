// The debt statement of a long recovery: 1,000 movements over 20 years, computed and written out,
// well under the 50 ms a user waits for "Calcola".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/calculators/debt_statement.h"
#include "core/calendar/dates.h"

namespace {

// Writes the day as the dd/mm/yyyy text the rows carry; %04d pads short years, so year 5 gives
// "0005", and the 16-byte buffer holds the 10 characters and the terminator.
std::string DateText(core::calendar::DayNumber day) {
    const core::calendar::Ymd d = core::calendar::FromDayNumber(day);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, d.year);
    return text;
}

// Credits of up to 100.000,00 and smaller payments, spread over 2005-2024, with the claim in 2015.
std::vector<core::calculators::MovementRow> LongStatement() {
    // A fixed seed builds the same thousand rows on every run, so timings from different runs
    // compare.
    std::mt19937 random(1000);
    const core::calendar::DayNumber first = core::calendar::ToDayNumber({2005, 1, 1});
    const core::calendar::DayNumber last = core::calendar::ToDayNumber({2024, 12, 31});
    // The two opening rows plus the 998 added below make 1,000 movements.
    std::vector<core::calculators::MovementRow> rows = {
        {DateText(first), "Prima fattura", "100.000,00", core::calculators::MovementKind::kCredit},
        {"15/03/2015", "Ricorso per decreto ingiuntivo", "",
         core::calculators::MovementKind::kClaim},
    };
    // Random dates start the day after the first invoice and are not sorted, so the rows reach the
    // calculator out of date order.
    std::uniform_int_distribution<core::calendar::DayNumber> day(first + 1, last);
    std::uniform_int_distribution<int> euros(1, 100000);
    for (int i = 0; i < 998; ++i) {
        // Every third movement (i = 2, 5, …, 995) is a payment: 332 payments and 666 credits, plus
        // the first invoice.
        const bool payment = i % 3 == 2;
        // Credits are 1 to 100,000 euros (euros times 100 cents), while payments are a tenth of
        // that, at most 10.000,00.
        rows.push_back({DateText(day(random)), "Movimento " + std::to_string(i),
                        core::numbers::FormatCents(static_cast<std::int64_t>(euros(random)) *
                                                   (payment ? 10 : 100)),
                        payment ? core::calculators::MovementKind::kPayment
                                : core::calculators::MovementKind::kCredit});
    }
    return rows;
}

void BM_DebtStatementThousandMovementsTwentyYears(benchmark::State& state) {
    // The rows are built once, outside the timed loop, so only the statement's computation and
    // text are measured.
    const std::vector<core::calculators::MovementRow> rows = LongStatement();
    const core::calculators::DebtStatementFields fields{
        rows, core::calculators::DebtInterest::kLegal, "01/01/2025"};
    std::size_t lines = 0;
    for (auto _ : state) {
        const core::calculators::DebtStatementShown shown =
            core::calculators::ComputeDebtStatementShown(fields, 2026);
        // Kept from the last run for the summary_lines counter, while DoNotOptimize on the total
        // keeps the work from being dropped.
        lines = shown.summaryLines.size();
        benchmark::DoNotOptimize(shown.totalText.data());
    }
    state.counters["summary_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_DebtStatementThousandMovementsTwentyYears)->Unit(benchmark::kMillisecond);

}  // namespace
