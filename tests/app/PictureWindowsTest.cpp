/*
 * Checks that the splash, about and support windows take their size from their pictures, and that
 * splash and support fall back to a fixed size without one. The splash must close by click and by
 * timer; the about window exists once at a time and deletes itself on closing.
 */
#include "common/FLM_Resources.h"
#include "app/LogoCanvas.h"
#include "app/winAbout.h"
#include "app/winSplash.h"
#include "app/winSupport.h"
#include "platform/Picture.h"
#include "support/WindowTestSupport.h"
#include "support/Waiting.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Splash, AsLargeAsItsPictureAndClosedByAClick) {
    auto pic = FLM_Resources::GetPNG("Images/picSplash.png");
    ASSERT_TRUE(pic);
    winSplash splash;
    ASSERT_TRUE(testsupport::showActive(&splash));
    EXPECT_EQ(splash.size(), QSize(pic->width(), pic->height()));
    EXPECT_EQ(splash.cvLogo->geometry(), QRect(QPoint(0, 0), splash.size()));
    EXPECT_TRUE(splash.tmrClose.isActive());
    EXPECT_EQ(splash.tmrClose.period(), 3000);
    // What the canvas shows is the picture.
    const QImage shot = splash.cvLogo->grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 10).rgb(), pic->image().pixelColor(10, 10).rgb());
    QTest::mouseClick(splash.cvLogo, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(splash.isVisible());
}

TEST(Splash, TimerClosesTheModalSplash) {
    winSplash splash;
    bool armed = false;
    // Registered before ShowModal, which blocks until the splash closes; the handler runs inside
    // that call.
    testsupport::whenModalShown([&](QWidget* modal) {
        EXPECT_EQ(modal, &splash);
        armed = splash.tmrClose.isActive() && splash.tmrClose.mode() == Timer::Mode::Single;
        // Fires the timer's action directly, so the test need not wait out the period.
        splash.tmrClose.trigger();
    });
    splash.ShowModal(); // returns once the timer's action closed it
    EXPECT_TRUE(armed);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.tmrClose.mode(), Timer::Mode::Off);
}

TEST(Splash, WithoutPictureKeepsDesignSize) {
    QTemporaryDir empty;
    // The root points to the empty folder through both construction and show, so no picture is
    // found whichever of them loads it.
    FLM_Resources::SetRootForTesting(empty.path());
    winSplash splash;
    splash.show();
    FLM_Resources::SetRootForTesting(QString());
    EXPECT_FALSE(splash.m_pictLogo);
    EXPECT_EQ(splash.size(), QSize(601, 392));
    // Without a picture the canvas keeps its own size, smaller than the window, instead of filling
    // it.
    EXPECT_EQ(splash.cvLogo->geometry(), QRect(0, 0, 587, 383));
    QTest::mouseClick(splash.cvLogo, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(splash.isVisible());
}

TEST(About, TitleSizeAndOneWindow) {
    auto pic = FLM_Resources::GetPNG("Images/picAbout.png");
    ASSERT_TRUE(pic);
    // The QPointer turns null when the window is deleted, which the check after closing relies on.
    QPointer<winAbout> about = winAbout::ShowWindow();
    ASSERT_TRUE(about);
    ASSERT_TRUE(testsupport::waitExposed(about));
    EXPECT_EQ(about->windowTitle(), "About Orlenta 5.0.3");
    EXPECT_EQ(about->size(), QSize(pic->width(), pic->height()));
    EXPECT_EQ(about->Canvas1->geometry(), QRect(QPoint(0, 0), about->size()));
    EXPECT_EQ(winAbout::ShowWindow(), about.data());
    about->close(); // deletes itself
    // Deferred deletion normally waits for the event loop, which does not run here, so the pending
    // delete is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(about);
    winAbout* again = winAbout::ShowWindow();
    // Only null is ruled out: a new window may well get the address of the deleted one.
    EXPECT_NE(again, nullptr);
    again->close();
}

TEST(Support, LabelOverThePicture) {
    auto pic = FLM_Resources::GetPNG("Images/picSupport.png");
    ASSERT_TRUE(pic);
    winSupport support;
    support.show();
    EXPECT_EQ(support.windowTitle(), "Support");
    EXPECT_EQ(support.size(), QSize(pic->width(), pic->height()));
    EXPECT_EQ(support.lblName->geometry(), QRect(165, 30, 173, 20));
    EXPECT_EQ(support.lblName->parentWidget(), support.Canvas1);
    EXPECT_EQ(support.lblName->text(), "Orlenta 5.0.3");
    EXPECT_TRUE(support.lblName->font().bold());

    QTemporaryDir empty;
    FLM_Resources::SetRootForTesting(empty.path());
    winSupport bare;
    bare.show();
    FLM_Resources::SetRootForTesting(QString());
    EXPECT_EQ(bare.size(), QSize(560, 300));
    // The label has the same place as over the picture, so its position does not depend on the
    // picture's size.
    EXPECT_EQ(bare.lblName->geometry(), QRect(165, 30, 173, 20));
}

} // namespace
