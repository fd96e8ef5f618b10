#include <benchmark/benchmark.h>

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

}  // namespace
