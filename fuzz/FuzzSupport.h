#pragma once
// What every fuzz target shares: a headless Qt application (fonts need one) made once, and
// the engine's own set-up.
#include "textengine/objects/FTUtilities.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace fuzzsupport {

inline void startApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // No display is needed: the offscreen platform measures with the same fonts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    FTUtilities::initialize();
}

// The same with a widget application, for the application layer's code.
inline void startWidgetApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    FTUtilities::initialize();
}

} // namespace fuzzsupport
