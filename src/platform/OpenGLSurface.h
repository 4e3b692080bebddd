#pragma once
// A window that draws through its own OpenGL 2.1 compatibility context (fixed function): the
// prompter's surface. It renders only when asked (render()), synchronously, and ends the frame
// with swapBuffers at the swap interval fixed when the context is made. Embedded in a widget
// window through QWidget::createWindowContainer; mouse, wheel and key input go to the hooks.
//
// Sizes are device pixels: the surface's size x devicePixelRatio; mouse positions are scaled
// alike.
#include "platform/Event.h"

#include <QWindow>
#include <memory>

class QOpenGLContext;
class QOpenGLFunctions_2_1;

class OpenGLSurface : public QWindow {
    Q_OBJECT
public:
    // The 2.1 compatibility format with 24-bit colour and depth, double buffered. Call
    // setDefaultFormat() before the QApplication exists.
    static QSurfaceFormat surfaceFormat();
    static void setDefaultFormat();

    explicit OpenGLSurface(QWindow* parent = nullptr);
    ~OpenGLSurface() override;

    // The swap interval (0: no vertical sync, 1: wait for it); only before the context is made,
    // later calls are ignored. Default 1.
    void setSwapInterval(int interval);
    int swapInterval() const { return m_iSwapInterval; }

    // Renders one frame now when the surface can be drawn on: makes the context current (the
    // first time raising Open), raises Render, then BeforeSwap, then swaps. False when it could
    // not draw (not exposed, no context).
    bool render();
    // Makes the context current (making it first); false when there is none. A context that
    // could not be made is not tried again.
    bool makeCurrent();
    // The fixed-function entry points of the current context; null before it is made.
    QOpenGLFunctions_2_1* gl() const { return m_pGL; }
    QOpenGLContext* context() const { return m_pContext.get(); }

    // The drawable size in device pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    // The back buffer as it is now (only meaningful inside Render or BeforeSwap), top row first.
    QImage readFramebuffer();

    // ---- Events to the owner ----
    Event<void()> Open;
    Event<void()> Render;
    // After Render, before the swap: the finished frame is in the back buffer.
    Event<void()> BeforeSwap;
    // A press: true when the owner wants the drag and release that follow. contextual: the
    // secondary button or a Control-click.
    Event<bool(int x, int y, bool contextual)> MouseDown;
    Event<void(int x, int y)> MouseDrag;
    Event<void(int x, int y)> MouseUp;
    Event<void(int x, int y)> MouseMove;
    Event<void()> MouseExit;
    // deltaY positive for a turn towards the user (the X button 5).
    Event<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    // A key pressed while the surface has the focus; true when the owner took it.
    Event<bool(QKeyEvent* event)> KeyDown;
    // Resized or exposed: the owner decides whether to render.
    Event<void()> Exposed;

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool ensureContext();
    QPoint scaled(const QPointF& p) const;

    std::unique_ptr<QOpenGLContext> m_pContext;
    QOpenGLFunctions_2_1* m_pGL = nullptr;
    int m_iSwapInterval = 1;
    bool m_bOpened = false;
    bool m_bPressed = false;
    bool m_bSizeChanged = true;
    bool m_bContextFailed = false;
};
