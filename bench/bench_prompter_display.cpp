// The prompter container's rebuild of its copy: DisplayScript (engine XML copy, formatting,
// layout at a 1920-pixel frame's column, placing at the caret) and Reload (formatting again
// from the recorded sizes and layout) of a script of about 50 pages. The editor's preview
// redisplays on every visit of its Prompter page.
#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "prompter/engine/IPrompterWindow.h"
#include "prompter/engine/ccScriptPrompter.h"

#include "BenchMain.h"
#include "BenchPrompterSetup.h"
#include "BenchScript.h"
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// About 50 pages of Letter at 12 points: 750 paragraphs of one to five sentences.
constexpr int kParagraphs = 750;

struct DisplaySetup {
    BenchScript script;
    QuietPrompterWindow window;
    ccScriptPrompter container;
    std::shared_ptr<clsScript> document = std::make_shared<clsScript>();

    DisplaySetup() {
        FLM_Preferences::TestSetup();
        script.fillMixed(kParagraphs);
        script.doc.markAllParagraphsDirty();
        script.doc.compose(0);
        script.doc.setInsertionPoint(kParagraphs / 2, 0, true);
        container.Open();
        container.SetPrompterWindow(&window);
    }
    void display() { container.DisplayScript(document, &script.doc, 1920); }
};

void BM_DisplayScript(benchmark::State& state) {
    DisplaySetup setup;
    for (auto _ : state)
        setup.display();
    setup.container.StopAnimation();
}
BENCHMARK(BM_DisplayScript)->Unit(benchmark::kMillisecond);

void BM_Reload(benchmark::State& state) {
    DisplaySetup setup;
    setup.display();
    for (auto _ : state)
        setup.container.Reload();
    setup.container.StopAnimation();
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN();
