// Spelling with the installed en_US dictionary: a full pass of the editor's spelling answer
// over a 100-page script with one unknown word per paragraph (time, and the redraws the pass
// asks for), and the latency of one suggestion list as the contextual menu asks for it.
#include "BenchMain.h"
#include "editor/tools/SSCESpellChecker.h"
#include "editor/tools/SpellCheckUtilities.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/winScriptEditor.h"
#include "textengine/document/FTDocument.h"

#include <QApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kSentence = QStringLiteral("Good evening, and welcome to the late news from the studios. ");

bool haveDictionary() {
    QString other;
    // With no dictionary every word is accepted.
    return SpellCheckUtilities::getSpellChecker().CheckWord(QStringLiteral("Blorvikant"), other) != 0;
}

// 100 pages at about 13 paragraphs a page, as the mixed benchmark script lays them out; each paragraph has one
// to five sentences and one word the dictionary does not know.
QString hundredPages(int& paragraphs) {
    paragraphs = 1290;
    QStringList lines;
    for (int i = 0; i < paragraphs; ++i)
        lines << kSentence.repeated(i % 5 + 1) + QStringLiteral("Blorvikant says goodnight.");
    return lines.join(QLatin1Char('\r'));
}

void BM_LivePassOver100Pages(benchmark::State& state) {
    if (!haveDictionary()) {
        state.SkipWithError("no en_US dictionary installed");
        return;
    }
    int paragraphs = 0;
    const QString text = hundredPages(paragraphs);
    winScriptEditor editor;
    editor.setText(text);
    ftcScriptEditor& control = *editor.ftcScript();
    int redraws = 0;
    for (auto _ : state) {
        const int before = control.updateRequests;
        // What the background pass does one paragraph per tick, all at once.
        control.checkSpelling(false);
        redraws = control.updateRequests - before;
    }
    state.counters["paragraphs"] = paragraphs;
    state.counters["redraws"] = redraws;
}
BENCHMARK(BM_LivePassOver100Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SpellingAnswerOneParagraph(benchmark::State& state) {
    if (!haveDictionary()) {
        state.SkipWithError("no en_US dictionary installed");
        return;
    }
    winScriptEditor editor;
    const QString paragraph = kSentence.repeated(3) + QStringLiteral("Blorvikant says goodnight.");
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.ftcScript()->SpellCheckParagraphHandler(paragraph));
}
BENCHMARK(BM_SpellingAnswerOneParagraph)->Unit(benchmark::kMicrosecond);

void BM_SuggestLatency(benchmark::State& state) {
    if (!haveDictionary()) {
        state.SkipWithError("no en_US dictionary installed");
        return;
    }
    SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
    const QStringList words = {QStringLiteral("teh"), QStringLiteral("recieve"), QStringLiteral("wrnog"),
                               QStringLiteral("prompterr"), QStringLiteral("Blorvikant")};
    int i = 0;
    int shown = 0;
    for (auto _ : state) {
        std::unique_ptr<SSCESuggestionList> list;
        checker.Suggest(words[i++ % words.size()], ftcScriptEditor::kSuggestionDepth, list);
        shown += list ? list->count() : 0;
    }
    state.counters["suggestions"] = benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SuggestLatency)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_WIDGET_BENCHMARK_MAIN()
