// The prompting engine's per-frame work and its navigation: one AdvancePrompter while
// running, over scripts of 10, 1,000 and 100,000 one-line paragraphs (a flat script, so the
// cost shown is the engine's, not line breaking's); a 128-row band drawn near the start and
// near the end of the 100,000-paragraph script; GotoNextCuePoint across 10,000 paragraphs to
// the only cue point at the end.
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "prompter/engine/clsPrompter.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTPage.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// A prompting document of n one-line paragraphs laid out as the container lays it out, and
// an engine over it with a 1920 x 1080 frame and the cue line at its middle.
struct PromptingScript {
    FormattedText control;
    clsPrompterDoc* doc = nullptr;
    clsPrompter engine;

    PromptingScript(int paragraphs, bool cueAtEnd) {
        FTUtilities::initialize();
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(48);
        control.Mode = 2;
        control.NewDocument = [this] {
            return std::make_unique<clsPrompterDoc>(&control, Color::black());
        };
        control.callNewDocument();
        doc = static_cast<clsPrompterDoc*>(control.getDoc());
        doc->setMargins(0, 0, 0, 0);
        engine.OverallSpeed = 0.15;
        engine.Acceleration = 0.08;
        engine.Width = 1920;
        engine.Height = 1080;
        engine.Margin = 30;
        engine.SetDocument(doc);
        engine.setCuePosition(540);
        doc->setPageWidth(engine.AvailableWidth() / 72.0);
        for (int i = 0; i < paragraphs; ++i) {
            auto p = std::make_shared<FTParagraph>(&control, i, 0);
            doc->paragraphs.push_back(p);
            p->setAfterSpace(0.1388888888888889);
            p->setBeforeSpace(0);
            p->clearItems(-1);
            const bool cue = cueAtEnd && i == paragraphs - 1;
            auto run = std::make_shared<FTStyleRun>(
                &control,
                toText(cue ? QStringLiteral("The last line * of the script.")
                           : QStringLiteral("Good evening, and welcome to the news.")),
                true, -1);
            run->setFont(QStringLiteral("Arial"));
            run->setFontSize(48);
            p->addObject(run);
            p->updatePositions(true);
        }
        doc->markAllParagraphsDirty();
        doc->compose(0);
        engine.AdvancePrompter(0);
    }
};

// Scripts are expensive to lay out: each size is built once per program run.
PromptingScript& script(int paragraphs, bool cueAtEnd = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<PromptingScript>> made;
    auto& slot = made[{paragraphs, cueAtEnd}];
    if (!slot)
        slot = std::make_unique<PromptingScript>(paragraphs, cueAtEnd);
    return *slot;
}

void BM_AdvancePrompter(benchmark::State& state) {
    PromptingScript& s = script(static_cast<int>(state.range(0)));
    clsPrompter& engine = s.engine;
    engine.ContinuousLoop = true;
    engine.Speed = 1;
    engine.Resume();
    // Half way down, so the visible range lies inside the script.
    engine.setPosition(s.doc->getPage(0)->computePositions() / 2);
    for (auto _ : state) {
        engine.AdvancePrompter(1.0);
        benchmark::DoNotOptimize(engine.LineTop());
    }
    engine.Pause();
}
BENCHMARK(BM_AdvancePrompter)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_DrawBand(benchmark::State& state) {
    PromptingScript& s = script(100000);
    const int end = static_cast<int>(s.doc->getPage(0)->computePositions());
    const int top = state.range(0) == 0 ? s.doc->TextStartOffset : end + s.doc->TextStartOffset - 256;
    Picture rows(1920, 128);
    auto g = rows.graphics();
    for (auto _ : state)
        s.doc->DrawText(*g, top, 50, 128);
    state.SetLabel(state.range(0) == 0 ? "near the start" : "near the end");
}
BENCHMARK(BM_DrawBand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GotoNextCuePoint(benchmark::State& state) {
    PromptingScript& s = script(10000, true);
    for (auto _ : state) {
        s.engine.GotoBeginning();
        s.engine.AdvancePrompter(0);
        s.engine.GotoNextCuePoint();
    }
    state.counters["position"] = s.engine.Position();
}
BENCHMARK(BM_GotoNextCuePoint)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
