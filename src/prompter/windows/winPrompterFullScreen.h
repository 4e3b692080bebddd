#pragma once
// The full-screen OpenGL prompter window: a frameless black window over the operator's screen
// that owns the container and draws nothing itself. Its output window lies over it and draws
// the frames with the strip; in dual-screen mode with a second screen its talent window covers
// that screen (less a pixel each side) without the strip. Each tick renders the output, then
// the talent surface, from one engine state. Under the output window a canvas keeps a still
// frame, shown while the fit-to-time dialog or the preferences window is open: the prompter is
// frozen then (engine paused, frame timer stopped, output window closed) and the dialog calls
// RestartPrompting when it closes. Deactivation does not pause.
#include "common/WindowMenuWindow.h"
#include "prompter/engine/IPrompterWindow.h"

#include "prompter/windows/winPrompterOpenGLScreen.h"
#include "prompter/windows/winPrompterTalentScreen.h"

#include <QPointer>
#include <memory>

class Canvas;
class ccScriptPrompter;
class Picture;

class winPrompterFullScreen : public WindowMenuWindow, public IPrompterWindow {
    Q_OBJECT
public:
    // Created and opened (its container with it) at the design size 550 x 466; deletes itself
    // when closed.
    winPrompterFullScreen();
    ~winPrompterFullScreen() override;

    void setTop(int top) { move(x(), top); }
    void setLeft(int left) { move(left, y()); }
    // The script shown; null before the first DisplayScript.
    std::shared_ptr<clsScript> Script() const;

    ccScriptPrompter& ccPrompter() { return *m_ccPrompter; }
    Canvas& cvFrame() { return *m_cvFrame; }
    // The still frame; null until the first freeze.
    const Picture* StillFrame() const { return m_pictFrame.get(); }
    winPrompterOpenGLScreen* OutputWindow() const { return m_wOutputWindow; }
    winPrompterTalentScreen* TalentWindow() const { return m_wTalentScreen; }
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
    void ResetDisplay() override;
    void Show() override;
    void ShowFitToTime() override;
    void ShowSettings() override;
    // After the fit-to-time dialog or the preferences window: a new output window, then the
    // frame timer; the engine stays paused.
    virtual void RestartPrompting();

protected:
    void Open() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateOutputWindow();
    void FreezePrompter();
    void PositionWindow();
    void HideEditor();
    bool _FileClose_Action();

    std::unique_ptr<ccScriptPrompter> m_ccPrompter;
    Canvas* m_cvFrame = nullptr;
    int m_iPrimaryScreen = 0;
    int m_iPrompterHeight = 0;
    int m_iPrompterWidth = 0;
    int m_iTalentScreen = 0;
    std::unique_ptr<Picture> m_pictFrame;
    QPointer<winPrompterOpenGLScreen> m_wOutputWindow;
    QPointer<winPrompterTalentScreen> m_wTalentScreen;
    // Editor windows hidden for a dialog, shown again when this window closes.
    QPointer<QWidget> m_wHiddenEditor;
};
