/*
 * Checks time texts, window placement, picture scaling, one-colour icons and the alert box, mostly
 * by running tables of inputs against expected results. The placement tests swap the real screen
 * list for two invented screens and take it away again afterwards. FLM::Alert returns only once
 * its box is answered, so the alert tests first register a callback that presses a button or a key
 * while the box is up. The last alert case installs a responder instead, which returns the answer
 * itself.
 */
#include "common/FLM.h"
#include "common/mScriptEditorUtil.h"
#include "common/modGlobals.h"
#include "platform/MessageDialog.h"
#include "platform/Picture.h"
#include "platform/Screens.h"
#include "support/WindowTestSupport.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Hours appear only from 3600 seconds on and may grow past two digits. A minus sign goes in front
// of the whole text: -3725 is 1 × 3600 + 2 × 60 + 5 with the sign added, so "-01:02:05".
TEST(FormatTime, Table) {
    const struct {
        qint64 seconds;
        const char* text;
    } rows[] = {{0, "00:00"},       {59, "00:59"},        {75, "01:15"},       {3599, "59:59"},
                {3600, "01:00:00"}, {3725, "01:02:05"},   {360000, "100:00:00"}, {-125, "-02:05"},
                {-3725, "-01:02:05"}};
    for (const auto& r : rows)
        EXPECT_EQ(FLM::FormatTime(r.seconds), QString::fromLatin1(r.text)) << r.seconds;
    // The smallest qint64 has no positive counterpart, so plain negation would overflow. Only the
    // sign is checked here.
    EXPECT_TRUE(FLM::FormatTime(std::numeric_limits<qint64>::min()).startsWith('-'));
}

// Two side-by-side screens: 0 at 0,0 1000 × 800 (available from y 30), 1 to its right.
class TwoScreens : public ::testing::Test {
protected:
    void SetUp() override {
        Screens::setForTesting(std::vector<ScreenInfo>{
            {QRect(0, 0, 1000, 800), QRect(0, 30, 1000, 770)},
            {QRect(1000, 0, 600, 400), QRect(1000, 0, 600, 400)}});
    }
    // The replacement is static state, so without this reset later tests would also see the
    // invented screens.
    void TearDown() override { Screens::setForTesting(std::nullopt); }
};

// The centre is compared with the available area, whose left and top edges are excluded while the
// right and bottom edges are included. That is why x = 1000 belongs to screen 0 and x = 1001 to
// screen 1, and why y = 30 is on neither. The last frame, 121 wide at -60, has its centre at 0.5,
// which becomes 0 and lands on the excluded left edge.
TEST_F(TwoScreens, CurrentScreenEdges) {
    // Frames of 100 × 100, so the centre is left + 50, top + 50.
    const struct {
        const char* name;
        int left, top, screen;
    } rows[] = {
        {"inside the first", 400, 300, 0},
        {"centre on the first's left edge", -50, 300, -1},
        {"centre on the shared edge: left one", 950, 100, 0},
        {"one right of the shared edge", 951, 100, 1},
        {"centre on the available top edge", 400, -20, -1},
        {"centre on the bottom edge", 400, 750, 0},
        {"below the second screen", 1200, 360, -1},
        {"far away", 5000, 5000, -1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(FLM::CurrentScreen(QRect(r.left, r.top, 100, 100)), r.screen) << r.name;
    // An odd width: the centre 10 + 101/2 = 60.5 is made whole toward zero, 60.
    EXPECT_EQ(FLM::CurrentScreen(QRect(-60, 300, 121, 100)), -1);
}

// The free space, area minus frame, is multiplied by the fraction and added to the area's corner.
// In the first row that is (1000 - 200) × 0.5 = 400 across and (770 - 100) × 0.25 = 167.5, cut to
// 167, below the area's top at 30. A frame wider than the area has negative free space: (1000 -
// 1200) × 0.5 = -100. That frame's centre lies at x = 1000, the shared edge, so it still counts as
// screen 0.
TEST_F(TwoScreens, PositionClampsAndOverhangs) {
    const struct {
        const char* name;
        QRect frame;
        double h, v;
        QPoint place;
    } rows[] = {
        {"centred, a quarter above", QRect(100, 100, 200, 100), 0.5, 0.25, QPoint(400, 30 + 167)},
        {"fractions -2, 7 as 0, 1", QRect(100, 100, 200, 100), -2, 7, QPoint(0, 700)},
        {"second screen", QRect(1100, 100, 200, 100), 1, 0, QPoint(1400, 0)},
        {"wider than the area overhangs both sides", QRect(400, 100, 1200, 100), 0.5, 0, QPoint(-100, 30)},
    };
    for (const auto& r : rows) {
        auto p = FLM::PositionOnScreen(r.frame, r.h, r.v);
        // Stops here when there is no position, because the next line dereferences it.
        ASSERT_TRUE(p.has_value()) << r.name;
        EXPECT_EQ(*p, r.place) << r.name;
    }
    // A frame whose centre is on no screen gets no position at all, rather than one on a default
    // screen.
    EXPECT_FALSE(FLM::PositionOnScreen(QRect(5000, 5000, 10, 10), 0.5, 0.5).has_value());
}

TEST_F(TwoScreens, RealWindowMovesOnItsScreen) {
    QWidget w;
    w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    w.setGeometry(1100, 100, 200, 100);
    // The expected place is worked out from the measured frame. With 200 × 100 it is x = 1000 +
    // 400 / 2 = 1200 and y = 300 / 4 = 75.
    const QRect frame = w.frameGeometry();
    EXPECT_EQ(FLM::CurrentScreen(&w), 1);
    FLM::PositionOnScreen(&w, 0.5, 0.25);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(1000 + (600 - frame.width()) / 2, (400 - frame.height()) / 4));
    // Off both screens the window must stay where it is, even though a position was asked for.
    w.move(5000, 5000);
    FLM::PositionOnScreen(&w, 0, 0);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(5000, 5000));
    // The cast picks the overload that takes a widget; a null widget is on no screen.
    EXPECT_EQ(FLM::CurrentScreen(static_cast<QWidget*>(nullptr)), -1);
}

