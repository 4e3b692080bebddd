#pragma once
// Answers the platform drag while it lives, as a hand ends it: the button is released over
// the widget and place set by releaseAt, and the drop events go there as the platform sends
// them (the drag leaves its source first when it ends elsewhere). Released outside every
// window, nothing is dropped. No event loop of the platform's runs.
#include "platform/DragItem.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPointer>
#include <QWidget>

class DragAnswer {
public:
    DragAnswer() {
        DragItem::setDragHandler([this](const DragItem::Run& run) { return answer(run); });
    }
    ~DragAnswer() { DragItem::setDragHandler(nullptr); }
    DragAnswer(const DragAnswer&) = delete;
    DragAnswer& operator=(const DragAnswer&) = delete;

    // Where the next drags end: over target at its point at (null target: outside the program).
    void releaseAt(QWidget* target, QPoint at) {
        target_ = target;
        at_ = at;
    }

    int drags = 0;                             // drags run so far
    Qt::DropAction last = Qt::IgnoreAction;    // the action the last one's drop took

private:
    // The widget that takes a drop at widget w's point p: the one under it that accepts drops.
    static QWidget* dropTarget(QWidget* w, QPoint& p) {
        if (QWidget* child = w->childAt(p)) {
            p = child->mapFrom(w, p);
            w = child;
        }
        while (w && !w->acceptDrops()) {
            if (w->isWindow())
                return nullptr;
            p = w->mapToParent(p);
            w = w->parentWidget();
        }
        return w;
    }

    Qt::DropAction answer(const DragItem::Run& run) {
        ++drags;
        last = Qt::IgnoreAction;
        const QMimeData* data = &run.data;
        const Qt::MouseButtons held = Qt::LeftButton;
        const Qt::KeyboardModifiers keys = QApplication::keyboardModifiers();
        QPoint at = at_;
        QPointer<QWidget> target = target_ ? dropTarget(target_, at) : nullptr;
        // The drag starts over its source; it leaves it when the release is elsewhere.
        if (run.source.acceptDrops() && target != &run.source) {
            QDragEnterEvent enter(run.source.rect().center(), run.actions, data, held, keys);
            QApplication::sendEvent(&run.source, &enter);
            if (enter.isAccepted()) {
                QDragLeaveEvent leave;
                QApplication::sendEvent(&run.source, &leave);
            }
        }
        if (!target)
            return last;
        QDragEnterEvent enter(at, run.actions, data, held, keys);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return last;
        QDragMoveEvent move(at, run.actions, data, held, keys);
        QApplication::sendEvent(target, &move);
        if (!target)
            return last;
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(target, &leave);
            return last;
        }
        QDropEvent drop(at, run.actions, data, Qt::NoButton, keys);
        drop.setDropAction(move.dropAction());
        QApplication::sendEvent(target, &drop);
        if (drop.isAccepted())
            last = drop.dropAction();
        return last;
    }

    QWidget* target_ = nullptr;
    QPoint at_;
};
