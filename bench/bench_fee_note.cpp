#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/calculators/fee_note.h"
#include "core/numbers/amount.h"

namespace {

// One click of "Calcola": the computation and the thirteen lines of the table.
void BM_FeeNote(benchmark::State& state) {
    core::calculators::FeeNoteInput input;
    input.fees = core::numbers::ParseAmount("1000");
    input.exemptExpenses = core::numbers::ParseAmount("50");
    input.taxableExpenses = core::numbers::ParseAmount("100");
    input.withholdingTax = true;
    input.inverse = state.range(0) != 0;
    input.total = core::numbers::ParseAmount("1304,4");
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            core::calculators::FeeNoteLines(core::calculators::ComputeFeeNote(input)));
    }
}
BENCHMARK(BM_FeeNote)->ArgName("inverse")->Arg(0)->Arg(1);

// One click with today's percentages, forward and inverse; the inverse checks a few notes
// around the quotient, so its time does not grow with the total (10^3, 10^9, 10^13 euro).
void BM_InvoiceNote(benchmark::State& state) {
    core::calculators::FeeNoteInput input;
    input.currentRates = true;
    input.fees = core::numbers::ParseAmount("1234,56");
    input.exemptExpenses = core::numbers::ParseAmount("78,9");
    input.taxableExpenses = core::numbers::ParseAmount("45,67");
    input.withholdingTax = true;
    input.inverse = state.range(0) != 0;
    std::int64_t euro = 1;
    for (int i = 0; i < state.range(1); ++i) euro *= 10;
    input.total.count = euro * 10000 + 1234;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            core::calculators::FeeNoteLines(core::calculators::ComputeFeeNote(input)));
    }
}
BENCHMARK(BM_InvoiceNote)
    ->ArgNames({"inverse", "digits"})
    ->Args({0, 3})
    ->Args({1, 3})
    ->Args({1, 9})
    ->Args({1, 13});

}  // namespace
