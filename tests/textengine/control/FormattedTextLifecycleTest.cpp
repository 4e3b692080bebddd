// The control without a window: opening and closing, updates and holds, scroll bars and
// scrolling, view modes, zoom and coordinates.
#include "platform/FTScrollbar.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "textengine/control/FTEditField.h"
#include "textengine/control/FTInsertionPointTimer.h"
#include "textengine/control/FTUpdateTimer.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/paragraph/FTTabStop.h"
#include "textengine/undo/FTCUndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A control with two scroll bars (without widgets), 400 x 300 pixels, in page view.
class ControlFixture : public ::testing::Test {
protected:
    // The bars are declared before the control, so they are destroyed after it and the pointers it
    // was given stay valid for its whole life.
    FTScrollbar hBar{Qt::Horizontal, false};
    FTScrollbar vBar{Qt::Vertical, false};
    FormattedText control;
    std::vector<std::string> events;

    // The control is not opened here. Each test calls open itself, after setting what open has to
    // find, such as Mode, the size or other handlers.
    void SetUp() override {
        control.Width = 400;
        control.Height = 300;
        hBar.setHeight(15);
        vBar.setWidth(15);
        control.GetHorizontalScrollbar = [this] { return &hBar; };
        control.GetVerticalScrollbar = [this] { return &vBar; };
        control.TextChanged = [this] { events.push_back("TextChanged"); };
        control.ScrollChanged = [this](int y, int x) {
            events.push_back("ScrollChanged " + std::to_string(y) + " " + std::to_string(x));
        };
    }

    // Usable until close, after which getDoc gives null.
    FTDocument& doc() { return *control.getDoc(); }

    // count paragraphs of text, so the document runs over several pages.
    void fill(int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("Paragraph %1 of some length to fill the page.\r").arg(i);
        doc().setText(text);
        // Lays out the pages at once, so lengths and scroll ranges match the new text when a test
        // reads them.
        control.updateFull();
    }
};

TEST_F(ControlFixture, OpenBuildsEverythingInOrder) {
    std::vector<std::string> order;
    // Gives null, on which the control goes on with a document of its own.
    control.NewDocument = [&] {
        order.push_back("NewDocument");
        return std::unique_ptr<FTDocument>();
    };
    control.GetHorizontalScrollbar = [&] {
        order.push_back("GetHorizontalScrollbar");
        return &hBar;
    };
    control.GetVerticalScrollbar = [&] {
        order.push_back("GetVerticalScrollbar");
        return &vBar;
    };
    // Notes the state at the moment of the call: Open runs last, when the undo manager exists and
    // the control counts as initialised.
    control.Open = [&] {
        order.push_back(control.isInitialized() ? "Open initialised" : "Open early");
        order.push_back(control.getUndoManager() ? "with undo" : "without undo");
    };
    control.BackgroundColor = Color(1, 2, 3);
    control.setDefaultTabStop(0.25);
    EXPECT_FALSE(control.isInitialized());
    control.open();
    EXPECT_EQ(order, (std::vector<std::string>{"NewDocument", "GetHorizontalScrollbar", "GetVerticalScrollbar",
                                               "Open initialised", "with undo"}));
    // Each channel is taken times 7/8 in whole numbers, so 1, 2, 3 become 0, 1, 2.
    EXPECT_EQ(doc().getPageBorderColor(6), Color(1 * 7 / 8, 2 * 7 / 8, 3 * 7 / 8))
        << "the own document takes the control's background colour";
    EXPECT_EQ(doc().getParagraphCount(), 1);
    ASSERT_FALSE(doc().getDefaultTabStops().empty());
    EXPECT_DOUBLE_EQ(doc().getDefaultTabStops().front()->getTabStop(), 0.25);
    EXPECT_EQ(hBar.getTarget(), &control);
    // A bar 15 wide takes 14 from the display and the border 2, which leaves 384 of 400 and 284 of
    // 300.
    EXPECT_EQ(control.getDisplayWidth(), 400 - 14 - 2) << "b = Left + Width - bar Left - 1";
    EXPECT_EQ(control.getDisplayHeight(), 300 - 14 - 2);
    EXPECT_EQ(control.getUndoManager()->getStackLimit(), 128);
}

