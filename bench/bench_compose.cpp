// Line breaking speed: composing paragraphs of 500, 2,000 and 10,000 characters in Arial, and
// composing again after one typed character. Reports the time per composition and, as the
// counter "widths", the width queries the breaking made on the paragraph's items.
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QGuiApplication>
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Setup {
    FormattedText control;
    std::shared_ptr<FTParagraph> paragraph;
    long widths = 0;

    explicit Setup(int characters) {
        FTUtilities::initialize();
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        control.getDoc()->addDefaultTabStops(1, 0.5);
        paragraph = std::make_shared<FTParagraph>(&control, -1, 0);
        paragraph->clearItems(-1);
        const QString words = QStringLiteral("Good evening, and welcome to the late news from the studios. ");
        QString text;
        while (text.size() < characters)
            text += words;
        text.truncate(characters);
        auto run = std::make_shared<FTStyleRun>(&control, toText(text), true, -1);
        run->setFont(QStringLiteral("Arial"));
        run->setFontSize(12);
        // Count every width the breaking asks of the item.
        auto whole = run->hooks().Width;
        run->hooks().Width = [this, whole](double scale, double x) mutable {
            ++widths;
            return whole(scale, x);
        };
        auto partial = run->hooks().PartialWidth;
        run->hooks().PartialWidth = [this, partial](int first, int last, double scale, double x) mutable {
            ++widths;
            return partial(first, last, scale, x);
        };
        paragraph->addObject(run);
        paragraph->updatePositions(true);
    }
};

void BM_ComposeWhole(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)));
    long compositions = 0;
    for (auto _ : state) {
        s.paragraph->characterInsertionPoint = -1;
        s.paragraph->makeDirty();
        s.paragraph->composeLines(0);
        ++compositions;
    }
    state.counters["lines"] = s.paragraph->getLineCount();
    state.counters["widths"] = static_cast<double>(s.widths) / static_cast<double>(std::max(compositions, 1L));
}
BENCHMARK(BM_ComposeWhole)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One character typed in the middle of the paragraph, then the hinted composition; the
// character is taken out again outside the timing, so every round sees the same paragraph.
void BM_ComposeAfterTyping(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)));
    s.paragraph->composeLines(0);
    long compositions = 0;
    long counted = 0;
    const int offset = static_cast<int>(state.range(0)) / 2;
    for (auto _ : state) {
        state.PauseTiming();
        s.paragraph->insertString(offset, Text(1, U'x'));
        s.paragraph->updatePositions(false);
        s.paragraph->setComposeLinesHint(offset);
        const long before = s.widths;
        state.ResumeTiming();
        s.paragraph->composeLines(0);
        state.PauseTiming();
        counted += s.widths - before;
        ++compositions;
        s.paragraph->deleteSegment(offset + 1, offset + 1);
        s.paragraph->makeDirty();
        s.paragraph->updatePositions(false);
        s.paragraph->composeLines(0);
        state.ResumeTiming();
    }
    state.counters["lines"] = s.paragraph->getLineCount();
    state.counters["widths"] = static_cast<double>(counted) / static_cast<double>(std::max(compositions, 1L));
}
BENCHMARK(BM_ComposeAfterTyping)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
