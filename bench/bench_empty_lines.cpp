// A plain-text file of nothing but line ends (100,000 to 1,000,000 of them) imported into an
// editor's control and laid out in the page view, as opening it does. Reports what a line
// costs: "heap_b/line", the heap in use once laid out; "peak_b/line", how far the resident
// memory rose at its highest while importing and laying out (the kernel's peak, reset before
// each round); "s/line", the CPU time of import and layout, which stays flat when the import is
// linear.
#include "BenchMain.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTUtilities.h"

#include <QByteArray>
#include <QFile>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <memory>

namespace {

// A /proc/self/status value in bytes.
double statusBytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toDouble() * 1024.0;
    return 0;
}

// Starts a new peak at the present resident size.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_ImportEmptyLines(benchmark::State& state) {
    FTUtilities::initialize();
    const int lines = static_cast<int>(state.range(0));
    const QByteArray file(lines, '\n');
    double heap = 0;
    double peak = 0;
    int paragraphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double heapBefore = static_cast<double>(mallinfo2().uordblks);
        resetPeak();
        const double residentBefore = statusBytes("VmRSS:");
        state.ResumeTiming();

        auto control = std::make_unique<FormattedText>();
        control->setDefaultFont(QStringLiteral("Arial"));
        control->setDefaultFontSize(12);
        control->open();
        FTDocument& doc = *control->getDoc();
        control->Mode = 0;
        control->Width = std::max(1, int(std::ceil(doc.getPageWidthLength()))) + 2;
        control->Height = std::max(1, int(std::ceil(doc.getPageHeightLength()))) + 2;
        control->resize();
        const bool held = control->setInhibitUpdates(true);
        control->importContent(file, QStringLiteral("txt"));
        control->setInhibitUpdates(held);
        doc.markAllParagraphsDirty();
        control->update(true, false, 0);
        paragraphs = doc.getParagraphCount();

        state.PauseTiming();
        heap = static_cast<double>(mallinfo2().uordblks) - heapBefore;
        peak = statusBytes("VmHWM:") - residentBefore;
        state.ResumeTiming();
        control.reset();
    }
    state.counters["paragraphs"] = paragraphs;
    state.counters["heap_b/line"] = heap / lines;
    state.counters["peak_b/line"] = peak / lines;
    state.counters["s/line"] =
        benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ImportEmptyLines)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
