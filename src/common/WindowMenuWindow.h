#pragma once
// The base of the editor and prompter windows: listed in the Window menu from its opening,
// it enables and carries out Minimize and Zoom Window while in front. It shows the shared menus
// in its own menu bar; without a visible menu bar (full screen) it adds the actions it and the
// application handle to itself, so that their shortcuts still work.
#include "common/MenuHandlerRegistry.h"

#include <QMainWindow>

class WindowMenuWindow : public QMainWindow, public IMenuCommandTarget {
public:
    explicit WindowMenuWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~WindowMenuWindow() override;

    // Adds the window's Window-menu entry, then runs the subclass's Open; once, and at the
    // first show when not called before.
    void open();

    // Shows or hides the menu bar; hidden, the handled actions are added to the window.
    void setMenuBarVisible(bool visible);
    bool isMenuBarVisible() const { return menuBarVisible_; }

    // A zoom box: the window can be maximised.
    bool HasZoomBox() const;
    // True from a close the window accepted until it is shown again.
    bool isClosed() const { return closed_; }

    MenuHandlerRegistry& menuHandlers() override { return handlers_; }
    // Enables Minimize, and Zoom Window when the window has a zoom box, then runs the
    // subclass's EnableMenuItems.
    void menuEnabling() final;

protected:
    // The subclass's hooks, run after the base's own work.
    virtual void Open() {}
    virtual void EnableMenuItems() {}

    // Menu handlers of Minimize and Zoom Window: they act and report the item not handled.
    bool _WindowMinimize_Action();
    bool _WindowZoom_Action();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addHandledActions();

    MenuHandlerRegistry handlers_;
    bool opened_ = false;
    bool closed_ = false;
    bool menuBarVisible_ = true;
};
