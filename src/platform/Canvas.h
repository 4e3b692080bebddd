#pragma once
// A rectangle of a window that a control draws itself on and that hands the control its
// paint, mouse, wheel, key and focus notifications through hooks. The control's owner fills
// the hooks in; an empty hook gives the stated default.
//
// Mouse: coordinates are the canvas's own. A press whose MouseDown answers false gets no drag
// and no release. While a button is held MouseDrag comes with every move and, while the mouse
// stands still, every 25 ms. The right button is a contextual click (isContextualClick).
// Wheel: a notch (120 units) gives 3 lines; a turn towards the user is positive.
#include "platform/ControlSurface.h"
#include "platform/Event.h"
#include "platform/KeyCodes.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class Graphics;
class Picture;

class Canvas : public QWidget, public ControlSurface {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;

    // ---- Hooks ----
    Event<void(Graphics& g)> Paint;
    Event<bool(int x, int y)> MouseDown;
    Event<void(int x, int y)> MouseDrag;
    Event<void(int x, int y)> MouseUp;
    Event<void(int x, int y)> MouseMove;
    Event<void()> MouseEnter;
    Event<void()> MouseExit;
    Event<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    // The old key code and key string; true when the key was used.
    Event<bool(const KeyCodes::OldKey& key)> KeyDown;
    Event<void()> GotFocus;
    Event<void()> LostFocus;
    // After the canvas was moved or resized.
    Event<void()> Resized;

    // The press being handled came from the right button.
    bool isContextualClick() const { return contextual_; }
    // The modifiers of the current (or last) input event.
    Qt::KeyboardModifiers modifiers() const { return modifiers_; }
    // How long a still mouse waits between repeated drag steps, ms.
    static constexpr int kDragRepeat = 25;

    // ---- ControlSurface ----
    void repaintSurface() override;
    void repaintSurface(const QRect& area) override;
    void setMouseCursor(std::optional<Qt::CursorShape> shape) override;
    void setPointerHidden(bool hidden) override;
    QPoint pointerPosition() const override;
    void adoptScrollbar(FTScrollbar& bar) override;
    void requestFocus() override;
    bool mouseButtonDown() const override { return pressTaken_; }
    QWidget* dragWidget() override { return this; }
    void endPress() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QTimer dragRepeat_;
    QPoint lastDrag_;
    bool pressTaken_ = false;
    bool contextual_ = false;
    Qt::KeyboardModifiers modifiers_;
    int wheelRestX_ = 0; // angle units not yet worth a line
    int wheelRestY_ = 0;
};