TEST_F(ControlFixture, OwnersDocumentIsResetToOneParagraph) {
    FTDocument* given = nullptr;
    control.NewDocument = [&] {
        auto d = std::make_unique<FTDocument>(&control);
        d->setText(QStringLiteral("one\rtwo\rthree"));
        // The control takes over ownership through the returned pointer; this plain one is kept
        // only to compare addresses.
        given = d.get();
        return d;
    };
    control.open();
    EXPECT_EQ(control.getDoc(), given);
    // The document object is kept but its three paragraphs are dropped, so an owner cannot pass
    // text in this way.
    EXPECT_EQ(doc().getParagraphCount(), 1);
    EXPECT_TRUE(doc().getText().empty());
}

TEST_F(ControlFixture, CloseReleasesAndRunsOnce) {
    int closes = 0;
    control.Close = [&] { ++closes; };
    FormattedText never;
    never.Close = [&] { ++closes; };
    never.close(); // has its own document from construction, so it closes
    EXPECT_EQ(closes, 1);
    never.close();
    EXPECT_EQ(closes, 1) << "a second close does nothing";

    // Opening makes a control closable once. Closing then releases the document, undo manager and
    // timer, so the getters give null and must be checked after a close.
    control.open();
    control.close();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(control.getDoc(), nullptr);
    EXPECT_EQ(control.getUndoManager(), nullptr);
    EXPECT_EQ(control.getUpdateTimer(), nullptr);
    control.close();
    EXPECT_EQ(closes, 2);
}

