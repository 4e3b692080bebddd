#pragma once
// Edge locks of a window's controls: each control keeps its distances to the window edges it
// is locked to. Places are in the coordinates of one content widget (the window's content
// area), also for controls inside other children; the distances come from the place recorded
// for the control (its stored place, or its last programmatic change) and the content size at
// that moment, never from the size it had last, so shrinking and growing back is exact.
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

class EdgeLocks {
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    // content: the widget whose coordinates the places are given in; it must outlive the locks
    // of its children (a child that goes is dropped).
    explicit EdgeLocks(QWidget* content) : content_(content) {}

    // Places control at place (content coordinates, for the content's size reference) and
    // keeps it locked to edges (Edge flags) from now on.
    void add(QWidget* control, const QRect& place, int edges, QSize reference);
    // Moves control to place (content coordinates) now and re-records its distances against
    // the content's present size.
    void record(QWidget* control, const QRect& place);
    // Re-applies every lock for the content's present size, in the order added.
    void apply();
    // control's place in content coordinates.
    QRect placeOf(const QWidget* control) const;
    // True when control is locked to edge.
    bool isLocked(const QWidget* control, Edge edge) const;

private:
    struct Lock {
        QPointer<QWidget> control;
        QRect stored;
        QSize reference;
        int edges = 0;
    };
    void place(QWidget* control, const QRect& rect) const;
    Lock* find(const QWidget* control);
    const Lock* find(const QWidget* control) const;

    QWidget* content_;
    std::vector<Lock> locks_;
};
