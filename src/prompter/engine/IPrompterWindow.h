#pragma once
// The one contract through which the script document, the editor, the frame timer, the
// prompter container, the control strip and the preferences broadcast drive a prompter
// window (and the editor's preview). Every operation returns nothing.
#include <memory>

class clsScript;
class FTDocument;

class IPrompterWindow {
public:
    virtual ~IPrompterWindow() = default;

    // Moves the engine on by elapsed milliseconds; the frame timer calls Render right after.
    virtual void AdvancePrompter(double elapsedMs) = 0;
    // speed in slider units: 5 x engine speed, -5 to 5.
    virtual void ChangeSpeed(double speed) = 0;
    virtual void Close() = 0;
    // Prompts script from the line of the editor's caret; document is that script's editor
    // document (owned by the editor's text control, not by the window).
    virtual void DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) = 0;
    virtual void PausePrompting() = 0;
    virtual void PositionControls() = 0;
    // Takes up every prompter preference again.
    virtual void Reload() = 0;
    // One frame of the engine's current state to the screen.
    virtual void Render() = 0;
    // Drops every cached picture of the text, so the next Render builds it anew.
    virtual void ResetDisplay() = 0;
    virtual void Show() = 0;
    virtual void ShowFitToTime() = 0;
    virtual void ShowSettings() = 0;
};
