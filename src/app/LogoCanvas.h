#pragma once
// A canvas that shows one picture at its natural size from its top-left corner (nothing while
// it has none) and reports presses to its owner.
#include "common/DrawnControl.h"
#include "platform/Event.h"

class LogoCanvas : public DrawnControl {
public:
    using DrawnControl::DrawnControl;

    std::shared_ptr<Picture> picture;

    // Raised on every press; the press is not taken.
    Event<void(int x, int y)> MouseDownEvent;

protected:
    bool MouseDown(int x, int y) override {
        MouseDownEvent(x, y);
        return false;
    }
    void Paint(Graphics& g) override;
};
