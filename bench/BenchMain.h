#pragma once
// The main() of every benchmark program: fonts need a GUI application, but no display is
// needed to measure or to draw into a picture.
#include "app/ApplicationInterfaces.h"

#include <QApplication>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <functional>

// display: a reporter of the program's own in place of the console's; null for the default.
// Application: QApplication for benchmarks of widgets (drawn off screen as well). warmUp, when
// given, runs once the application exists and before any benchmark, outside every timing.
template <class Application = QGuiApplication>
int runOrlentaBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* display = nullptr,
                         const std::function<void()>& warmUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    Application app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (warmUp)
        warmUp();
    if (display)
        benchmark::RunSpecifiedBenchmarks(display);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#define ORLENTA_BENCHMARK_MAIN()                                                                       \
    int main(int argc, char** argv) { return runOrlentaBenchmarks(argc, argv); }

// Windows and scripts reach the application's side as in the program.
#define ORLENTA_WIDGET_BENCHMARK_MAIN()                                                                \
    int main(int argc, char** argv) {                                                                  \
        ApplicationInterfaces::Install();                                                                   \
        return runOrlentaBenchmarks<QApplication>(argc, argv);                                         \
    }
