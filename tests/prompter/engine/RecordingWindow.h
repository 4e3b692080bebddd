/*
 * Replaces a real window with a list of names, so a test can compare the exact sequence of calls
 * or ask how often one was made. Arguments are dropped. Tests clear the list just before the step
 * they watch, which keeps earlier set-up calls out of the comparison.
 */
#pragma once
// A prompter window that records the name of every call it is given, in order.
#include "prompter/engine/IPrompterWindow.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class RecordingWindow : public IPrompterWindow {
public:
    std::vector<std::string> calls;
    void AdvancePrompter(double) override { calls.push_back("AdvancePrompter"); }
    void ChangeSpeed(double) override { calls.push_back("ChangeSpeed"); }
    void Close() override { calls.push_back("Close"); }
    void DisplayScript(std::shared_ptr<clsScript>, FTDocument*) override { calls.push_back("DisplayScript"); }
    void PausePrompting() override { calls.push_back("PausePrompting"); }
    void PositionControls() override { calls.push_back("PositionControls"); }
    void Reload() override { calls.push_back("Reload"); }
    void Render() override { calls.push_back("Render"); }
    void ResetDisplay() override { calls.push_back("ResetDisplay"); }
    void Show() override { calls.push_back("Show"); }
    void ShowFitToTime() override { calls.push_back("ShowFitToTime"); }
    void ShowSettings() override { calls.push_back("ShowSettings"); }
    // An exact match: the name must be spelled as in the overrides above, since one that was not
    // recorded gives 0.
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};
