// The interest computation costs the same whatever the length of the range, and the amount text
// conversions stay well under a microsecond.
#include <benchmark/benchmark.h>

#include <string>

#include "core/amount.h"
#include "core/dates.h"
#include "core/legal_interest.h"

namespace {

void ComputeInterest(benchmark::State& state, calc::DayNumber start, calc::DayNumber end) {
    const calc::Amount capital{1000000000};
    for (auto _ : state) {
        benchmark::DoNotOptimize(start);
        benchmark::DoNotOptimize(end);
        const calc::PeriodDays days = calc::CountPeriodDays(start, end);
        benchmark::DoNotOptimize(calc::InterestValue(capital, days));
    }
}

void BM_InterestWholeCalendar(benchmark::State& state) {
    ComputeInterest(state, calc::kFirstDay, calc::kLastDay);
}
BENCHMARK(BM_InterestWholeCalendar);

void BM_InterestOneDay(benchmark::State& state) {
    const calc::DayNumber day = calc::ToDayNumber(calc::Ymd{2008, 9, 24});
    ComputeInterest(state, day, day + 1);
}
BENCHMARK(BM_InterestOneDay);

void BM_FormatNumber(benchmark::State& state) {
    calc::Working value = 1234567.891L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(calc::FormatNumber(value, 10, 2));
    }
}
BENCHMARK(BM_FormatNumber);

void BM_ParseAmount(benchmark::State& state) {
    const std::string text = calc::StripDots("1.234.567,89");
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::ParseAmount(text));
    }
}
BENCHMARK(BM_ParseAmount);

}  // namespace
