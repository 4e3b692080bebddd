#pragma once
// A composed document drawn onto the control's display picture, for pixel probes and for
// hit tests (which read where things were last drawn). The page is 4.5 x 11 inches with
// 1-inch margins: the text starts at (72, 72) on the page and is 180 pixels wide.
#include "../paragraph/LayoutFixture.h"

#include "platform/Numbers.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"

#include <string>

class DrawFixture : public LayoutFixture {
protected:
    static constexpr int kPageX = 20;

    // Composes in mode (0 page view, 1 normal view) and draws with the display scrolled to y.
    void composeAndDraw(int mode, int width, int height, int y = 0) {
        control.Mode = mode;
        control.displayWidth = width;
        control.displayHeight = height;
        control.yDisplayPosition = y;
        control.xDisplayAlignmentOffset = mode == 0 ? kPageX : 0;
        doc().adjustClippingPage();
        doc().markAllParagraphsDirty();
        doc().compose(0);
        redraw();
    }
    void redraw() {
        doc().draw(control.isPageViewMode() ? kPageX : 0, control.yDisplayPosition, control.displayHeight);
    }

    Picture& display() {
        Picture& p = control.getDisplayPicture();
        p.image(); // ends the painting, so pixels can be read
        return p;
    }
    Color at(int x, int y) { return display().pixel(x, y); }
    int count(Color c) {
        Picture& p = display();
        int n = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                n += p.pixel(x, y) == c ? 1 : 0;
        return n;
    }
    static std::string str(Color c) {
        return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) +
               ")";
    }
};
