// What prompting costs the machine while the program runs as it does for a user: the event
// loop sleeps between ticks. Each kind of prompter window (windowed and full screen, picture
// path and OpenGL, one and two injected 1920 x 1080 screens) scrolls at half speed (argument
// 0), or scrolls a second and then stands paused (argument 1). The benchmark starts its own X server (Xvfb, 3840 x 1080, so that both
// screens lie on it) and reads that server's CPU from /proc. Reported per state, all in one
// run:
// - prog_pct: the program's CPU, per cent of a core (all its threads, Mesa's included);
// - x_pct: the X server's CPU, per cent of a core; both_pct: the two together;
// - wakes_s: frame-timer ticks a second; frames_s: frames composed a second;
// - tick_pct: of the program's CPU, what the frame timer's ticks took on the event loop's thread
//   (advancing the engine and rendering; Mesa's threads not counted); while paused the rest is
//   the event loop and what waking at all costs the machine;
// - csw_s: the program's voluntary context switches a second (every sleep it wakes from);
// - sent_pct: of the pixels of the composed frames, the share sent to the screen (picture
//   path; the rest was on the screen already);
// - drift_px: the distance scrolled minus speed x the time the ticks measured (0 when every
//   step is proportional to its interval).
// ORLENTA_BENCH_SECONDS sets how long each state is measured (default 10 s).
#include "BenchFullScreenGL.h"

#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

pid_t g_xServer = 0;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Usage {
    double programMs = 0, serverMs = 0, switches = 0;
};

// CPU of a process from /proc/PID/stat (user + system), milliseconds; -1 when unreadable.
double processCpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return -1;
    // The command may hold blanks: the fields are counted from its closing parenthesis.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stod(field);
        if (i == 15) {
            stime = std::stod(field);
            break;
        }
    }
    return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Usage usage() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    Usage r;
    r.programMs = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    r.switches = static_cast<double>(u.ru_nvcsw);
    r.serverMs = g_xServer ? processCpuMs(g_xServer) : -1;
    return r;
}

// The event loop as the program runs it, for ms.
void runLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Pixels the operator's last frame sent to the screen, of how many it has (picture path).
std::pair<long long, long long> pixelsSent(winPrompterDirect& w) {
    return {w.cvPrompter().PixelsPresented(), 1LL * w.cvPrompter().width() * w.cvPrompter().height()};
}
std::pair<long long, long long> pixelsSent(winPrompterFullScreenDirect& w) {
    return {w.cvPrompter().PixelsPresented(), 1LL * w.cvPrompter().width() * w.cvPrompter().height()};
}
std::pair<long long, long long> pixelsSent(winPrompter&) { return {0, 0}; }
std::pair<long long, long long> pixelsSent(winPrompterFullScreen&) { return {0, 0}; }

// Adds the calling thread's CPU from construction to destruction to total (ms).
class TickCpu {
public:
    explicit TickCpu(double& total) : total_(total), start_(threadCpuMs()) {}
    ~TickCpu() { total_ += threadCpuMs() - start_; }

private:
    static double threadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    double& total_;
    double start_;
};

template <class Window>
class Counted : public Window {
public:
    int ticks = 0;
    double steps = 0, intervals = 0;
    // Pixels the composed frames sent, and the pixels they had.
    double sent = 0, shown = 0;
    void Render() override {
        const TickCpu counted(tickMs);
        const int frames = composedFrames(*this);
        Window::Render();
        if (composedFrames(*this) == frames)
            return;
        const auto [pixels, all] = pixelsSent(*this);
        sent += static_cast<double>(pixels);
        shown += static_cast<double>(all);
    }
    // CPU the ticks themselves took (advance and render), milliseconds.
    double tickMs = 0;
    void AdvancePrompter(double elapsedMs) override {
        const TickCpu counted(tickMs);
        clsPrompter& engine = this->ccPrompter().oPrompter();
        const double before = engine.Position();
        Window::AdvancePrompter(elapsedMs);
        ++ticks;
        steps += engine.Position() - before;
        intervals += elapsedMs;
    }
};

int stateMs() {
    const int seconds = qEnvironmentVariableIntValue("ORLENTA_BENCH_SECONDS");
    return (seconds > 0 ? seconds : 10) * 1000;
}

