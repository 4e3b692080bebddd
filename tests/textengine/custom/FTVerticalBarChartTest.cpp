// The vertical bar chart: bar layout, labels, title, the space it asks of the grid, the
// stored form and copies.
#include "../objects/ItemFixture.h"

#include "textengine/custom/FTChartLabel.h"
#include "textengine/custom/FTCustomChart.h"
#include "textengine/custom/FTGridLine.h"
#include "textengine/custom/FTVerticalBar.h"
#include "textengine/custom/FTVerticalBarChart.h"

namespace {

const Color kRed(255, 0, 0);
const Color kBlue(0, 0, 255);
const Color kGreen(0, 255, 0);

class FTVerticalBarChartTest : public ItemFixture {
protected:
    // The test framework builds a new fixture for each test, so bars added in one test are not
    // there in the next.
    FTVerticalBarChart chart{&control};
};

TEST_F(FTVerticalBarChartTest, BarsShareTheRoomWithEqualGaps) {
    struct Row {
        const char* name;
        int bars;
        double barWidth;
        int width;
        std::string expected;  // blue columns of each bar, in order
    };
    // The bars together take barWidth of the room, and the rest is split into one gap more than
    // there are bars. Three bars in 400 at 0.5 are 66.67 wide with gaps of 200 / 4 = 50, so they
    // start at 50, 166.67 and 283.33. These are truncated only at the end, which leaves 50 free
    // columns before the second bar and 51 before the third.
    const Row rows[] = {
        {"three bars, half width", 3, 0.5, 400, "50..115 166..231 283..348"},
        {"one bar in 300", 1, 0.5, 300, "75..224"},
        {"full width, no gaps", 2, 1.0, 200, "0..99 100..199"},
    };
    for (const Row& r : rows) {
        FTVerticalBarChart c(&control);
        c.barWidth = r.barWidth;
        // Each bar gets its own shade of blue, so that columnsOf can find it apart from its
        // neighbours.
        for (int i = 0; i < r.bars; ++i)
            c.addBar(75, QString(), QString())->fillColor = Color(0, 0, 100 + i);
        // The interior is passed in directly, so no grid has to be drawn first. The picture is
        // larger than it, so that a bar running past the right or lower edge would show.
        auto p = render(r.width + 10, 230, [&](Graphics& g) { c.drawBars(g, {0, 10, r.width, 200, 0}, 1); });
        std::string got;
        for (int i = 0; i < r.bars; ++i)
            got += (i ? " " : "") + columnsOf(*p, 100, Color(0, 0, 100 + i));
        // The row probe that follows uses column width / 2 / bars, which falls within the first
        // bar: 66 of 50..115 in the first case.
        EXPECT_EQ(got, r.expected) << r.name;
        // 0.75 of 200 is 150 rows with the top at y + 51.
        EXPECT_EQ(rowsOf(*p, r.width / 2 / r.bars, Color(0, 0, 100)), "61..210") << r.name;
    }
}

TEST_F(FTVerticalBarChartTest, ValuesClampThroughAddBarButNotFromStoredData) {
    EXPECT_DOUBLE_EQ(chart.addBar(150, QString(), QString())->value, 1);
    EXPECT_DOUBLE_EQ(chart.addBar(-20, QString(), QString())->value, 0);
    QStringList items;
    FTCustomChart::encodeAttribute(items, QStringLiteral("v"), QStringLiteral("1.5"));
    auto tall = chart.addBar(FTCustomChart::encode(items));
    EXPECT_DOUBLE_EQ(tall->value, 1.5);
    // The two clamped bars are dropped, so that the tall one is the only bar in the room.
    chart.bars = {tall};
    tall->fillColor = kBlue;
    // 1.5 of the height 50 is 75 rows; the bar ends on row 150 and so starts on 76. drawBars does
    // not cut it off at the interior.
    auto p = render(100, 200, [&](Graphics& g) { chart.drawBars(g, {0, 100, 100, 50, 0}, 1); });
    EXPECT_EQ(rowsOf(*p, 50, kBlue), "76..150");  // rises above the interior's top (100)
}

TEST_F(FTVerticalBarChartTest, TopLabelGoesAboveAShortBarAndInsideATallOne) {
    for (const double value : {2.0, 90.0}) {
        FTVerticalBar bar(value);
        bar.fillColor = kGreen;
        bar.barLabel->setLabel(QStringLiteral("H"));
        bar.barLabel->labelColor = kRed;
        // The constructor takes a percentage but value holds a fraction: 2 gives 0.02 and a bar 4
        // rows high, 90 gives 180 rows. Both stand on the same base at 210.
        const int h = int(200 * bar.value);
        const int top = 210 - h;
        auto p = render(80, 230, [&](Graphics& g) { bar.draw(g, 20, top, 40, h, 1); });
        int above = 0;
        int inside = 0;
        for (int y = 0; y < 230; ++y)
            for (int x = 20; x < 60; ++x)
                if (p->pixel(x, y) == kRed)
                    (y < top ? above : inside)++;
        // The label's own height decides its place: a lower bar carries it on top, any other bar
        // holds it inside. Each branch also wants the other side empty, so a label straddling the
        // top edge fails.
        if (h < bar.barLabel->getHeight(1))
            EXPECT_TRUE(above > 0 && inside == 0) << value << ": " << above << "/" << inside;
        else
            EXPECT_TRUE(above == 0 && inside > 0) << value << ": " << above << "/" << inside;
    }
}

TEST_F(FTVerticalBarChartTest, BorderOutlineAndMainLabelUnderTheBar) {
    FTVerticalBar bar(50);
    bar.useBorder = true;
    bar.borderPenWidth = 2;
    bar.borderColor = kRed;
    bar.mainLabel->setLabel(QStringLiteral("M"));
    bar.mainLabel->labelColor = kBlue;
    // The bar covers columns 10..49 and rows 20..79. Its outline is drawn inwards, so columns 10
    // to 12 are red and 13 shows the fill, which is left at its default green.
    auto p = render(100, 120, [&](Graphics& g) { bar.draw(g, 10, 20, 40, 60, 1.5); });
    EXPECT_EQ(columnsOf(*p, 50, kRed), "10..49");  // pen trunc(1.5 x 2) = 3 on both sides
    EXPECT_EQ(p->pixel(12, 50), kRed);
    EXPECT_EQ(p->pixel(13, 50), kGreen);
    // The search starts at row 80, the first one under the bar (20 + 60).
    int below = 0;
    for (int y = 80; y < 120; ++y)
        below += columnsOf(*p, y, kBlue) != "none";
    EXPECT_GT(below, 0);
}

TEST_F(FTVerticalBarChartTest, AsksRoomForTitleAndTallestMainLabel) {
    FTGrid::GridBufferSpace space;
    chart.GridSpace(1, space);
    EXPECT_EQ(space.top, chart.title->getHeight(1));
    EXPECT_EQ(space.bottom, 0);
    chart.addBar(10, QString(), QString());
    // Only the second bar's label is enlarged, so the bottom room has to come from the tallest
    // label and not from the first or from a sum. It is measured at the scale passed to GridSpace.
    chart.addBar(10, QString(), QString())->mainLabel->setTextSize(30);
    chart.GridSpace(2, space);
    EXPECT_EQ(space.bottom, chart.bars[1]->mainLabel->getHeight(2));
    EXPECT_EQ(space.left + space.right, 0);
}

TEST_F(FTVerticalBarChartTest, DrawsGridBarsBorderThenTitle) {
    chart.title->setLabel(QStringLiteral("Title"));
    chart.title->labelColor = kRed;
    chart.grid->backgroundColor = Color(250, 250, 200);
    chart.addBar(100, QString(), QString())->fillColor = kBlue;
    chart.barWidth = 1;
    // A bar of 100 with barWidth 1 fills the interior, so a border pixel at its edge shows that
    // the border was drawn after the bars.
    auto p = render(200, 120, [&](Graphics& g) { chart.draw(g, false, 1); });
    // Read after draw(), which works out the interior from the room that the title and the main
    // labels need. The bar's label has no text, yet its height is still reserved.
    const FTGrid::GridInteriorData in = chart.grid->gridInterior;
    EXPECT_EQ(in.y, chart.title->getHeight(1));
    EXPECT_EQ(in.height, 120 - in.y - chart.bars[0]->mainLabel->getHeight(1));
    // The full-width bar is overdrawn by the border at the interior's edges.
    const Color border(0x3E, 0x3E, 0x3E);
    EXPECT_EQ(p->pixel(0, in.y + 20), border);
    EXPECT_EQ(p->pixel(1, in.y + 20), kBlue);
    EXPECT_EQ(p->pixel(100, in.y), border);
    // The title stands on the interior's top edge, centred.
    int first = 200, last = -1;
    // first and last move out to the outermost reddish columns above the interior. The grid's
    // background has green 250 and cannot match. If no title pixel is found, last stays -1 and the
    // assertion stops the test before the centre is worked out.
    for (int y = 0; y < in.y; ++y)
        for (int x = 0; x < 200; ++x)
            if (const Color c = p->pixel(x, y); c.red > 150 && c.green < 100)  // antialiased text
                first = std::min(first, x), last = std::max(last, x);
    ASSERT_GE(last, 0);
    EXPECT_NEAR((first + last) / 2.0, 100, 3);
}

TEST_F(FTVerticalBarChartTest, CloneCopiesBarsTitleGridAndBarWidth) {
    chart.title->setLabel(QStringLiteral("Q"));
    chart.grid->addLine(FTGridLine::Horizontal, 25, QStringLiteral("25"), QString());
    chart.addBar(40, QStringLiteral("40"), QStringLiteral("Mon"));
    chart.addBar(60, QStringLiteral("60"), QStringLiteral("Tue"))->fillColor = kRed;
    chart.barWidth = 0.8;
    // clone() hands back a base pointer; the cast shows that the copy is of the same chart class
    // and gives access to its bars.
    auto copy = std::dynamic_pointer_cast<FTVerticalBarChart>(chart.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->callEncodeData(), chart.callEncodeData());
    EXPECT_EQ(copy->bars.size(), 2u);
    EXPECT_EQ(copy->bars[1]->mainLabel->label(), "Tue");
    // From here the copy is changed and the original read: bars, title and grid have to be
    // separate objects, since a shared pointer would let these edits through.
    copy->bars[0]->value = 0.1;
    copy->title->setLabel(QStringLiteral("changed"));
    copy->grid->clear();
    EXPECT_EQ(chart.title->label(), "Q");
    EXPECT_DOUBLE_EQ(chart.bars[0]->value, 0.4);
    EXPECT_EQ(chart.grid->gridLines.size(), 1u);

    QStringList keys;
    for (const QString& item : FTCustomChart::decode(chart.bars[0]->encodeData()))
        keys << item.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(keys.join(','), "bl,bc,bpw,fc,ml,ub,v,vl");
    keys.clear();
    for (const QString& item : FTCustomChart::decode(chart.EncodeData()))
        keys << item.section(QLatin1Char('='), 0, 0);
    // EncodeData lists one b per bar and then the bar width. Title and grid are not among its
    // keys, although clone() carries them over.
    EXPECT_EQ(keys.join(','), "b,b,bw");
}

TEST_F(FTVerticalBarChartTest, LabelAttributesReachPresentBarsOnly) {
    chart.addBar(10, QStringLiteral("a"), QStringLiteral("m"));
    // The attributes are written into the bar labels that exist at the time of the call and are
    // not kept for later bars, so they have to be set again after adding one. Main labels keep
    // their own font.
    chart.setBarLabelAttributes(QStringLiteral("Courier New"), 20, true, true, kRed);
    auto later = chart.addBar(20, QStringLiteral("b"), QString());
    EXPECT_EQ(chart.bars[0]->barLabel->textFont(), "Courier New");
    EXPECT_EQ(chart.bars[0]->barLabel->textSize(), 20);
    EXPECT_TRUE(chart.bars[0]->barLabel->bold && chart.bars[0]->barLabel->italic);
    EXPECT_EQ(chart.bars[0]->barLabel->labelColor, kRed);
    EXPECT_EQ(chart.bars[0]->mainLabel->textFont(), "Arial");
    EXPECT_EQ(later->barLabel->textFont(), "Arial");
}

} // namespace
