/*
 * Shows alerts, finds the screen a window is on, computes window places and turns seconds into
 * text. Placing is split in two: functions on plain rectangles do the arithmetic, and functions on
 * widgets read the geometry, ask them and move the window. The screen list is fetched anew in each
 * call that needs it, and nothing is kept between calls.
 */
#include "common/FLM.h"

#include "platform/MessageDialog.h"
#include "platform/Screens.h"

#include <QMargins>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace FLM {

int Alert(int kind, const QString& message, const QString& explanation, const QString& actionCaption,
          const QString& cancelCaption, const QString& alternateCaption) {
    MessageDialog dialog;
    dialog.kind = kind;
    dialog.message = message;
    dialog.explanation = explanation;
    // Callers pass an empty caption for a plain notice and expect one button that closes it.
    dialog.actionButton = {actionCaption.isEmpty() ? QStringLiteral("OK") : actionCaption, true};
    dialog.cancelButton = {cancelCaption, !cancelCaption.isEmpty()};
    dialog.alternateButton = {alternateCaption, !alternateCaption.isEmpty()};
    // The dialog's result is passed on as its number, so the codes promised to callers depend on
    // the values of that enum.
    return static_cast<int>(dialog.showModal());
}

int CurrentScreen(const QRect& frame) {
    const int x = static_cast<int>(frame.left() + frame.width() / 2.0);
    const int y = static_cast<int>(frame.top() + frame.height() / 2.0);
    const std::vector<ScreenInfo> screens = Screens::list();
    for (size_t i = 0; i < screens.size(); ++i) {
        const QRect& a = screens[i].available;
        // With one edge excluded and the other included, a border shared by two screens belongs to
        // one of them: for areas 0 to 1920 and 1920 to 3840, x = 1920 is on the first and 1921 on
        // the second.
        if (a.left() < x && x <= a.left() + a.width() && a.top() < y && y <= a.top() + a.height())
            return static_cast<int>(i);
    }
    return -1;
}

int CurrentScreen(const QWidget* window) {
    if (!window)
        return -1;
    return CurrentScreen(window->frameGeometry());
}

std::optional<QPoint> PositionOnScreen(const QRect& frame, double horizontal, double vertical) {
    horizontal = std::clamp(horizontal, 0.0, 1.0);
    vertical = std::clamp(vertical, 0.0, 1.0);
    const int index = CurrentScreen(frame);
    if (index < 0)
        return std::nullopt;
    const QRect a = Screens::list()[static_cast<size_t>(index)].available;
    // The fraction applies to the room left over: a frame 600 wide at 0.5 in an area 1920 wide
    // starts 660 from its left edge. A frame wider than the area makes the room negative and so
    // sticks out, at 0.5 equally on both sides.
    const int left = static_cast<int>(a.left() + horizontal * (a.width() - frame.width()));
    const int top = static_cast<int>(a.top() + vertical * (a.height() - frame.height()));
    return QPoint(left, top);
}

void PositionOnScreen(QWidget* window, double horizontal, double vertical) {
    if (!window)
        return;
    if (auto place = PositionOnScreen(window->frameGeometry(), horizontal, vertical))
        window->move(*place);
}

QPoint CascadedPosition(const QRect& from, const QSize& size, const QRect& area) {
    // About a title bar's height: the window behind keeps its title in sight.
    constexpr int kStep = 24;
    const QRect next(from.topLeft() + QPoint(kStep, kStep), size);
    // The whole frame must fit, not just its corner. A frame at 100, 100 gives 124, 124 or,
    // failing that, the area's corner.
    return area.contains(next) ? next.topLeft() : area.topLeft();
}

namespace {

// Makes window no taller than room (its minimum height aside).
void FitHeight(QWidget* window, int room) {
    // The minimum height wins over the room, so the window may still be taller than the area.
    if (window->height() > room)
        window->resize(window->width(), std::max(room, window->minimumHeight()));
}

} // namespace

void FitOnScreen(QWidget* window) {
    const std::vector<ScreenInfo> screens = Screens::list();
    if (!window || screens.empty())
        return;
    const QRect area = screens.front().available;
    // The size is tested as if the window stood in the area's corner, so its present position
    // plays no part.
    if (area.contains(QRect(area.topLeft(), window->size())))
        return;
    FitHeight(window, area.height());
    window->move(area.topLeft());
}

void CascadeFrom(QWidget* window, const QWidget* from) {
    if (!window || !from)
        return;
    const std::vector<ScreenInfo> screens = Screens::list();
    if (screens.empty())
        return;
    // Turns the -1 for no screen into the first screen's index; the list was found not empty
    // above.
    const int index = std::max(CurrentScreen(from), 0);
    const QRect area = screens[static_cast<size_t>(index)].available;
    const QRect outer = from->frameGeometry(), inner = from->geometry();
    // The thickness of each side of the frame: an outer left of 100 and an inner left of 104 give
    // 4.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // Done before the size is taken, since the cascade must test the final height.
    FitHeight(window, area.height() - frame.top() - frame.bottom());
    const QSize size = window->size().grownBy(frame);
    QPoint place = CascadedPosition(outer, size, area);
    // A window not yet made takes the place as its frame's; a made one as its inside's until
    // the window manager has framed it.
    if (window->testAttribute(Qt::WA_WState_Created))
        place += QPoint(frame.left(), frame.top());
    window->move(place);
}

QString FormatTime(qint64 seconds) {
    if (seconds < 0)
        // qint64 has no positive counterpart of its minimum: take the largest instead.
        return QStringLiteral("-") + FormatTime(seconds == std::numeric_limits<qint64>::min()
                                                    ? std::numeric_limits<qint64>::max()
                                                    : -seconds);
    const qint64 hours = seconds / 3600;
    // Example: 3725 seconds give 1 hour, 2 minutes and 5 seconds, so "01:02:05"; 65 seconds give
    // "01:05".
    const qint64 minutes = (seconds - hours * 3600) / 60;
    const qint64 rest = seconds - hours * 3600 - minutes * 60;
    // Two is the least width, not the greatest: 100 hours keep all three digits.
    auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString text;
    if (hours > 0)
        text = two(hours) + QLatin1Char(':');
    return text + two(minutes) + QLatin1Char(':') + two(rest);
}

} // namespace FLM
