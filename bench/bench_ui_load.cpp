// Loading a summaries file into the shown window, from the confirmed dialog to the text laid
// out and painted, and saving it back: the cost must stay linear in the file's size. Reports
// the time, the bytes per second and the program's resident memory once the text shows; the
// layout of the text below the first screen goes on between events, and its time (run through
// the event loop, as the window does it) and the peak memory once it is all laid out are
// reported apart. The window must keep answering all along: the longest wait between two turns
// of the event loop is reported while the file is read (load_gap_ms), while the document is
// attached and shown (show_gap_ms) and while the rest is laid out (layout_gap_ms);
// longest_gap_ms is the longer of the last two, and the goal is 100 ms at 10 and 50 MB. The
// *_work_ms counters are the interface thread's most processor time between two turns in the
// same spans: what the program itself did, where a wait on a busy machine also holds the
// time the thread stood still. shown_ms is the time from the confirmed dialog to the text
// shown: the goal is 8 s at 50 MB.
//
// On the two-core development machine under a load of 2 to 3, median of three runs, before and
// after the layout steps were paced and the attaching of a loaded document lightened:
//   10 MB: longest wait 61 -> 22 ms; shown in 1.13 -> 0.88 s; resident and peak unchanged.
//   50 MB: longest wait 262 -> 67 ms (attaching: 186 -> 64 ms of work; layout steps 56 -> 21 ms);
//          shown in 5.9 -> 5.7 s; rest of the layout 7.6 -> 7.2 s; resident 263 -> 266 MB,
//          peak 761 MB both.
//   50 MB opened over itself (BM_ReopenLog): longest wait 693 -> 103 ms (attaching: 631 -> 61 ms
//          of work; the worst layout turn holds 36-57 ms of work while the replaced text is
//          deleted alongside); resident after 803 -> 772 MB.
// On a busier machine the waits grow with the time the thread stands still, not the work.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "rtf/rtf_writer.h"
#include "summary_logs.h"
#include "ui/summaries/summaries_window.h"

namespace {

constexpr std::int64_t kMB = 1000 * 1000;

// The generated files go to a temporary folder, or stay in CALCOLINA_BENCH_DIR when it is set,
// to measure other programs on the same files.
QDir Folder() {
    static QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("CALCOLINA_BENCH_DIR");
    return QDir(kept.isEmpty() ? temporary.path() : kept);
}

// A generated log of about `bytes` bytes of RTF, written once per size.
QString LogFile(std::int64_t bytes) {
    static std::map<std::int64_t, QString> files;
    QString& path = files[bytes];
    if (path.isEmpty()) {
        path = Folder().filePath(QStringLiteral("log-%1.rtf").arg(bytes));
        // The RTF of a default-format line is about 1.1 times its text.
        if (!QFile::exists(path)) {
            const std::string rtf = rtf::WriteRtf(bench_logs::LogDocument(bytes * 10 / 11));
            std::ofstream(path.toStdString(), std::ios::binary) << rtf;
        }
    }
    return path;
}

// A plain text file of `lines` short lines ("riga 1" to "riga 620000").
QString ShortLinesFile(std::int64_t lines) {
    QString path = Folder().filePath(QStringLiteral("righe-%1.txt").arg(lines));
    if (!QFile::exists(path)) {
        std::ofstream out(path.toStdString(), std::ios::binary);
        for (std::int64_t i = 1; i <= lines; ++i) out << "riga " << i << "\r\n";
    }
    return path;
}

// The program's resident and peak resident memory, in MB; the peak is reset by ResetPeak.
double StatusMB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024;
    return 0;
}
// CPU time of every thread of the program, in seconds: the load's work is spread over two.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Lets the window lay out and paint everything the load left pending.
void Settle(ui::SummariesWindow& window) {
    QApplication::processEvents();
    window.summaryEdit->viewport()->repaint();
    QApplication::processEvents();
}

// Runs the events until the layout, going on in steps between them, has reached the last
// line of the text (at most two minutes); returns the milliseconds it took.
double LayOutBetweenEvents(ui::SummariesWindow& window) {
    const QTextLayout& last = *window.summaryEdit->document()->lastBlock().layout();
    QElapsedTimer clock;
    clock.start();
    while (last.lineCount() == 0 && clock.elapsed() < 120000) QApplication::processEvents();
    return static_cast<double>(clock.elapsed());
}

