#pragma once
// What every fuzz target shares: a headless Qt application (fonts need one) made once, and
// the engine's own set-up.
#include "textengine/objects/FTUtilities.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace fuzzsupport {

// Made once; App is QGuiApplication for the engine, QApplication for the application layer.
template <class App> void startApplicationOf() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // No display is needed: the offscreen platform measures with the same fonts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static App* app = new App(argc, argv);
    (void)app;
    FTUtilities::initialize();
}

inline void startApplication() { startApplicationOf<QGuiApplication>(); }
inline void startWidgetApplication() { startApplicationOf<QApplication>(); }

} // namespace fuzzsupport
