#pragma once
// What every engine fuzz target shares: a headless Qt application (fonts need one) made once,
// and the engine's own set-up.
#include "textengine/objects/FTUtilities.h"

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

} // namespace fuzzsupport
