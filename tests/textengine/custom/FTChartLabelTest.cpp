// Chart labels: measuring at a scale with caches, drawing and the stored form.
#include "../objects/ItemFixture.h"

#include "textengine/custom/FTChartLabel.h"
#include "textengine/custom/FTCustomChart.h"

namespace {

class FTChartLabelTest : public ItemFixture {};

TEST_F(FTChartLabelTest, SizeRulesDifferForAscentHeightAndWidth) {
    FTChartLabel label(QStringLiteral("Quarter"));
    // The width is measured on the converted text, so the expected value must be built from the
    // same conversion.
    const Text text = toText(label.label());
    // Arial 12 at 1.5: all three use 18 points.
    EXPECT_EQ(label.getAscent(1.5), FTUtilities::getStringAscent(QStringLiteral("Arial"), 18, 1));
    EXPECT_EQ(label.getStringWidth(1.5),
              int(FTUtilities::getStringWidth(text, QStringLiteral("Arial"), 18, false, false)));
    // Height takes the unscaled size 12 and the scale as separate arguments, whereas the ascent
    // takes the already scaled size with scale 1. Rounding can therefore differ between the two.
    EXPECT_EQ(label.getHeight(1.5), FTUtilities::getStringHeight(QStringLiteral("Arial"), 12, 1.5));
    // 13 points at 1.3: ascent at 17 (16.9 rounded), width at 16 (truncated).
    label.setTextSize(13);
    // This is set before the first width request at 1.3, so the measurement made there already
    // uses the bold style.
    label.bold = true;
    EXPECT_EQ(label.getAscent(1.3), FTUtilities::getStringAscent(QStringLiteral("Arial"), 17, 1));
    EXPECT_EQ(label.getStringWidth(1.3),
              int(FTUtilities::getStringWidth(text, QStringLiteral("Arial"), 16, true, false)));
    // Descent is what the ascent leaves of the height, not a measurement of its own, so the two
    // add up to the height at each scale despite their different rounding.
    for (double s : {1.0, 1.3, 2.0, 0.5})
        EXPECT_EQ(label.getDescent(s), label.getHeight(s) - label.getAscent(s)) << s;
}

TEST_F(FTChartLabelTest, SizeChangeClearsSizeCachesButNotWidth) {
    FTChartLabel label(QStringLiteral("Wide text"));
    const int width = label.getStringWidth(1);
    const int ascent = label.getAscent(1);
    // From 12 to 30 points: ascent, height and descent are measured afresh, while the width
    // measured at 12 points stays in its cache.
    label.setTextSize(30);
    EXPECT_GT(label.getAscent(1), ascent);
    EXPECT_EQ(label.getDescent(1), label.getHeight(1) - label.getAscent(1));
    EXPECT_EQ(label.getStringWidth(1), width);  // the stale width until the text or scale changes
    // Another scale forces a new measurement, and that one uses 30 points.
    EXPECT_GT(label.getStringWidth(2), width);
    // Setting the text drops the cached width even though the text is equal. The last width was
    // also asked for at scale 2, so going back to scale 1 measures again, now at 30 points.
    label.setLabel(QStringLiteral("Wide text"));
    EXPECT_GT(label.getStringWidth(1), width);
}

TEST_F(FTChartLabelTest, DrawsInItsStyleAtTheScaledSize) {
    FTChartLabel label(QStringLiteral("H"));
    label.labelColor = Color(200, 0, 0);
    label.setTextSize(20);
    auto p = render(60, 60, [&](Graphics& g) {
        // The point is the left end of the baseline, and 20 points at 1.5 give 30. Drawing leaves
        // its font and size set on the graphics, which is how they can be read afterwards.
        label.draw(g, 10, 40, 0, 1.5);
        EXPECT_DOUBLE_EQ(g.textSize(), 30);
        EXPECT_EQ(g.textFont(), "Arial");
    });
    // The glyph stands on the baseline: red pixels above row 40, none below it.
    EXPECT_NE(rowsOf(*p, 10 + 3, Color(200, 0, 0)), "none");
    // An "H" has nothing below the baseline, so a red pixel in row 42 would mean that the text was
    // placed too low.
    for (int x = 0; x < 60; ++x)
        EXPECT_FALSE(p->pixel(x, 42) == Color(200, 0, 0)) << x;
}

TEST_F(FTChartLabelTest, StoredFormHoldsSixItemsAndRestoresThem) {
    FTChartLabel label(QStringLiteral("a=b="));
    const QStringList items = FTCustomChart::decode(label.encodeData());
    QStringList keys;
    // Takes the part before the first "=" only, since the label's own value contains more of them.
    for (const QString& item : items)
        keys << item.section(QLatin1Char('='), 0, 0);
    // The order of the items matters as well as their names: the checks below use positions, and
    // other tests compare stored data as whole texts.
    EXPECT_EQ(keys.join(','), "b,i,l,lc,tf,ts");
    EXPECT_EQ(items[2], "l=a=b=");
    EXPECT_EQ(items[4], "tf=Arial");
    EXPECT_EQ(items[5], "ts=12");

    // All six stored properties get a value here, so comparing the encoded texts after decoding
    // covers each of them at once.
    FTChartLabel other(QStringLiteral("x"));
    other.bold = true;
    other.italic = true;
    other.labelColor = Color(1, 2, 3);
    other.setTextFont(QStringLiteral("Courier New"));
    other.setTextSize(30);
    const QString stored = other.encodeData();
    label.decodeData(stored);
    EXPECT_EQ(label.encodeData(), stored);
    auto copy = other.clone();
    EXPECT_EQ(copy->encodeData(), stored);
    EXPECT_EQ(copy->getHeight(1), other.getHeight(1));
}

TEST_F(FTChartLabelTest, StoredSizeIsBounded) {
    FTChartLabel label;
    QStringList items;
    // The key is written in capitals although the label itself stores "ts": keys are matched
    // without regard to case. The value is far above the limit and ends up as kMaxTextSize.
    FTCustomChart::encodeAttribute(items, QStringLiteral("TS"), QStringLiteral("99999999"));
    // An unknown key is passed over and does not disturb the items around it.
    FTCustomChart::encodeAttribute(items, QStringLiteral("zz"), QStringLiteral("ignored"));
    label.decodeData(FTCustomChart::encode(items));
    EXPECT_EQ(label.textSize(), FTChartLabel::kMaxTextSize);
    EXPECT_EQ(label.label(), "");
}

} // namespace