template <class Window>
void run(benchmark::State& state, PrompterKind kind, const char* label) {
    const bool full = isFullScreen(kind);
    FullScreenGLBenchSetup setup;
    preparePrompterKind(kind);
    const bool paused = state.range(0) != 0;
    for (auto _ : state) {
        auto* w = new Counted<Window>;
        if (!full)
            w->setGeometry(0, 0, 1920, 1080);
        w->DisplayScript(setup.document, &setup.script.doc);
        w->Show();
        w->PositionControls();
        clsPrompter& engine = w->ccPrompter().oPrompter();
        engine.Resume();
        engine.Speed = 0.5;
        runLoop(1000);
        if (paused) {
            engine.Pause();
            runLoop(500);
        }
        const double speed = engine.Speed * (engine.OverallSpeed * 288 + 144) / 1000;
        w->ticks = 0;
        w->steps = w->intervals = 0;
        w->sent = w->shown = 0;
        w->tickMs = 0;
        const int frames0 = composedFrames(*w);
        const Usage u0 = usage();
        const double wall0 = nowMs();
        runLoop(stateMs());
        const Usage u1 = usage();
        const double wall = nowMs() - wall0;
        const double program = 100 * (u1.programMs - u0.programMs) / wall;
        const double server = u0.serverMs < 0 ? -1 : 100 * (u1.serverMs - u0.serverMs) / wall;
        state.counters["prog_pct"] = program;
        state.counters["x_pct"] = server;
        state.counters["both_pct"] = server < 0 ? -1 : program + server;
        state.counters["wakes_s"] = 1000.0 * w->ticks / wall;
        state.counters["frames_s"] = 1000.0 * (composedFrames(*w) - frames0) / wall;
        state.counters["tick_pct"] = 100 * w->tickMs / wall;
        state.counters["csw_s"] = 1000.0 * (u1.switches - u0.switches) / wall;
        state.counters["sent_pct"] = w->shown > 0 ? 100 * w->sent / w->shown : -1;
        state.counters["drift_px"] = paused ? 0 : w->steps - speed * w->intervals;
        state.SetLabel(std::string(label) + (paused ? ", paused" : ", scrolling"));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Screens::setForTesting(std::nullopt);
}

void runKind(benchmark::State& state, PrompterKind kind, const char* label) {
    switch (kind) {
    case WindowedPicture: run<winPrompterDirect>(state, kind, label); break;
    case FullPicture:
    case DualPicture: run<winPrompterFullScreenDirect>(state, kind, label); break;
    case WindowedGL: run<winPrompter>(state, kind, label); break;
    case FullGL:
    case DualGL: run<winPrompterFullScreen>(state, kind, label); break;
    }
}

// Each kind scrolling (argument 0) and paused (1).
void registerKinds() {
    const struct {
        const char* name;
        PrompterKind kind;
        const char* label;
    } kinds[] = {
        {"BM_FullScreenPicture", FullPicture, "full screen, picture, one screen"},
        {"BM_DualScreenPicture", DualPicture, "full screen, picture, two screens"},
        {"BM_WindowedPicture", WindowedPicture, "windowed, picture"},
        {"BM_FullScreenOpenGL", FullGL, "full screen, OpenGL, one screen"},
        {"BM_DualScreenOpenGL", DualGL, "full screen, OpenGL, two screens"},
        {"BM_WindowedOpenGL", WindowedGL, "windowed, OpenGL"},
    };
    for (const auto& k : kinds)
        benchmark::RegisterBenchmark(k.name, [k](benchmark::State& s) { runKind(s, k.kind, k.label); })
            ->Arg(0)
            ->Arg(1)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
}

// An X server of the benchmark's own; its display number comes back on a pipe. 0 on failure.
pid_t startServer() {
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb",   "-displayfd", fd,          "-screen", "0", "3840x1080x24",
                                     "-noreset", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
        close(fds[0]);
        close(fds[1]);
        return 0;
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 0;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

} // namespace

int main(int argc, char** argv) {
    g_xServer = startServer();
    if (!g_xServer)
        std::fprintf(stderr, "Xvfb did not start: the X server's CPU is not measured (-1).\n");
    qputenv("QT_QPA_PLATFORM", "xcb");
    registerKinds();
    const int result = runOpenGLBenchmarks(argc, argv);
    if (g_xServer) {
        kill(g_xServer, SIGTERM);
        waitpid(g_xServer, nullptr, 0);
    }
    return result;
}
