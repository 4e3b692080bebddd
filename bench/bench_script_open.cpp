// Opening a script file of about 300 pages through the script document's OnOpen into a new
// editor window: reading the file, checking the marker and loading the engine XML. Reports
// the time per open and, as counters, the pages and paragraphs of the script.
#include "BenchMain.h"
#include "BenchScript.h"

#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "editor/window/winScriptEditor.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kParagraphs = 10000;

// The same script as the pagination benchmark: one or two lines a paragraph, ~35 a page.
QString makeScriptXml(int& pages) {
    BenchScript s;
    for (int i = 0; i < kParagraphs; ++i) {
        auto p = s.newParagraph();
        p->setAfterSpace(0);
        p->addObject(s.run(i % 3 == 2 ? kBenchWords + kBenchWords : kBenchWords));
        p->updatePositions(true);
    }
    s.doc.compose(0);
    pages = s.doc.getNumberOfPages();
    return s.doc.getXML();
}

void BM_OpenScriptIntoEditor(benchmark::State& state) {
    QTemporaryDir dir;
    int pages = 0;
    const QString path = dir.path() + "/Long show.ol5s";
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(toUtf8(makeScriptXml(pages)));
    }
    clsScriptManager manager;
    int paragraphs = 0;
    for (auto _ : state) {
        auto script = std::make_shared<clsScript>();
        script->ScriptManager = &manager;
        if (!script->OnOpen(FileReference(path)))
            state.SkipWithError("open failed");
        state.PauseTiming();
        if (script->Editor) {
            paragraphs = script->Editor->getDoc()->getParagraphCount();
            script->Editor->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["paragraphs"] = paragraphs;
}
BENCHMARK(BM_OpenScriptIntoEditor)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_WIDGET_BENCHMARK_MAIN()
