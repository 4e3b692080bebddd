#pragma once
// A prompter container displaying a script of about 50 pages at a 1920 x 1080 frame, for the
// picture-path benchmarks, and the main() they share (a widget application on the display).
#include "BenchMain.h"
#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "prompter/engine/IPrompterWindow.h"
#include "prompter/engine/ccScriptPrompter.h"

#include "BenchScript.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

// A window that draws nothing.
class QuietPrompterWindow : public IPrompterWindow {
public:
    void AdvancePrompter(double) override {}
    void ChangeSpeed(double) override {}
    void Close() override {}
    void DisplayScript(std::shared_ptr<clsScript>, FTDocument*) override {}
    void PausePrompting() override {}
    void PositionControls() override {}
    void Reload() override {}
    void Render() override {}
    void ResetDisplay() override {}
    void Show() override {}
    void ShowFitToTime() override {}
    void ShowSettings() override {}
};

struct PrompterBenchSetup {
    BenchScript script;
    QuietPrompterWindow window;
    ccScriptPrompter container;
    std::shared_ptr<clsScript> document = std::make_shared<clsScript>();

    explicit PrompterBenchSetup(int width = 1920, int height = 1080) {
        FLM_Preferences::TestSetup();
        FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), false);
        script.fillMixed(750);
        script.doc.markAllParagraphsDirty();
        script.doc.compose(0);
        script.doc.setInsertionPoint(375, 0, true);
        container.Open();
        container.SetPrompterWindow(&window);
        container.DisplayScript(document, &script.doc, width);
        container.StopAnimation();
        container.PrompterResized(width, height);
        container.StopAnimation();
        clsPrompter& engine = container.oPrompter();
        engine.AutoHide = true; // the strip shows: prompting has not started
        engine.AdvancePrompter(0);
    }
    clsPrompter& engine() { return container.oPrompter(); }
};

inline int runPictureBenchmarks(int argc, char** argv) {
    ApplicationInterfaces::Install();
    return runOrlentaBenchmarks<QApplication>(argc, argv);
}
