#pragma once
// The output window of the full-screen OpenGL prompter: a frameless black window laid over the
// full-screen window that draws the shared container's engine with the control strip on its
// own OpenGL surface and display context, and routes the operator's mouse and keys as the
// windowed prompter does. It holds the full-screen window's container and owns none.
#include <QWidget>

#include <memory>

class ccScriptPrompter;
class clsDisplayContext;
class clsPrompterSurface;
class PrompterInput;
class PrompterKeyField;

class winPrompterOpenGLScreen : public QWidget {
    Q_OBJECT
public:
    // Shown on creation; deletes itself when closed.
    winPrompterOpenGLScreen();
    ~winPrompterOpenGLScreen() override;

    // The full-screen window's container (not owned); set right after creation.
    void setPrompter(ccScriptPrompter* container);
    ccScriptPrompter* ccPrompter() const { return m_ccPrompter; }
    // The prompter size in pixels.
    int PrompterHeight = 0;
    int PrompterWidth = 0;

    clsPrompterSurface* OpenGLSurface1() const { return m_oSurface; }
    PrompterKeyField* efKeyPress() const { return m_efKeyPress; }
    clsDisplayContext* DisplayContext() const { return m_oDisplayContext.get(); }
    PrompterInput& Input() { return *m_oInput; }

    void setHorizontalMirror(bool value);
    void setVerticalMirror(bool value);
    // The surface at (0, 0), clamped to the smaller of window and prompter size.
    void PositionControls();
    void Render();
    // One more frame with the old context, its Destroy, then a new context that draws the strip.
    void ResetDisplay();
    // dual: a talent surface paces the frames, so this surface does not wait for vertical sync.
    void SetDualMonitor(bool dual);

private:
    void OpenGLSurface1_Render();

    ccScriptPrompter* m_ccPrompter = nullptr;
    std::unique_ptr<clsDisplayContext> m_oDisplayContext;
    std::unique_ptr<PrompterInput> m_oInput;
    QWidget* m_wSurfaceHost = nullptr;
    clsPrompterSurface* m_oSurface = nullptr;
    PrompterKeyField* m_efKeyPress = nullptr;
};
