#pragma once
// A text control on its canvas in a shown, active 500 × 300 window: edit view, Arial 12, the
// vertical bar vBar. Fixtures set their own hooks (ticks, events) in SetUp, then call
// showControl(), which opens the control and gives the canvas the focus.
#include "platform/FTScrollbar.h"
#include "textengine/control/FormattedText.h"
#include "textengine/control/FormattedTextCanvas.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

class ControlWindowFixture : public ::testing::Test {
public:
    FormattedText control;
    FTScrollbar vBar{Qt::Vertical};
    QWidget host;
    FormattedTextCanvas* canvas = nullptr;

protected:
    void SetUp() override {
        host.resize(500, 300);
        canvas = new FormattedTextCanvas(control, &host);
        canvas->setGeometry(0, 0, 500, 300);
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        control.GetVerticalScrollbar = [this] { return &vBar; };
        control.Mode = 2; // edit view, as the editor's control
    }

    void showControl() {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        control.open();
        canvas->setFocus();
        QApplication::processEvents();
    }
};
