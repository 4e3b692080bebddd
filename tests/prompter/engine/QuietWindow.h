#pragma once
// A prompter window that does nothing with what it is given; tests override the calls they
// watch.
#include "prompter/engine/IPrompterWindow.h"

#include <memory>

class QuietWindow : public IPrompterWindow {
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
