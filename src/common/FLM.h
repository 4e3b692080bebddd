#pragma once
// The developer's shared helpers for windows: the three-button alert, the screen that holds a
// window and placing a window on it, and clock texts.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace FLM {

// An application-modal message dialog without title: kind 0 stop, 1 note, 2 caution, 3 no
// icon, 4 question (others: no icon). The action button always shows ("OK" when its caption
// is empty); cancel and alternate show only with a caption. Returns 1 action, 2 cancel,
// 3 alternate, 0 otherwise.
int Alert(int kind, const QString& message, const QString& explanation, const QString& actionCaption,
          const QString& cancelCaption, const QString& alternateCaption);

// Index (in the platform's screen order) of the first screen whose available area holds the
// centre of the window's frame; left and top edges excluded, right and bottom included; -1
// for none.
int CurrentScreen(const QWidget* window);
int CurrentScreen(const QRect& frame);

// Moves the window so that its frame stands at the fractions (each clamped to 0..1) of the
// free room of the available area of its current screen; nothing when it is on none.
void PositionOnScreen(QWidget* window, double horizontal, double vertical);
// The frame's new top-left corner, or nullopt when the frame is on no screen.
std::optional<QPoint> PositionOnScreen(const QRect& frame, double horizontal, double vertical);

// Leaves the placing of window, not yet shown, to the system when it fits the first screen's
// available area; otherwise puts it in that area's top left corner, shorter when it is taller
// than the area. Its frame, not known yet, is taken as none.
void FitOnScreen(QWidget* window);
// Places window, not yet shown, cascaded from from (a window on the screen): its frame one
// step below and right of from's frame, or in the top left corner of that screen's available
// area when it would not lie wholly inside it; a window taller than the area is made shorter.
// The new frame is taken to be as thick as from's. On the first screen when from is on none.
void CascadeFrom(QWidget* window, const QWidget* from);
// The top-left corner of a frame of size cascaded from the frame from within area.
QPoint CascadedPosition(const QRect& from, const QSize& size, const QRect& area);

// "mm:ss", or "hh:mm:ss" from one hour on, each part at least two digits; a negative count
// is "-" and the text of its absolute value.
QString FormatTime(qint64 seconds);

} // namespace FLM
