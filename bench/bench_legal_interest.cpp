// The interest computation costs the same whatever the length of the range, at the legal rates
// and at the late-payment ones, and the amount text conversions stay well under a microsecond.
#include <benchmark/benchmark.h>

#include <string>

#include "core/calculators/legal_interest.h"
#include "core/calendar/dates.h"
#include "core/numbers/amount.h"

namespace {

void ComputeInterest(
    benchmark::State& state, core::calendar::DayNumber start, core::calendar::DayNumber end,
    const core::calculators::RateTable& table = core::calculators::LegalRateTable()) {
    const core::numbers::Amount capital{1000000000};
    for (auto _ : state) {
        benchmark::DoNotOptimize(start);
        benchmark::DoNotOptimize(end);
        const core::calculators::PeriodDays days =
            core::calculators::CountPeriodDays(table, start, end);
        benchmark::DoNotOptimize(core::calculators::InterestValue(table, capital, days));
    }
}

void BM_InterestWholeCalendar(benchmark::State& state) {
    ComputeInterest(state, core::calendar::kFirstDay, core::calendar::kLastDay);
}
BENCHMARK(BM_InterestWholeCalendar);

void BM_InterestOneDay(benchmark::State& state) {
    const core::calendar::DayNumber day =
        core::calendar::ToDayNumber(core::calendar::Ymd{2008, 9, 24});
    ComputeInterest(state, day, day + 1);
}
BENCHMARK(BM_InterestOneDay);

// From the first day of the late-payment rates to the end of the calendar, and one day.
void BM_LatePaymentInterestWholeCalendar(benchmark::State& state) {
    const core::calculators::RateTable& table = core::calculators::LatePaymentRateTable(false);
    ComputeInterest(state, *table.periods.front().first, core::calendar::kLastDay, table);
}
BENCHMARK(BM_LatePaymentInterestWholeCalendar);

void BM_LatePaymentInterestOneDay(benchmark::State& state) {
    const core::calendar::DayNumber day =
        core::calendar::ToDayNumber(core::calendar::Ymd{2024, 9, 24});
    ComputeInterest(state, day, day + 1, core::calculators::LatePaymentRateTable(false));
}
BENCHMARK(BM_LatePaymentInterestOneDay);

void BM_FormatNumber(benchmark::State& state) {
    core::numbers::Working value = 1234567.891L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(core::numbers::FormatNumber(value, 10, 2));
    }
}
BENCHMARK(BM_FormatNumber);

void BM_ParseAmount(benchmark::State& state) {
    const std::string text = core::numbers::StripDots("1.234.567,89");
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::numbers::ParseAmount(text));
    }
}
BENCHMARK(BM_ParseAmount);

}  // namespace
