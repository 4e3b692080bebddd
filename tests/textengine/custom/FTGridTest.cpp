// The chart grid: interior layout, lines and their labels, border and the stored form.
#include "../objects/ItemFixture.h"

#include "textengine/custom/FTChartLabel.h"
#include "textengine/custom/FTCustomChart.h"
#include "textengine/custom/FTGrid.h"
#include "textengine/custom/FTGridLine.h"

namespace {

const Color kLine(0xCE, 0xCE, 0xCE);

class FTGridTest : public ItemFixture {
protected:
    struct Box {
        int x, y, w, h;
    };
    // getGridDimensions returns the area left for the lines through its four reference arguments,
    // so they are gathered in a zeroed Box. w and h are the outer size, and s is the scale by
    // which gaps and labels grow.
    Box interior(FTGrid& grid, int w, int h, double s = 1) {
        Box b{};
        grid.getGridDimensions(w, h, s, b.x, b.y, b.w, b.h);
        return b;
    }
};

TEST_F(FTGridTest, ReservesRoomForLabelsAndTheBuffer) {
    FTGrid grid;
    Box b = interior(grid, 300, 200);
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.w, 300);
    EXPECT_EQ(b.h, 200);

    // The buffer acts as a minimum, not as an addition to the label's own reserve: the second
    // value gives the 20 rows at the top and the fourth the 16 at the bottom, leaving 200 - 20 -
    // 16 = 164.
    grid.gridBuffer = {0, 20, 0, 16};
    auto line = grid.addLine(FTGridLine::Horizontal, 50, QStringLiteral("100"), QString());
    EXPECT_EQ(line->spacingWidth, 7);
    // The label's width depends on the font, so the expected numbers are built from a measurement;
    // only the gap of 7 is fixed.
    const int labelW = line->beforeLabel->getStringWidth(1);
    b = interior(grid, 300, 200);
    EXPECT_EQ(b.x, 7 + labelW);
    EXPECT_EQ(b.y, 20);
    EXPECT_EQ(b.w, 300 - 7 - labelW);
    EXPECT_EQ(b.h, 164);

    // Without the buffer the top reserve is half the larger ascent (the empty label's counts).
    grid.gridBuffer = {-50, 0, -50, 0};
    b = interior(grid, 300, 200);
    EXPECT_EQ(b.y, line->getMaxLabelVertical(1));
    EXPECT_EQ(b.h, 200 - b.y);  // no after text: no bottom reserve

    // Labels with empty text reserve nothing; a vertical line's labels reserve their height.
    FTGrid other;
    other.addLine(FTGridLine::Horizontal, 10, QString(), QString());
    EXPECT_EQ(interior(other, 100, 80).w, 100);
    auto v = other.addLine(FTGridLine::Vertical, 0, QStringLiteral("top"), QStringLiteral("low"));
    // At scale 2 the gap of 7 becomes 14, taken once above and once below. The vertical line
    // stands at position 0, and half of its upper label's width is kept free at the left.
    b = interior(other, 100, 80, 2);
    EXPECT_EQ(b.x, v->beforeLabel->getStringWidth(2) / 2);
    EXPECT_EQ(b.y, 14 + v->beforeLabel->getHeight(2));
    EXPECT_EQ(b.h, 80 - b.y - 14 - v->afterLabel->getHeight(2));
}

TEST_F(FTGridTest, HorizontalAndVerticalLinesLandOnTheirRows) {
    FTGrid grid;
    grid.backgroundColor = Color(255, 255, 200);
    // addLine takes percentages, counted from the bottom for horizontal lines and from the left
    // for vertical ones: 50 is held as 0.5, and 80 - 0.5 x 80 gives row 40.
    grid.addLine(FTGridLine::Horizontal, 50, QString(), QString());
    grid.addLine(FTGridLine::Horizontal, 0, QString(), QString());
    auto right = grid.addLine(FTGridLine::Vertical, 100, QString(), QString());
    right->penWidth = 2;
    auto p = render(100, 80, [&](Graphics& g) { grid.draw(g, 0, 0, 100, 80, 1); });
    // Position 0.5 on row 40, position 0 on the bottom minus the pen: row 79.
    EXPECT_EQ(rowsOf(*p, 10, kLine), "40..79");
    // The range above names just the first and last matching row, so these two pixels show that
    // the rows between the lines keep the background.
    EXPECT_EQ(p->pixel(10, 41), Color(255, 255, 200));
    EXPECT_EQ(p->pixel(10, 78), Color(255, 255, 200));
    EXPECT_EQ(columnsOf(*p, 20, kLine), "98..99");   // right edge minus the pen width
    EXPECT_EQ(p->pixel(10, 20), Color(255, 255, 200));
    EXPECT_EQ(grid.gridInterior.width, 100);
    EXPECT_EQ(grid.gridInterior.borderWidth, 0);
    grid.useBorder = true;
    grid.borderPenWidth = 3;
    // gridInterior is refreshed by draw(), so the new border settings reach borderWidth only after
    // drawing again; the picture itself is not needed.
    render(100, 80, [&](Graphics& g) { grid.draw(g, 0, 0, 100, 80, 1); });
    EXPECT_EQ(grid.gridInterior.borderWidth, 3);
}

