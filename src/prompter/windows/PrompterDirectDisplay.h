#pragma once
// What the picture-composing prompters (the windowed and full-screen windows and the
// editor's preview) share: the prompter container they own, the hidden key field, the canvas
// that shows the frames at (0, 0) of the prompter area, the frame composer, and the shared
// input routing of the canvas and the field.
#include <memory>

class ccScriptPrompter;
class clsPrompterCanvas;
class clsPrompterDirectRenderer;
class IPrompterWindow;
class PrompterInput;
class PrompterKeyField;
class QWidget;

class PrompterDirectDisplay {
public:
    // host: the widget the controls live on (the window's content, or the preview itself);
    // the container is made and opened here, bMiniPrompter as given.
    PrompterDirectDisplay(QWidget* host, bool isMiniPrompter);
    ~PrompterDirectDisplay();
    PrompterDirectDisplay(const PrompterDirectDisplay&) = delete;
    PrompterDirectDisplay& operator=(const PrompterDirectDisplay&) = delete;

    ccScriptPrompter& container() { return *m_ccPrompter; }
    clsPrompterCanvas& canvas() { return *m_cvPrompter; }
    PrompterKeyField& keyField() { return *m_efKeyPress; }
    // Null before Open.
    clsPrompterDirectRenderer* renderer() const { return m_oRenderer.get(); }

    // The window's opening: the container gets window, the composer is made for the engine.
    void Open(IPrompterWindow* window);
    // Canvas at (0, 0) at width x height, and the engine's frame size with it.
    void Place(int width, int height);
    // One frame into the canvas and, when given, the talent canvas. Throws
    // NilObjectException before Open.
    void Render(clsPrompterCanvas* talentCanvas = nullptr);
    // Routes presses, wheel and keys of a talent window's canvas and field to this container
    // (no strip, and no drag, release, move or exit); bounds is that window.
    void RouteTalentInput(clsPrompterCanvas& canvas, PrompterKeyField& field, QWidget* bounds);

private:
    std::unique_ptr<PrompterInput> m_oInput;
    std::unique_ptr<PrompterInput> m_oTalentInput;
    std::unique_ptr<ccScriptPrompter> m_ccPrompter;
    PrompterKeyField* m_efKeyPress;
    clsPrompterCanvas* m_cvPrompter;
    std::unique_ptr<clsPrompterDirectRenderer> m_oRenderer;
};
