#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/amount.h"
#include "core/fee_note.h"

namespace {

// One click of "Calcola": the computation and the thirteen lines of the table.
void BM_FeeNote(benchmark::State& state) {
    calc::FeeNoteInput input;
    input.fees = calc::ParseAmount("1000");
    input.exemptExpenses = calc::ParseAmount("50");
    input.taxableExpenses = calc::ParseAmount("100");
    input.withholdingTax = true;
    input.inverse = state.range(0) != 0;
    input.total = calc::ParseAmount("1304,4");
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::FeeNoteLines(calc::ComputeFeeNote(input)));
    }
}
BENCHMARK(BM_FeeNote)->ArgName("inverse")->Arg(0)->Arg(1);

// One click with today's percentages, forward and inverse; the inverse checks a few notes
// around the quotient, so its time does not grow with the total (10^3, 10^9, 10^13 euro).
void BM_InvoiceNote(benchmark::State& state) {
    calc::FeeNoteInput input;
    input.currentRates = true;
    input.fees = calc::ParseAmount("1234,56");
    input.exemptExpenses = calc::ParseAmount("78,9");
    input.taxableExpenses = calc::ParseAmount("45,67");
    input.withholdingTax = true;
    input.inverse = state.range(0) != 0;
    std::int64_t euro = 1;
    for (int i = 0; i < state.range(1); ++i) euro *= 10;
    input.total.count = euro * 10000 + 1234;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::FeeNoteLines(calc::ComputeFeeNote(input)));
    }
}
BENCHMARK(BM_InvoiceNote)
    ->ArgNames({"inverse", "digits"})
    ->Args({0, 3})
    ->Args({1, 3})
    ->Args({1, 9})
    ->Args({1, 13});

}  // namespace
