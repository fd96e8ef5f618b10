#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/amount.h"
#include "core/decimal_digits.h"

namespace {

// Magnitudes as the calculators produce them: counts of ten-thousandths times kM, from cents to
// millions, some scaled by a rate.
std::vector<calc::Working> AmountValues() {
    std::vector<calc::Working> values;
    std::uint64_t state = 88172645463325252ULL;
    for (int i = 0; i < 256; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const auto count = static_cast<std::int64_t>(state % 100000000000ULL) + 1;
        calc::Working value = static_cast<calc::Working>(count) * calc::kM;
        if (i % 4 == 3) value = value * 22.0L / 100.0L;
        values.push_back(value);
    }
    return values;
}

void BM_DecimalExpansion18(benchmark::State& state) {
    const std::vector<calc::Working> values = AmountValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::DecimalExpansion18(values[i++ & 255]));
    }
}
BENCHMARK(BM_DecimalExpansion18);

// Small magnitudes take more leading-zero steps.
void BM_DecimalExpansion18Small(benchmark::State& state) {
    calc::Working value = 1.0e-15L / 3.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(calc::DecimalExpansion18(value));
    }
}
BENCHMARK(BM_DecimalExpansion18Small);

// Outside the exact range the C library still answers.
void BM_DecimalExpansion18Huge(benchmark::State& state) {
    calc::Working value = 1.0e300L / 3.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(calc::DecimalExpansion18(value));
    }
}
BENCHMARK(BM_DecimalExpansion18Huge);

// The C library conversion on the same values, for comparison.
void BM_SnprintfLe17(benchmark::State& state) {
    const std::vector<calc::Working> values = AmountValues();
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.17Le", values[i++ & 255]);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_SnprintfLe17);

void BM_FormatNumberAmounts(benchmark::State& state) {
    const std::vector<calc::Working> values = AmountValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::FormatNumber(values[i++ & 255], 15, 2));
    }
}
BENCHMARK(BM_FormatNumberAmounts);

}  // namespace