// The longer side takes its own target and the other side follows in proportion, so the result can
// exceed the other target: 400 × 200 into 100 × 30 gives 100 × 50. A square goes by the height.
// Fractions are cut, 200 × 100 / 300 = 66, but a side never drops below 1, as 1000 × 1 shows.
TEST(ResizePic, Table) {
    const struct {
        int w, h, tw, th, rw, rh;
    } rows[] = {{400, 200, 100, 30, 100, 50}, {200, 400, 100, 100, 50, 100}, {300, 300, 80, 60, 60, 60},
                {300, 200, 100, 100, 100, 66}, {1000, 1, 10, 10, 10, 1}};
    for (const auto& r : rows) {
        auto pic = std::make_shared<Picture>(r.w, r.h);
        // The two resolutions differ so that a swap of the axes would show, and both must survive
        // the scaling.
        pic->image().setDotsPerMeterX(5000);
        pic->image().setDotsPerMeterY(6000);
        auto out = modGlobals::ResizePic(pic, r.tw, r.th);
        ASSERT_TRUE(out) << r.w << "x" << r.h;
        EXPECT_EQ(out->width(), r.rw) << r.w << "x" << r.h;
        EXPECT_EQ(out->height(), r.rh) << r.w << "x" << r.h;
        EXPECT_EQ(out->image().dotsPerMeterX(), 5000);
        EXPECT_EQ(out->image().dotsPerMeterY(), 6000);
    }
    // A null or empty picture, a zero target and a size too large to allocate each give no
    // picture.
    EXPECT_FALSE(modGlobals::ResizePic(nullptr, 10, 10));
    EXPECT_FALSE(modGlobals::ResizePic(std::make_shared<Picture>(0, 0), 10, 10));
    EXPECT_FALSE(modGlobals::ResizePic(std::make_shared<Picture>(40, 20), 0, 10));
    EXPECT_FALSE(modGlobals::ResizePic(std::make_shared<Picture>(40, 20), 2000000000, 10));
}

// The mask has to shrink with its picture, here from 40 × 20 to 20 × 10, or the two would no
// longer line up.
TEST(ResizePic, ScalesTheMaskAlong) {
    auto pic = std::make_shared<Picture>(40, 20);
    QImage mask(40, 20, QImage::Format_RGB32);
    mask.fill(Qt::white);
    pic->setMask(mask);
    auto out = modGlobals::ResizePic(pic, 20, 20);
    ASSERT_TRUE(out && out->hasMask());
    EXPECT_EQ(out->mask().size(), QSize(20, 10));
    EXPECT_EQ(qGray(out->mask().pixel(5, 5)), 255);
}

TEST(ColorIcon, EveryPixelTheColour) {
    auto pic = mScriptEditorUtil::ColorIcon(Color(255, 0, 0), 16, 16);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 16);
    EXPECT_EQ(pic->height(), 16);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            ASSERT_EQ(pic->pixel(x, y), Color(255, 0, 0)) << x << "," << y;
    // Unequal sides: the far corner 31,15 exists only if width and height were not exchanged.
    auto wide = mScriptEditorUtil::ColorIcon(Color(1, 2, 3), 32, 16);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pixel(31, 15), Color(1, 2, 3));
    EXPECT_FALSE(mScriptEditorUtil::ColorIcon(Color(), 0, 16));
    EXPECT_FALSE(mScriptEditorUtil::ColorIcon(Color(), 16, -1));
}