TEST_F(FTGridTest, LabelsSitOutsideTheInteriorByTheScaledGap) {
    FTGrid grid;
    auto line = grid.addLine(FTGridLine::Horizontal, 50, QStringLiteral("I"), QString());
    line->beforeLabel->labelColor = Color(0, 0, 200);
    auto p = render(200, 100, [&](Graphics& g) { grid.draw(g, 0, 0, 200, 100, 2); });
    const int gap = 14;  // 7 at scale 2
    const int width = line->beforeLabel->getStringWidth(2);
    EXPECT_EQ(grid.gridInterior.x, gap + width);
    // The label ends left of the gap: no blue in the gap's columns.
    for (int x = width + 1; x < gap + width; ++x)
        EXPECT_EQ(rowsOf(*p, x, Color(0, 0, 200)), "none") << x;
    // Antialiased edges may differ from the exact label colour, so one matching column is enough.
    // Without this count the gap check would also pass if no label were drawn.
    int blue = 0;
    for (int x = 0; x <= width; ++x)
        blue += rowsOf(*p, x, Color(0, 0, 200)) != "none";
    EXPECT_GT(blue, 0);
}

TEST_F(FTGridTest, BorderCoversExactlyTheInteriorWhateverUseBorderSays) {
    FTGrid grid;
    grid.gridBuffer = {5, 5, 5, 5};
    grid.borderPenWidth = 2;
    const Color border(0x3E, 0x3E, 0x3E);
    auto p = render(50, 40, [&](Graphics& g) {
        grid.draw(g, 0, 0, 50, 40, 1);
        // drawBorder is given no rectangle: it frames the interior that draw() worked out, so
        // draw() must come first. With 5 reserved on each side that is 40 x 30 at (5, 5).
        grid.drawBorder(g, 1);
    });
    EXPECT_EQ(columnsOf(*p, 20, border), "5..44");
    EXPECT_EQ(rowsOf(*p, 20, border), "5..34");
    // The pen of 2 lies inside the interior: columns 5 and 6 are border, and 7 is already
    // background.
    EXPECT_EQ(p->pixel(6, 20), border);
    EXPECT_EQ(p->pixel(7, 20), Color::white());
}

TEST_F(FTGridTest, StoredFormRoundTripsAndDecodingAppends) {
    FTGrid grid;
    grid.useBackgroundColor = false;
    grid.backgroundColor = Color(1, 2, 3);
    grid.borderPenWidth = 4;
    // 150 is clamped to position 1, as -5 is to 0 below. The text x=1 contains the character that
    // ends a key, so reading it back from the copy shows that it survives.
    auto line = grid.addLine(FTGridLine::Vertical, 150, QStringLiteral("x=1"), QStringLiteral("y"));
    EXPECT_DOUBLE_EQ(line->position, 1);
    EXPECT_DOUBLE_EQ(grid.addLine(FTGridLine::Horizontal, -5, QString(), QString())->position, 0);
    line->spacingWidth = 30;  // stored as it is, not derived again from labelSpace

    QStringList keys;
    // Each item reads key=value, and the part before the first = is the key. The key l occurs once
    // per line.
    for (const QString& item : FTCustomChart::decode(grid.encodeData()))
        keys << item.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(keys.join(','), "ubgc,bgc,ub,bc,pw,l,l");
    keys.clear();
    for (const QString& item : FTCustomChart::decode(line->encodeData()))
        keys << item.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(keys.join(','), "al,bl,ls,lc,lo,pw,po,sw");

    auto copy = grid.clone();
    EXPECT_EQ(copy->encodeData(), grid.encodeData());
    EXPECT_EQ(copy->gridLines[0]->spacingWidth, 30);
    EXPECT_EQ(copy->gridLines[0]->beforeLabel->label(), "x=1");
    // Decoding adds to the lines already there, so the copy goes from 2 to 4. To replace them, a
    // caller has to start from an empty grid.
    copy->decodeData(grid.encodeData());
    EXPECT_EQ(copy->gridLines.size(), 4u);
    EXPECT_EQ(grid.gridLines.size(), 2u);
}

TEST_F(FTGridTest, StoredLinesAreBounded) {
    QStringList items;
    const QString line = FTGridLine().encodeData();
    // Five lines more than the limit are encoded; decoding keeps kMaxLines and drops the rest.
    for (int i = 0; i < FTGrid::kMaxLines + 5; ++i)
        FTCustomChart::encodeAttribute(items, QStringLiteral("l"), line);
    FTGrid grid;
    grid.decodeData(FTCustomChart::encode(items));
    EXPECT_EQ(grid.gridLines.size(), size_t(FTGrid::kMaxLines));
}

} // namespace
