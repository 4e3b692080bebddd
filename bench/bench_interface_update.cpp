// The editor's periodic interface update: one idle pass (nothing to change) over a 300-page
// script that is wholly selected, the case where the selection queries read the most. The
// pass runs four times a second while the window is active.
#include "BenchMain.h"
#include "BenchScript.h"

#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/winScriptEditor.h"
#include "textengine/document/FTDocument.h"

#include <QApplication>
#include <QClipboard>
#include <benchmark/benchmark.h>

namespace {

void BM_IdlePassOver300PagesSelected(benchmark::State& state) {
    QString xml;
    int pages = 0;
    {
        BenchScript script;
        script.fillMixed(3870);
        script.doc.markAllParagraphsDirty();
        script.doc.compose(0);
        pages = script.doc.getNumberOfPages();
        xml = script.doc.getXML();
    }
    clsScriptManager manager;
    auto script = std::make_shared<clsScript>();
    script->ScriptManager = &manager;
    script->setTitle(QStringLiteral("Untitled 1"));
    winScriptEditor* editor = winScriptEditor::Create();
    editor->setScript(script);
    script->Editor = editor;
    editor->setXML(xml);
    editor->ftcScript()->_EditSelectAll_Action();
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    // The first pass brings every control up to date; the measured ones change nothing.
    editor->UpdateUI();
    for (auto _ : state)
        editor->UpdateUI();
    state.counters["pages"] = pages; // in page view, US Letter
    state.counters["paragraphs"] = editor->getDoc()->getParagraphCount();
    script->setModified(false);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_IdlePassOver300PagesSelected)->Unit(benchmark::kMicrosecond);

} // namespace

ORLENTA_WIDGET_BENCHMARK_MAIN()
