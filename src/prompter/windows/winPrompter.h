#pragma once
// The windowed prompter window drawn through OpenGL: a resizable document window whose OpenGL
// surface covers the content area and shows the frames of its container's engine (text tiles,
// overlays and the control strip); a hidden field holds the keyboard focus and catches the
// keys. The window owns its container; the container drives it through IPrompterWindow.
#include "common/WindowMenuWindow.h"
#include "prompter/engine/IPrompterWindow.h"

#include <memory>

class ccScriptPrompter;
class clsDisplayContext;
class clsPrompterSurface;
class PrompterInput;
class PrompterKeyField;

class winPrompter : public WindowMenuWindow, public IPrompterWindow {
    Q_OBJECT
public:
    // Created, opened and shown at 618 x 466; deletes itself when closed.
    winPrompter();
    ~winPrompter() override;

    void setTop(int top) { move(x(), top); }
    void setLeft(int left) { move(left, y()); }
    // The script shown; null before the first DisplayScript.
    std::shared_ptr<clsScript> Script() const;

    ccScriptPrompter& ccPrompter() { return *m_ccPrompter; }
    clsPrompterSurface* OpenGLSurface1() const { return m_oSurface; }
    PrompterKeyField* efKeyPress() const { return m_efKeyPress; }
    // The surface's display context; null until the first ResetDisplay.
    clsDisplayContext* DisplayContext() const { return m_oDisplayContext.get(); }
    PrompterInput& Input() { return *m_oInput; }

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

protected:
    void Open() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OpenGLSurface1_Render();
    void Event_Activate();
    void Event_Deactivate();
    bool _FileClose_Action();
    void ApplyMirrors();

    std::unique_ptr<ccScriptPrompter> m_ccPrompter;
    std::unique_ptr<clsDisplayContext> m_oDisplayContext;
    std::unique_ptr<PrompterInput> m_oInput;
    QWidget* m_wContent = nullptr;
    QWidget* m_wSurfaceHost = nullptr;
    clsPrompterSurface* m_oSurface = nullptr;
    PrompterKeyField* m_efKeyPress = nullptr;
    // Resizes act once the script document has positioned the controls the first time.
    bool m_bPositioned = false;
    bool m_bActive = false;
};
