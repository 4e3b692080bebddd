// The editor's search operations: Find Next through a 500-page script (the only match at its
// end, so one call reads every paragraph), and Replace All with 10,000 matches in one
// paragraph and across 1,000 paragraphs.
#include "BenchMain.h"
#include "BenchScript.h"

#include "editor/window/winScriptEditor.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_FindNextThrough500Pages(benchmark::State& state) {
    QString xml;
    {
        BenchScript script;
        script.fillMixed(6450);
        xml = script.doc.getXML();
    }
    winScriptEditor editor;
    editor.setXML(xml);
    FTDocument& doc = *editor.getDoc();
    const int last = doc.getParagraphCount() - 1;
    doc.setInsertionPoint(last, 0, false);
    editor.TextControl()->insertText(QStringLiteral("zebra "));
    for (auto _ : state) {
        doc.deselectAll();
        doc.setInsertionPoint(0, 0, false);
        benchmark::DoNotOptimize(editor.FindNext(QStringLiteral("zebra")));
    }
    state.counters["paragraphs"] = doc.getParagraphCount();
    state.counters["pages"] = doc.getNumberOfPages();
}
BENCHMARK(BM_FindNextThrough500Pages)->Unit(benchmark::kMillisecond);

// 10,000 matches of "cue" laid out as paragraphs x per-paragraph occurrences.
void replaceAll(benchmark::State& state, int paragraphs) {
    const int perParagraph = 10000 / paragraphs;
    QStringList lines;
    for (int i = 0; i < paragraphs; ++i)
        lines << QStringLiteral("a cue ").repeated(perParagraph);
    const QString text = lines.join(QLatin1Char('\r'));
    winScriptEditor editor;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.setText(text);
        state.ResumeTiming();
        count = editor.ReplaceAll(QStringLiteral("cue"), QStringLiteral("mark"));
    }
    state.counters["replaced"] = count;
}

void BM_ReplaceAllOneParagraph(benchmark::State& state) { replaceAll(state, 1); }
void BM_ReplaceAll1000Paragraphs(benchmark::State& state) { replaceAll(state, 1000); }
BENCHMARK(BM_ReplaceAllOneParagraph)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplaceAll1000Paragraphs)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

ORLENTA_WIDGET_BENCHMARK_MAIN()
