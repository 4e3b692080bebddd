// RTF import speed: a script of about 10,000 paragraphs (some 300 pages) with a bold run and
// a tab in every paragraph, exported as this project's RTF and read whole into a fresh
// control's document (runs, tabs, paragraph splits and attributes; one composition at the
// end is left to the control). Beside it, when pandoc is installed, pandoc's RTF reader on
// the same file (a process per read, converting to its native form, output discarded); it
// is not installed for this, and the case reports that it was skipped.
#include "BenchMain.h"
#include "BenchScript.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kParagraphs = 10000;

const QByteArray& scriptRtf() {
    static const QByteArray rtf = [] {
        BenchScript script;
        script.fillMixed(kParagraphs);
        return script.doc.getRTF().toLatin1();
    }();
    return rtf;
}

void BM_ImportRtf(benchmark::State& state) {
    const QByteArray& rtf = scriptRtf();
    int paragraphs = 0;
    for (auto _ : state) {
        BenchScript target;
        target.control.setRTF(rtf);
        paragraphs = target.doc.getParagraphCount();
        benchmark::DoNotOptimize(paragraphs);
    }
    state.counters["bytes"] = static_cast<double>(rtf.size());
    state.counters["paragraphs"] = paragraphs;
}
BENCHMARK(BM_ImportRtf)->Unit(benchmark::kMillisecond);

// A style sheet of N paragraph styles, each used by one paragraph: the import's time should
// grow in proportion to N (the complexity line reports it).
QByteArray styleSheetRtf(int styles) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}";
    for (int i = 1; i <= styles; ++i)
        rtf += "{\\s" + QByteArray::number(i) + "\\sbasedon0\\f0\\fs" + QByteArray::number(20 + i % 8) + " Style " +
               QByteArray::number(i) + ";}";
    rtf += "}";
    for (int i = 1; i <= styles; i += 100)
        rtf += "\\pard\\s" + QByteArray::number(i) + " Paragraph\\par";
    return rtf + "}";
}

void BM_ImportStyleSheet(benchmark::State& state) {
    const QByteArray rtf = styleSheetRtf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BenchScript target;
        target.control.setRTF(rtf);
        benchmark::DoNotOptimize(target.doc.getParagraphCount());
    }
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = static_cast<double>(rtf.size());
}
BENCHMARK(BM_ImportStyleSheet)->Arg(25000)->Arg(50000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_PandocRtfReader(benchmark::State& state) {
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty()) {
        state.SkipWithError("pandoc is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("script.rtf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(scriptRtf()) != scriptRtf().size()) {
        state.SkipWithError("cannot write the RTF file");
        return;
    }
    file.close();
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                               QStringLiteral("native"), path});
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            state.SkipWithError("pandoc failed");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(scriptRtf().size());
}
BENCHMARK(BM_PandocRtfReader)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
