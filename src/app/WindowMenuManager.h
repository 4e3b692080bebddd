#pragma once
// The Window menu's operations: entries for the open editor and prompter windows, Minimize,
// Zoom Window and Bring All to Front.
#include <QList>
#include <Qt>
#include <functional>

class QWidget;
class WindowMenuWindow;

namespace WindowMenuManager {

// Whether window has the title-bar button of hint (a minimise or maximise button): a frameless
// window has none; one that names no decoration of its own has the desktop's default, which
// includes both; otherwise the hint decides.
bool HasWindowButton(const QWidget* window, Qt::WindowType hint);
// Appends an entry for window at the end of the Window menu.
void Add(WindowMenuWindow* window);
// Minimises the window when it has a minimise button.
void Minimize(QWidget* window);
// Maximises a normal window and brings a maximised one back to its normal size.
void Zoom(QWidget* window);
// Shows and raises every window of the window order once, backmost first, so that all stand
// in front in the order they had; the front one is activated.
void BringAllToFront();
// Brings the front open window that has a Window-menu entry forward: no longer minimised,
// raised and activated. Nothing when there is none.
void BringFrontWindowForward();
// Part of the menu update: entries of closed windows leave the menu, the others take their
// window's current title and are enabled.
void UpdateEntries();

// The program's visible windows front to back, as the platform's window list has them; a
// test may put an order of its own in place with SetWindowOrder (nullptr gives it back).
QList<QWidget*> WindowOrder();
void SetWindowOrder(std::function<QList<QWidget*>()> order);

} // namespace WindowMenuManager
