// Text measuring: pixel-size fonts, kerning as the font asks, no hinting, and results that
// depend only on the font asked for.
#include "platform/FontMetricsCache.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Measures text through Graphics and through FontMetricsCache and expects the same figures from
// both a used and an emptied cache. Some tests compare a cached answer with metrics built afresh
// from makeFont, others measure, disturb the state with other fonts or a cleared cache, and
// measure again. Figures are compared exactly where the same font must answer, and with a
// tolerance where they are held against a font's known proportions.
struct Measure {
    double ascent, height, width;
    bool operator==(const Measure&) const = default;
};

// Sets all four attributes on each call, because the context keeps its font between calls and a
// setting left from the last measurement would change this one.
Measure measure(Graphics& g, const QString& family, double size, bool bold, bool italic) {
    g.setTextFont(family);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
    return {g.textAscent(), g.textHeight(), g.stringWidth(QStringLiteral("The quick brown fox, 1234."))};
}

// Ink bounds of text drawn at a pixel size into an image of the given dpi.
QRect inkBounds(int dpi, double size) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    // An inch is 0.0254 m, so 300 dpi becomes 11811 dots per metre and 96 dpi becomes 3780.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        // The block ends the context, and its painting with it, before the pixels are read.
        Graphics g(&image);
        g.setTextFont("Arial");
        g.setTextSize(size);
        g.drawString(QStringLiteral("HIH"), 20, 150);
    }
    // A default QRect is null, and uniting it with a rectangle gives that rectangle, so the first
    // dark pixel starts the bounds. Pixels lighter than half grey are left out, which keeps faint
    // smoothed edges from widening them.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(FontMetrics, MeasuringDependsOnlyOnTheFontAskedFor) {
    // One pixel is enough, as measuring draws nothing.
    Picture scratch(1, 1);
    auto g = scratch.graphics();
    const Measure a = measure(*g, "Arial", 12, false, false);
    const Measure b = measure(*g, "Times New Roman", 30, true, true);
    const Measure c = measure(*g, "Courier New", 7, false, true);
    // Two other fonts were measured in between, so this fails if any of their settings stick.
    EXPECT_EQ(a, measure(*g, "Arial", 12, false, false));
    EXPECT_EQ(b, measure(*g, "Times New Roman", 30, true, true));
    EXPECT_NE(a, b);

    // A fresh cache and a fresh context give the same figures.
    FontMetricsCache::clear();
    Picture other(1, 1);
    auto h = other.graphics();
    EXPECT_EQ(c, measure(*h, "Courier New", 7, false, true));
    // g is older than the clear() above and must still measure as it did before.
    EXPECT_EQ(a, measure(*g, "Arial", 12, false, false));
}

TEST(FontMetrics, PixelSizeIsPointsAtScaleOne) {
    const QFont font = FontMetricsCache::makeFont("Arial", 72, false, false);
    // A size of 72 gives 72 pixels whatever the screen's dpi; a font set in points would come out
    // larger on a 96 dpi screen.
    EXPECT_EQ(72, font.pixelSize());
    EXPECT_TRUE(font.kerning());
    EXPECT_EQ(QFont::PreferNoHinting, font.hintingPreference());

    const QFontMetricsF& m = FontMetricsCache::metrics("Arial", 72, false, false);
    EXPECT_EQ(QFontMetricsF(font).ascent(), m.ascent());
    // 0.905 * 72 is about 65.2, and 0.05 * 72 allows 3.6 pixels either way, room for a substitute
    // font with similar proportions.
    EXPECT_NEAR(0.905 * 72, m.ascent(), 0.05 * 72); // Arial's ascent is about 0.9 em
    EXPECT_NEAR(0.212 * 72, m.descent(), 0.05 * 72);
    EXPECT_GE(FontMetricsCache::lineHeight(m), m.ascent() + m.descent());

    // Without hinting, widths grow in proportion to the size.
    Picture scratch(1, 1);
    auto g = scratch.graphics();
    g->setTextFont("Arial");
    g->setTextSize(12);
    const double w12 = g->stringWidth(QStringLiteral("Proportional widths, please"));
    g->setTextSize(36);
    // Going from 12 to 36 should triple the width. Hinted advances are rounded to whole pixels,
    // and over a whole sentence that error would exceed the hundredth of w12 allowed here.
    EXPECT_NEAR(3 * w12, g->stringWidth(QStringLiteral("Proportional widths, please")), 0.01 * w12);
}

// The font's kerning pairs move their letters: "AV" is narrower than "A" and "V" apart.
TEST(FontMetrics, TextKernsAsItsFontAsks) {
    Picture scratch(1, 1);
    auto g = scratch.graphics();
    g->setTextFont("Arial");
    g->setTextSize(48);
    EXPECT_LT(g->stringWidth(QStringLiteral("AV")),
              g->stringWidth(QStringLiteral("A")) + g->stringWidth(QStringLiteral("V")));
}

