#include <benchmark/benchmark.h>

#include "core/dates.h"
#include "core/deadline.h"

namespace {

// The cost must not grow with the count: a deadline at the end of the calendar takes as long
// as one a day away.
void BM_DeadlineCount(benchmark::State& state) {
    const calc::DayNumber start = calc::ToDayNumber(calc::Ymd{2000, 1, 1});
    const auto days = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::ComputeDeadline(start, days, true, false));
    }
}
// 2673714 counted days from 01/01/2000 (46 days suspended each summer up to 2014, 31 from 2015)
// end on 30/12/9999: the deadline is 31/12/9999.
BENCHMARK(BM_DeadlineCount)->Arg(1)->Arg(10)->Arg(2673714);

}  // namespace
