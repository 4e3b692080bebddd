// Undo and Redo on a 300-page script through the control's history: Bold over the whole
// script, a 1,000-key Backspace run, a 10-page paste; and the cost of a typed key with the
// history recording it.
#include "BenchScript.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/undo/FTCUndoManager.h"

#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kParagraphs = 3870; // about 300 pages

QString scriptXml() {
    BenchScript script;
    script.fillMixed(kParagraphs);
    return script.doc.getXML();
}

// The caller owns the control, and the document reference each benchmark takes from it is good
// only while that pointer lives.
std::unique_ptr<FormattedText> openedControl(const QString& xml) {
    auto control = std::make_unique<FormattedText>();
    control->setDefaultFont(QStringLiteral("Arial"));
    control->setDefaultFontSize(12);
    control->Width = 640;
    control->Height = 820;
    control->open();
    control->setXML(xml);
    return control;
}

void BM_UndoRedoBoldOverTheScript(benchmark::State& state) {
    auto control = openedControl(scriptXml());
    FTDocument& doc = *control->getDoc();
    doc.selectAll();
    FTInsertionOffset start, end;
    doc.getSelectionRange(start, end);
    // The range's XML has to be read before the style changes, because it is the undo side of the
    // step recorded below.
    const QString before = doc.getXML(start, end);
    doc.changeBoldStyle(start, end, true);
    // Bold was set on the document directly, so the step is handed to the history here with the
    // same range's XML before and after.
    control->getUndoManager()->saveContent(QStringLiteral("Bold"), start, end, before, doc.getXML(start, end));
    // An undo followed by a redo leaves the script bold again, so each pass starts from the same
    // state; the time reported is for the pair.
    for (auto _ : state) {
        control->editUndoAction();
        control->editRedoAction();
    }
    state.counters["pages"] = doc.getNumberOfPages();
}
BENCHMARK(BM_UndoRedoBoldOverTheScript)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TypedKeyWithHistory(benchmark::State& state) {
    auto control = openedControl(scriptXml());
    FTDocument& doc = *control->getDoc();
    control->setInsertionPoint(doc.getParagraphCount() / 2, 10, true);
    control->scrollToCaret();
    control->updateDraw();
    // Nothing is undone between passes, so the paragraph at the caret grows by one character a key
    // and the history keeps recording.
    for (auto _ : state) {
        control->callKeyDown(QStringLiteral("a"));
        control->updateDraw();
    }
    state.counters["pages"] = doc.getNumberOfPages();
}
BENCHMARK(BM_TypedKeyWithHistory)->Unit(benchmark::kMillisecond);

void BM_RedoBackspaceRun(benchmark::State& state) {
    auto control = openedControl(scriptXml());
    FTDocument& doc = *control->getDoc();
    control->setInsertionPoint(doc.getParagraphCount() / 2, 0, true);
    // Character 8 is Backspace. The caret starts at offset 0 of paragraph 1935 (3870 / 2), so the
    // run begins at a paragraph's start.
    for (int i = 0; i < 1000; ++i)
        control->callKeyDown(QString(QChar(8)));
    // Leaves a step to redo, which the first timed pass needs.
    control->editUndoAction();
    for (auto _ : state) {
        control->editRedoAction();
        state.PauseTiming();
        // Puts the redone step back outside the timing, so the next pass has it to redo again.
        control->editUndoAction();
        state.ResumeTiming();
    }
    state.counters["pages"] = doc.getNumberOfPages();
}
BENCHMARK(BM_RedoBackspaceRun)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoTenPagePaste(benchmark::State& state) {
    auto control = openedControl(scriptXml());
    FTDocument& doc = *control->getDoc();
    // Integer division gives 3870 / 300 = 12, so the copied range runs from the start of paragraph
    // 0 to the start of paragraph 120.
    const int pageParagraphs = kParagraphs / 300;
    const QString pasted = doc.getXML(doc.newInsertionOffset(0, 0), doc.newInsertionOffset(10 * pageParagraphs, 0));
    control->setInsertionPoint(doc.getParagraphCount() / 2, 5, true);
    FTInsertionOffset start, end;
    // Fills start and end as well as returning the XML, so it comes before the paragraph format is
    // looked up by start; both are read before the insertion changes that place.
    const QString replaced = doc.getSelectedXML(start, end);
    const auto first = doc.getParagraph(start.paragraph)->getParagraphFormat();
    doc.insertXmlString(pasted, false, false);
    // The insertion point after the paste marks its end, so start to caret spans the pasted
    // content for the redo side.
    const FTInsertionOffset caret = doc.getInsertionOffset();
    control->getUndoManager()->savePaste(start, end, caret, replaced, doc.getXML(start, caret), first);
    control->update(true, true, 0);
    for (auto _ : state) {
        control->editUndoAction();
        state.PauseTiming();
        // Restores the paste untimed, so only the undo is measured and each pass has a paste to
        // take back.
        control->editRedoAction();
        state.ResumeTiming();
    }
    state.counters["pages"] = doc.getNumberOfPages();
}
BENCHMARK(BM_UndoTenPagePaste)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
ORLENTA_BENCHMARK_MAIN()
