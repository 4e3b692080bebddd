#pragma once
// What a control model asks of the window area it is shown in. The canvas widget implements
// it; a control without a window (tests, tools, hidden controls) has none and skips these.
#include <QPoint>
#include <QRect>
#include <Qt>

#include <optional>

class FTScrollbar;
class QWidget;

class ControlSurface {
public:
    virtual ~ControlSurface() = default;
    // Shows the control's kept display picture now (Qt paints only in paint events: this
    // asks for an immediate paint, which draws the kept picture).
    virtual void repaintSurface() = 0;
    // The same for one rectangle of the control.
    virtual void repaintSurface(const QRect& area) = 0;
    // The pointer shape over the control; none is the standard arrow.
    virtual void setMouseCursor(std::optional<Qt::CursorShape> shape) = 0;
    // Hides or shows the pointer over the control.
    virtual void setPointerHidden(bool hidden) = 0;
    // The pointer's place relative to the control's top-left corner.
    virtual QPoint pointerPosition() const = 0;
    // Makes the bar's widget a child of the control's window area.
    virtual void adoptScrollbar(FTScrollbar& bar) = 0;
    // Asks for the keyboard focus.
    virtual void requestFocus() = 0;
    // True while a mouse button is held over the control.
    virtual bool mouseButtonDown() const = 0;
    // The widget a platform drag starts from; null without one.
    virtual QWidget* dragWidget() { return nullptr; }
    // Forgets the press in progress (a platform drag took its release): no more drag steps.
    virtual void endPress() {}
};
