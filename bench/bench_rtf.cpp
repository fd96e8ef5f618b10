// Reading and writing RTF must stay linear in the document's size: compare the time per
// byte from 128 KB to 1 MB (the reported complexity should be O(N)).
#include <benchmark/benchmark.h>

#include <string>

#include "rtf/rich_text.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

namespace {

// A summaries log of about `bytes` bytes of RTF: amount lines with a few formats and
// characters outside ASCII, as the calculators and the user's edits leave them.
rtf::Document SummaryLog(std::size_t bytes) {
    rtf::Document document;
    document.paragraphs.clear();
    std::size_t size = 0;
    for (int i = 0; size < bytes; ++i) {
        rtf::Paragraph paragraph;
        rtf::CharFormat label;
        label.family = "Courier New";
        label.halfPoints = 20;
        rtf::CharFormat amount = label;
        amount.bold = i % 3 == 0;
        amount.color = i % 5 == 0 ? 0xC00000u : 0x000000u;
        paragraph.runs.push_back({"Interessi dal 01/01/2020 al 31/12/2020 (giorni 366):\t", label});
        paragraph.runs.push_back({"€ " + std::to_string(1000 + i) + ",45 – “è”", amount});
        size += 110;
        document.paragraphs.push_back(std::move(paragraph));
    }
    return document;
}

// RTF in another program's manner: a header full of tables to skip, body text in \'hh
// bytes of two code pages, double-byte pairs and \u with fallbacks, many small groups.
std::string ForeignRtf(std::size_t bytes) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\froman\\fcharset0 Times New "
        "Roman;}{\\f1\\fswiss\\fcharset238 Arial CE;}{\\f2\\fmodern\\fcharset128 MS Gothic;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
        "{\\*\\themedata " +
        std::string(4096, 'a') + "}\r\n";
    while (rtf.size() < bytes) {
        rtf +=
            "\\pard\\plain\\f0\\fs24 Citt\\'e0 {\\b gi\\'f9} \\cf1 s\\'ec\\cf0{\\f1 \\'9a\\'e8}"
            "{\\f2 \\'82\\'b1\\'82\\'f1} \\u8364?{\\field{\\*\\fldinst HYPERLINK x}"
            "{\\fldrslt link}}\\tab end\\par\r\n";
    }
    return rtf + "}";
}

void BM_WriteRtf(benchmark::State& state) {
    const rtf::Document document = SummaryLog(static_cast<std::size_t>(state.range(0)));
    std::size_t written = 0;
    for (auto _ : state) {
        const std::string rtf = rtf::WriteRtf(document);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.SetComplexityN(state.range(0));
}

void BM_ReadOwnRtf(benchmark::State& state) {
    const std::string rtf = rtf::WriteRtf(SummaryLog(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        auto document = rtf::ReadRtf(rtf);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
    state.SetComplexityN(state.range(0));
}

void BM_ReadForeignRtf(benchmark::State& state) {
    const std::string rtf = ForeignRtf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto document = rtf::ReadRtf(rtf);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
    state.SetComplexityN(state.range(0));
}

// Nesting to the depth cap and far past it costs the same per byte as flat text.
void BM_ReadDeepGroups(benchmark::State& state) {
    const auto depth = static_cast<std::size_t>(state.range(0));
    const std::string rtf =
        "{\\rtf1 " + std::string(depth, '{') + "\\b x" + std::string(depth, '}') + "}";
    for (auto _ : state) {
        auto document = rtf::ReadRtf(rtf);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
    state.SetComplexityN(state.range(0));
}

constexpr std::int64_t kKB = 1024;

BENCHMARK(BM_WriteRtf)->RangeMultiplier(2)->Range(128 * kKB, 1024 * kKB)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadOwnRtf)
    ->RangeMultiplier(2)
    ->Range(128 * kKB, 1024 * kKB)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadForeignRtf)
    ->RangeMultiplier(2)
    ->Range(128 * kKB, 1024 * kKB)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadDeepGroups)
    ->RangeMultiplier(8)
    ->Range(64 * kKB, 4096 * kKB)
    ->Complexity(benchmark::oN);

}  // namespace
