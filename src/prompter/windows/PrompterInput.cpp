/*
 * Turns mouse, wheel and key events of a drawing control into calls on the prompter container and
 * its engine. Attach fills the control's hooks with lambdas that call the handlers here, and each
 * handler fetches the container anew, so Container may be set or changed after attaching. The
 * hooks capture this object, which must outlive the events of the control.
 */
#include "prompter/windows/PrompterInput.h"

#include "common/mKeys.h"
#include "platform/Canvas.h"
#include "platform/KeyCodes.h"
#include "platform/OpenGLSurface.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/ccScriptPrompter.h"

#include <QKeyEvent>
#include <QWidget>

#include <cmath>

PrompterInput::PrompterInput(QWidget* bounds) : m_wBounds(bounds) {}

ccScriptPrompter& PrompterInput::container() const { return *requireObject(Container, "prompter container"); }

int PrompterInput::boundsWidth() const {
    // Widget sizes are in logical pixels: a width of 800 at a ratio of 1.5 gives a bound of 1200.
    return static_cast<int>(std::lround(m_wBounds->width() * m_wBounds->devicePixelRatioF()));
}

int PrompterInput::boundsHeight() const {
    return static_cast<int>(std::lround(m_wBounds->height() * m_wBounds->devicePixelRatioF()));
}

bool PrompterInput::MouseDown(int x, int y, bool contextual) {
    ccScriptPrompter& c = container();
    clsPrompter& engine = c.oPrompter();
    // The strip is tested before the bounds and the cue band, so it wins where they overlap. Only
    // its answer can be true and so ask for the drag and release.
    if (WithStrip && engine.InControlArea(x, y)) {
        c.Wake();
        return engine.MouseDown(x, y);
    }
    // The edges themselves count as inside.
    if (x < 0 || x > boundsWidth() || y < ControlTop || y > boundsHeight())
        return false;
    // The band is tested in the control's own coordinates, hence the offsets. A press on it sets
    // the cue position at once and starts no drag.
    if (engine.InCueAdjustmentRegion(x - ControlLeft, y - ControlTop)) {
        c.ChangeCuePosition(y - ControlTop);
        return false;
    }
    c.HandleMouse(contextual ? mKeys::kRightClick : mKeys::kLeftClick);
    return false;
}

// The strip and the cue-adjustment marker follow the mouse: each event wakes the frames.
void PrompterInput::MouseDrag(int x, int y) {
    ccScriptPrompter& c = container();
    c.Wake();
    c.oPrompter().MouseDrag(x, y);
}

void PrompterInput::MouseUp(int x, int y) {
    ccScriptPrompter& c = container();
    c.Wake();
    c.oPrompter().MouseUp(x, y);
}

void PrompterInput::MouseMove(int x, int y) {
    ccScriptPrompter& c = container();
    c.Wake();
    c.oPrompter().MouseMove(x - ControlLeft, y - ControlTop);
}

void PrompterInput::MouseExit() {
    ccScriptPrompter& c = container();
    c.Wake();
    c.oPrompter().MouseExit();
}

bool PrompterInput::MouseWheel(int, int, int, int deltaY) {
    // A deltaY of 0, as in a purely sideways turn, is still handed on, as kNone.
    const int gesture = deltaY > 0 ? mKeys::kScrollWheelDown : deltaY < 0 ? mKeys::kScrollWheelUp : mKeys::kNone;
    container().HandleMouse(gesture);
    return false;
}

bool PrompterInput::KeyDown(const QString& key) {
    container().HandleKeyDown(key);
    return true;
}

namespace {
// The old key string of a press; empty for a modifier alone or a key without a code.
QString oldKeyOf(const QKeyEvent* event) {
    const auto key = KeyCodes::fromQt(event->key(), event->modifiers(), event->text());
    return key ? key->key : QString();
}
} // namespace

void PrompterInput::Attach(OpenGLSurface& surface) {
    surface.MouseDown = [this](int x, int y, bool contextual) { return MouseDown(x, y, contextual); };
    surface.MouseWheel = [this](int x, int y, int dx, int dy) { return MouseWheel(x, y, dx, dy); };
    surface.KeyDown = [this](QKeyEvent* event) {
        const QString key = oldKeyOf(event);
        // A press without an old key is reported as not taken, so the bindings never see an empty
        // string.
        return key.isEmpty() ? false : KeyDown(key);
    };
    // WithStrip is read only now; changing it later alters the press test in MouseDown but not
    // which hooks are set.
    if (!WithStrip)
        return;
    surface.MouseDrag = [this](int x, int y) { MouseDrag(x, y); };
    surface.MouseUp = [this](int x, int y) { MouseUp(x, y); };
    surface.MouseMove = [this](int x, int y) { MouseMove(x, y); };
    surface.MouseExit = [this] { MouseExit(); };
}

void PrompterInput::Attach(Canvas& canvas) {
    // The canvas passes no button kind with a press, so it is asked at the moment of the press.
    canvas.MouseDown = [this, &canvas](int x, int y) { return MouseDown(x, y, canvas.isContextualClick()); };
    canvas.MouseWheel = [this](int x, int y, int dx, int dy) { return MouseWheel(x, y, dx, dy); };
    canvas.KeyDown = [this](const KeyCodes::OldKey& key) { return KeyDown(key.key); };
    if (!WithStrip)
        return;
    canvas.MouseDrag = [this](int x, int y) { MouseDrag(x, y); };
    canvas.MouseUp = [this](int x, int y) { MouseUp(x, y); };
    canvas.MouseMove = [this](int x, int y) { MouseMove(x, y); };
    canvas.MouseExit = [this] { MouseExit(); };
}
