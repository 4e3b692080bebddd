// Frame pacing of full-screen dual-screen OpenGL prompting under its real frame timer: one
// clock, two surfaces. Reported per run of two seconds: ticks, the mean step handed to the
// engine and its judder (standard deviation), each surface's mean interval between swaps and
// its judder, and how long after the output's swap the talent's comes, all in milliseconds
// from the one steady clock.
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/windows/winPrompterOpenGLScreen.h"
#include "prompter/windows/winPrompterTalentScreen.h"

#include "BenchFullScreenGL.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

class PacedFullScreen : public winPrompterFullScreen {
public:
    std::vector<double> steps;
    // True inside a tick's Render: other renders (exposures, display resets) are not counted.
    bool inTick = false;
    void AdvancePrompter(double elapsedMs) override {
        steps.push_back(elapsedMs);
        winPrompterFullScreen::AdvancePrompter(elapsedMs);
    }
    void Render() override {
        inTick = true;
        winPrompterFullScreen::Render();
        inTick = false;
    }
};

void runFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Mean and standard deviation of values, skipping the first (it measures from the start).
void meanAndJudder(const std::vector<double>& values, double& mean, double& judder) {
    mean = judder = 0;
    if (values.size() < 2)
        return;
    const double n = static_cast<double>(values.size() - 1);
    for (size_t i = 1; i < values.size(); ++i)
        mean += values[i];
    mean /= n;
    for (size_t i = 1; i < values.size(); ++i)
        judder += (values[i] - mean) * (values[i] - mean);
    judder = std::sqrt(judder / n);
}

std::vector<double> intervals(const std::vector<double>& times) {
    std::vector<double> out;
    for (size_t i = 1; i < times.size(); ++i)
        out.push_back(times[i] - times[i - 1]);
    return out;
}

void BM_PacingDualScreenOpenGL(benchmark::State& state) {
    FullScreenGLBenchSetup setup;
    for (auto _ : state) {
        auto* w = setup.start(new PacedFullScreen);
        if (!w->OutputWindow() || !w->TalentWindow()) {
            state.SkipWithError("no talent window on the injected screens");
            w->close();
            break;
        }
        std::vector<double> outputSwaps, talentSwaps;
        clsPrompterSurface* output = w->OutputWindow()->OpenGLSurface1();
        clsPrompterSurface* talent = w->TalentWindow()->OpenGLSurface1();
        output->BeforeSwap = [&] {
            if (w->inTick)
                outputSwaps.push_back(nowMs());
        };
        talent->BeforeSwap = [&] {
            if (w->inTick)
                talentSwaps.push_back(nowMs());
        };
        w->ccPrompter().oPrompter().PromptToggle();
        // The first frames upload every visible tile: not part of the steady pace.
        runFor(500);
        w->steps.clear();
        outputSwaps.clear();
        talentSwaps.clear();
        runFor(2000);
        output->BeforeSwap = nullptr;
        talent->BeforeSwap = nullptr;

        double mean = 0, judder = 0;
        meanAndJudder(w->steps, mean, judder);
        state.counters["ticks"] = static_cast<double>(w->steps.size());
        state.counters["step_ms"] = mean;
        state.counters["step_judder_ms"] = judder;
        meanAndJudder(intervals(outputSwaps), mean, judder);
        state.counters["output_ms"] = mean;
        state.counters["output_judder_ms"] = judder;
        meanAndJudder(intervals(talentSwaps), mean, judder);
        state.counters["talent_ms"] = mean;
        state.counters["talent_judder_ms"] = judder;
        double lag = 0;
        const size_t pairs = std::min(outputSwaps.size(), talentSwaps.size());
        for (size_t i = 0; i < pairs; ++i)
            lag += talentSwaps[i] - outputSwaps[i];
        state.counters["talent_after_output_ms"] = pairs ? lag / static_cast<double>(pairs) : 0;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_PacingDualScreenOpenGL)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runOpenGLBenchmarks(argc, argv); }
