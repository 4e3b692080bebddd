#pragma once
// The full-screen prompter window without OpenGL: a frameless black window over the
// operator's screen. In dual-screen mode with a second screen it also covers the talent
// screen with a talent window; one composer draws each tick into both canvases (the operator
// unmirrored with the strip, the talent mirrored without it). The prompter area is the
// smaller of both screens on each axis. Deactivation does not pause.
#include "common/WindowMenuWindow.h"
#include "prompter/engine/IPrompterWindow.h"

#include "prompter/windows/winPrompterTalentScreenDirect.h"

#include <QPointer>
#include <memory>

class ccScriptPrompter;
class clsPrompterCanvas;
class PrompterDirectDisplay;

class winPrompterFullScreenDirect : public WindowMenuWindow, public IPrompterWindow {
    Q_OBJECT
public:
    // Created and opened (its container with it), not yet shown, at the design size
    // 550 x 466; deletes itself when closed.
    winPrompterFullScreenDirect();
    ~winPrompterFullScreenDirect() override;

    void setTop(int top) { move(x(), top); }
    void setLeft(int left) { move(left, y()); }
    // The script shown; null before the first DisplayScript.
    std::shared_ptr<clsScript> Script() const;

    ccScriptPrompter& ccPrompter();
    clsPrompterCanvas& cvPrompter();
    QWidget& efKeyPress();
    // The talent window while dual-screen prompting is in use; null otherwise.
    winPrompterTalentScreenDirect* TalentWindow() const { return m_wTalentScreen; }
    int PrompterWidth() const { return m_iPrompterWidth; }
    int PrompterHeight() const { return m_iPrompterHeight; }
    int PrimaryScreen() const { return m_iPrimaryScreen; }
    int TalentScreen() const { return m_iTalentScreen; }

    void AdvancePrompter(double elapsedMs) override;
    void ChangeSpeed(double speed) override;
    void Close() override { close(); }
    void DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) override;
    void PausePrompting() override {}
    void PositionControls() override;
    void Reload() override;
    void Render() override;
    void ResetDisplay() override {}
    // The talent window first, then this one.
    void Show() override;
    void ShowFitToTime() override;
    void ShowSettings() override;

protected:
    void Open() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool _FileClose_Action();
    void PositionWindow();

    int m_iPrimaryScreen = 0;
    int m_iPrompterHeight = 0;
    int m_iPrompterWidth = 0;
    int m_iTalentScreen = 0;
    QWidget* m_content;
    std::unique_ptr<PrompterDirectDisplay> m_display;
    QPointer<winPrompterTalentScreenDirect> m_wTalentScreen;
};
