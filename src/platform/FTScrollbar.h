#pragma once
// A scroll bar that drives one control. The owner makes it and keeps it; the control it is
// handed to places it along its edges, sets its range and scrolls when its value changes.
// Geometry is in the coordinates of the control's window (Left, Top as the control's own),
// so a bar works the same with or without a widget underneath (tests, hidden controls).
#include "platform/Event.h"

#include <QPointer>
#include <Qt>

class QScrollBar;
class QWidget;

// What a scroll bar drives: the control's reaction to a new value.
class FTScrollbar;

class ScrollTarget {
public:
    virtual void hScroll(int value) = 0;
    virtual void vScroll(int value) = 0;
    // The bar is being destroyed: the target must forget it.
    virtual void scrollbarGone(FTScrollbar* bar) = 0;

protected:
    ~ScrollTarget() = default;
};

class FTScrollbar {
public:
    // A bar with a widget (a QScrollBar, needs the widget application) or, with
    // withWidget false, the bar's state alone.
    explicit FTScrollbar(Qt::Orientation orientation, bool withWidget = true);
    ~FTScrollbar();
    FTScrollbar(const FTScrollbar&) = delete;
    FTScrollbar& operator=(const FTScrollbar&) = delete;

    // The open notification: horizontalScroll := Height < Width; raises Open.
    void open();
    // The close notification: raises Close; the target is forgotten.
    void close();
    void setTarget(ScrollTarget* control) { target = control; }
    ScrollTarget* getTarget() const { return target; }
    bool horizontalScroll = false;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    bool Visible() const { return visible_; }
    void setVisible(bool on);

    int Value() const { return value_; }
    // Kept within Minimum and Maximum; a change reaches the target and raises ValueChanged.
    void setValue(int v);
    int Minimum() const { return minimum_; }
    void setMinimum(int v);
    int Maximum() const { return maximum_; }
    // A maximum below the value pulls the value down (and scrolls).
    void setMaximum(int v);
    int PageStep() const { return pageStep_; }
    void setPageStep(int v);
    int LineStep() const { return lineStep_; }
    void setLineStep(int v);

    // The widget (null without one). Placing it inside a parent makes Left/Top relative to
    // origin, the parent's own place in the window.
    QScrollBar* widget() const;
    void setParentWidget(QWidget* parent, int originX, int originY);

    Event<void()> Open;
    Event<void()> Close;
    Event<void()> ValueChanged;

private:
    void valueChanged(int v);
    void placeWidget();

    // Owned here; a parent widget that goes first deletes it and the pointer clears.
    QPointer<QScrollBar> bar_;
    ScrollTarget* target = nullptr; // back-pointer; the control clears it when it closes
    int left_ = 0, top_ = 0, width_ = 16, height_ = 16;
    int originX_ = 0, originY_ = 0;
    bool visible_ = true;
    int value_ = 0, minimum_ = 0, maximum_ = 100, pageStep_ = 20, lineStep_ = 1;
    bool syncing_ = false;
};
