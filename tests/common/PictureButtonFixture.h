#pragma once
// A host window 120 × 80 with one button of type Button at 10, 10, 24 × 24, shown and active;
// the button's Action, MouseDown and MouseUp append "A", "D" and "U" to events. A fixture that
// dresses the host first does so before calling SetUp.
#include "support/PictureTestSupport.h"
#include "support/WindowTestSupport.h"

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

template <class Button>
class PictureButtonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(120, 80);
        button = new Button(&host);
        button->setGeometry(10, 10, 24, 24);
        button->Action = [this] { events += "A"; };
        button->MouseDownEvent = [this] { events += "D"; };
        button->MouseUpEvent = [this] { events += "U"; };
        ASSERT_TRUE(testsupport::showActive(&host));
    }
    QColor at(int x, int y) { return testsupport::pixelOf(button, x, y); }

    QWidget host;
    Button* button = nullptr;
    QString events;
};
