/*
 * A window that makes its own OpenGL 2.1 context on first use and hands drawing and input to hooks
 * such as Render and MouseDown. A frame goes from render through makeCurrent to ensureContext,
 * then to Render, BeforeSwap and the buffer swap. Open runs once, when the context and its
 * function table are first ready. Mouse and wheel positions are converted from logical to device
 * pixels before the hooks see them.
 */
#include "platform/OpenGLSurface.h"

#include <QExposeEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QWheelEvent>

#include <cmath>

QSurfaceFormat OpenGLSurface::surfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

void OpenGLSurface::setDefaultFormat() { QSurfaceFormat::setDefaultFormat(surfaceFormat()); }

OpenGLSurface::OpenGLSurface(QWindow* parent) : QWindow(parent) {
    setSurfaceType(QSurface::OpenGLSurface);
    QSurfaceFormat format = surfaceFormat();
    format.setSwapInterval(m_iSwapInterval);
    setFormat(format);
}

OpenGLSurface::~OpenGLSurface() {
    // Releases the context while both it and the window still exist.
    if (m_pContext)
        m_pContext->doneCurrent();
}

void OpenGLSurface::setSwapInterval(int interval) {
    // The interval is part of the format the context is created with, so a call after that is
    // ignored.
    if (m_pContext)
        return;
    m_iSwapInterval = interval;
    QSurfaceFormat format = surfaceFormat();
    format.setSwapInterval(interval);
    setFormat(format);
}

bool OpenGLSurface::ensureContext() {
    if (m_pContext)
        return true;
    // Qt warns on every failed attempt: one attempt per surface, not one per frame.
    if (m_bContextFailed)
        return false;
    // handle is null until the platform window exists, and the context needs that window before it
    // can be made current on it.
    if (!handle())
        create();
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(requestedFormat());
    if (!context->create()) {
        m_bContextFailed = true;
        return false;
    }
    // Stored only after create succeeded, so a non-null m_pContext stands for a working context in
    // the other methods.
    m_pContext = std::move(context);
    return true;
}

bool OpenGLSurface::makeCurrent() {
    if (!ensureContext() || !m_pContext->makeCurrent(this))
        return false;
    // Resolved while the context is current, then kept for later frames; if it is missing, the
    // next call tries again.
    if (!m_pGL)
        m_pGL = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(m_pContext.get());
    if (!m_pGL)
        return false;
    if (!m_bOpened) {
        // Set before Open, so that a makeCurrent call from inside Open does not start it a second
        // time.
        m_bOpened = true;
        Open();
    }
    return true;
}

bool OpenGLSurface::render() {
    if (!isExposed() || !makeCurrent())
        return false;
    if (m_bSizeChanged) {
        // Mesa takes the drawable's new size only after a swap: one blank swap first, so the
        // frame is drawn into buffers of the window's size.
        m_bSizeChanged = false;
        m_pGL->glClearColor(0, 0, 0, 0);
        m_pGL->glClear(GL_COLOR_BUFFER_BIT);
        m_pContext->swapBuffers(this);
        // After a swap Qt requires the context to be made current again before more OpenGL calls
        // are issued.
        if (!makeCurrent())
            return false;
    }
    // The default viewport is the drawable's size when the context was first made current,
    // which can be the window's size before its first resize: every frame covers the window.
    m_pGL->glViewport(0, 0, pixelWidth(), pixelHeight());
    Render();
    BeforeSwap();
    m_pContext->swapBuffers(this);
    return true;
}

// Rounds to the nearest pixel, halves up: a width of 101 at a ratio of 1.5 is 151.5 and gives 152.
int OpenGLSurface::pixelWidth() const { return static_cast<int>(std::lround(width() * devicePixelRatio())); }
int OpenGLSurface::pixelHeight() const { return static_cast<int>(std::lround(height() * devicePixelRatio())); }

// Reads from whichever context is current and does not switch to its own, so call it with this one
// current and before the swap, which leaves the back buffer's contents undefined. The result is a
// null image before the first successful makeCurrent or for an empty window.
QImage OpenGLSurface::readFramebuffer() {
    const int w = pixelWidth(), h = pixelHeight();
    if (!m_pGL || w <= 0 || h <= 0)
        return {};
    QImage image(w, h, QImage::Format_RGBA8888);
    // At four bytes a pixel each row is already a multiple of four, so OpenGL's rows and the
    // QImage's scan lines have the same length.
    m_pGL->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    m_pGL->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // OpenGL delivers the bottom row first, QImage expects the top row first.
    return image.mirrored(false, true);
}

void OpenGLSurface::exposeEvent(QExposeEvent*) { Exposed(); }
void OpenGLSurface::resizeEvent(QResizeEvent*) {
    m_bSizeChanged = true;
    Exposed();
}

QPoint OpenGLSurface::scaled(const QPointF& p) const {
    const double ratio = devicePixelRatio();
    // The cast cuts the fraction off instead of rounding: 10.5 at a ratio of 1.5 is 15.75 and
    // gives 15.
    return {static_cast<int>(p.x() * ratio), static_cast<int>(p.y() * ratio)};
}

void OpenGLSurface::mousePressEvent(QMouseEvent* event) {
    const QPoint p = scaled(event->position());
    const bool contextual = event->button() == Qt::RightButton;
    // The answer of MouseDown decides the rest of the gesture: after false, drags and the release
    // are not passed on.
    m_bPressed = MouseDown(p.x(), p.y(), contextual);
    event->accept();
}

void OpenGLSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = scaled(event->position());
    // Without a button held this is plain movement, reported whatever m_bPressed says; with one
    // held it counts only as part of an accepted press.
    if (event->buttons() == Qt::NoButton)
        MouseMove(p.x(), p.y());
    else if (m_bPressed)
        MouseDrag(p.x(), p.y());
    event->accept();
}

void OpenGLSurface::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = scaled(event->position());
    if (m_bPressed) {
        // Cleared before MouseUp, so events handled during that call no longer see a press in
        // progress.
        m_bPressed = false;
        MouseUp(p.x(), p.y());
    }
    event->accept();
}

void OpenGLSurface::wheelEvent(QWheelEvent* event) {
    const QPoint p = scaled(event->position());
    // The angle is preferred and the pixel delta used only when the angle is zero. The vertical
    // sign is turned round, so an angle of 120 gives dy = -120, while dx keeps Qt's sign.
    const int dy = event->angleDelta().y() != 0 ? -event->angleDelta().y() : -event->pixelDelta().y();
    const int dx = event->angleDelta().x() != 0 ? event->angleDelta().x() : event->pixelDelta().x();
    if (!MouseWheel(p.x(), p.y(), dx, dy))
        event->ignore();
}

void OpenGLSurface::keyPressEvent(QKeyEvent* event) {
    if (!KeyDown(event))
        event->ignore();
}

bool OpenGLSurface::event(QEvent* event) {
    // QWindow has no separate handler to override for Leave, so it is picked out here and still
    // passed to the base class.
    if (event->type() == QEvent::Leave)
        MouseExit();
    return QWindow::event(event);
}
