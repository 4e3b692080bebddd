// Start-up without the splash: the application object's Open (page setup, user-data folder,
// preferences, recent files, script manager, Font menu, the first untitled script), then its
// window closed again. Settings stay in a throw-away folder.
#include "common/FLM_Preferences.h"
#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "app/winSplash.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_StartUpWithoutSplash(benchmark::State& state) {
    Telvane::showSplashHook = [](winSplash&) {};
    Telvane::quitHook = [] {};
    for (auto _ : state) {
        FLM_Preferences::Clear();
        Telvane app;
        app.Register(false);
        app.AddMenuHandlers();
        app.Open();
        state.PauseTiming();
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWithoutSplash)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    // No update check at start-up.
    FLM_Preferences::SetBooleanValue(QStringLiteral("CheckUpdatesAtStartup"), false);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    TelvaneMenuBar::Instance();
    FLM_Preferences::Save();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
