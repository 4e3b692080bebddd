/*
 * Keeps the front-to-back order of top-level windows by watching the application's events. An
 * event filter on qApp calls toFront() on show and activation, while a close takes two steps: the
 * close event only marks the window, and the hide that follows removes it. Queries go through
 * windows(), which prefers the override and otherwise prunes and copies the tracked list. Entries
 * are QPointers, so a deleted window turns null instead of dangling.
 */
#include "platform/WindowList.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

WindowList::WindowList() = default;

// Does nothing until qApp exists; instance() calls it on each use, so a list first asked for too
// early starts tracking later.
void WindowList::install() {
    if (installed_ || !qApp)
        return;
    installed_ = true;
    qApp->installEventFilter(this);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isTracked(w) && w->isVisible())
            toFront(w);
    // Comes last because toFront() puts its window ahead of those already listed.
    if (QWidget* active = QApplication::activeWindow(); active && isTracked(active))
        toFront(active);
}

WindowList& WindowList::instance() {
    static WindowList* list = new WindowList; // lives as long as the process; qApp may go first
    list->install(); // once the application exists
    return *list;
}

bool WindowList::isTracked(const QWidget* widget) {
    if (!widget || !widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop &&
           !widget->inherits("QMenu");
}

void WindowList::prune() {
    std::erase_if(windows_, [](const QPointer<QWidget>& p) { return p.isNull(); });
    std::erase_if(closing_, [](const QPointer<QWidget>& p) { return p.isNull(); });
}

void WindowList::toFront(QWidget* widget) {
    prune();
    // Showing or activating cancels a pending close mark, so a later plain hide keeps the window's
    // place.
    std::erase_if(closing_, [widget](const QPointer<QWidget>& p) { return p == widget; });
    auto it = std::find(windows_.begin(), windows_.end(), widget);
    // The destroyed connection outlives a close, so without Qt::UniqueConnection a window shown
    // again would be connected twice.
    if (it != windows_.end())
        windows_.erase(it);
    else
        connect(widget, &QObject::destroyed, this, &WindowList::remove, Qt::UniqueConnection);
    windows_.insert(windows_.begin(), QPointer<QWidget>(widget));
}

void WindowList::remove(QObject* widget) {
    // Qt clears QPointers before it emits destroyed, so the null test removes a dying window; the
    // comparison serves the hide path.
    std::erase_if(windows_, [widget](const QPointer<QWidget>& p) { return p.isNull() || p == widget; });
    std::erase_if(closing_, [widget](const QPointer<QWidget>& p) { return p.isNull() || p == widget; });
}

bool WindowList::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (isTracked(widget))
            toFront(widget);
        break;
    case QEvent::Close:
        // Whether the window agrees to close is known only once it hides.
        if (isTracked(widget) && std::find(closing_.begin(), closing_.end(), widget) == closing_.end())
            closing_.emplace_back(widget);
        break;
    case QEvent::Hide:
        if (std::find(closing_.begin(), closing_.end(), widget) != closing_.end())
            remove(widget);
        break;
    default:
        break;
    }
    // Returning false lets the event go on to its widget.
    return false;
}

int WindowList::count() { return static_cast<int>(windows().size()); }

QWidget* WindowList::at(int index) {
    const std::vector<QWidget*> list = windows();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<size_t>(index)];
}

std::vector<QWidget*> WindowList::windows() {
    WindowList& self = instance();
    if (self.override_)
        return self.override_();
    self.prune();
    std::vector<QWidget*> out;
    out.reserve(self.windows_.size());
    for (const QPointer<QWidget>& p : self.windows_)
        out.push_back(p.data());
    return out;
}

void WindowList::setOverride(std::function<std::vector<QWidget*>()> provider) {
    instance().override_ = std::move(provider);
}
