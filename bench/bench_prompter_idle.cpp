// The program's CPU while nothing moves, read from /proc/self/stat over 10 s of the event loop
// on the display (per cent of one core), with a 300-page script:
// - the full-screen picture prompter, paused;
// - the editor on its Prompter page with the preview paused;
// - the editor on its Home page once its background passes (spelling) are done.
#include "app/FLM_Preferences.h"
#include "app/clsScript.h"
#include "app/clsScriptManager.h"
#include "editor/window/winScriptEditor.h"
#include "platform/Screens.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/windows/ccPrompterDirect.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTSpellCheckTimer.h"

#include "BenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// utime + stime of this process, milliseconds.
double procCpuMs() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis; utime and stime are the 14th and 15th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void runFor(double ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Per cent of a core over seconds of the event loop.
double idleCpu(double seconds) {
    const double cpu = procCpuMs();
    QElapsedTimer clock;
    clock.start();
    runFor(seconds * 1000);
    return 100 * (procCpuMs() - cpu) / static_cast<double>(clock.elapsed());
}

// About 300 pages of a news script: 3,900 paragraphs of one to five sentences.
QString threeHundredPages() {
    const QString sentence = QStringLiteral("Good evening, and welcome to the late news from the studios. ");
    QStringList lines;
    for (int i = 0; i < 3900; ++i)
        lines << sentence.repeated(i % 5 + 1);
    return lines.join(QLatin1Char('\r'));
}

struct EditorSetup {
    clsScriptManager manager;
    std::shared_ptr<clsScript> script;
    EditorSetup() {
        FLM_Preferences::TestSetup();
        FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), false);
        manager.FileNewAction();
        script = manager.ScriptList().Item(0);
        script->Editor->setText(threeHundredPages());
        script->Editor->Show();
        QApplication::setActiveWindow(script->Editor);
        runFor(500);
    }
    ~EditorSetup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Waits (at most a minute) for the spelling pass to end; seconds waited.
    double settle() {
        QElapsedTimer clock;
        clock.start();
        FTSpellCheckTimer* pass = script->Editor->getDoc()->getSpellCheckTimer();
        while (clock.elapsed() < 60000) {
            runFor(2500);
            if (!pass || pass->mode() == Timer::Mode::Off)
                break;
        }
        return clock.elapsed() / 1000.0;
    }
};

void BM_IdlePausedFullScreenPicture(benchmark::State& state) {
    EditorSetup setup;
    const QRect screen(0, 0, 1920, 1080);
    Screens::setForTesting(std::vector<ScreenInfo>{{screen, screen}});
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    auto* w = new winPrompterFullScreenDirect;
    setup.script->Prompter = w;
    w->DisplayScript(setup.script, setup.script->Editor->getDoc());
    w->Show();
    w->PositionControls();
    runFor(1000);
    for (auto _ : state)
        state.counters["cpu_pct"] = idleCpu(10);
    setup.script->StopPrompting();
    Screens::setForTesting(std::nullopt);
}
BENCHMARK(BM_IdlePausedFullScreenPicture)->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdlePrompterPagePreviewPaused(benchmark::State& state) {
    EditorSetup setup;
    setup.script->Editor->SetTabPanel(2);
    runFor(1000);
    for (auto _ : state)
        state.counters["cpu_pct"] = idleCpu(10);
    state.SetLabel(setup.script->MiniPrompter && setup.script->MiniPrompter->isVisible() ? "preview shown"
                                                                                         : "no preview shown");
}
BENCHMARK(BM_IdlePrompterPagePreviewPaused)->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdleEditorHomePage(benchmark::State& state) {
    EditorSetup setup;
    setup.script->Editor->SetTabPanel(1);
    state.counters["settle_s"] = setup.settle();
    for (auto _ : state)
        state.counters["cpu_pct"] = idleCpu(10);
}
BENCHMARK(BM_IdleEditorHomePage)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    return runOrlentaBenchmarks<QApplication>(argc, argv);
}
