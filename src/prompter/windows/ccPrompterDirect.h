#pragma once
// The editor's live preview on its Prompter page: a small picture-composing prompter that
// the editor embeds and drives like any prompter window. Its container runs in mini mode (no
// script or exit buttons on the strip; fit-to-time over the editor window). Unlike the
// windows it really pauses on PausePrompting and shows nothing on DisplayScript; while its
// script has a prompter window, DisplayScript and Reload only draw, so that one frame timer
// runs while prompting.
#include "prompter/engine/IPrompterWindow.h"

#include <QWidget>
#include <memory>

class ccScriptPrompter;
class clsPrompterCanvas;
class PrompterDirectDisplay;

class ccPrompterDirect : public QWidget, public IPrompterWindow {
    Q_OBJECT
public:
    // Made and opened at the design size 621 x 466; the editor places it. isMiniPrompter is
    // passed on to the container (the editor passes true).
    explicit ccPrompterDirect(bool isMiniPrompter, QWidget* parent = nullptr);
    ~ccPrompterDirect() override;

    bool bMiniPrompter = false;
    // Slider units (-5 to 5), read from and written to the container; setting the value the
    // container already has passes nothing on.
    double CurrentSpeed();
    void setCurrentSpeed(double value);

    // Lets go of the laid-out copy while its script's full-screen prompter covers the preview;
    // the preview lays the script out again when it next draws out from under the prompter or
    // in the active window.
    void ReleaseCopy();

    ccScriptPrompter& ccPrompter();
    clsPrompterCanvas& cvPrompter();
    QWidget& efKeyPress();

    void AdvancePrompter(double elapsedMs) override;
    void ChangeSpeed(double speed) override;
    void Close() override { close(); }
    void DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) override;
    void PausePrompting() override;
    void PositionControls() override;
    void Reload() override;
    void Render() override;
    void ResetDisplay() override {}
    void Show() override { show(); }
    void ShowFitToTime() override;
    void ShowSettings() override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The script on display has a prompter window of its own.
    bool IsPrompting() const;
    // That prompter window hides this window or lies over the whole of it.
    bool UnderPrompter() const;

    double mCurrentSpeed = 0;
    std::unique_ptr<PrompterDirectDisplay> m_display;
};
