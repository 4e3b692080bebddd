#include "textengine/control/FormattedTextCanvas.h"

#include "textengine/control/FormattedText.h"

FormattedTextCanvas::FormattedTextCanvas(FormattedText& control, QWidget* parent) : Canvas(parent), control_(control) {
    control_.setSurface(this);
    syncBounds();
    Paint = [this](Graphics& g) {
        if (control_.getDoc())
            control_.paint(g);
    };
    GotFocus = [this] { control_.callGotFocus(); };
    LostFocus = [this] { control_.callLostFocus(); };
    MouseEnter = [this] { control_.callMouseEnter(); };
    MouseExit = [this] { control_.callMouseExit(); };
    MouseMove = [this](int x, int y) { control_.callMouseMove(x, y); };
    MouseDown = [this](int x, int y) {
        control_.contextualClick = isContextualClick();
        return control_.getDoc() && control_.callMouseDown(x, y);
    };
    MouseDrag = [this](int x, int y) {
        if (control_.getDoc())
            control_.callMouseDrag(x, y);
    };
    MouseUp = [this](int x, int y) {
        if (control_.getDoc())
            control_.callMouseUp(x, y);
    };
    KeyDown = [this](const KeyCodes::OldKey& key) { return control_.getDoc() && control_.callKeyDown(key.key); };
    MouseWheel = [this](int x, int y, int dx, int dy) { return control_.callMouseWheel(x, y, dx, dy); };
    Resized = [this] {
        syncBounds();
        for (FTScrollbar* bar : {control_.getHScrollbar(), control_.getVScrollbar()}) {
            if (bar)
                adoptScrollbar(*bar);
        }
        control_.resize();
    };
}

FormattedTextCanvas::~FormattedTextCanvas() {
    if (control_.getSurface() == this)
        control_.setSurface(nullptr);
}

void FormattedTextCanvas::syncBounds() {
    control_.Left = x();
    control_.Top = y();
    control_.Width = width();
    control_.Height = height();
}
