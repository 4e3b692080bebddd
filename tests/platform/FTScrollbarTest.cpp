// The owner-supplied scroll bar and the control it drives.
#include "platform/FTScrollbar.h"

#include <QScrollBar>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what a scroll bar sends to its target, so that the tests can compare whole sequences of
// values and notice a call too many. One test moves a vertical bar through its setters and its
// widget; the other destroys a bar that has no widget and expects the target to be told.
struct Recorder : ScrollTarget {
    std::vector<int> h, v;
    FTScrollbar* gone = nullptr;
    void hScroll(int value) override { h.push_back(value); }
    void vScroll(int value) override { v.push_back(value); }
    void scrollbarGone(FTScrollbar* bar) override { gone = bar; }
};

TEST(FTScrollbar, ValueChangesReachTheTarget) {
    Recorder target;
    FTScrollbar bar(Qt::Vertical);
    int changed = 0;
    bar.ValueChanged = [&] { ++changed; };
    bar.setTarget(&target);
    bar.open();
    EXPECT_FALSE(bar.horizontalScroll);
    bar.setMaximum(50);
    // The value is clamped before it is reported: the target sees 50, not 70.
    bar.setValue(70);
    EXPECT_EQ(bar.Value(), 50) << "kept within the range";
    bar.widget()->setValue(20); // the user moves it
    EXPECT_EQ(bar.Value(), 20);
    bar.setMaximum(10);
    EXPECT_EQ(bar.Value(), 10) << "a lower maximum pulls the value down";
    EXPECT_EQ(target.v, (std::vector<int>{50, 20, 10}));
    EXPECT_EQ(changed, 3);
    bar.close();
    bar.setValue(0);
    EXPECT_EQ(target.v.size(), 3u) << "closed: the target is forgotten";
}

TEST(FTScrollbar, HorizontalByShapeAndGoneNotice) {
    Recorder target;
    {
        FTScrollbar bar(Qt::Horizontal, false);
        bar.setWidth(200);
        bar.setHeight(15);
        bar.open();
        EXPECT_TRUE(bar.horizontalScroll);
        bar.setTarget(&target);
        bar.setValue(5);
        EXPECT_EQ(target.h, (std::vector<int>{5}));
        EXPECT_EQ(bar.widget(), nullptr);
    }
    // The bar is already destroyed here, so the pointer may be compared with null but not
    // followed.
    EXPECT_NE(target.gone, nullptr);
}

} // namespace
