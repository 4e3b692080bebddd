#pragma once
// The single-field control: edit view with 0.06-inch margins, no paragraph marks, never a
// horizontal scroll bar; raises its own Open to its owner once set up.
#include "textengine/control/FormattedText.h"

class FTEditField : public FormattedText {
public:
    // Its own Open, after the control's set-up and before it fits itself to its size.
    Event<void()> FieldOpen;

protected:
    void callOpen() override;
    FTScrollbar* callGetHorizontalScrollbar() override { return nullptr; }
};
