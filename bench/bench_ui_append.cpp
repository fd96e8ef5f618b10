// Cost of appending lines to the summaries window: it must stay flat as the log grows,
// since every calculation appends to one text that lives for the whole run.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTextEdit>
#include <algorithm>
#include <memory>

#include "summary_logs.h"
#include "ui/summaries/summaries_window.h"

namespace {

// A fee-note line, 40 characters like the ones the calculators write.
QString FeeNoteLine(int i) {
    return QStringLiteral("Competenze %1              1.000,00")
        .arg(i % 100000, 5, 10, QChar(u'0'));
}

// Appends N lines to a fresh window; reports the time per line.
void BM_AppendSummaryLine(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<ui::SummariesWindow>();
        if (state.range(1) != 0) {
            window->show();
            QApplication::processEvents();
        }
        state.ResumeTiming();
        for (int i = 0; i < lines; ++i) window->AppendSummaryLine(FeeNoteLine(i));
        QApplication::processEvents();  // let a shown window lay out and paint the result
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["per_line"] = benchmark::Counter(
        static_cast<double>(lines),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Hidden (the lire-euro converter appends to a hidden window) and shown.
BENCHMARK(BM_AppendSummaryLine)
    ->ArgNames({"lines", "shown"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Appends 1000 lines to a log that already holds N lines: the cost of one more calculation
// late in a long session.
void BM_AppendToLongLog(benchmark::State& state) {
    const int existing = static_cast<int>(state.range(0));
    constexpr int kAppended = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<ui::SummariesWindow>();
        for (int i = 0; i < existing; ++i) window->AppendSummaryLine(FeeNoteLine(i));
        if (state.range(1) != 0) window->show();
        QApplication::processEvents();
        // The text shown so far is laid out, as it is by the time a user clicks again.
        window->summaryEdit->document()->documentLayout()->documentSize();
        state.ResumeTiming();
        for (int i = 0; i < kAppended; ++i) window->AppendSummaryLine(FeeNoteLine(i));
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["per_line"] = benchmark::Counter(
        kAppended, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_AppendToLongLog)
    ->ArgNames({"existing", "shown"})
    ->ArgsProduct({{0, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A long session at the shown window: 100 000 lines of real calculations appended in blocks of
// 13 (one fee note per click), the events run between blocks as between two clicks. Reports
// the time per line over the first and over the last tenth: late must stay within 1.5 times
// early.
void BM_AppendInBlocksShown(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    constexpr int kBlock = 13;
    const QStringList log =
        bench_logs::LogLines(static_cast<std::size_t>(lines) * 45).mid(0, lines);
    const int tenth = lines / 10;
    double early = 0;
    double late = 0;
    for (auto _ : state) {
        early = 0;
        state.PauseTiming();
        auto window = std::make_unique<ui::SummariesWindow>();
        window->show();
        QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        int lateFrom = -1;
        for (int i = 0; i < log.size(); i += kBlock) {
            if (early == 0 && i >= tenth) early = static_cast<double>(clock.nsecsElapsed()) / i;
            if (lateFrom < 0 && i >= lines - tenth) {
                lateFrom = i;
                clock.restart();
            }
            window->AppendSummaryLines(log.mid(i, kBlock));  // as a calculation does
            QApplication::processEvents();
        }
        window->summaryEdit->viewport()->repaint();
        late = static_cast<double>(clock.nsecsElapsed()) / (lines - lateFrom);
        early /= 1000;
        late /= 1000;
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["early_us_per_line"] = early;
    state.counters["late_us_per_line"] = late;
    state.counters["late_to_early"] = late / early;
}

BENCHMARK(BM_AppendInBlocksShown)
    ->ArgName("lines")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