TEST_F(ControlFixture, TimersRunOnlyWhileFocused) {
    control.open();
    ASSERT_NE(control.getInsertionPointTimer(), nullptr);
    EXPECT_EQ(control.getInsertionPointTimer()->period(), 333);
    EXPECT_EQ(control.getUpdateTimer()->period(), 55);
    // Opening creates both timers but leaves them off; gaining focus switches them on.
    EXPECT_EQ(control.getInsertionPointTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(control.getUpdateTimer()->mode(), Timer::Mode::Off);
    int got = 0, lost = 0;
    control.GotFocus = [&] { ++got; };
    control.LostFocus = [&] { ++lost; };
    control.callGotFocus();
    EXPECT_TRUE(control.getFocusState());
    EXPECT_EQ(control.getInsertionPointTimer()->mode(), Timer::Mode::Multiple);
    EXPECT_EQ(control.getUpdateTimer()->mode(), Timer::Mode::Multiple);
    EXPECT_TRUE(control.getInsertionPointTimer()->state) << "the first phase shows the caret";
    control.callLostFocus();
    EXPECT_FALSE(control.getFocusState());
    EXPECT_EQ(control.getInsertionPointTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(control.getUpdateTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(lost, 1);
}

TEST_F(ControlFixture, DeferredUpdateWaitsForTheTick) {
    control.open();
    // Only sets a flag; the drawing is left to the tick. The control has no focus here, so its
    // timer is off and the ticks are given by hand.
    control.update();
    EXPECT_TRUE(control.updateFlag);
    const int before = control.updateRequests;
    control.getUpdateTimer()->trigger(); // a tick, as the timer gives it
    EXPECT_FALSE(control.updateFlag);
    EXPECT_EQ(control.updateRequests, before + 1);
    control.getUpdateTimer()->trigger();
    EXPECT_EQ(control.updateRequests, before + 1) << "nothing pending, nothing done";
}

TEST_F(ControlFixture, IdleRedrawTimerRestsUntilAsked) {
    control.open();
    control.callGotFocus();
    FTUpdateTimer& redraw = *control.getUpdateTimer();
    redraw.trigger(); // what the focus asked for
    // The mode says the timer is switched on, isActive whether it is really ticking. With nothing
    // to draw it stays on but rests, and the next update wakes it.
    EXPECT_EQ(redraw.mode(), Timer::Mode::Multiple);
    EXPECT_FALSE(redraw.isActive()) << "nothing pending, no ticks";
    control.update();
    EXPECT_TRUE(redraw.isActive());
    redraw.trigger();
    EXPECT_FALSE(redraw.isActive());
    // A blink draws its phase at once, over the kept page, and leaves nothing for a tick.
    const int before = control.updateRequests;
    control.getInsertionPointTimer()->trigger();
    EXPECT_EQ(control.updateRequests, before);
    EXPECT_FALSE(control.updateFlag);
    EXPECT_FALSE(redraw.isActive());
    control.callLostFocus();
    control.callGotFocus();
    EXPECT_TRUE(redraw.isActive()) << "a new focus ticks again";
}

TEST_F(ControlFixture, HoldsNest) {
    control.open();
    // The return value is the state before the call. An operation keeps it and passes it back when
    // it is done, so an inner one that found true leaves the outer hold in place.
    EXPECT_FALSE(control.setInhibitUpdates(true));
    EXPECT_TRUE(control.setInhibitUpdates(true)) << "already held";
    control.setInhibitUpdates(true); // an inner operation releasing with what it found
    EXPECT_TRUE(control.inhibitUpdates);
    control.update();
    // The request is not kept for later, so whoever holds updates has to ask for a redraw after
    // releasing.
    EXPECT_FALSE(control.updateFlag) << "a request during a hold is dropped";
    control.setInhibitUpdates(false);
}

TEST_F(ControlFixture, ScrollBarRangesFollowTheDocument) {
    control.open();
    fill(120);
    const double total = doc().getTotalPageLength();
    const int H = control.getDisplayHeight();
    ASSERT_GT(total, H);
    // The range is the part of the document that does not fit, cut to a whole number. The page
    // step is three quarters of the view: 213 for a height of 284.
    EXPECT_EQ(vBar.Maximum(), truncateToInt(total - H));
    EXPECT_EQ(vBar.PageStep(), truncateToInt(0.75 * H));
    const double width = doc().getPageWidthLength() + doc().getPageSpace();
    EXPECT_EQ(hBar.Maximum(), truncateToInt(width - control.getDisplayWidth()));
    EXPECT_EQ(hBar.PageStep(), truncateToInt(width / 2)) << "half the total width, not the view";

    control.Height = 1000;
    // Writing Height alone changes nothing in the bars; resize works out the display and the
    // ranges again.
    control.resize();
    EXPECT_EQ(vBar.Maximum(), truncateToInt(total - control.getDisplayHeight()));
    // Taller than the whole document, so there is nothing to scroll, and range and step both
    // become 0 instead of negative.
    control.Height = 100000;
    control.resize();
    EXPECT_EQ(vBar.Maximum(), 0);
    EXPECT_EQ(vBar.PageStep(), 0);
}

TEST_F(ControlFixture, ScrollingMovesTheOrigin) {
    control.open();
    fill(120);
    // Drops what opening and filling raised, so that only the scrolling is compared.
    events.clear();
    control.vScrollTo(100);
    // The display position is the place of the document's origin, so it goes negative as the bar's
    // value grows.
    EXPECT_EQ(control.getYDisplayPosition(), -100);
    EXPECT_EQ(events, (std::vector<std::string>{"ScrollChanged -100 0"}));
    control.vScrollTo(100);
    EXPECT_EQ(events.size(), 1u) << "the same value is not set again";
    control.hScrollTo(-5);
    EXPECT_EQ(hBar.Value(), 0);
    // Values outside the range are brought back to its ends: -5 to 0, and this one to the maximum.
    control.hScrollTo(1 << 30);
    EXPECT_EQ(hBar.Value(), hBar.Maximum());
    EXPECT_EQ(control.getXDisplayPosition(), -hBar.Maximum());

    control.setNormalViewMode();
    control.setScale(0.5, true);
    control.vScrollTo(100);
    // Here the bar's value is divided by the scale: 100 / 0.5 is 200.
    EXPECT_EQ(control.getYDisplayPosition(), -200) << "normal view below scale 1";
    control.setPageViewMode();
    // The bar already stands at 100, and an unchanged value is ignored. Going to 50 first makes
    // the next call a real scroll, which page view does not divide by the scale.
    control.vScrollTo(50);
    control.vScrollTo(100);
    EXPECT_EQ(control.getYDisplayPosition(), -100);
}

TEST_F(ControlFixture, WheelMovesFourPixelsAUnit) {
    control.open();
    fill(120);
    EXPECT_FALSE(control.callMouseWheel(10, 10, 0, 3));
    // Three units times four pixels.
    EXPECT_EQ(vBar.Value(), 12);
    control.MouseWheel = [](int, int, int, int) { return true; };
    EXPECT_TRUE(control.callMouseWheel(10, 10, 0, -3));
    // The owner's true is passed on as the result but does not stop the scrolling: 12 minus 12 is
    // 0.
    EXPECT_EQ(vBar.Value(), 0);
}

TEST_F(ControlFixture, ScrollToCaretBringsTheCaretLineIn) {
    control.open();
    fill(120);
    doc().setInsertionPoint(100, 0, true);
    // Slices know their place from the last frame: the first scroll draws the caret's page.
    control.scrollToCaret();
    control.scrollToCaret();
    EXPECT_GT(vBar.Value(), 0);
    const int value = vBar.Value();
    control.scrollToCaret();
    // A caret line already in view leaves the bar alone, so repeated calls do not make the page
    // creep.
    EXPECT_EQ(vBar.Value(), value) << "in view: no scroll";
    doc().setInsertionPoint(0, 0, true);
    control.scrollToCaret();
    EXPECT_EQ(vBar.Value(), 0);
}

TEST_F(ControlFixture, ScaleRules) {
    control.open();
    events.clear();
    control.setScale(0.5, true);
    EXPECT_DOUBLE_EQ(control.getScale(), 0.5);
    // The display scale does not go below 1: 0.5 gives 1.0, while 2 further down gives 2.0.
    EXPECT_DOUBLE_EQ(control.getDisplayScale(), 1.0);
    // A negative scale is ignored and the old one stays.
    control.setScale(-1, true);
    EXPECT_DOUBLE_EQ(control.getScale(), 0.5);
    control.setScale(2, true);
    EXPECT_DOUBLE_EQ(control.getDisplayScale(), 2.0);
    EXPECT_TRUE(events.empty()) << "a zoom raises no TextChanged";

    control.setEditViewMode(0.06);
    EXPECT_DOUBLE_EQ(control.getScale(), 1.0) << "edit view fixes the scale at 1";
    // Edit view wraps the text at the display's width, so there is nothing to scroll sideways.
    EXPECT_FALSE(hBar.Visible());
    EXPECT_TRUE(vBar.Visible());
    control.setScale(2, true);
    EXPECT_DOUBLE_EQ(control.getScale(), 1.0);
    EXPECT_DOUBLE_EQ(doc().getLeftMargin(), 0.06);
}

TEST_F(ControlFixture, ViewChangesRaiseNoTextChanged) {
    control.open();
    events.clear();
    control.setNormalViewMode();
    control.setPageViewMode();
    control.setSingleViewMode(0.1);
    EXPECT_TRUE(control.isSingleViewMode());
    EXPECT_TRUE(hBar.Visible());
    // Changing the view alters the layout but not the text, so an owner that saves on TextChanged
    // is not stirred.
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlFixture, EditViewWrapsAtTheDisplayWidth) {
    // Set before open, which chooses the view from it; 2 is edit view.
    control.Mode = 2;
    control.open();
    EXPECT_DOUBLE_EQ(doc().getPageWidth(), control.getDisplayWidth() / 72.0);
    EXPECT_DOUBLE_EQ(doc().getTopMargin(), 0.06);
    control.Width = 250;
    control.resize();
    // Widths are inches of 72 pixels. With 250 the display is 234 wide, so the page becomes 3.25
    // inches; margins of 0.06 are part of it.
    EXPECT_DOUBLE_EQ(doc().getPageWidth(), control.getDisplayWidth() / 72.0);
}

TEST_F(ControlFixture, CoordinateExample) {
    control.open();
    int page = -1, x = -1, y = -1;
    control.convertDisplayToPageCoordinates(37, 900, page, x, y);
    EXPECT_EQ(page, 1);
    // A page and the gap below it take 802 pixels, so y 900 lies 98 into the second page, which
    // has index 1. The way back adds the 802 again.
    EXPECT_EQ(y, 900 - 802);
    EXPECT_EQ(x, 37);
    int dx = 0, dy = 0;
    control.convertPageToDisplayCoordinates(1, 37, 98, dx, dy);
    EXPECT_EQ(dx, 37);
    EXPECT_EQ(dy, 900);
    EXPECT_EQ(control.convertDisplayToAbsoluteCoordinates(5), 5);
}

TEST_F(ControlFixture, DisplayPictureAndAlignment) {
    control.Width = 3;
    control.Height = 2;
    control.GetVerticalScrollbar = [] { return nullptr; };
    control.GetHorizontalScrollbar = [] { return nullptr; };
    control.open();
    EXPECT_EQ(control.getDisplayWidth(), 1);
    // Without bars only the border's 2 is taken off. That leaves 1 of the width and 0 of the
    // height, which is raised to 1.
    EXPECT_EQ(control.getDisplayHeight(), 1);
    EXPECT_EQ(control.calculateDisplayAlignmentOffset(1), 0) << "a page wider than the display";
    control.Width = 1000;
    control.resize();
    // A page is 612 wide and the display 998: alignment 1 centres it with 193 on the left, 2 puts
    // all 386 there, and other values give 0.
    EXPECT_EQ(control.calculateDisplayAlignmentOffset(1), (998 - 612) / 2);
    EXPECT_EQ(control.calculateDisplayAlignmentOffset(2), 998 - 612);
    EXPECT_EQ(control.calculateDisplayAlignmentOffset(7), 0);
}

TEST_F(ControlFixture, ConstrainToDisplayCutsAtTheBottom) {
    control.Left = 10;
    control.Top = 20;
    control.open();
    control.showHorizontalScrollbar(false);
    int x = 50, y = 250, w = 100, h = 200;
    control.constrainToDisplay(x, y, w, h);
    // The control ends at 20 + 300 = 320. From 250 a height of 200 would reach 450, so 70 is left;
    // the width ends at 150 and fits.
    EXPECT_EQ(h, 20 + 300 - 250);
    EXPECT_EQ(w, 100);
    x = -5;
    control.constrainToDisplay(x, y, w, h);
    // A box starting left of the control is moved to its left edge.
    EXPECT_EQ(x, 10);
}

TEST_F(ControlFixture, ReadOnlySwitch) {
    control.open();
    const int before = control.updateRequests;
    control.setReadOnly(false);
    EXPECT_EQ(control.updateRequests, before) << "unchanged: no redraw";
    control.setReadOnly(true);
    EXPECT_TRUE(control.ReadOnly);
    EXPECT_GT(control.updateRequests, before);
}

TEST_F(ControlFixture, BlinkOnlyWhenFocusedAndNothingSelected) {
    control.open();
    doc().setText(QStringLiteral("Some words"));
    control.updateFull();
    // The caret belongs to the document, so this reference holds while the document is not
    // replaced.
    const FTInsertionPoint& caret = *doc().getInsertionPoint();
    control.blinkCaret(true);
    EXPECT_FALSE(caret.getCaretState()) << "unfocused";
    control.callGotFocus();
    // The argument is the phase of the blink: false hides the caret even when all conditions for
    // showing it are met.
    control.blinkCaret(false);
    EXPECT_FALSE(caret.getCaretState());
    control.blinkCaret(true);
    EXPECT_TRUE(caret.getCaretState());
    doc().selectSegment(0, 0, 0, 1); // hides the caret
    control.blinkCaret(true);
    EXPECT_FALSE(caret.getCaretState()) << "selected";
    // Takes the selection away again, so that only the read-only state can hide the caret in the
    // next check.
    doc().deselectAll();
    // Written to the field directly, as setReadOnly would also ask for a redraw.
    control.ReadOnly = true;
    control.blinkCaret(true);
    EXPECT_FALSE(caret.getCaretState()) << "read-only";
}

TEST(FTEditFieldTest, EditViewWithoutHorizontalBar) {
    FTEditField field;
    FTScrollbar hBar(Qt::Horizontal, false);
    int asked = 0;
    field.GetHorizontalScrollbar = [&] {
        ++asked;
        return &hBar;
    };
    bool opened = false;
    // Records the state at the moment of the call, which shows that the field is ready and already
    // in edit view when FieldOpen runs.
    field.FieldOpen = [&] { opened = field.isInitialized() && field.isEditViewMode(); };
    field.ShowPilcrows = true;
    field.open();
    // The field does not even ask its owner for a horizontal bar, although a handler is there.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(field.getHScrollbar(), nullptr);
    EXPECT_TRUE(opened);
    // Opening switches the pilcrows off, so a value set before open does not last.
    EXPECT_FALSE(field.ShowPilcrows);
    EXPECT_DOUBLE_EQ(field.getDoc()->getLeftMargin(), 0.06);
}

TEST(FormattedTextDefaults, TabStopRebuildsTheDocument) {
    FormattedText control;
    control.setDefaultTabStop(0);
    // A tab stop of 0 is refused and the default of half an inch stays.
    EXPECT_DOUBLE_EQ(control.DefaultTabStop(), 0.5);
    control.setDefaultTabStop(0.75);
    // The control has a document from its construction, so the new tab stop reaches it without a
    // call to open.
    ASSERT_FALSE(control.getDoc()->getDefaultTabStops().empty());
    EXPECT_DOUBLE_EQ(control.getDoc()->getDefaultTabStops().front()->getTabStop(), 0.75);
    EXPECT_NE(control.getOptimizationData().indexOf(QStringLiteral("Key strokes = 0 Total time = 0.000000000")), -1);
}

} // namespace
