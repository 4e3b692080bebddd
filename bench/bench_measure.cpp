// Text measuring speed: the string width of a typical 60-character script line, as line
// breaking asks for it.
#include "platform/FontMetricsCache.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QGuiApplication>
#include "BenchMain.h"
#include <benchmark/benchmark.h>

namespace {

const QString kLine = QStringLiteral("Good evening, and welcome to the late news from the studios."); // 60 characters

void BM_StringWidthScratchGraphics(benchmark::State& state) {
    Picture scratch(1, 1);
    auto g = scratch.graphics();
    g->setTextFont("Arial");
    g->setTextSize(12);
    for (auto _ : state)
        benchmark::DoNotOptimize(g->stringWidth(kLine));
}
BENCHMARK(BM_StringWidthScratchGraphics);

// The engine sets the font before every measure; the cache lookup is part of the price.
void BM_StringWidthFontSetEachTime(benchmark::State& state) {
    Picture scratch(1, 1);
    auto g = scratch.graphics();
    bool bold = false;
    for (auto _ : state) {
        g->setTextFont("Arial");
        g->setTextSize(12);
        g->setBold(bold = !bold);
        benchmark::DoNotOptimize(g->stringWidth(kLine));
    }
}
BENCHMARK(BM_StringWidthFontSetEachTime);

void BM_StringWidthPrefixes(benchmark::State& state) {
    const QFontMetricsF& m = FontMetricsCache::metrics("Arial", 12, false, false);
    for (auto _ : state)
        for (int n = 1; n <= kLine.size(); n += 6)
            benchmark::DoNotOptimize(m.horizontalAdvance(kLine.left(n)));
}
BENCHMARK(BM_StringWidthPrefixes);

} // namespace

ORLENTA_BENCHMARK_MAIN()
