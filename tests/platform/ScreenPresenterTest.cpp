// Frames copied to a window by the X server: only pictures it shares with the program, only
// onto a shown widget; anything else is declined so that the caller paints instead.
#include "platform/ScreenPresenter.h"
#include "platform/SharedImages.h"
#include "support/Waiting.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ScreenPresenterTest, TakesOnlySharedPicturesOnAShownWidget) {
    if (!SharedImages::available())
        GTEST_SKIP() << "the display shares no memory with the program";
    QWidget window;
    window.resize(200, 100);
    ScreenPresenter presenter(&window);
    QImage shared = SharedImages::make(200, 100);
    shared.fill(Qt::blue);
    const QImage plain(200, 100, QImage::Format_RGB32);
    EXPECT_FALSE(presenter.present({{&shared, 0, 0, 100}})) << "not shown";

    window.show();
    ASSERT_TRUE(testsupport::waitExposed(&window));
    EXPECT_TRUE(presenter.present({{&shared, 0, 0, 50}, {&shared, 0, 50, 50}}));
    presenter.finish();
    EXPECT_FALSE(presenter.present({{&shared, 0, 0, 50}, {&plain, 0, 50, 50}})) << "one picture of its own";

    // A picture written to while another holds its pixels gets pixels of its own.
    QImage copy = shared;
    copy.setPixel(0, 0, qRgb(255, 0, 0));
    EXPECT_NE(SharedImages::segmentOf(shared), 0u);
    EXPECT_EQ(SharedImages::segmentOf(copy), 0u);
    EXPECT_FALSE(presenter.present({{&copy, 0, 0, 100}}));

    SharedImages::setDisabledForTesting(true);
    EXPECT_EQ(SharedImages::segmentOf(SharedImages::make(10, 10)), 0u) << "ordinary pictures once turned off";
    EXPECT_FALSE(presenter.present({{&shared, 0, 0, 100}}));
    SharedImages::setDisabledForTesting(false);
}

} // namespace
