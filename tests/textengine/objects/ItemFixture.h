#pragma once
// A control with the measuring module ready, the default font "Arial" at 12 points, and
// helpers for rendering items onto a white picture and probing its pixels.
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTUtilities.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <memory>
#include <string>

class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FTUtilities::initialize();
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
    }

    // A white picture of w x h after draw has painted on it; the context is gone when this
    // returns, so the pixels are final.
    static std::shared_ptr<Picture> render(int w, int h, const std::function<void(Graphics&)>& draw) {
        auto picture = std::make_shared<Picture>(w, h);
        {
            std::unique_ptr<Graphics> g = picture->graphics();
            draw(*g);
        }
        return picture;
    }

    // Columns of row y whose pixel is colour, as "first..last" (or "none"), for readable failures.
    static std::string columnsOf(const Picture& p, int y, const Color& colour) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < p.width(); ++x) {
            if (p.pixel(x, y) == colour) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return first < 0 ? std::string("none") : std::to_string(first) + ".." + std::to_string(last);
    }

    // Rows of column x whose pixel is colour, as "first..last" (or "none").
    static std::string rowsOf(const Picture& p, int x, const Color& colour) {
        int first = -1;
        int last = -1;
        for (int y = 0; y < p.height(); ++y) {
            if (p.pixel(x, y) == colour) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        return first < 0 ? std::string("none") : std::to_string(first) + ".." + std::to_string(last);
    }

    // True when any pixel of the rectangle differs from white.
    static bool anyInk(const Picture& p, int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (p.pixel(x, y) != Color::white())
                    return true;
        return false;
    }

    FormattedText control;
};
