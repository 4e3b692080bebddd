#pragma once
// The talent window of the full-screen OpenGL prompter: a frameless black window over the
// talent screen (less one pixel each side) that draws the shared container's engine without
// the strip on its own OpenGL surface, mirrored by the preferences, and takes presses (never
// on the strip), the wheel and keys. It holds the full-screen window's container and owns none.
#include <QWidget>

#include <memory>

class ccScriptPrompter;
class clsDisplayContext;
class clsPrompterSurface;
class PrompterInput;
class PrompterKeyField;

class winPrompterTalentScreen : public QWidget {
    Q_OBJECT
public:
    // Shown on creation, with its display context, mirrors and key focus; deletes itself when
    // closed.
    winPrompterTalentScreen();
    ~winPrompterTalentScreen() override;

    void setPrompter(ccScriptPrompter* container);
    ccScriptPrompter* ccPrompter() const { return m_ccPrompter; }
    // The prompter size: the talent screen's full size.
    int iPrompterHeight = 0;
    int iPrompterWidth = 0;

    clsPrompterSurface* OpenGLSurface1() const { return m_oSurface; }
    PrompterKeyField* efKeyPress() const { return m_efKeyPress; }
    clsDisplayContext* DisplayContext() const { return m_oDisplayContext.get(); }
    PrompterInput& Input() { return *m_oInput; }

    // The surface at (0, 0) at the prompter size.
    void PositionControls();
    // Mirrors from the preferences, then PositionControls.
    void Reload();
    void Render();
    // One more frame with the old context, its Destroy, then a new context without the strip.
    void ResetDisplay();

private:
    void OpenGLSurface1_Render();
    void ApplyMirrors();

    ccScriptPrompter* m_ccPrompter = nullptr;
    std::unique_ptr<clsDisplayContext> m_oDisplayContext;
    std::unique_ptr<PrompterInput> m_oInput;
    QWidget* m_wSurfaceHost = nullptr;
    clsPrompterSurface* m_oSurface = nullptr;
    PrompterKeyField* m_efKeyPress = nullptr;
};
