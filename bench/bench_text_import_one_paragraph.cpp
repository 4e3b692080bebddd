// A plain-text import of one long paragraph ("word " repeated, no line end) of 5, 10 and 50 MB:
// the text decoded and set into the control as the import sets it, then laid out in the page
// view. The counter "ns/char" is the cost per character, which stays flat when the import is
// linear in the text's length.
#include "platform/TextCodec.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTUtilities.h"

#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

void BM_ImportOneParagraphText(benchmark::State& state) {
    FTUtilities::initialize();
    const qsizetype bytes = qsizetype(state.range(0)) * 1024 * 1024;
    const QByteArray file = QByteArray("word ").repeated(bytes / 5 + 1).left(bytes);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FormattedText control;
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        control.open();
        control.setText(decodeUnknownText(file));
        FTDocument& doc = *control.getDoc();
        control.Mode = 0;
        control.Width = std::max(1, int(std::ceil(doc.getPageWidthLength()))) + 2;
        control.Height = std::max(1, int(std::ceil(doc.getPageHeightLength()))) + 2;
        control.resize();
        control.updateFull();
        benchmark::DoNotOptimize(doc.getNumberOfPages());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ns/char"] = seconds * 1e9 / double(bytes) / double(state.iterations());
}
BENCHMARK(BM_ImportOneParagraphText)->Arg(5)->Arg(10)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
