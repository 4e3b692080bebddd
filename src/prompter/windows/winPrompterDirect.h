#pragma once
// The windowed prompter window without OpenGL: a resizable document window whose canvas
// covers the content area and shows the frames the composer makes of its container's engine.
// Losing the focus pauses the prompter.
#include "common/WindowMenuWindow.h"
#include "prompter/engine/IPrompterWindow.h"

#include <memory>

class ccScriptPrompter;
class clsPrompterCanvas;
class PrompterDirectDisplay;

class winPrompterDirect : public WindowMenuWindow, public IPrompterWindow {
    Q_OBJECT
public:
    // Created and opened (its container with it), not yet shown; deletes itself when closed.
    winPrompterDirect();
    ~winPrompterDirect() override;

    void setTop(int top) { move(x(), top); }
    void setLeft(int left) { move(left, y()); }
    // The script shown; null before the first DisplayScript.
    std::shared_ptr<clsScript> Script() const;

    ccScriptPrompter& ccPrompter();
    clsPrompterCanvas& cvPrompter();
    QWidget& efKeyPress();

    void AdvancePrompter(double elapsedMs) override;
    void ChangeSpeed(double speed) override;
    void Close() override { close(); }
    void DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) override;
    void PausePrompting() override {}
    void PositionControls() override;
    void Reload() override;
    void Render() override;
    void ResetDisplay() override {}
    void Show() override;
    void ShowFitToTime() override;
    void ShowSettings() override;

protected:
    void Open() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool _FileClose_Action();

    QWidget* m_content;
    std::unique_ptr<PrompterDirectDisplay> m_display;
};
