#pragma once
// What the full-screen OpenGL prompter's output and talent windows share: a frameless black
// window with an OpenGL surface in a container widget, a hidden key field, the input routing
// through the full-screen window's container (held, not owned) and the surface's display
// context. Sizes given to PlaceSurface are device pixels.
#include <QWidget>

#include <memory>

class ccScriptPrompter;
class clsDisplayContext;
class clsPrompterSurface;
class PrompterInput;
class PrompterKeyField;

class PrompterScreenWindow : public QWidget {
    Q_OBJECT
public:
    ~PrompterScreenWindow() override;

    // The full-screen window's container (not owned); set right after creation.
    void setPrompter(ccScriptPrompter* container);
    ccScriptPrompter* ccPrompter() const { return m_ccPrompter; }

    clsPrompterSurface* OpenGLSurface1() const { return m_oSurface; }
    PrompterKeyField* efKeyPress() const { return m_efKeyPress; }
    // Null until the window has one.
    clsDisplayContext* DisplayContext() const { return m_oDisplayContext.get(); }
    PrompterInput& Input() { return *m_oInput; }

    void Render();

protected:
    // designSize, surfacePlace, keyTop: the window's design values; withStrip: presses may go
    // to the control strip.
    PrompterScreenWindow(QSize designSize, QRect surfacePlace, int keyTop, bool withStrip);

    // The surface at (0, 0): its frame is prompterWidth x prompterHeight device pixels, its
    // size that in window pixels, cut at maxWidth x maxHeight window pixels.
    void PlaceSurface(int prompterWidth, int prompterHeight, int maxWidth, int maxHeight);
    // One more frame with the old context, its Destroy, then a new context.
    void ReplaceDisplayContext(bool hasToolbar);

    clsPrompterSurface* m_oSurface = nullptr;

private:
    void OpenGLSurface1_Render();

    ccScriptPrompter* m_ccPrompter = nullptr;
    std::unique_ptr<clsDisplayContext> m_oDisplayContext;
    std::unique_ptr<PrompterInput> m_oInput;
    QWidget* m_wSurfaceHost = nullptr;
    PrompterKeyField* m_efKeyPress = nullptr;
};
