#pragma once
// The full-screen OpenGL prompter in dual-screen mode on two injected 1920 x 1080 screens, for
// the OpenGL benchmarks: a script of about 50 pages, and the main() they share (OpenGL needs
// a display: xcb, under xvfb-run in scripts/bench.sh).
#include "app/ApplicationInterfaces.h"
#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "platform/OpenGLSurface.h"
#include "platform/Screens.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "prompter/windows/winPrompter.h"
#include "prompter/windows/winPrompterDirect.h"
#include "prompter/windows/winPrompterFullScreen.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"
#include "prompter/windows/winPrompterOpenGLScreen.h"

#include "BenchScript.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <memory>

struct FullScreenGLBenchSetup {
    BenchScript script;
    std::shared_ptr<clsScript> document = std::make_shared<clsScript>();

    FullScreenGLBenchSetup() {
        FLM_Preferences::TestSetup();
        FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), true);
        FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
        FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), true);
        script.fillMixed(750);
        script.doc.markAllParagraphsDirty();
        script.doc.compose(0);
        script.doc.setInsertionPoint(375, 0, true);
        const QRect left(0, 0, 1920, 1080), right(1920, 0, 1920, 1080);
        Screens::setForTesting(std::vector<ScreenInfo>{{left, left}, {right, right}});
    }
    ~FullScreenGLBenchSetup() { Screens::setForTesting(std::nullopt); }

    // window: a new full-screen window (or a subclass) to start as the script document does.
    template <class Window> Window* start(Window* window) {
        window->setLeft(100);
        window->setTop(100);
        window->DisplayScript(document, &script.doc);
        window->Show();
        window->PositionControls();
        if (window->OutputWindow())
            waitExposed(window->OutputWindow()->OpenGLSurface1());
        if (window->TalentWindow())
            waitExposed(window->TalentWindow()->OpenGLSurface1());
        return window;
    }
    static void waitExposed(QWindow* surface) {
        QElapsedTimer clock;
        clock.start();
        while (!surface->isExposed() && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

// The kinds of prompter window the window benchmarks run.
enum PrompterKind { WindowedPicture, FullPicture, DualPicture, WindowedGL, FullGL, DualGL };

inline bool isFullScreen(PrompterKind kind) { return kind != WindowedPicture && kind != WindowedGL; }

// The preferences of kind, and one injected 1920 x 1080 screen or two side by side; after a
// FullScreenGLBenchSetup, which sets its own.
inline void preparePrompterKind(PrompterKind kind) {
    const bool dual = kind == DualPicture || kind == DualGL;
    FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), kind >= WindowedGL);
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), isFullScreen(kind));
    FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), dual);
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1920, 1080);
    if (dual)
        Screens::setForTesting(std::vector<ScreenInfo>{{left, left}, {right, right}});
    else
        Screens::setForTesting(std::vector<ScreenInfo>{{left, left}});
}

// Frames a window has composed: pictures its canvas showed, or OpenGL frames its (output)
// surface rendered.
inline int composedFrames(winPrompterDirect& w) { return w.cvPrompter().FramesShown(); }
inline int composedFrames(winPrompterFullScreenDirect& w) { return w.cvPrompter().FramesShown(); }
inline int composedFrames(winPrompter& w) { return w.OpenGLSurface1()->FramesRendered(); }
inline int composedFrames(winPrompterFullScreen& w) {
    return w.OutputWindow() ? w.OutputWindow()->OpenGLSurface1()->FramesRendered() : 0;
}

inline int runOpenGLBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    OpenGLSurface::setDefaultFormat();
    ApplicationInterfaces::Install();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