// The turns of the event loop as the window lives them: a timer fires every 5 ms, at the first
// turn after that, and the time between two firings is how long a click or a key would have
// waited (give or take those 5 ms). A timer of no delay would keep the interface thread busy
// while the worker reads, taking the processor from it. The interface thread's own processor
// time between two turns is kept too: on a busy machine a wait can be far longer than the work
// done in it, the thread standing still while others run.
class TurnGaps {
  public:
    TurnGaps() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Turn(); });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(5);
        clock_.start();
        lastCpu_ = ThreadCpuMs();
    }
    // The longest wait between two turns since the start or the last NewSpan, counting the
    // wait running now when `now` is set.
    double Longest(bool now) const {
        const double running = static_cast<double>(clock_.nsecsElapsed() - last_) * 1e-6;
        return now ? std::max(longest_, running) : longest_;
    }
    // The most processor time the interface thread spent between two turns, likewise.
    double MostWork(bool now) const {
        return now ? std::max(mostWork_, ThreadCpuMs() - lastCpu_) : mostWork_;
    }
    // A new span starts: the wait running now counts in it.
    void NewSpan() {
        longest_ = 0;
        mostWork_ = 0;
    }

  private:
    static double ThreadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    }

    void Turn() {
        const qint64 now = clock_.nsecsElapsed();
        const double cpu = ThreadCpuMs();
        longest_ = std::max(longest_, static_cast<double>(now - last_) * 1e-6);
        mostWork_ = std::max(mostWork_, cpu - lastCpu_);
        last_ = now;
        lastCpu_ = cpu;
    }

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    double longest_ = 0;
    double lastCpu_ = 0;
    double mostWork_ = 0;
};

void LoadInto(benchmark::State& state, const QString& path) {
    double resident = 0;
    double peak = 0;
    double laidOut = 0;
    bool laidOutWhole = false;
    double cpu = 0;
    double shown = 0;
    double loadGap = 0;
    double showGap = 0;
    double layoutGap = 0;
    double showWork = 0;
    double layoutWork = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<ui::SummariesWindow>();
        window->AppendSummaryLine(QStringLiteral("testo di prima"));
        window->show();
        Settle(*window);
        ResetPeak();
        const double cpuBefore = ProcessCpuSeconds();
        TurnGaps gaps;
        QElapsedTimer wall;
        wall.start();
        state.ResumeTiming();
        window->LoadFrom(path);
        // While the worker reads and builds, the interface thread runs its events; then it
        // attaches the document, a wait that runs on into showing the text.
        loadGap = gaps.Longest(false);
        gaps.NewSpan();
        Settle(*window);
        state.PauseTiming();
        showGap = gaps.Longest(true);
        showWork = gaps.MostWork(true);
        gaps.NewSpan();
        shown = static_cast<double>(wall.elapsed());
        cpu = ProcessCpuSeconds() - cpuBefore;
        resident = StatusMB("VmRSS");
        // The rest of the layout goes on in steps between events, as in the window: run them
        // until the last line is laid out, and check the whole text is in.
        laidOut = LayOutBetweenEvents(*window);
        layoutGap = gaps.Longest(true);
        layoutWork = gaps.MostWork(true);
        laidOutWhole = window->summaryEdit->document()->lastBlock().layout()->lineCount() > 0;
        peak = StatusMB("VmHWM");
        window.reset();
        state.ResumeTiming();
    }
    const auto size = QFile(path).size();
    state.SetBytesProcessed(state.iterations() * size);
    state.SetComplexityN(size);
    state.counters["file_MB"] = static_cast<double>(size) / kMB;
    state.counters["resident_MB"] = resident;
    state.counters["peak_MB"] = peak;
    state.counters["rest_of_layout_ms"] = laidOut;
    state.counters["laid_out_whole"] = laidOutWhole ? 1 : 0;
    state.counters["all_threads_cpu_s"] = cpu;
    state.counters["shown_ms"] = shown;
    state.counters["load_gap_ms"] = loadGap;
    state.counters["show_gap_ms"] = showGap;
    state.counters["layout_gap_ms"] = layoutGap;
    state.counters["longest_gap_ms"] = std::max(showGap, layoutGap);
    state.counters["show_work_ms"] = showWork;
    state.counters["layout_work_ms"] = layoutWork;
}

