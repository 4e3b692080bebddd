#pragma once
// A text control on its canvas in a shown, active 500 × 300 window: edit view, Arial 12, the
// vertical bar vBar; a fixture may ask for another height and font size. Fixtures set their
// own hooks (ticks, events) in SetUp, then call showControl(), which opens the control and
// gives the canvas the focus.
#include "platform/FTScrollbar.h"
#include "platform/Text.h"
#include "textengine/document/FTDocument.h"
#include "textengine/control/FormattedText.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

class ControlWindowFixture : public ::testing::Test {
public:
    explicit ControlWindowFixture(int height = 300, int fontSize = 12) : height_(height), fontSize_(fontSize) {}

    FormattedText control;
    FTScrollbar vBar{Qt::Vertical};
    QWidget host;
    FormattedTextCanvas* canvas = nullptr;

    FTDocument& doc() { return *control.getDoc(); }
    // Paragraphs joined by "|", tabs as ">".
    std::string text() {
        QString t = toQString(doc().getText());
        t.replace(QLatin1Char('\r'), QLatin1Char('|'));
        t.replace(QLatin1Char('\t'), QLatin1Char('>'));
        return t.toStdString();
    }
    // The caret as "paragraph,offset".
    std::string caret() {
        const FTInsertionOffset c = doc().getInsertionOffset();
        return std::to_string(c.paragraph) + "," + std::to_string(c.offset);
    }

protected:
    void SetUp() override {
        host.resize(500, height_);
        canvas = new FormattedTextCanvas(control, &host);
        canvas->setGeometry(0, 0, 500, height_);
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(fontSize_);
        control.GetVerticalScrollbar = [this] { return &vBar; };
        control.Mode = 2; // edit view, as the editor's control
    }

    void showControl() {
        host.show();
        ASSERT_TRUE(testsupport::waitExposed(&host));
        host.activateWindow();
        ASSERT_TRUE(testsupport::waitActive(&host));
        control.open();
        canvas->setFocus();
        QApplication::processEvents();
    }

private:
    int height_, fontSize_;
};
