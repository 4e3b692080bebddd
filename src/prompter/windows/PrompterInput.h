#pragma once
// The input routing every prompter window shares: a press goes to the control strip when it
// lies on it, else (inside the window's bounds) to the cue-adjustment band, else to the
// container's mouse bindings; the wheel and keys go to the bindings. The talent window keeps
// only the press (without the strip), the wheel and keys.
//
// Coordinates are the drawing control's, which every prompter window puts at (0, 0), so they
// are window coordinates; bounds are the bounds widget's size in device pixels.
#include <QString>

class Canvas;
class ccScriptPrompter;
class OpenGLSurface;
class QWidget;

class PrompterInput {
public:
    // bounds: the window whose width and height limit presses (not owned; it owns this).
    explicit PrompterInput(QWidget* bounds);

    // The container that takes the input (the window's own or the shared one; not owned).
    // Unset, every event fails with the nil-object error.
    ccScriptPrompter* Container = nullptr;
    // The drawing control's place in the window (0 in every prompter window).
    int ControlLeft = 0;
    int ControlTop = 0;
    // False for the talent window: the strip is not shown there and takes no press.
    bool WithStrip = true;

    // True when the drawing control wants the drag and release of this press (the strip
    // took it). contextual: the secondary button or a Control-click.
    bool MouseDown(int x, int y, bool contextual);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    void MouseMove(int x, int y);
    void MouseExit();
    // deltaY > 0: the wheel turned towards the user. Never consumes the event.
    bool MouseWheel(int x, int y, int deltaX, int deltaY);
    // key: the old key string; always consumed.
    bool KeyDown(const QString& key);

    // Wires the drawing control's hooks to this routing (all of them, or for the talent
    // window press, wheel and keys only).
    void Attach(OpenGLSurface& surface);
    void Attach(Canvas& canvas);

private:
    ccScriptPrompter& container() const;
    int boundsWidth() const;
    int boundsHeight() const;

    QWidget* m_wBounds;
};
