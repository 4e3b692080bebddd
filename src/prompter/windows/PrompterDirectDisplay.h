#pragma once
// What the picture-composing prompters (the windowed and full-screen windows and the
// editor's preview) share: the prompter container they own, the hidden key field, the canvas
// that shows the frames at (0, 0) of the prompter area, the frame composer, and the routing
// of the canvas's mouse and wheel input and of the field's keys to the container.
#include <QLineEdit>

#include <functional>
#include <memory>

class ccScriptPrompter;
class clsPrompterCanvas;
class clsPrompterDirectRenderer;
class IPrompterWindow;
class QWidget;

// A text field outside the visible area that holds the keyboard focus and hands every key
// (as its old key text) to a handler instead of taking it.
class PrompterKeyField : public QLineEdit {
public:
    explicit PrompterKeyField(QWidget* parent);
    // The key's old text; answers true when the key was taken.
    std::function<bool(const QString& key)> KeyDown;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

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
    // Routes presses, wheel and keys of another window's canvas and field to this container
    // (a talent window: no strip, and no drag, release, move or exit).
    void RouteTalentInput(clsPrompterCanvas& canvas, PrompterKeyField& field, QWidget* bounds);

private:
    void RouteInput();
    // The shared press routing: strip, bounds, cue band, gestures. bounds gives the width and
    // height a press must lie within.
    bool Press(clsPrompterCanvas& canvas, QWidget* bounds, int x, int y, bool withStrip);
    bool Wheel(int deltaY);
    bool Key(const QString& key);

    QWidget* m_host;
    std::unique_ptr<ccScriptPrompter> m_ccPrompter;
    PrompterKeyField* m_efKeyPress;
    clsPrompterCanvas* m_cvPrompter;
    std::unique_ptr<clsPrompterDirectRenderer> m_oRenderer;
};
