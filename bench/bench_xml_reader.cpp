// Engine XML loading speed: a script of about 10,000 paragraphs (some 300 pages) with a bold
// run and a tab in every paragraph, loaded whole as opening a script file does. Reports the
// time per load, the UTF-8 size of the text ("bytes") and the peak resident memory of the
// process after the runs ("peak_rss_mb", from the kernel's VmHWM).

#include <QFile>
#include "BenchMain.h"
#include "BenchScript.h"
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kParagraphs = 10000;

// The script text, written once through a scratch document.
QString scriptXml() {
    BenchScript script;
    script.fillMixed(kParagraphs);
    return script.doc.getXML();
}

double peakResidentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void BM_LoadDocumentXml(benchmark::State& state) {
    FTUtilities::initialize();
    const QString xml = scriptXml();
    FormattedText control;
    control.setDefaultFont(QStringLiteral("Arial"));
    control.setDefaultFontSize(12);
    for (auto _ : state) {
        control.getDoc()->setXML(xml);
        benchmark::DoNotOptimize(control.getDoc()->getParagraphCount());
    }
    state.counters["bytes"] = static_cast<double>(xml.toUtf8().size());
    state.counters["paragraphs"] = control.getDoc()->getParagraphCount();
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_LoadDocumentXml)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
