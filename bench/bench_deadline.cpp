#include <benchmark/benchmark.h>

#include "core/calculators/deadline.h"
#include "core/calendar/dates.h"

namespace {

// The cost must not grow with the count: a deadline at the end of the calendar takes as long
// as one a few days away.
void BM_DeadlineCount(benchmark::State& state) {
    const core::calendar::DayNumber start =
        core::calendar::ToDayNumber(core::calendar::Ymd{2000, 1, 1});
    const auto days = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            core::calculators::ComputeDeadline(start, days, {true, false, false, false}));
    }
}
// 2673714 counted days after 01/01/2000 (46 days suspended each summer up to 2014, 31 from 2015)
// end on 31/12/9999.
BENCHMARK(BM_DeadlineCount)->Arg(1)->Arg(10)->Arg(2673714);

// The same with "Festivi": 31/12/9999 is a Friday and stays; 10 days from 01/01/2000 end on a
// Tuesday.
void BM_DeadlineCountFestivi(benchmark::State& state) {
    const core::calendar::DayNumber start =
        core::calendar::ToDayNumber(core::calendar::Ymd{2000, 1, 1});
    const auto days = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            core::calculators::ComputeDeadline(start, days, {true, false, true, false}));
    }
}
BENCHMARK(BM_DeadlineCountFestivi)->Arg(10)->Arg(2673714);

// Backward from 31/12/9999 with "Ferie" and "Festivi": 3311878 counted days back end on Tuesday
// 02/01/0001, the first working day of the calendar.
void BM_DeadlineCountBackward(benchmark::State& state) {
    const core::calendar::DayNumber start = core::calendar::kLastDay;
    const auto days = static_cast<std::int32_t>(state.range(0));
    const core::calculators::DeadlineOptions options{true, false, true, true};
    if (days == 3311878 && core::calculators::ComputeDeadline(start, days, options).day !=
                               core::calendar::kFirstDay + 1)
        state.SkipWithError("the count does not end on 02/01/0001");
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::calculators::ComputeDeadline(start, days, options));
    }
}
BENCHMARK(BM_DeadlineCountBackward)->Arg(10)->Arg(3311878);

// Months with "Ferie" and "Festivi": the summers met are added in a few rounds whatever their
// number, so 1,200 months (a hundred summers, each added) cost about what one month costs.
void BM_DeadlineMonths(benchmark::State& state) {
    const core::calendar::DayNumber start =
        core::calendar::ToDayNumber(core::calendar::Ymd{2008, 7, 10});
    const auto months = static_cast<std::int32_t>(state.range(0));
    core::calculators::DeadlineOptions options{true, false, true, false};
    options.months = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::calculators::ComputeDeadline(start, months, options));
    }
}
BENCHMARK(BM_DeadlineMonths)->Arg(1)->Arg(12)->Arg(1200);

}  // namespace
