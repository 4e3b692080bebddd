/*
 * Translates Qt's events into a few virtual calls that a subclass overrides. A left press goes to
 * MouseDown, whose answer is kept in pressTaken_ and decides whether moves and the release go on
 * to MouseDrag and MouseUp. Painting wraps the widget in a Graphics and hands it to Paint, and the
 * first show runs Open through open().
 */
#include "common/DrawnControl.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>

DrawnControl::DrawnControl(QWidget* parent) : QWidget(parent) {}

DrawnControl::~DrawnControl() = default;

bool DrawnControl::Active() const {
    const QWidget* w = window();
    return w && w->isActiveWindow();
}

void DrawnControl::Refresh() { repaint(); }

void DrawnControl::Invalidate() { update(); }

void DrawnControl::open() {
    if (opened_)
        return;
    // Set before Open(), so that an Open() that leads back here does not run twice.
    opened_ = true;
    Open();
}

// The base refuses the press, so a subclass that wants drags must override this and return true.
bool DrawnControl::MouseDown(int, int) { return false; }
void DrawnControl::MouseDrag(int, int) {}
void DrawnControl::MouseUp(int, int) {}

void DrawnControl::Paint(Graphics& g) {
    if (Backdrop)
        g.drawPicture(*Backdrop, 0, 0);
}

bool DrawnControl::event(QEvent* event) {
    // Children hear of their window's activation through these two, not ActivationChange;
    // the look depends on it.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    // Qt drops mouse events of a disabled widget; here the control itself decides (a press
    // on a disabled button is still reported to its owner).
    if (!isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: mousePressEvent(static_cast<QMouseEvent*>(event)); return true;
        case QEvent::MouseMove: mouseMoveEvent(static_cast<QMouseEvent*>(event)); return true;
        case QEvent::MouseButtonRelease: mouseReleaseEvent(static_cast<QMouseEvent*>(event)); return true;
        default: break;
        }
    }
    return QWidget::event(event);
}

void DrawnControl::paintEvent(QPaintEvent*) {
    Graphics g(this);
    Paint(g);
}

void DrawnControl::mousePressEvent(QMouseEvent* event) {
    // A second left press during a taken one is ignored too, so a taken MouseDown is followed by
    // its MouseUp before the next MouseDown.
    if (event->button() != Qt::LeftButton || pressTaken_) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    pressTaken_ = MouseDown(p.x(), p.y());
    // Accepted even when MouseDown refused it, so the press does not travel on to the parent
    // widget.
    event->accept();
}

void DrawnControl::mouseMoveEvent(QMouseEvent* event) {
    if (!pressTaken_)
        return;
    const QPoint p = event->position().toPoint();
    MouseDrag(p.x(), p.y());
}

void DrawnControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressTaken_)
        return;
    // Cleared before MouseUp, which may run a nested event loop or start something that needs the
    // control ready for a new press.
    pressTaken_ = false;
    const QPoint p = event->position().toPoint();
    MouseUp(p.x(), p.y());
}

void DrawnControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void DrawnControl::showEvent(QShowEvent* event) {
    open();
    QWidget::showEvent(event);
}
