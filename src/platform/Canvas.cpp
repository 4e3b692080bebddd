#include "platform/Canvas.h"

#include "platform/FTScrollbar.h"
#include "platform/Graphics.h"
#include "platform/KeyState.h"

#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    // The live key state must see every key from the first one on.
    KeyState::instance();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    // The control paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    dragRepeat_.setInterval(kDragRepeat);
    connect(&dragRepeat_, &QTimer::timeout, this, [this] {
        if (pressTaken_)
            MouseDrag(lastDrag_.x(), lastDrag_.y());
    });
}

Canvas::~Canvas() = default;

void Canvas::repaintSurface() {
    if (isVisible())
        repaint();
}

void Canvas::repaintSurface(const QRect& area) {
    if (isVisible())
        repaint(area);
}

void Canvas::setMouseCursor(std::optional<Qt::CursorShape> shape) {
    if (shape)
        setCursor(*shape);
    else
        unsetCursor();
}

void Canvas::setPointerHidden(bool hidden) {
    if (hidden)
        setCursor(Qt::BlankCursor);
    else if (cursor().shape() == Qt::BlankCursor)
        unsetCursor();
}

QPoint Canvas::pointerPosition() const { return mapFromGlobal(QCursor::pos()); }

void Canvas::adoptScrollbar(FTScrollbar& bar) {
    // The bar's place is in window coordinates, the same as the canvas's own.
    bar.setParentWidget(this, x(), y());
    if (QScrollBar* w = bar.widget())
        w->raise();
}

void Canvas::requestFocus() { setFocus(Qt::OtherFocusReason); }

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Graphics g(&painter);
    Paint(g);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    modifiers_ = event->modifiers();
    if (pressTaken_)
        return; // a second button during a press belongs to that press
    contextual_ = event->button() == Qt::RightButton;
    const QPoint p = event->position().toPoint();
    pressTaken_ = MouseDown(p.x(), p.y());
    if (pressTaken_) {
        lastDrag_ = p;
        dragRepeat_.start();
    }
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // Double and triple clicks are counted by the control: a second press is a press.
    mousePressEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    modifiers_ = event->modifiers();
    const QPoint p = event->position().toPoint();
    if (event->buttons() != Qt::NoButton) {
        if (pressTaken_) {
            lastDrag_ = p;
            MouseDrag(p.x(), p.y());
            dragRepeat_.start(); // the still-mouse repeat counts from the last move
        }
        return;
    }
    MouseMove(p.x(), p.y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    modifiers_ = event->modifiers();
    if (event->buttons() != Qt::NoButton || !pressTaken_)
        return;
    pressTaken_ = false;
    dragRepeat_.stop();
    const QPoint p = event->position().toPoint();
    MouseUp(p.x(), p.y());
}

void Canvas::enterEvent(QEnterEvent*) { MouseEnter(); }

void Canvas::leaveEvent(QEvent*) { MouseExit(); }

void Canvas::wheelEvent(QWheelEvent* event) {
    modifiers_ = event->modifiers();
    // Three lines a notch, towards the user positive; parts of a notch add up.
    const QPoint angle = event->angleDelta();
    wheelRestX_ += -angle.x() * 3;
    wheelRestY_ += -angle.y() * 3;
    const int dx = wheelRestX_ / 120;
    const int dy = wheelRestY_ / 120;
    wheelRestX_ -= dx * 120;
    wheelRestY_ -= dy * 120;
    const QPoint p = event->position().toPoint();
    if ((dx != 0 || dy != 0) && MouseWheel(p.x(), p.y(), dx, dy))
        event->accept();
    else
        event->ignore();
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    modifiers_ = event->modifiers();
    const std::optional<KeyCodes::OldKey> key = KeyCodes::fromQt(event->key(), event->modifiers(), event->text());
    if (key && KeyDown(*key))
        event->accept();
    else
        event->ignore();
}

void Canvas::inputMethodEvent(QInputMethodEvent* event) {
    // Composed text (compose and dead keys, input methods) arrives as typed keys.
    const QString text = event->commitString();
    const QList<uint> chars = text.toUcs4();
    for (const uint c : chars) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        KeyDown(KeyCodes::OldKey{static_cast<int>(c), one});
    }
    event->accept();
}

void Canvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    GotFocus();
}

void Canvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    LostFocus();
}

void Canvas::resizeEvent(QResizeEvent*) { Resized(); }

void Canvas::moveEvent(QMoveEvent*) { Resized(); }

bool Canvas::focusNextPrevChild(bool) {
    // Tab is a key of the control, not a focus move.
    return false;
}

void Canvas::endPress() {
    dragRepeat_.stop();
    pressTaken_ = false;
}
