// One dual-screen tick of the full-screen OpenGL prompter: the engine advances once, then the
// output surface (with the strip) and the talent surface (mirrored, without it) render and
// swap, both 1920 x 1080. Reported: wall and process CPU per tick (Mesa's software renderer
// draws on threads of its own), and the tiles each surface uploaded per tick.
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/windows/winPrompterOpenGLScreen.h"
#include "prompter/windows/winPrompterTalentScreen.h"

#include "BenchFullScreenGL.h"

namespace {

void BM_DualTick(benchmark::State& state) {
    FullScreenGLBenchSetup setup;
    auto* w = setup.start(new winPrompterFullScreen);
    w->ccPrompter().StopAnimation();
    winPrompterOpenGLScreen* output = w->OutputWindow();
    winPrompterTalentScreen* talent = w->TalentWindow();
    if (!output || !talent) {
        state.SkipWithError("no talent window on the injected screens");
        w->close();
        return;
    }
    clsPrompter& engine = w->ccPrompter().oPrompter();
    engine.Resume();
    engine.Speed = state.range(0) / 10.0;
    // The first frame uploads every visible tile: not part of a steady tick.
    w->AdvancePrompter(16);
    w->Render();
    const int outputBefore = output->DisplayContext()->TileUploads;
    const int talentBefore = talent->DisplayContext()->TileUploads;
    for (auto _ : state) {
        w->AdvancePrompter(1000.0 / 60);
        w->Render();
    }
    const double ticks = static_cast<double>(state.iterations());
    state.counters["output_tiles"] = (output->DisplayContext()->TileUploads - outputBefore) / ticks;
    state.counters["talent_tiles"] = (talent->DisplayContext()->TileUploads - talentBefore) / ticks;
    state.SetLabel(state.range(0) == 0 ? "paused: no tile changes" : "scrolling");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_DualTick)->Arg(0)->Arg(10)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runOpenGLBenchmarks(argc, argv); }
