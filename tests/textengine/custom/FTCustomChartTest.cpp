// Charts in documents: loading "FTCustomChart" elements, drawing them in a page, saving
// them back, the placeholder for unknown chart types, the render cache and copies.
#include "../document/DrawFixture.h"
#include "support/TestSupport.h"

#include "platform/Graphics.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "textengine/custom/FTBaseChart.h"
#include "textengine/custom/FTChartLabel.h"
#include "textengine/custom/FTCustomChart.h"
#include "textengine/custom/FTNullChart.h"
#include "textengine/custom/FTVerticalBar.h"
#include "textengine/custom/FTVerticalBarChart.h"

#include <QFile>

#include <functional>

#include <vector>

namespace {

// The colours are distinct, so one pixel tells which layer lies on top at a point: interior, grid
// line, first bar, second bar, border, or the placeholder's grey. Comparisons are exact, so
// blended edge pixels do not count.
const Color kBackground(255, 255, 200);
const Color kLine(255, 0, 0);
const Color kBlue(0, 0, 255);
const Color kGreen(0, 255, 0);
const Color kBorder(0x3E, 0x3E, 0x3E);
const Color kGrey(127, 127, 127);

// A file that cannot be opened gives a null text and no failure here, so it is for the caller to
// check what was loaded.
QString readFixture(const char* name) {
    QFile file(testsupport::dataPath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The "FTCustomChart" elements of an engine XML text, in document order.
std::vector<XmlElement*> chartElements(const QString& xml, XmlDocument& holder) {
    // The document owns the elements returned, so holder must outlive the pointers. Passing the
    // same holder again replaces its document and ends the earlier pointers.
    holder = XmlDocument::fromText(xml);
    std::vector<XmlElement*> found;
    // A std::function, because the lambda calls itself and an auto variable cannot be used in its
    // own initialiser. The walk begins with the children of the root, so the root itself is not
    // tested. An element is added before its children are visited, which gives document order.
    std::function<void(XmlElement*)> walk = [&](XmlElement* e) {
        for (XmlElement* c = e->firstChild(); c; c = c->nextSibling()) {
            if (c->name() == QLatin1String("FTCustomChart"))
                found.push_back(c);
            walk(c);
        }
    };
    walk(holder.documentElement());
    return found;
}

// The first chart among a paragraph's items (the paragraph keeps runs around it).
std::shared_ptr<FTCustomChart> chartIn(FTDocument& d, int paragraph) {
    const auto p = d.getParagraph(paragraph);
    // Items of another kind make the cast null and are passed over. A paragraph without a chart
    // gives nullptr, which load() checks for.
    for (int i = 0; i < p->getItemCount(); ++i)
        if (auto chart = std::dynamic_pointer_cast<FTCustomChart>(p->getItem(i)))
            return chart;
    return nullptr;
}

// Tests call load() first, since both charts are null until then. chartAt() also needs a
// composeAndDraw() before it, because it works from the position where the chart was last drawn.
class FTCustomChartTest : public DrawFixture {
protected:
    // Gives the outermost columns of a colour in one row, or "none". Gaps between them are not
    // reported: matches at 3 and 9 alone also give "3..9".
    static std::string columnsOf(const Picture& p, int y, const Color& colour) {
        int first = -1, last = -1;
        // last moves with each match, while first is set once, as long as it is still -1.
        for (int x = 0; x < p.width(); ++x)
            if (p.pixel(x, y) == colour)
                last = x, first = first < 0 ? x : first;
        return first < 0 ? "none" : std::to_string(first) + ".." + std::to_string(last);
    }
    // Fills bars from the first paragraph and unknown from the second. The ASSERT_ macros need a
    // void function and leave only this one, not the test that called it.
    void load() {
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        doc().setXML(readFixture("script-chart.xml"));
        ASSERT_EQ(doc().getParagraphCount(), 2);
        bars = chartIn(doc(), 0);
        unknown = chartIn(doc(), 1);
        ASSERT_TRUE(bars && unknown);
    }
    // A display point of the chart's picture, from its top-left corner as last drawn.
    Color chartAt(const FTCustomChart& chart, int x, int y) {
        int page = 0, left = 0, baseline = 0;
        chart.getLastDrawnCoordinates(page, left, baseline);
        // The picture stands on the baseline, so its top row is the baseline less its height: with
        // a baseline of 230 and a height of 200, y = 5 is row 35. Only x needs the offset of the
        // page in the display.
        return at(kPageX + left + x, baseline - chart.getPictureHeight() + y);
    }

    std::shared_ptr<FTCustomChart> bars;
    std::shared_ptr<FTCustomChart> unknown;
};

TEST_F(FTCustomChartTest, ScriptChartRendersBarsAndGridInThePage) {
    load();
    composeAndDraw(0, 700, 900);
    ASSERT_EQ(bars->getPicture()->width(), 300);
    // Room above for the (empty) title's line, below for the main labels' line.
    FTChartLabel label;
    // A label without text still has the height of its font's line, so the empty title takes up
    // room.
    const int top = label.getHeight(1);
    const int bottom = 200 - label.getHeight(1);
    const int h = bottom - top;
    // The grid line lies half the plot height above the bottom, held to the last row inside the
    // plot. If a text line took 18 rows, the plot would run from 18 to 182, h would be 164 and the
    // line would be at row 100.
    const int lineY = std::min(bottom - h / 2, bottom - 1);
    // Two bars, half their 150-pixel slots wide, gaps of 50: columns 50..124 and 175..249.
    EXPECT_EQ(str(chartAt(*bars, 20, top + 5)), str(kBackground));
    EXPECT_EQ(str(chartAt(*bars, 20, lineY)), str(kLine));
    EXPECT_EQ(str(chartAt(*bars, 280, lineY)), str(kLine));
    // Column 87 is the middle of the first bar (50..124) and 212 the middle of the second
    // (175..249), well away from their edges.
    EXPECT_EQ(str(chartAt(*bars, 87, lineY)), str(kLine)) << "the half bar starts just below its line";
    EXPECT_EQ(str(chartAt(*bars, 87, lineY + 2)), str(kBlue));
    EXPECT_EQ(str(chartAt(*bars, 50, bottom - 3)), str(kBlue));
    // The columns on either side of each edge are tested as pairs, 49 with 50 and 124 with 125, so
    // a bar shifted or widened by a single pixel is noticed.
    EXPECT_EQ(str(chartAt(*bars, 49, bottom - 3)), str(kBackground));
    EXPECT_EQ(str(chartAt(*bars, 124, bottom - 3)), str(kBlue));
    EXPECT_EQ(str(chartAt(*bars, 125, bottom - 3)), str(kBackground));
    EXPECT_EQ(str(chartAt(*bars, 212, lineY)), str(kGreen)) << "the full bar covers the line";
    EXPECT_EQ(str(chartAt(*bars, 212, top + 3)), str(kGreen));
    // The border lies over the interior's edge; outside it the picture stays white.
    EXPECT_EQ(str(chartAt(*bars, 0, top + 10)), str(kBorder));
    EXPECT_EQ(str(chartAt(*bars, 299, top + 10)), str(kBorder));
    // Above the plot is the title's room, which the interior's background colour must not reach.
    EXPECT_EQ(str(chartAt(*bars, 20, top - 2)), str(Color::white()));
}

TEST_F(FTCustomChartTest, SavingWritesTheSameTypeAndData) {
    load();
    // Both documents are kept for the whole test because loaded and written only point into them.
    XmlDocument source;
    const auto loaded = chartElements(readFixture("script-chart.xml"), source);
    XmlDocument saved;
    const auto written = chartElements(doc().getXML(), saved);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]->attribute("ct"), "FTVerticalBarChart");
    // The data is compared as text, so loading and saving must keep the order of the items and the
    // written form of each value, not merely their meaning.
    EXPECT_EQ(written[0]->attribute("data"), loaded[0]->attribute("data"));
    EXPECT_EQ(written[0]->attribute("w"), "300");
    EXPECT_EQ(written[0]->attribute("sh"), "200");
    EXPECT_EQ(written[0]->attribute("d"), "") << "no pixels for a chart";
    // The unknown type keeps its name and its whole data as it was, though it read its
    // title and grid.
    EXPECT_EQ(written[1]->attribute("ct"), "FTPieChart");
    EXPECT_EQ(written[1]->attribute("data"), loaded[1]->attribute("data"));
    // The placeholder understands the title although it cannot draw the chart, so reading a part
    // of the data must not cost the rest of it.
    EXPECT_EQ(unknown->chart->title->label(), "Kept = title=");
    QString d;
    QString title;
    for (const QString& item : FTCustomChart::decode(written[1]->attribute("data"))) {
        QString key, value;
        // The assignment below keeps the values of "d" and "t". For other keys the value goes into
        // the local key, which is not used again, so one statement serves all items.
        FTCustomChart::decodeAttribute(item, key, value);
        (key == "d" ? d : key == "t" ? title : key) = value;
    }
    EXPECT_EQ(d, "opaque==");
    // The title is itself an encoded list of items stored as the value of "t", so it has to be
    // decoded a second time to reach its text.
    FTChartLabel t;
    t.decodeData(title);
    EXPECT_EQ(t.label(), "Kept = title=");

    // Loading what was saved gives the same chart again.
    FormattedText again;
    again.setDefaultFont(QStringLiteral("Arial"));
    again.setDefaultFontSize(12);
    again.getDoc()->setXML(doc().getXML());
    auto reread = chartIn(*again.getDoc(), 0);
    ASSERT_TRUE(reread);
    // Comparing the encoded data covers all stored properties of the chart, its labels and its
    // grid without naming them.
    EXPECT_EQ(reread->chart->callEncodeData(), bars->chart->callEncodeData());
}

TEST_F(FTCustomChartTest, UnknownTypeShowsTheGreyPlaceholder) {
    load();
    // The type must be checked on the model inside: the item in the document is an FTCustomChart
    // in both cases.
    ASSERT_TRUE(std::dynamic_pointer_cast<FTNullChart>(unknown->chart));
    composeAndDraw(0, 700, 900);
    // A grey frame round the picture and grey text about the middle row.
    EXPECT_EQ(str(chartAt(*unknown, 0, 50)), str(kGrey));
    EXPECT_EQ(str(chartAt(*unknown, 199, 50)), str(kGrey));
    EXPECT_EQ(str(chartAt(*unknown, 100, 0)), str(kGrey));
    // The area keeps clear of the frame in columns 0 and 199, so grey found here belongs to the
    // text. It holds 30 * 180 = 5400 pixels; asking for more than 50 shows that text is present
    // without depending on the exact shapes of the letters.
    int text = 0;
    for (int y = 25; y < 55; ++y)
        for (int x = 10; x < 190; ++x)
            text += chartAt(*unknown, x, y) == kGrey;
    EXPECT_GT(text, 50);
    EXPECT_EQ(str(chartAt(*unknown, 100, 80)), str(Color::white()));
}

TEST_F(FTCustomChartTest, MissingOrBrokenDataKeepsDefaults) {
    // Three ways of having nothing usable: no data at all, data that is not base64, and data that
    // decodes but whose items change none of the values checked below. In each case the chart must
    // still be created, with its type taken from "ct".
    const char* cases[] = {
        R"(<FTCustomChart ct="FTVerticalBarChart" w="40" h="30"/>)",
        R"(<FTCustomChart ct="FTVerticalBarChart" data="%%%not base64" w="40" h="30"/>)",
        R"(<FTCustomChart ct="FTVerticalBarChart" data="eno9MQB5PTI=" w="40" h="30"/>)",  // "zz=1", "y=2"
    };
    for (const char* text : cases) {
        XmlDocument xml = XmlDocument::fromText(QString::fromLatin1(text));
        auto chart = FTCustomChart::fromXml(&control, xml.documentElement(), true);
        ASSERT_TRUE(chart) << text;
        auto model = std::dynamic_pointer_cast<FTVerticalBarChart>(chart->chart);
        ASSERT_TRUE(model) << text;
        EXPECT_TRUE(model->bars.empty()) << text;
        EXPECT_EQ(model->title->label(), "") << text;
        EXPECT_TRUE(model->grid->gridLines.empty()) << text;
        EXPECT_TRUE(model->grid->useBackgroundColor) << text;
    }
    // Without "ct" the placeholder, saved with an empty "ct"; without a size, no item.
    XmlDocument none = XmlDocument::fromText(QStringLiteral(R"(<FTCustomChart w="40" h="30"/>)"));
    auto chart = FTCustomChart::fromXml(&control, none.documentElement(), true);
    ASSERT_TRUE(chart);
    // The saved type stays empty and does not become the name of the placeholder class, so saving
    // does not invent a type for the element.
    EXPECT_EQ(chart->callSaveXML()->attribute("ct"), "");
    XmlDocument sizeless = XmlDocument::fromText(QStringLiteral(R"(<FTCustomChart ct="FTVerticalBarChart"/>)"));
    // This goes through the control's creation hook, where the missing "w" and "h" give a null
    // result and no item.
    EXPECT_FALSE(control.callXmlObjectCreate(sizeless.documentElement()));
}

TEST_F(FTCustomChartTest, RendersOnlyWhenTheTargetSizeChangesOrAfterPrinting) {
    auto model = std::make_shared<FTVerticalBarChart>(&control);
    int renders = 0;
    double lastScale = 0;
    // The hook takes the place of the real drawing, so renders counts how often the chart's
    // picture was made anew and not how often it was copied to a target.
    model->DrawChart = [&](Graphics& g, double s) {
        ++renders;
        lastScale = s;
        g.fillRect(0, 0, 1, 1);
    };
    auto a = std::make_shared<Picture>(50, 40);
    auto b = std::make_shared<Picture>(60, 40);
    model->draw(*a->graphics(), false, 3);
    // The target has the same size as before, so the stored picture is used again and the count
    // stays at 1.
    model->draw(*a->graphics(), false, 3);
    EXPECT_EQ(renders, 1);
    EXPECT_DOUBLE_EQ(lastScale, 1) << "on the screen the display scale, whatever is passed";
    // Only the width differs, 60 against 50, and that is enough for a new picture.
    model->draw(*b->graphics(), false, 1);
    EXPECT_EQ(renders, 2);
    auto sheet = std::make_shared<Picture>(120, 80);  // the print size at scale 2
    model->draw(*sheet->graphics(), true, 2);
    EXPECT_EQ(renders, 3);
    EXPECT_DOUBLE_EQ(lastScale, 2);
    // Printing leaves no picture behind, so one made at print size is not reused on the screen.
    // This is why the next draw renders again although its target had been drawn at this size
    // before.
    EXPECT_FALSE(model->getChartPicture());
    model->draw(*b->graphics(), false, 1);
    EXPECT_EQ(renders, 4);
    EXPECT_DOUBLE_EQ(lastScale, 1);
    // With size and scale unchanged, clearing the cache is the one reason for the fifth rendering.
    // Code that changes a chart's content at the same size depends on this.
    model->clearCache();
    model->draw(*b->graphics(), false, 1);
    EXPECT_EQ(renders, 5);
}

TEST_F(FTCustomChartTest, HandleResizeAndPrintingRenderAtTheirSize) {
    load();
    control.Mode = 1;  // normal view at scale 1: control points are page points
    bars->resizePictureMouseDrag(FTPicture::kCornerHandle, 0, 0, 360, 150, false);
    // After this call both the picture shown and the one stored by the chart must have the new
    // width. An old chart picture would show bars and border at the places for 300 pixels.
    bars->callResize();
    ASSERT_EQ(bars->getPicture()->width(), 360);
    ASSERT_EQ(bars->chart->getChartPicture()->width(), 360);
    ASSERT_EQ(bars->chart->getChartPicture()->height(), 150);
    const int top = FTChartLabel().getHeight(1);
    EXPECT_EQ(str(bars->getPicture()->pixel(359, top + 10)), str(kBorder)) << "the border follows the new width";
    // Bars in 360: slots of 180, bars 90 wide from 60.
    EXPECT_EQ(str(bars->getPicture()->pixel(60, 150 - top - 3)), str(kBlue));
    EXPECT_EQ(str(bars->getPicture()->pixel(59, 150 - top - 3)), str(kBackground));

    // Printed at scale 2 onto a sheet: a fresh picture of twice the size, then the cache is gone.
    auto sheet = std::make_shared<Picture>(800, 400);
    // The chart is printed from column 0 with its bottom on row 300. At scale 2 it measures 720 by
    // 300, so it fills rows 0..299 and its columns are those of the sheet.
    bars->drawForeground(*sheet->graphics(), 0, 0, 300, 0, 800, 0, 0, true, 2);
    EXPECT_FALSE(bars->chart->getChartPicture());
    // The label is measured at scale 2 as well, since the room reserved for it grows with the
    // print.
    const int row = 300 - FTChartLabel().getHeight(2) - 5;  // just above the main labels' room
    // Gaps are now (720 - 2 * 180) / 3 = 120, which puts the first bar at 120..299. The second bar
    // is green and so does not extend the range found.
    EXPECT_EQ(columnsOf(*sheet, row, kBlue), "120..299") << "slots of 360, bars 180 wide";
    EXPECT_EQ(str(sheet->pixel(0, row)), str(kBorder));
    EXPECT_EQ(str(sheet->pixel(1, row)), str(kBorder)) << "pen 2 at scale 2";
    // The scaled pen covers columns 0 and 1, so column 2 must already be interior.
    EXPECT_EQ(str(sheet->pixel(2, row)), str(kBackground));
}

TEST_F(FTCustomChartTest, CloneHasTheSameSizeAndData) {
    load();
    auto copy = std::dynamic_pointer_cast<FTCustomChart>(bars->clone());
    ASSERT_TRUE(copy);
    // The clone's original picture takes the current size of the source at scale 1, whatever size
    // the source was first made with.
    EXPECT_EQ(copy->getOriginalPicture()->width(), int(bars->getWidth(1, 0)));
    EXPECT_EQ(copy->getOriginalPicture()->height(), int(bars->getHeight(1)));
    EXPECT_EQ(copy->chart->callEncodeData(), bars->chart->callEncodeData());
    // The models must be separate objects; with a shared one, a change to the copy would also
    // change the chart it came from.
    EXPECT_NE(copy->chart, bars->chart);
    EXPECT_EQ(copy->getOriginalPicture()->pixel(87, 180), kBlue) << "the clone paints its chart";
    auto placeholder = std::dynamic_pointer_cast<FTCustomChart>(unknown->clone());
    // The copied placeholder has to carry the foreign type name along with the data, or saving the
    // copy would lose the chart's real type.
    EXPECT_EQ(placeholder->chart->callChartType(), "FTPieChart");
    EXPECT_EQ(placeholder->chart->callEncodeData(), unknown->chart->callEncodeData());
}

// The control's mouse routing, step by step through the document's hooks: the hit test
// picks the press's target, resize mode makes it the resize picture that gets the drags.
TEST_F(FTCustomChartTest, PressDragReleaseReachTheChartInOrder) {
    load();
    composeAndDraw(1, 700, 900);
    // These come from the drawing just done. They are taken once, and the points below are given
    // as offsets from the picture's top-left corner.
    int page = 0, left = 0, baseline = 0;
    bars->getLastDrawnCoordinates(page, left, baseline);
    const int top = baseline - bars->getPictureHeight();
    std::string log;
    auto add = [&](const std::string& w) { log += (log.empty() ? "" : " ") + w; };
    auto pt = [](const char* n, int x, int y) { return std::string(n) + std::to_string(x) + "," + std::to_string(y); };
    bars->MouseDown = [&](int x, int y) { add(pt("Down", x, y)); };
    // The comma operator logs the drag and then answers false, meaning that the object did not use
    // it.
    bars->MouseDrag = [&](int x, int y) { return add(pt("Drag", x, y)), false; };
    bars->MouseMove = [&](int x, int y) { add(pt("Move", x, y)); };
    bars->MouseUp = [&](int x, int y) { add(pt("Up", x, y)); };
    bars->MouseEnter = [&] { add("Enter"); };
    bars->MouseExit = [&] { add("Exit"); };

    std::shared_ptr<FTParagraph> paragraph;
    std::shared_ptr<FTPicture> hit;
    // The hit test hands back both the picture and its paragraph, and setResizePicture() needs the
    // two together.
    ASSERT_TRUE(doc().isPointInPicture(left + 5, top + 5, 0, 900, paragraph, hit));
    auto target = std::dynamic_pointer_cast<FTCustom>(hit);
    // It must be the very object loaded, because the logging hooks were set on that one.
    ASSERT_EQ(target, bars);
    doc().setResizePicture(hit, paragraph, left + 5, top + 5);
    ASSERT_EQ(doc().getResizePicture(), bars);

    target->callMouseDown(left + 5, top + 5);
    // The picture is 300 wide, so the offset 301 is just outside it and the way there and back
    // gives one Exit and one Enter.
    for (const auto& [dx, dy] : {std::pair{7, 6}, std::pair{301, 6}, std::pair{10, 10}})
        doc().getResizePicture()->callMouseDrag(left + dx, top + dy);
    doc().getResizePicture()->callMouseMovement(left + 10, top + 10);
    target->callMouseUp(left + 10, top + 10);
    // Each drag first counts as a movement, so Move comes before Drag, with Enter or Exit ahead of
    // both when the edge was crossed. The press raises no Enter; that waits for the first drag.
    EXPECT_EQ(log, "Down5,5 Enter Move7,6 Drag7,6 Exit Move301,6 Drag301,6 Enter Move10,10 Drag10,10 "
                   "Move10,10 Up10,10");
}

} // namespace
