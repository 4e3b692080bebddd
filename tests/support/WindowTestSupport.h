#pragma once
// Helpers for tests of real windows under the test command's X server.
#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "support/Waiting.h"

namespace testsupport {

// Shows window, activates it and waits until it is the active window; false on failure.
// Asks again every hundred turns of the event loop: a window of another program may take
// the focus in between.
inline bool showActive(QWidget* window) {
    window->show();
    int turns = 0;
    return waitUntil([&] {
        if (QApplication::activeWindow() == window->window())
            return true;
        if (turns++ % 100 == 0) {
            window->raise();
            window->activateWindow();
        }
        return false;
    });
}

// The colour of one pixel of what widget paints now.
inline QColor pixelOf(QWidget* widget, int x, int y) {
    return widget->grab().toImage().pixelColor(x, y);
}

// Moves the pointer over widget to pos and waits until the widget has had the move: without
// a button held, QTest warps the X pointer, and the server's motion event comes later.
inline bool movePointer(QWidget* widget, QPoint pos) {
    class Watch : public QObject {
    public:
        QPoint seen{-1, -1};
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseMove)
                seen = static_cast<QMouseEvent*>(event)->position().toPoint();
            return false;
        }
    } watch;
    widget->installEventFilter(&watch);
    const bool there = QCursor::pos() == widget->mapToGlobal(pos);
    QTest::mouseMove(widget, pos);
    const bool moved = there || waitUntil([&] { return watch.seen == pos; });
    widget->removeEventFilter(&watch);
    return moved;
}

// Runs action on the first application-modal dialog as soon as it is up (a modal exec()
// blocks the test; the action runs inside its loop).
inline void whenModalShown(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

} // namespace testsupport
