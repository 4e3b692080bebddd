#pragma once
// Listens to one editor window's toolbar button and toggles that window's toolbar at each
// click. The window owns the listener; the listener's back-pointer is cleared with it.
#include <QPointer>

class winScriptEditor;
class WindowToolbarButton;

class clsToolbarButtonListener {
public:
    explicit clsToolbarButtonListener(winScriptEditor* window);
    ~clsToolbarButtonListener();

    // Binds the listener to button's clicks.
    void Listen(WindowToolbarButton* button);
    // A click: toggles the window's toolbar; answers false (not handled).
    bool WindowToolbarButtonClicked();

private:
    QPointer<winScriptEditor> window_;
    QPointer<WindowToolbarButton> button_;
};