// Clicks the named button of the alert that comes up, and records what the box showed.
struct AlertProbe {
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text, informative;
};

// Runs one alert from start to end and returns its result. The callback has to be registered
// before FLM::Alert, which blocks until a button is pressed.
int runAlert(int kind, const QString& action, const QString& cancel, const QString& alternate,
             const char* click, AlertProbe& probe) {
    // The probe is held by reference; it belongs to the caller and outlives the blocking call. A
    // failed ASSERT leaves only this callback, not the test.
    testsupport::whenModalShown([&probe, click](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        probe.icon = box->icon();
        probe.title = box->windowTitle();
        probe.text = box->text();
        probe.informative = box->informativeText();
        // Hidden buttons are skipped, so the list holds just what a user would see.
        for (QAbstractButton* b : box->buttons())
            if (b->isVisible())
                probe.buttons << b->text();
        // Looks the button up by object name, since the captions change from case to case.
        auto* button = box->findChild<QPushButton*>(QString::fromLatin1(click));
        ASSERT_NE(button, nullptr) << click;
        QTest::mouseClick(button, Qt::LeftButton);
    });
    return FLM::Alert(kind, "Message <b>", "Explanation", action, cancel, alternate);
}

// The action button gives 1, cancel 2 and alternate 3. An empty caption hides the cancel or
// alternate button, while an empty action caption falls back to "OK", so there is always something
// to press.
TEST(Alert, EachButtonsResult) {
    const struct {
        const char* name;
        QString action, cancel, alternate;
        const char* click;
        int result;
        QStringList buttons;
    } rows[] = {
        {"empty captions: one OK button", "", "", "", MessageDialog::kActionName, 1, {"OK"}},
        {"action", "Save", "Cancel", "Don't Save", MessageDialog::kActionName, 1, {"Save", "Don't Save", "Cancel"}},
        {"cancel", "Save", "Cancel", "", MessageDialog::kCancelName, 2, {"Save", "Cancel"}},
        {"alternate", "Save", "", "Discard", MessageDialog::kAlternateName, 3, {"Save", "Discard"}},
    };
    for (const auto& r : rows) {
        AlertProbe probe;
        EXPECT_EQ(runAlert(2, r.action, r.cancel, r.alternate, r.click, probe), r.result) << r.name;
        // Both lists are sorted because only the set of buttons matters here, not the order in
        // which the box holds them.
        QStringList sortedShown = probe.buttons, sortedWanted = r.buttons;
        sortedShown.sort();
        sortedWanted.sort();
        EXPECT_EQ(sortedShown, sortedWanted) << r.name;
        EXPECT_EQ(probe.title, QString()) << r.name;
        EXPECT_EQ(probe.text, "Message <b>") << r.name;
        EXPECT_EQ(probe.informative, "Explanation") << r.name;
    }
}

// Kind 3 has no icon, and neither has 7, which stands for a kind outside the known range.
TEST(Alert, KindsGiveIcons) {
    const struct {
        int kind;
        QMessageBox::Icon icon;
    } rows[] = {{0, QMessageBox::Critical}, {1, QMessageBox::Information}, {2, QMessageBox::Warning},
                {3, QMessageBox::NoIcon},   {4, QMessageBox::Question},    {7, QMessageBox::NoIcon}};
    for (const auto& r : rows) {
        AlertProbe probe;
        runAlert(r.kind, "", "", "", MessageDialog::kActionName, probe);
        EXPECT_EQ(probe.icon, r.icon) << r.kind;
    }
}

TEST(Alert, EscapeIsCancelAndResponderAnswers) {
    // Escape must give the same result as a click on Cancel, 2.
    testsupport::whenModalShown([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(FLM::Alert(1, "m", "", "OK", "Cancel", ""), 2);

    // The responder receives the prepared dialog and answers in its place, so no callback for a
    // shown box is registered for this call.
    MessageDialog::setResponderForTesting([](const MessageDialog& d) -> std::optional<MessageDialog::Result> {
        EXPECT_EQ(d.actionButton.caption, "OK");
        EXPECT_FALSE(d.cancelButton.visible);
        return MessageDialog::Result::Action;
    });
    EXPECT_EQ(FLM::Alert(2, "Unable to open the selected file. It is in an unrecognized format.", "", "", "", ""), 1);
    // The responder stays installed until it is cleared and would otherwise answer the alerts of
    // later tests.
    MessageDialog::setResponderForTesting(nullptr);
}

} // namespace
