// Pasting into the summaries what was copied from them: "Seleziona", "Copia", then "Incolla"
// at the end of the text, on logs of growing size. The window does not answer while the paste
// runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextEdit>
#include <memory>

#include "summary_logs.h"
#include "ui/summaries/summaries_window.h"

namespace {

// range(0): bytes of log; range(1): 0 pastes the program's own copy, 1 the same selection
// offered as HTML and plain text, as another program (or Qt's own copy) offers it.
void BM_PasteCopyOfLog(benchmark::State& state) {
    const QStringList log = bench_logs::LogLines(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<ui::SummariesWindow>();
        window->AppendSummaryLines(log);
        window->show();
        QApplication::processEvents();
        window->SelectAll();
        window->Copy();  // Copia
        if (state.range(1) != 0) {
            const QMimeData* copied = QApplication::clipboard()->mimeData();
            auto* asHtml = new QMimeData;
            asHtml->setHtml(copied->html());
            asHtml->setText(copied->text());
            QApplication::clipboard()->setMimeData(asHtml);
        }
        window->summaryEdit->moveCursor(QTextCursor::End);
        state.ResumeTiming();
        window->Paste();  // Incolla
        QApplication::processEvents();
        state.PauseTiming();
        QApplication::clipboard()->clear();
        window.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_PasteCopyOfLog)
    ->ArgNames({"bytes", "html"})
    ->ArgsProduct({{1 << 20, 7 << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