TEST(FontMetrics, DrawnSizeIgnoresTheDevicesDpi) {
    // Screen (96 dpi) and printer (300 dpi) draw a 60-pixel font alike.
    EXPECT_EQ(inkBounds(96, 60), inkBounds(300, 60));
}

TEST(FontMetrics, SystemMeansTheApplicationFont) {
    const QString appFamily = QGuiApplication::font().family();
    EXPECT_EQ(appFamily, FontMetricsCache::resolveFamily("System"));
    EXPECT_EQ(appFamily, FontMetricsCache::resolveFamily(""));
    EXPECT_EQ(QStringLiteral("Arial"), FontMetricsCache::resolveFamily("Arial"));
    EXPECT_EQ(FontMetricsCache::metrics("", 12, false, false).ascent(),
              FontMetricsCache::metrics("System", 12, false, false).ascent());
}

// Lookups one attribute apart, in a row, each get their own font's metrics.
TEST(FontMetrics, EachLookupAnswersForItsOwnFont) {
    struct Case {
        const char* family;
        double size;
        bool bold, italic;
    };
    // Times' italic is narrower than its upright face (Arial's is not).
    const Case cases[] = {{"Times New Roman", 30, false, false}, {"Times New Roman", 30, true, false},
                          {"Times New Roman", 30, true, true},   {"Times New Roman", 30, false, true},
                          {"Times New Roman", 12.4, false, true}, {"Arial", 12, false, true},
                          {"Times New Roman", 12, false, true},  {"Times New Roman", 30, false, true},
                          {"Times New Roman", 30, false, false}};
    // Later rows repeat earlier ones, so a font is asked for again after others came between. In
    // the rows, 12.4 and 12 both become 12 pixels, so the Arial row differs from its Times
    // neighbours by family alone. The clear() at the end makes the second round begin empty.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.family << " " << c.size << " " << c.bold << c.italic);
            // Built anew for each row, so it can't share a mistake with the cache.
            const QFontMetricsF fresh(FontMetricsCache::makeFont(c.family, c.size, c.bold, c.italic));
            // This is a reference, so it is read only before the clear() that ends the round.
            const QFontMetricsF& cached = FontMetricsCache::metrics(c.family, c.size, c.bold, c.italic);
            EXPECT_EQ(cached.horizontalAdvance(QStringLiteral("Wide words")),
                      fresh.horizontalAdvance(QStringLiteral("Wide words")));
            EXPECT_EQ(FontMetricsCache::lineHeight(cached), FontMetricsCache::lineHeight(fresh));
            // Negative leading counts as none: ascent 10, descent 3 and leading -1 give 13, while
            // leading 2 gives 15.
            EXPECT_EQ(FontMetricsCache::lineHeight(fresh), fresh.ascent() + fresh.descent() + std::max(0.0, fresh.leading()));
        }
        FontMetricsCache::clear();
    }
}

TEST(FontMetrics, SystemFollowsAChangedApplicationFont) {
    // The application font is global to the process, so it is saved here and put back before the
    // comparisons.
    const QFont saved = QGuiApplication::font();
    QFont courier(QStringLiteral("Courier New"));
    QGuiApplication::setFont(courier);
    const double courierWidth = FontMetricsCache::metrics("System", 20, false, false).horizontalAdvance("iiii");
    QFont arial(QStringLiteral("Arial"));
    QGuiApplication::setFont(arial);
    // The arguments are the same as for courierWidth. An answer remembered under the name "System"
    // alone would return the Courier width again. The narrow "iiii" sets a fixed-pitch font
    // clearly apart from a proportional one.
    const double arialWidth = FontMetricsCache::metrics("System", 20, false, false).horizontalAdvance("iiii");
    QGuiApplication::setFont(saved);
    EXPECT_EQ(courierWidth, FontMetricsCache::metrics("Courier New", 20, false, false).horizontalAdvance("iiii"));
    EXPECT_EQ(arialWidth, FontMetricsCache::metrics("Arial", 20, false, false).horizontalAdvance("iiii"));
    EXPECT_NE(courierWidth, arialWidth);
}

TEST(FontMetrics, SizesBecomeWholePixels) {
    struct Case {
        double size;
        int pixels;
    };
    // Halves round up, so 11.5 gives 12. 0.4 would round to 0 and is raised to 1. Zero, negative
    // and NaN sizes fall back to 12, and huge ones stop at 16384.
    const Case cases[] = {{12, 12}, {11.5, 12}, {12.49, 12}, {0.4, 1}, {0, 12},
                          {-3, 12}, {NAN, 12},  {1e9, 16384}};
    for (const Case& c : cases)
        EXPECT_EQ(c.pixels, FontMetricsCache::pixelSizeFor(c.size)) << "size " << c.size;
}

} // namespace
