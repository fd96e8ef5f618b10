// The interest computation costs the same whatever the length of the range, at the legal rates
// and at the late-payment ones, and the amount text conversions stay well under a microsecond.
#include <benchmark/benchmark.h>

#include <string>

#include "core/amount.h"
#include "core/dates.h"
#include "core/legal_interest.h"

namespace {

void ComputeInterest(benchmark::State& state, calc::DayNumber start, calc::DayNumber end,
                     const calc::RateTable& table = calc::LegalRateTable()) {
    const calc::Amount capital{1000000000};
    for (auto _ : state) {
        benchmark::DoNotOptimize(start);
        benchmark::DoNotOptimize(end);
        const calc::PeriodDays days = calc::CountPeriodDays(table, start, end);
        benchmark::DoNotOptimize(calc::InterestValue(table, capital, days));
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

// From the first day of the late-payment rates to the end of the calendar, and one day.
void BM_LatePaymentInterestWholeCalendar(benchmark::State& state) {
    const calc::RateTable& table = calc::LatePaymentRateTable(false);
    ComputeInterest(state, *table.periods.front().first, calc::kLastDay, table);
}
BENCHMARK(BM_LatePaymentInterestWholeCalendar);

void BM_LatePaymentInterestOneDay(benchmark::State& state) {
    const calc::DayNumber day = calc::ToDayNumber(calc::Ymd{2024, 9, 24});
    ComputeInterest(state, day, day + 1, calc::LatePaymentRateTable(false));
}
BENCHMARK(BM_LatePaymentInterestOneDay);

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
