// Typing speed: one character typed in the middle of a 300-page script through the control's
// key pipeline, then the redraw tick (the dirty paragraph recomposed, the visible page drawn).
#include "BenchScript.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"

#include "BenchMain.h"
#include <benchmark/benchmark.h>

namespace {

void BM_TypeInTheMiddle(benchmark::State& state) {
    QString xml;
    {
        BenchScript script;
        script.fillMixed(3870);
        xml = script.doc.getXML();
    }
    FormattedText control;
    control.setDefaultFont(QStringLiteral("Arial"));
    control.setDefaultFontSize(12);
    control.Width = 640;
    control.Height = 820;
    control.open();
    control.setXML(xml);
    FTDocument& doc = *control.getDoc();
    const int middle = doc.getParagraphCount() / 2;
    doc.setInsertionPoint(middle, 10, true);
    control.scrollToCaret();
    control.updateDraw();
    for (auto _ : state) {
        control.callKeyDown(QStringLiteral("a"));
        control.updateDraw();
    }
    state.counters["pages"] = doc.getNumberOfPages();
}
BENCHMARK(BM_TypeInTheMiddle)->Unit(benchmark::kMillisecond);

} // namespace
ORLENTA_BENCHMARK_MAIN()
