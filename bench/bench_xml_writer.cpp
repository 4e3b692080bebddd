// Engine XML writing speed: a document of about 10,000 paragraphs (some 300 pages) of
// script text with a bold run and a tab in every paragraph, written whole as saving does.
// Reports the time per write and, as the counter "bytes", the UTF-8 size of the text.

#include "BenchMain.h"
#include "BenchScript.h"
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kParagraphs = 10000;

struct Setup : BenchScript {
    Setup() { fillMixed(kParagraphs); }
};

void BM_WriteDocumentXml(benchmark::State& state) {
    Setup s;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QString xml = s.doc.getXML();
        bytes = xml.toUtf8().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["paragraphs"] = s.doc.getParagraphCount();
}
BENCHMARK(BM_WriteDocumentXml)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
