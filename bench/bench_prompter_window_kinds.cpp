// Every kind of prompter window scrolling under its real frame timer on the display: windowed
// and full screen, picture path and OpenGL, one and two screens (injected 1920 x 1080 each).
// Reported per kind over a run (3 s; the full-screen picture run also for 60 s):
// - CPU of the main thread per composed frame: steady (no new row), a frame that draws a new
//   row, and a rebuild (every row drawn again); medians, milliseconds, presenting included;
// - each tick's step divided by its measured interval (min / median / max) and the speed
//   (all steps over all intervals), pixels per millisecond: they must agree;
// - frames composed, their intervals over 25 ms (per cent), and the process's CPU (per cent
//   of a core; on OpenGL Mesa's own threads are in it; the run's loop here never sleeps, so
//   the program's own figure is measured on the program);
// - on the picture path, the share of frames the display server copied to the screen
//   straight from the composed pictures.
// The dual-screen picture tick and a full-screen picture frame presented are the picture
// kinds' steady_ms.
#include "platform/Screens.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "prompter/windows/winPrompter.h"
#include "prompter/windows/winPrompterDirect.h"
#include "prompter/windows/winPrompterFullScreen.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"
#include "prompter/windows/winPrompterOpenGLScreen.h"

#include "BenchFullScreenGL.h"

#include <QElapsedTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Per cent of the operator's frames that the display server copied to the screen straight
// from the composed pictures (-1 on OpenGL).
double directShare(winPrompterDirect& w) {
    return 100.0 * w.cvPrompter().FramesPresented() / std::max(1, w.cvPrompter().FramesShown());
}
double directShare(winPrompterFullScreenDirect& w) {
    return 100.0 * w.cvPrompter().FramesPresented() / std::max(1, w.cvPrompter().FramesShown());
}
double directShare(winPrompter&) { return -1; }
double directShare(winPrompterFullScreen&) { return -1; }

struct Tick {
    double interval = 0, step = 0, cpu = 0, at = 0;
    bool composed = false, newRow = false;
};

template <class Window>
class Logged : public Window {
public:
    std::vector<Tick> ticks;
    bool logging = false;
    void AdvancePrompter(double elapsedMs) override {
        const double before = this->ccPrompter().oPrompter().Position();
        Window::AdvancePrompter(elapsedMs);
        if (!logging)
            return;
        Tick t;
        t.interval = elapsedMs;
        const double after = this->ccPrompter().oPrompter().Position();
        t.step = after - before;
        t.newRow = std::floor(std::round(after) / 128) != std::floor(std::round(before) / 128);
        ticks.push_back(t);
    }
    void Render() override {
        const int frames = composedFrames(*this);
        const double cpu = threadCpuMs();
        Window::Render();
        if (!logging || ticks.empty())
            return;
        ticks.back().cpu = threadCpuMs() - cpu;
        ticks.back().composed = composedFrames(*this) != frames;
        ticks.back().at = nowMs();
    }
};

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void runFor(double ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

using Kind = PrompterKind;

template <class Window>
void run(benchmark::State& state, Kind kind, const char* label) {
    const bool full = isFullScreen(kind);
    FullScreenGLBenchSetup setup;
    preparePrompterKind(kind);
    const double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        auto* w = new Logged<Window>;
        if (!full)
            w->resize(1920, 1080);
        w->DisplayScript(setup.document, &setup.script.doc);
        w->Show();
        w->PositionControls();
        runFor(300);
        clsPrompter& engine = w->ccPrompter().oPrompter();
        engine.Resume();
        engine.Speed = 0.5;
        const double cpu0 = processCpuMs(), wall0 = nowMs();
        w->logging = true;
        runFor(seconds * 1000);
        w->logging = false;
        const double cpu = processCpuMs() - cpu0, wall = nowMs() - wall0;
        // Rebuilds: every row drawn again (the tiles or rows dropped), then one frame.
        engine.Pause();
        w->ccPrompter().StopAnimation();
        std::vector<double> rebuild;
        for (int i = 0; i < 10; ++i) {
            engine.ResetDisplay();
            const double c = threadCpuMs();
            w->Render();
            rebuild.push_back(threadCpuMs() - c);
        }
        std::vector<double> steady, newRow, ratio, frameGaps;
        double steps = 0, intervals = 0, lastFrame = -1;
        int composed = 0;
        for (size_t i = 1; i < w->ticks.size(); ++i) {
            const Tick& t = w->ticks[i];
            steps += t.step;
            intervals += t.interval;
            if (t.interval > 0)
                ratio.push_back(t.step / t.interval);
            if (!t.composed)
                continue;
            ++composed;
            (t.newRow ? newRow : steady).push_back(t.cpu);
            if (lastFrame >= 0)
                frameGaps.push_back(t.at - lastFrame);
            lastFrame = t.at;
        }
        const auto late = std::count_if(frameGaps.begin(), frameGaps.end(), [](double g) { return g > 25; });
        state.counters["ticks"] = static_cast<double>(w->ticks.size());
        state.counters["composed"] = composed;
        state.counters["steady_ms"] = median(steady);
        state.counters["newrow_ms"] = median(newRow);
        state.counters["rebuild_ms"] = median(rebuild);
        state.counters["ratio_min"] = ratio.empty() ? 0 : *std::min_element(ratio.begin(), ratio.end());
        state.counters["ratio_med"] = median(ratio);
        state.counters["ratio_max"] = ratio.empty() ? 0 : *std::max_element(ratio.begin(), ratio.end());
        state.counters["speed_px_ms"] = intervals > 0 ? steps / intervals : 0;
        state.counters["late_pct"] = frameGaps.empty() ? 0 : 100.0 * static_cast<double>(late) / frameGaps.size();
        state.counters["gap_med_ms"] = median(frameGaps);
        state.counters["proc_cpu_pct"] = 100 * cpu / wall;
        state.counters["direct_pct"] = directShare(*w);
        state.SetLabel(label);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Screens::setForTesting(std::nullopt);
}

void BM_WindowedPicture(benchmark::State& s) { run<winPrompterDirect>(s, WindowedPicture, "windowed, picture"); }
void BM_FullScreenPicture(benchmark::State& s) {
    run<winPrompterFullScreenDirect>(s, FullPicture, "full screen, picture, one screen");
}
void BM_DualScreenPicture(benchmark::State& s) {
    run<winPrompterFullScreenDirect>(s, DualPicture, "full screen, picture, two screens");
}
void BM_WindowedOpenGL(benchmark::State& s) { run<winPrompter>(s, WindowedGL, "windowed, OpenGL"); }
void BM_FullScreenOpenGL(benchmark::State& s) {
    run<winPrompterFullScreen>(s, FullGL, "full screen, OpenGL, one screen");
}
void BM_DualScreenOpenGL(benchmark::State& s) {
    run<winPrompterFullScreen>(s, DualGL, "full screen, OpenGL, two screens");
}
BENCHMARK(BM_WindowedPicture)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenPicture)->Arg(3)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DualScreenPicture)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedOpenGL)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenOpenGL)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DualScreenOpenGL)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runOpenGLBenchmarks(argc, argv); }
