/*
 * Holds a scrollbar's range, value and place itself, with an optional QScrollBar mirroring them,
 * so it also works without a widget. A new value, from the user or from code, ends in
 * valueChanged, which stores it, scrolls the target and then raises the event. While code updates
 * the widget, syncing_ mutes the widget's own signal so that one change is not reported twice.
 */
#include "platform/FTScrollbar.h"

#include <QScrollBar>

#include <algorithm>

FTScrollbar::FTScrollbar(Qt::Orientation orientation, bool withWidget)
    : horizontalScroll(orientation == Qt::Horizontal) {
    if (orientation == Qt::Horizontal) {
        width_ = 100;
        height_ = 16;
    } else {
        width_ = 16;
        height_ = 100;
    }
    if (withWidget) {
        bar_ = new QScrollBar(orientation);
        bar_->setRange(minimum_, maximum_);
        bar_->setPageStep(pageStep_);
        bar_->setSingleStep(lineStep_);
        QObject::connect(bar_.data(), &QScrollBar::valueChanged, [this](int v) {
            if (!syncing_)
                valueChanged(v);
        });
        placeWidget();
    }
}

FTScrollbar::~FTScrollbar() {
    if (target)
        target->scrollbarGone(this);
    delete bar_.data();
}

void FTScrollbar::open() {
    // The shape now overrides the constructor's orientation; a square bar counts as vertical.
    horizontalScroll = height_ < width_;
    Open();
}

void FTScrollbar::close() {
    // The target is dropped after the event, so a Close handler can still reach it.
    Close();
    target = nullptr;
}

void FTScrollbar::setLeft(int v) {
    left_ = v;
    placeWidget();
}
void FTScrollbar::setTop(int v) {
    top_ = v;
    placeWidget();
}
void FTScrollbar::setWidth(int v) {
    width_ = std::max(v, 0);
    placeWidget();
}
void FTScrollbar::setHeight(int v) {
    height_ = std::max(v, 0);
    placeWidget();
}

void FTScrollbar::setVisible(bool on) {
    visible_ = on;
    if (bar_)
        bar_->setVisible(on);
}

void FTScrollbar::setValue(int v) {
    v = std::clamp(v, minimum_, std::max(minimum_, maximum_));
    if (v == value_)
        return;
    if (bar_) {
        syncing_ = true;
        bar_->setValue(v);
        syncing_ = false;
    }
    valueChanged(v);
}

void FTScrollbar::setMinimum(int v) {
    minimum_ = v;
    if (maximum_ < minimum_)
        maximum_ = minimum_;
    if (bar_) {
        syncing_ = true;
        bar_->setRange(minimum_, maximum_);
        syncing_ = false;
    }
    // setRange has already moved the widget's value, silently. With value 5 and a new minimum of
    // 10, this call brings value_ to 10 and tells the target.
    if (value_ < minimum_)
        valueChanged(minimum_);
}

void FTScrollbar::setMaximum(int v) {
    maximum_ = std::max(v, minimum_);
    if (bar_) {
        syncing_ = true;
        bar_->setRange(minimum_, maximum_);
        syncing_ = false;
    }
    if (value_ > maximum_)
        valueChanged(maximum_);
}

void FTScrollbar::setPageStep(int v) {
    pageStep_ = std::max(v, 0);
    if (bar_)
        bar_->setPageStep(pageStep_);
}

void FTScrollbar::setLineStep(int v) {
    lineStep_ = std::max(v, 0);
    if (bar_)
        bar_->setSingleStep(lineStep_);
}

void FTScrollbar::setParentWidget(QWidget* parent, int originX, int originY) {
    originX_ = originX;
    originY_ = originY;
    if (!bar_)
        return;
    bar_->setParent(parent);
    bar_->setVisible(visible_);
    placeWidget();
}

void FTScrollbar::valueChanged(int v) {
    // Stored before anyone is told, so a target that answers by calling setValue with the same
    // number stops at the equality check there.
    value_ = v;
    if (target) {
        if (horizontalScroll)
            target->hScroll(v);
        else
            target->vScroll(v);
    }
    ValueChanged();
}

void FTScrollbar::placeWidget() {
    // left_ and top_ stay in the caller's coordinates; subtracting the origin gives the parent's.
    // Left 120 with origin 100 lands at 20.
    if (bar_)
        bar_->setGeometry(left_ - originX_, top_ - originY_, width_, height_);
}

QScrollBar* FTScrollbar::widget() const { return bar_.data(); }
