// Page composition speed: composing a document of about 10,000 paragraphs (some 300 pages)
// from scratch, and composing it again after one character typed into a paragraph on page
// 150. Reports the time per composition and, as the counter "pages", the pages made.

#include "BenchMain.h"
#include "BenchScript.h"
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kParagraphs = 10000;

struct Setup : BenchScript {
    Setup() {
        for (int i = 0; i < kParagraphs; ++i) {
            auto p = newParagraph();
            // Script lines of one or two lines of text, no space after: about 35 to a page.
            p->setAfterSpace(0);
            p->addObject(run(i % 3 == 2 ? kBenchWords + kBenchWords : kBenchWords));
            p->updatePositions(true);
        }
    }
};

void BM_ComposeDocument(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        state.PauseTiming();
        s.doc.clearParagraphProxies();
        s.doc.clearPages();
        s.doc.markAllParagraphsDirty();
        state.ResumeTiming();
        s.doc.compose(0);
    }
    state.counters["pages"] = s.doc.getNumberOfPages();
    state.counters["paragraphs"] = s.doc.getParagraphCount();
}
BENCHMARK(BM_ComposeDocument)->Unit(benchmark::kMillisecond);

// The character is taken out again outside the timing, so every round sees the same document.
void BM_ComposeAfterTyping(benchmark::State& state) {
    Setup s;
    s.doc.compose(0);
    const int target = s.doc.getParagraphCount() / 2;
    const auto p = s.doc.getParagraph(target);
    for (auto _ : state) {
        p->insertString(3, Text(1, U'x'));
        p->updatePositions(false);
        p->setComposeLinesHint(3);
        s.doc.compose(0);
        state.PauseTiming();
        p->deleteCharacter(4);
        p->makeDirty();
        p->updatePositions(false);
        s.doc.compose(0);
        state.ResumeTiming();
    }
    state.counters["pages"] = s.doc.getNumberOfPages();
    state.counters["page"] = p->getFirstProxyPage();
}
BENCHMARK(BM_ComposeAfterTyping)->Unit(benchmark::kMicrosecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
