#pragma once
// The full-screen prompter window drawn through OpenGL. Least form: it takes its script, shows its title and hands the
// script back when it closes; the prompter container and drawing come with its own Parts.
#include "prompter/engine/IPrompterWindow.h"

#include <QWidget>
#include <memory>

class winPrompterFullScreen : public QWidget, public IPrompterWindow {
    Q_OBJECT
public:
    // Created and opened, not yet shown; deletes itself when closed.
    winPrompterFullScreen();
    ~winPrompterFullScreen() override;

    void setTop(int top) { move(x(), top); }
    void setLeft(int left) { move(left, y()); }
    // The script shown; null before the first DisplayScript.
    std::shared_ptr<clsScript> Script() const { return m_oScript; }

    void AdvancePrompter(double) override {}
    void ChangeSpeed(double) override {}
    void Close() override { close(); }
    void DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) override;
    void PausePrompting() override {}
    void PositionControls() override {}
    void Reload() override {}
    void Render() override {}
    void ResetDisplay() override {}
    void Show() override;
    void ShowFitToTime() override {}
    void ShowSettings() override {}
    // Brings the live display back after a dialog over the window closes.
    virtual void RestartPrompting() {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::shared_ptr<clsScript> m_oScript;
};
