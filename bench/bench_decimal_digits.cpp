/*
 * Times DecimalExpansion18 on 256 fixed pseudo-random amounts and on one very small and one very
 * large value, next to the C library's %.17Le conversion and FormatNumber on the same amounts. The
 * amount set is rebuilt identically for each benchmark, and each loop cycles through it.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/numbers/amount.h"
#include "core/numbers/decimal_digits.h"

namespace {

// Magnitudes as the calculators produce them: counts of ten-thousandths times kM, from cents to
// millions, some scaled by a rate.
std::vector<core::numbers::Working> AmountValues() {
    std::vector<core::numbers::Working> values;
    // An xorshift generator with shifts 13, 7 and 17 and a fixed seed gives the same 256 values on
    // every run.
    std::uint64_t state = 88172645463325252ULL;
    for (int i = 0; i < 256; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Counts run from 1 to 10^11 ten-thousandths, so up to ten million units.
        const auto count = static_cast<std::int64_t>(state % 100000000000ULL) + 1;
        core::numbers::Working value =
            static_cast<core::numbers::Working>(count) * core::numbers::kM;
        // Every fourth value (64 of 256) is scaled by 22%, leaving digits off the ten-thousandths
        // grid.
        if (i % 4 == 3) value = value * 22.0L / 100.0L;
        values.push_back(value);
    }
    return values;
}

void BM_DecimalExpansion18(benchmark::State& state) {
    const std::vector<core::numbers::Working> values = AmountValues();
    std::size_t i = 0;
    for (auto _ : state) {
        // Masking with 255 wraps the index through the 256 values without a bounds check.
        benchmark::DoNotOptimize(core::numbers::DecimalExpansion18(values[i++ & 255]));
    }
}
BENCHMARK(BM_DecimalExpansion18);

// Small magnitudes take more leading-zero steps.
void BM_DecimalExpansion18Small(benchmark::State& state) {
    core::numbers::Working value = 1.0e-15L / 3.0L;
    for (auto _ : state) {
        // Passing the value through DoNotOptimize each turn keeps the compiler from folding the
        // call on a constant.
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(core::numbers::DecimalExpansion18(value));
    }
}
BENCHMARK(BM_DecimalExpansion18Small);

// Outside the exact range the C library still answers.
void BM_DecimalExpansion18Huge(benchmark::State& state) {
    core::numbers::Working value = 1.0e300L / 3.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(core::numbers::DecimalExpansion18(value));
    }
}
BENCHMARK(BM_DecimalExpansion18Huge);

// The C library conversion on the same values, for comparison.
void BM_SnprintfLe17(benchmark::State& state) {
    const std::vector<core::numbers::Working> values = AmountValues();
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        // %.17Le prints 18 significant digits, one before the point and 17 after.
        std::snprintf(buffer, sizeof buffer, "%.17Le", values[i++ & 255]);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_SnprintfLe17);

void BM_FormatNumberAmounts(benchmark::State& state) {
    const std::vector<core::numbers::Working> values = AmountValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::numbers::FormatNumber(values[i++ & 255], 15, 2));
    }
}
BENCHMARK(BM_FormatNumberAmounts);

}  // namespace
