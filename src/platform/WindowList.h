#pragma once
// The program's top-level windows, front to back: a window shown or activated goes to the
// front, a closed or destroyed one leaves; a hidden window keeps its place. Popups, tool tips
// and menus are not windows here. Tests may put a list of their own in place of the tracked one.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class WindowList : public QObject {
    Q_OBJECT
public:
    // The one list, tracking from its first use once the application exists; windows open at
    // that moment are taken in, the active one in front.
    static WindowList& instance();

    // The number of windows now.
    static int count();
    // The window at index (0 is the front); nullptr outside 0 to count - 1.
    static QWidget* at(int index);
    // All windows, front first.
    static std::vector<QWidget*> windows();

    // Puts provider's windows (front first) in place of the tracked list until cleared with
    // an empty function.
    static void setOverride(std::function<std::vector<QWidget*>()> provider);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowList();
    void install();
    static bool isTracked(const QWidget* widget);
    void toFront(QWidget* widget);
    void remove(QObject* widget);
    void prune();

    std::vector<QPointer<QWidget>> windows_;
    std::vector<QPointer<QWidget>> closing_;
    std::function<std::vector<QWidget*>()> override_;
    bool installed_ = false;
};
