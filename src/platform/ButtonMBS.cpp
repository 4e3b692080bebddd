/*
 * Draws an image button and turns mouse input into clicks. The mouse and enter/leave handlers keep
 * held_ and over_ up to date and request a repaint; paintEvent then asks CurrentImage which
 * picture fits those flags, value_ and the enabled state. A click counts on release, not on press.
 */
#include "platform/ButtonMBS.h"

#include "platform/Picture.h"

#include <QMouseEvent>
#include <QPainter>

ButtonMBS::ButtonMBS(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

ButtonMBS::~ButtonMBS() = default;

void ButtonMBS::setValue(bool value) {
    if (value == value_)
        return;
    value_ = value;
    update();
}

std::shared_ptr<Picture> ButtonMBS::CurrentImage() const {
    const bool disabled = TestEnabled && !isEnabled();
    const bool pressed = (TestPressed && held_ && over_) || (Sticky && value_) || (!TestPressed && held_ && over_);
    const bool over = TestMouseOver && over_;
    // Null when both pictures are unset, which paintEvent takes as nothing to draw.
    auto pick = [](const std::shared_ptr<Picture>& wanted, const std::shared_ptr<Picture>& fallback) {
        return wanted ? wanted : fallback;
    };
    if (disabled)
        return pressed ? pick(ImagePressedDisabled, ImageDisabled) : pick(ImageDisabled, ImageNormal);
    if (pressed)
        return over ? pick(ImagePressedMouseOver, ImagePressed) : pick(ImagePressed, ImageNormal);
    return over ? pick(ImageMouseOver, ImageNormal) : ImageNormal;
}

void ButtonMBS::paintEvent(QPaintEvent*) {
    const std::shared_ptr<Picture> image = CurrentImage();
    if (!image || image->isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, image->maskedImage());
}

void ButtonMBS::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    held_ = true;
    over_ = true;
    update();
}

void ButtonMBS::mouseMoveEvent(QMouseEvent* event) {
    // Qt keeps sending moves to the pressed widget after the pointer leaves it, so the bounds are
    // tested here; dragging off a held button shows it released.
    const bool over = rect().contains(event->position().toPoint());
    if (over != over_) {
        over_ = over;
        update();
    }
}

void ButtonMBS::mouseReleaseEvent(QMouseEvent* event) {
    if (!held_ || event->button() != Qt::LeftButton)
        return;
    held_ = false;
    const QPoint at = event->position().toPoint();
    const bool inside = rect().contains(at);
    update();
    if (!inside)
        return;
    // The value flips before Action runs, so a handler that reads Value() gets the new state.
    if (Toggle)
        setValue(!value_);
    Action(at.x(), at.y());
}

void ButtonMBS::enterEvent(QEnterEvent*) {
    over_ = true;
    update();
}

void ButtonMBS::leaveEvent(QEvent*) {
    over_ = false;
    update();
}
