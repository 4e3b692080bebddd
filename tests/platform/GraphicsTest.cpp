// Where the pen lands, fills, strings at a baseline, pictures stretched and masked, and
// contexts that share or outlive their picture.
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Draws into small pictures and checks which pixels changed. Each pen case draws into a square
// picture of kSide, which is dumped as text and compared with a dump of the case's own inside
// rule, so a failure prints both shapes. The tests after them cover colours, the baseline,
// stretched and masked pictures, contexts that share or outlive a picture, and painting on devices
// and painters supplied by the caller.
constexpr int kSide = 16;

// The picture as rows of '#' (not white) and '.' (white), one line per row.
std::string dump(const Picture& p) {
    // Whatever is not exactly white counts as ink, so even a faint smoothed edge shows up as an
    // extra '#'.
    std::string out;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x)
            out += p.pixel(x, y) == Color::white() ? '.' : '#';
        out += '\n';
    }
    return out;
}

// The same dump for the pixels where inside(x, y) holds.
std::string expected(const std::function<bool(int, int)>& inside) {
    // The grid is fixed at kSide, so this only matches dumps of pictures of that size.
    std::string out;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            out += inside(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

// All four bounds are inclusive: l = 2 and r = 8 is seven columns.
bool inRect(int x, int y, int l, int t, int r, int b) { return x >= l && x <= r && y >= t && y <= b; }

// draw does the painting and inside states separately which pixels it must cover. name is shown on
// failure and also supplies the test's name.
struct PenCase {
    const char* name;
    int penW, penH;
    std::function<void(Graphics&)> draw;
    std::function<bool(int, int)> inside;
};

// Shown in test names: the case's own name says what it is, the bytes would not.
void PrintTo(const PenCase&, std::ostream* os) { *os << "pen case"; }

class PenModel : public ::testing::TestWithParam<PenCase> {};

TEST_P(PenModel, CoversExactlyThesePixels) {
    const PenCase& c = GetParam();
    Picture pic(kSide, kSide);
    auto g = pic.graphics();
    g->setPenWidth(c.penW);
    g->setPenHeight(c.penH);
    c.draw(*g);
    EXPECT_EQ(expected(c.inside), dump(pic)) << c.name;
}

// The outline band of the rectangle l..r × t..b, pw wide at the sides and ph high at top and bottom.
std::function<bool(int, int)> frame(int l, int t, int r, int b, int pw, int ph) {
    // The values are captured by copy because the returned function is called long after frame()
    // has ended. For frame(2, 3, 11, 10, 2, 2) the hole is columns 4..9 and rows 5..8; if the
    // bands meet, the hole is empty and the whole rectangle counts.
    return [=](int x, int y) {
        return inRect(x, y, l, t, r, b) && !inRect(x, y, l + pw, t + ph, r - pw, b - ph);
    };
}

// A line's pen hangs right and down from its coordinates: drawLine(2, 10, 8, 10) with pen 1x2 inks
// rows 10 and 11. A rectangle's outline stays within its size: drawRect(2, 3, 10, 8) ends at
// column 2 + 10 - 1 = 11 and row 3 + 8 - 1 = 10, whatever the pen. With pen 3x3 on a 5x6 rectangle
// the side bands need 6 columns and have 5, so no hole is left.
INSTANTIATE_TEST_SUITE_P(
    Graphics, PenModel,
    ::testing::Values(
        PenCase{"horizontal line, pen 1x2: rows y and y+1, both ends",
                1, 2, [](Graphics& g) { g.drawLine(2, 10, 8, 10); },
                [](int x, int y) { return inRect(x, y, 2, 10, 8, 11); }},
        PenCase{"horizontal line drawn right to left lands the same",
                1, 2, [](Graphics& g) { g.drawLine(8, 10, 2, 10); },
                [](int x, int y) { return inRect(x, y, 2, 10, 8, 11); }},
        PenCase{"vertical line, pen 3x1: columns x..x+2",
                3, 1, [](Graphics& g) { g.drawLine(5, 9, 5, 3); },
                [](int x, int y) { return inRect(x, y, 5, 3, 7, 9); }},
        PenCase{"point: a line of length 0 is one pen stamp",
                2, 2, [](Graphics& g) { g.drawLine(4, 4, 4, 4); },
                [](int x, int y) { return inRect(x, y, 4, 4, 5, 5); }},
        PenCase{"pen 0 draws as 1",
                0, 0, [](Graphics& g) { g.drawLine(1, 1, 3, 1); },
                [](int x, int y) { return inRect(x, y, 1, 1, 3, 1); }},
        PenCase{"diagonal line, pen 1: one pixel per step, ends included",
                1, 1, [](Graphics& g) { g.drawLine(2, 2, 9, 9); },
                [](int x, int y) { return x == y && x >= 2 && x <= 9; }},
        PenCase{"rect outline, pen 1: inside x..x+w-1, y..y+h-1",
                1, 1, [](Graphics& g) { g.drawRect(2, 3, 10, 8); },
                frame(2, 3, 11, 10, 1, 1)},
        PenCase{"rect outline, pen 2x2: bands grow inward",
                2, 2, [](Graphics& g) { g.drawRect(2, 3, 10, 8); },
                frame(2, 3, 11, 10, 2, 2)},
        PenCase{"rect outline, pen 3x1",
                3, 1, [](Graphics& g) { g.drawRect(1, 1, 12, 6); },
                frame(1, 1, 12, 6, 3, 1)},
        PenCase{"rect outline whose bands meet is filled",
                3, 3, [](Graphics& g) { g.drawRect(4, 4, 5, 6); },
                [](int x, int y) { return inRect(x, y, 4, 4, 8, 9); }},
        PenCase{"fill rect: exactly w x h pixels, pen ignored",
                4, 4, [](Graphics& g) { g.fillRect(4, 5, 3, 2); },
                [](int x, int y) { return inRect(x, y, 4, 5, 6, 6); }},
        PenCase{"fill rect cut by the picture's edge",
                1, 1, [](Graphics& g) { g.fillRect(-2, 14, 4, 9); },
                [](int x, int y) { return inRect(x, y, 0, 14, 1, 15); }},
        PenCase{"empty and negative rectangles draw nothing",
                1, 1,
                [](Graphics& g) {
                    // Zero width, then a negative height, then an outline with negative width:
                    // none may be flipped into a positive rectangle.
                    g.fillRect(3, 3, 0, 5);
                    g.fillRect(3, 3, 5, -1);
                    g.drawRect(3, 3, -4, 4);
                },
                [](int, int) { return false; }}),
    [](const ::testing::TestParamInfo<PenCase>& info) {
        // The case's first four words keep test names short and still unique.
        std::string name;
        // GoogleTest accepts only letters, digits and underscores here. "point: a line of length
        // 0" becomes point_a_line_of. A run of separators such as ": " counts once, since the name
        // then already ends in an underscore. A new case must differ from the others within its
        // first four words, or the names collide.
        int words = 0;
        for (const char* c = info.param.name; *c && words < 4; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += *c;
            } else if (!name.empty() && name.back() != '_') {
                if (++words < 4)
                    name += '_';
            }
        }
        // Reached when a name has fewer than four words and ends in punctuation.
        if (!name.empty() && name.back() == '_')
            name.pop_back();
        return name;
    });

TEST(Graphics, ShallowDiagonalCoversEveryColumnOnce) {
    Picture pic(kSide, kSide);
    // 12 across and 3 down gives 13 columns, 0 to 12, with one pixel in each, so several columns
    // share a row.
    pic.graphics()->drawLine(0, 0, 12, 3);
    for (int x = 0; x < kSide; ++x) {
        int inked = 0;
        for (int y = 0; y < kSide; ++y)
            inked += pic.pixel(x, y) != Color::white();
        EXPECT_EQ(x <= 12 ? 1 : 0, inked) << "column " << x << "\n" << dump(pic);
    }
    EXPECT_NE(Color::white(), pic.pixel(0, 0));
    EXPECT_NE(Color::white(), pic.pixel(12, 3));
}

TEST(Graphics, DrawsInTheForeColourExactly) {
    Picture pic(4, 4);
    auto g = pic.graphics();
    g->setForeColor({10, 200, 30});
    g->fillRect(0, 0, 2, 2);
    // Changing the colour must affect later drawing only; the square already filled keeps the
    // first colour.
    g->setForeColor({250, 1, 128});
    g->drawLine(3, 0, 3, 3);
    EXPECT_EQ(Color(10, 200, 30), pic.pixel(1, 1));
    EXPECT_EQ(Color(250, 1, 128), pic.pixel(3, 2));
    EXPECT_EQ(Color::white(), pic.pixel(2, 2));
}

TEST(Graphics, StringSitsOnTheBaseline) {
    Picture pic(120, 80);
    auto g = pic.graphics();
    g->setTextFont("Arial");
    g->setTextSize(40);
    const int baseline = 60;
    g->drawString(QStringLiteral("HH"), 10, baseline);
    // The start values lie outside any possible ink, so the first dark pixel replaces them. A
    // bottom still at -1 afterwards means that nothing was drawn.
    int top = pic.height(), bottom = -1, left = pic.width();
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (pic.pixel(x, y).red < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
    ASSERT_GE(bottom, 0) << "nothing drawn";
    // "H" has no descender: its ink ends on the row above the baseline and rises by the cap height.
    EXPECT_EQ(baseline - 1, bottom);
    // Capitals are taken as 0.72 of the size: 60 - 0.72 * 40 = 31.2, with two pixels allowed
    // either way.
    EXPECT_NEAR(baseline - 0.72 * 40, top, 2.0);
    // The ink may start a little right of x = 10, by the letter's own side bearing, but not left
    // of it.
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 15);
}

TEST(Graphics, PictureIsStretchedIntoTheDestination) {
    Picture src(2, 1);
    src.setPixel(0, 0, {255, 0, 0});
    src.setPixel(1, 0, {0, 0, 255});
    Picture dst(40, 30);
    auto g = dst.graphics();
    g->drawPicture(src, 5, 5, 20, 10); // columns 5..24, rows 5..14
    // Each source pixel is stretched over ten columns, red over 5..14 and blue over 15..24. The
    // samples sit near the outer ends, well away from the seam.
    EXPECT_EQ(Color(255, 0, 0), dst.pixel(6, 10));
    EXPECT_EQ(Color(0, 0, 255), dst.pixel(23, 10));
    EXPECT_EQ(Color::white(), dst.pixel(4, 10));
    EXPECT_EQ(Color::white(), dst.pixel(25, 10));
    EXPECT_EQ(Color::white(), dst.pixel(10, 4));
    EXPECT_EQ(Color::white(), dst.pixel(10, 15));

    // A source rectangle: only the blue pixel, enlarged.
    g->drawPicture(src, 30, 20, 4, 4, 1, 0, 1, 1);
    // All 16 pixels must be pure blue: the red neighbour outside the source rectangle may not
    // bleed in.
    for (int y = 20; y < 24; ++y)
        for (int x = 30; x < 34; ++x)
            EXPECT_EQ(Color(0, 0, 255), dst.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(Color::white(), dst.pixel(34, 21));
}

TEST(Graphics, MaskDecidesWhatShows) {
    Picture src(4, 4);
    {
        auto g = src.graphics();
        g->setForeColor({255, 0, 0});
        g->fillRect(0, 0, 4, 4);
        auto m = src.maskGraphics(); // starts black: all opaque
        m->setForeColor(Color::white());
        m->fillRect(2, 0, 2, 2); // top right transparent
        m->setForeColor({100, 100, 100});
        m->fillRect(0, 2, 4, 2); // bottom half at 155/255
    }
    Picture dst(4, 4);
    dst.graphics()->drawPicture(src, 0, 0);
    EXPECT_EQ(Color(255, 0, 0), dst.pixel(0, 0));
    EXPECT_EQ(Color::white(), dst.pixel(3, 0));
    // Red at 155/255 over white keeps red at 255, while green and blue keep the white's share, 255
    // * 100/255 = 100. The tolerance of 2 leaves room for rounding in the blend.
    const Color tinted = dst.pixel(1, 3);
    EXPECT_EQ(255, tinted.red);
    EXPECT_NEAR(100, tinted.green, 2);
    EXPECT_NEAR(100, tinted.blue, 2);
}

TEST(Graphics, ContextsOnOnePictureTakeTurns) {
    Picture pic(6, 2);
    auto a = pic.graphics();
    auto b = pic.graphics();
    // Qt allows one active painter on a device at a time, so two live contexts have to give way to
    // each other, and to setPixel, without losing what was drawn before.
    a->fillRect(0, 0, 1, 1);
    b->fillRect(1, 0, 1, 1);
    a->fillRect(2, 0, 1, 1);
    pic.setPixel(3, 0, Color::black());
    b->fillRect(4, 0, 1, 1);
    EXPECT_EQ("#####.\n......\n", dump(pic));
}

TEST(Graphics, PictureCanBeDrawnOntoItself) {
    Picture pic(4, 1);
    auto g = pic.graphics();
    g->fillRect(0, 0, 1, 1);
    // Source and destination are the same picture, with a context open on it: the black pixel at
    // column 0 is copied to column 2.
    g->drawPicture(pic, 2, 0, 1, 1, 0, 0, 1, 1);
    EXPECT_EQ("#.#.\n", dump(pic));
}

TEST(Graphics, ContextThatOutlivesItsPictureDrawsNothing) {
    auto pic = std::make_unique<Picture>(4, 4);
    auto g = pic->graphics();
    g->fillRect(0, 0, 2, 2);
    // g lives on without its picture. The calls below must do nothing, and the zero width and null
    // painter show that it has let go.
    pic.reset();
    g->fillRect(0, 0, 2, 2);
    g->drawString(QStringLiteral("x"), 0, 3);
    EXPECT_EQ(0, g->width());
    EXPECT_EQ(nullptr, g->painter());
}

TEST(Graphics, PaintsOnDevicesAndBorrowedPainters) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Graphics g(&image);
        EXPECT_EQ(8, g.width());
        EXPECT_EQ(6, g.height());
        // An image has no pages, so there is no next one to start.
        EXPECT_FALSE(g.nextPage());
        g.fillRect(1, 1, 2, 2);
    }
    EXPECT_EQ(qRgb(0, 0, 0), image.pixel(2, 2));

    QPainter painter(&image);
    // A pen unlike anything Graphics is asked to use, so a failure to put it back would show.
    const QPen before(Qt::green, 3);
    painter.setPen(before);
    {
        Graphics g(&painter);
        g.setForeColor({0, 0, 255});
        g.drawLine(5, 0, 5, 5);
        g.drawString(QStringLiteral("i"), 6, 5);
    }
    // The painter belongs to the caller and must come back with its own pen, still active until
    // end() below.
    EXPECT_EQ(before, painter.pen());
    painter.end();
    EXPECT_EQ(qRgb(0, 0, 255), image.pixel(5, 3));
}

TEST(Graphics, NextPageStartsASheetOnAPagedDevice) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&out);
    pdf.setResolution(300);
    // Declared after the writer and its buffer, so it is destroyed first and its painting ends
    // while both still exist.
    Graphics g(&pdf);
    g.fillRect(0, 0, 300, 300);
    EXPECT_TRUE(g.nextPage());
    // The same context goes on drawing after the page change.
    g.fillRect(0, 0, 300, 300);
    // A page about 8 inches wide has some 2400 pixels at 300 to the inch but only about 600
    // points, so 2000 tells the two units apart.
    EXPECT_GT(g.width(), 2000); // printer pixels, not points
}

} // namespace
