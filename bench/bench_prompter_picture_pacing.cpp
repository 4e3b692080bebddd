// Frame pacing of the picture prompters under their real frame timer: the windowed window at
// 1920 x 1080 and full-screen dual-screen prompting on two screens (one tick, two canvases).
// Reported per run of two seconds: frames, the mean step between ticks and the judder (the
// standard deviation of the steps), all in milliseconds as the windows receive them.
#include "platform/Screens.h"
#include "prompter/windows/winPrompterDirect.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"

#include "BenchPrompterSetup.h"

#include <QElapsedTimer>

#include <cmath>
#include <vector>

namespace {

template <class Window>
class Paced : public Window {
public:
    std::vector<double> steps;
    void AdvancePrompter(double elapsedMs) override {
        steps.push_back(elapsedMs);
        Window::AdvancePrompter(elapsedMs);
    }
};

void report(benchmark::State& state, const std::vector<double>& steps) {
    if (steps.size() < 2)
        return;
    // The first step measures from the timer's start, not between frames.
    double sum = 0, squares = 0;
    const size_t n = steps.size() - 1;
    for (size_t i = 1; i < steps.size(); ++i)
        sum += steps[i];
    const double mean = sum / static_cast<double>(n);
    for (size_t i = 1; i < steps.size(); ++i)
        squares += (steps[i] - mean) * (steps[i] - mean);
    state.counters["frames"] = static_cast<double>(n);
    state.counters["step_ms"] = mean;
    state.counters["judder_ms"] = std::sqrt(squares / static_cast<double>(n));
}

void runFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_PacingWindowedPicture(benchmark::State& state) {
    PrompterBenchSetup setup;
    for (auto _ : state) {
        auto* w = new Paced<winPrompterDirect>;
        w->resize(1920, 1080);
        w->DisplayScript(setup.document, &setup.script.doc);
        w->PositionControls();
        w->ccPrompter().oPrompter().PromptToggle();
        w->steps.clear();
        runFor(2000);
        report(state, w->steps);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_PacingWindowedPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PacingDualScreenPicture(benchmark::State& state) {
    PrompterBenchSetup setup;
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), true);
    Screens::setForTesting(std::vector<ScreenInfo>{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)},
                                                   {QRect(1920, 0, 1280, 720), QRect(1920, 0, 1280, 720)}});
    for (auto _ : state) {
        auto* w = new Paced<winPrompterFullScreenDirect>;
        w->DisplayScript(setup.document, &setup.script.doc);
        w->Show();
        w->PositionControls();
        w->ccPrompter().oPrompter().PromptToggle();
        w->steps.clear();
        runFor(2000);
        report(state, w->steps);
        state.SetLabel(w->TalentWindow() ? "two canvases" : "no talent window");
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Screens::setForTesting(std::nullopt);
}
BENCHMARK(BM_PacingDualScreenPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runPictureBenchmarks(argc, argv); }
