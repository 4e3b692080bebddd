/*
 * Checks that the real clock is positive and does not step back between readings, and that a
 * ScopedSource replaces it until the scope ends.
 */
#include "platform/Microseconds.h"

#include <gtest/gtest.h>

namespace {

TEST(MicrosecondsTest, RealClockNeverGoesBack) {
    const double a = Microseconds::now();
    const double b = Microseconds::now();
    EXPECT_GT(a, 0.0);
    EXPECT_GE(b, a);
}

TEST(MicrosecondsTest, ScopedSourceReplacesAndRestores) {
    const double before = Microseconds::now();
    {
        double t = 5.5;
        Microseconds::ScopedSource fake([&] { return t; });
        // The source is called at each reading, so changing t moves the clock.
        EXPECT_EQ(Microseconds::now(), 5.5);
        t = 9.0;
        EXPECT_EQ(Microseconds::now(), 9.0);
    }
    EXPECT_GE(Microseconds::now(), before);
}

} // namespace
