// The debt statement of a long recovery: 1,000 movements over 20 years, computed and written out,
// well under the 50 ms a user waits for "Calcola".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/calculators/debt_statement.h"
#include "core/dates.h"

namespace {

std::string DateText(calc::DayNumber day) {
    const calc::Ymd d = calc::FromDayNumber(day);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, d.year);
    return text;
}

// Credits of up to 100.000,00 and smaller payments, spread over 2005-2024, with the claim in 2015.
std::vector<calc::MovementRow> LongStatement() {
    std::mt19937 random(1000);
    const calc::DayNumber first = calc::ToDayNumber({2005, 1, 1});
    const calc::DayNumber last = calc::ToDayNumber({2024, 12, 31});
    std::vector<calc::MovementRow> rows = {
        {DateText(first), "Prima fattura", "100.000,00", calc::MovementKind::Credit},
        {"15/03/2015", "Ricorso per decreto ingiuntivo", "", calc::MovementKind::Claim},
    };
    std::uniform_int_distribution<calc::DayNumber> day(first + 1, last);
    std::uniform_int_distribution<int> euros(1, 100000);
    for (int i = 0; i < 998; ++i) {
        const bool payment = i % 3 == 2;
        rows.push_back(
            {DateText(day(random)), "Movimento " + std::to_string(i),
             calc::FormatCents(static_cast<std::int64_t>(euros(random)) * (payment ? 10 : 100)),
             payment ? calc::MovementKind::Payment : calc::MovementKind::Credit});
    }
    return rows;
}

void BM_DebtStatementThousandMovementsTwentyYears(benchmark::State& state) {
    const std::vector<calc::MovementRow> rows = LongStatement();
    const calc::DebtStatementFields fields{rows, calc::DebtInterest::Legal, "01/01/2025"};
    std::size_t lines = 0;
    for (auto _ : state) {
        const calc::DebtStatementShown shown = calc::ComputeDebtStatementShown(fields, 2026);
        lines = shown.summaryLines.size();
        benchmark::DoNotOptimize(shown.totalText.data());
    }
    state.counters["summary_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_DebtStatementThousandMovementsTwentyYears)->Unit(benchmark::kMillisecond);

}  // namespace
