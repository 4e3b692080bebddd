#pragma once
// The window's toolbar button: the small toggle that title bars of the old desktop carried,
// placed by its window in its own content area (window managers here have none). Each click
// raises Clicked; the listener's answer is not used.
#include "platform/Event.h"

#include <QToolButton>

class WindowToolbarButton : public QToolButton {
public:
    explicit WindowToolbarButton(QWidget* parent = nullptr);

    // True when handled.
    Event<bool()> Clicked;
};