void BM_LoadLog(benchmark::State& state) {
    LoadInto(state, LogFile(state.range(0)));
}
BENCHMARK(BM_LoadLog)
    ->ArgName("bytes")
    ->Arg(1 * kMB)
    ->Arg(2 * kMB)
    ->Arg(5 * kMB)
    ->Arg(10 * kMB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Complexity(benchmark::oN);

// Five times the goal's 10 MB, alone: its resident memory is out of the others' range.
BENCHMARK(BM_LoadLog)
    ->Name("BM_LoadLog50MB")
    ->ArgName("bytes")
    ->Arg(50 * kMB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The same log opened six times into one window, as an office reopens its yearly log during
// the day: the documents kept for Undo stay within their budget, so the resident memory after
// the sixth load stays near that after the first.
void BM_ReloadLog(benchmark::State& state) {
    const QString path = LogFile(state.range(0));
    double first = 0;
    double last = 0;
    for (auto _ : state) {
        auto window = std::make_unique<ui::SummariesWindow>();
        window->show();
        for (int load = 1; load <= 6; ++load) {
            window->LoadFrom(path);
            Settle(*window);
            LayOutBetweenEvents(*window);
            (load == 1 ? first : last) = StatusMB("VmRSS");
        }
    }
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / kMB;
    state.counters["resident_after_1_MB"] = first;
    state.counters["resident_after_6_MB"] = last;
    state.counters["growth_MB"] = last - first;
}
BENCHMARK(BM_ReloadLog)
    ->ArgName("bytes")
    ->Arg(7 * kMB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The same 50 MB log opened again over itself once it is laid out, as an office reopens its
// yearly log: the text it replaces is too big to keep for Undo and goes. The longest wait
// between two turns while the new text is attached, shown and laid out, as for a first load,
// and the resident memory once the new text is laid out (against the first load's).
void BM_ReopenLog(benchmark::State& state) {
    const QString path = LogFile(state.range(0));
    double first = 0;
    double again = 0;
    double showGap = 0;
    double layoutGap = 0;
    double showWork = 0;
    double layoutWork = 0;
    for (auto _ : state) {
        auto window = std::make_unique<ui::SummariesWindow>();
        window->show();
        window->LoadFrom(path);
        Settle(*window);
        LayOutBetweenEvents(*window);
        first = StatusMB("VmRSS");
        TurnGaps gaps;
        window->LoadFrom(path);
        gaps.NewSpan();
        Settle(*window);
        showGap = gaps.Longest(true);
        showWork = gaps.MostWork(true);
        gaps.NewSpan();
        LayOutBetweenEvents(*window);
        layoutGap = gaps.Longest(true);
        layoutWork = gaps.MostWork(true);
        again = StatusMB("VmRSS");
    }
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / kMB;
    state.counters["show_gap_ms"] = showGap;
    state.counters["layout_gap_ms"] = layoutGap;
    state.counters["longest_gap_ms"] = std::max(showGap, layoutGap);
    state.counters["show_work_ms"] = showWork;
    state.counters["layout_work_ms"] = layoutWork;
    state.counters["resident_first_MB"] = first;
    state.counters["resident_again_MB"] = again;
}
BENCHMARK(BM_ReopenLog)
    ->ArgName("bytes")
    ->Arg(50 * kMB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Saving the loaded log back to a file (it exists already, as on a second "Salva").
void BM_SaveLog(benchmark::State& state) {
    ui::SummariesWindow window;
    window.LoadFrom(LogFile(state.range(0)));
    const QString path = Folder().filePath(QStringLiteral("salvato.rtf"));
    for (auto _ : state) window.SaveTo(path);
    const auto size = QFile(path).size();
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = static_cast<double>(size) / kMB;
}
BENCHMARK(BM_SaveLog)
    ->ArgName("bytes")
    ->Arg(10 * kMB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// 620 000 short lines: the count at which the window used to freeze for good.
void BM_LoadShortLines(benchmark::State& state) {
    LoadInto(state, ShortLinesFile(state.range(0)));
}
BENCHMARK(BM_LoadShortLines)
    ->ArgName("lines")
    ->Arg(620000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// One line of 330 001 characters, as a text file without line breaks: shown in pieces, the
// window answering between them.
QString LongLineFile(std::int64_t characters) {
    QString path = Folder().filePath(QStringLiteral("riga-%1.txt").arg(characters));
    if (!QFile::exists(path)) {
        std::string line;
        for (std::int64_t i = 0; static_cast<std::int64_t>(line.size()) < characters; ++i)
            line += "parola" + std::to_string(i % 1000) + ' ';
        line.resize(static_cast<std::size_t>(characters));
        std::ofstream(path.toStdString(), std::ios::binary) << line;
    }
    return path;
}

void BM_LoadLongLine(benchmark::State& state) {
    LoadInto(state, LongLineFile(state.range(0)));
}
BENCHMARK(BM_LoadLongLine)
    ->ArgName("characters")
    ->Arg(330001)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
