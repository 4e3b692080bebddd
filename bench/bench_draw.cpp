// Drawing speed: one full page of Arial text drawn in page view at scale 1 and 2 into the
// control's display picture (composed once; only the drawing is timed).
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QGuiApplication>
#include "BenchMain.h"
#include <benchmark/benchmark.h>

namespace {

void BM_DrawPage(benchmark::State& state) {
    FTUtilities::initialize();
    FormattedText control;
    control.setDefaultFont(QStringLiteral("Arial"));
    control.setDefaultFontSize(12);
    FTDocument& doc = *control.getDoc();
    doc.addDefaultTabStops(1, 0.5);
    const QString words = QStringLiteral("Good evening, and welcome to the late news from the studios. ");
    for (int i = 0; i < 30; ++i) {
        auto p = doc.addNewParagraph(nullptr);
        p->insertString(0, toText(words.repeated(4)));
    }
    const double scale = static_cast<double>(state.range(0));
    control.setScale(scale, false);
    control.displayWidth = static_cast<int>(8.5 * 72 * scale) + 40;
    control.displayHeight = static_cast<int>(11 * 72 * scale); // page 0 only
    doc.adjustClippingPage();
    doc.markAllParagraphsDirty();
    doc.compose(0);
    for (auto _ : state)
        doc.draw(20, 0, control.displayHeight);
    state.counters["pages"] = doc.getNumberOfPages();
}
BENCHMARK(BM_DrawPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
