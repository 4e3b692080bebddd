#pragma once
// One Window-menu entry: captioned with its window's title, it brings that window to the
// front. It watches the window without owning it and leaves the menu at the first menu update
// after the window closed.
#include <QAction>
#include <QPointer>

class WindowMenuWindow;

class WindowMenuItem : public QAction {
public:
    // Takes the window's title and appends itself to the Window menu.
    explicit WindowMenuItem(WindowMenuWindow* window);

    WindowMenuWindow* Window() const { return mWindow; }
    // The menu update's step: false when the entry removed (and deleted later) itself.
    bool EnableMenu();

    // The title as the menu shows it: without Qt's modified-mark placeholder, "&" shown.
    static QString CaptionFor(const QString& title);

private:
    void Action();

    QPointer<WindowMenuWindow> mWindow;
};
