// The editor's style-control pass (the font and size boxes, the style and alignment buttons)
// after Select All in a 300-page script: the interface update runs it every 250 ms, so it
// must stay well inside that period while everything is selected.
#include "BenchMain.h"
#include "BenchScript.h"

#include "editor/window/winScriptEditor.h"
#include "textengine/document/FTDocument.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_UpdateStyleControlsSelectAll300Pages(benchmark::State& state) {
    QString xml;
    {
        BenchScript script;
        script.fillMixed(3870);
        xml = script.doc.getXML();
    }
    winScriptEditor editor;
    editor.open();
    editor.setXML(xml);
    FTDocument& doc = *editor.getDoc();
    doc.selectAll();
    for (auto _ : state)
        editor.UpdateStyleControls();
    // 3,870 paragraphs of this mix fill about 300 pages in page view (the editor shows edit view).
    state.counters["paragraphs"] = doc.getParagraphCount();
}
BENCHMARK(BM_UpdateStyleControlsSelectAll300Pages)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_WIDGET_BENCHMARK_MAIN()
