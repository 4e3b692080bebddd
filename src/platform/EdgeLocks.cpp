/*
 * Keeps controls at fixed distances from the content area's edges by storing, for each, a
 * rectangle and the content size it was valid for. add and record set that pair, and apply derives
 * every place from it afresh. Nothing here watches for resizing, so apply has to be called after
 * the content changes size.
 */
#include "platform/EdgeLocks.h"

void EdgeLocks::add(QWidget* control, const QRect& place, int edges, QSize reference) {
    if (!control)
        return;
    if (Lock* lock = find(control)) {
        lock->stored = place;
        lock->reference = reference;
        lock->edges = edges;
    } else {
        locks_.push_back({control, place, reference, edges});
    }
    apply();
}

void EdgeLocks::record(QWidget* control, const QRect& rect) {
    Lock* lock = find(control);
    if (!lock) {
        place(control, rect);
        return;
    }
    lock->stored = rect;
    // Stored together with the rectangle: until the content is resized, apply finds a difference
    // of 0 and leaves the control here.
    lock->reference = content_->size();
    place(control, rect);
}

void EdgeLocks::apply() {
    const QSize now = content_->size();
    for (const Lock& lock : locks_) {
        if (!lock.control)
            continue;
        const int dw = now.width() - lock.reference.width();
        const int dh = now.height() - lock.reference.height();
        QRect r = lock.stored;
        // Say the content grew from 400 to 500 wide, so dw is 100, and the control has left 10 and
        // width 50. Locked on both sides it becomes 150 wide, on the right alone it moves to left
        // 110, otherwise it stays.
        if ((lock.edges & Left) && (lock.edges & Right))
            r.setWidth(r.width() + dw);
        else if (lock.edges & Right)
            r.moveLeft(r.left() + dw);
        if ((lock.edges & Top) && (lock.edges & Bottom))
            r.setHeight(r.height() + dh);
        else if (lock.edges & Bottom)
            r.moveTop(r.top() + dh);
        place(lock.control, r);
    }
}

void EdgeLocks::place(QWidget* control, const QRect& rect) const {
    QWidget* parent = control->parentWidget();
    const QPoint origin = parent && parent != content_ ? parent->mapTo(content_, QPoint(0, 0)) : QPoint(0, 0);
    control->setGeometry(rect.translated(-origin));
}

QRect EdgeLocks::placeOf(const QWidget* control) const {
    QWidget* parent = control->parentWidget();
    const QPoint origin = parent && parent != content_ ? parent->mapTo(content_, QPoint(0, 0)) : QPoint(0, 0);
    return control->geometry().translated(origin);
}

bool EdgeLocks::isLocked(const QWidget* control, Edge edge) const {
    const Lock* lock = find(control);
    return lock && (lock->edges & edge);
}

EdgeLocks::Lock* EdgeLocks::find(const QWidget* control) {
    for (Lock& lock : locks_)
        if (lock.control == control)
            return &lock;
    return nullptr;
}

const EdgeLocks::Lock* EdgeLocks::find(const QWidget* control) const {
    for (const Lock& lock : locks_)
        if (lock.control == control)
            return &lock;
    return nullptr;
}
