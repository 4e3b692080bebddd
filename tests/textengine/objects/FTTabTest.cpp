/*
 * Tests the tab item without a paragraph or a layout pass: each test sets the stop by hand, then
 * asks the tab for widths, text, copies, XML, RTF or pixels. Stops count 72 pixels an inch times
 * the scale. The width runs from x to the stop, while the painted fill is measured from one pixel
 * further left and so comes out one wider. The tabs share the fixture's control, whose display
 * settings decide part of what they paint.
 */
#include "ItemFixture.h"

#include "platform/RuntimeException.h"
#include "platform/XmlElement.h"
#include "rtf/RTFWriter.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"

#include <vector>

namespace {

class FTTabTest : public ItemFixture {
protected:
    // The stop is a place, not a length: 1 inch is pixel 72 at scale 1, wherever the tab begins.
    std::shared_ptr<FTTab> tabAt(double inches) {
        auto tab = std::make_shared<FTTab>(&control, true);
        tab->setTabPosition(inches);
        return tab;
    }
};

TEST_F(FTTabTest, WidthRunsFromItsStartToItsStop) {
    struct Row {
        const char* name;
        double stop, scale, x, width;
    };
    // The width is the stop in pixels less x, rounded up: half an inch from 10.5 gives 36 - 10.5 =
    // 25.5, so 26. x is already scaled, hence 60 at scale 2. Past the stop the width goes
    // negative, 72 - 100 = -28, and a caller must be ready for that.
    const Row rows[] = {
        {"stop at 1 inch from x 30 at scale 1", 1, 1, 30, 42},
        {"the same tab at scale 2", 1, 2, 60, 84},
        {"a fraction rounds up", 0.5, 1, 10.5, 26},
        {"begun past its stop", 1, 1, 100, -28},
        {"before layout the stop is 0", 0, 1, 0, 0},
    };
    for (const Row& r : rows) {
        auto tab = tabAt(r.stop);
        EXPECT_EQ(tab->getWidth(r.scale, r.x), r.width) << r.name;
        // Any part of a tab is the whole tab.
        EXPECT_EQ(tab->getWidth(1, 1, r.scale, r.x), r.width) << r.name;
    }
}

TEST_F(FTTabTest, IsOneUnsplittableTabCharacterInTheDefaultFont) {
    auto tab = tabAt(1);
    EXPECT_EQ(tab->getLength(), 1);
    EXPECT_EQ(tab->getText(true), Text(U"\t"));
    EXPECT_EQ(tab->getText(false), Text(U"\t"));
    // Also when a range only touches the tab.
    EXPECT_EQ(tab->getText(1, 1), Text(U"\t"));
    EXPECT_EQ(tab->getText(0, 5), Text(U"\t"));
    EXPECT_EQ(tab->seekEndPosition(1, 0), 1);
    EXPECT_TRUE(tab->isMonolithic());

    // The tab has no font of its own here, so it measures as text in the control's default, Arial
    // at 12 points.
    EXPECT_EQ(tab->getAscent(1), FTUtilities::getStringAscent(QStringLiteral("Arial"), 12, 1));
    EXPECT_EQ(tab->getHeight(2), FTUtilities::getStringHeight(QStringLiteral("Arial"), 12, 2));
    EXPECT_GT(tab->getAscent(1), 0);
}

TEST_F(FTTabTest, CloneIsANewTabWithTheSameIdentity) {
    auto tab = tabAt(1.5);
    tab->underline = true;
    tab->setPosition(4);
    auto copy = std::dynamic_pointer_cast<FTTab>(tab->clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), tab.get());
    // The id is carried over, so it cannot tell the copy from its original.
    EXPECT_EQ(copy->getId(), tab->getId());
    EXPECT_TRUE(copy->underline);
    EXPECT_EQ(copy->getStartPosition(), 4);
    EXPECT_EQ(copy->getWidth(1, 0), tab->getWidth(1, 0));

    // Changing the copy never reaches the original.
    copy->underline = false;
    copy->setPosition(2);
    EXPECT_TRUE(tab->underline);
    EXPECT_EQ(tab->getStartPosition(), 4);
}

// Copying "c<tab>d" out of "abc<tab>def" renumbers the copied items; the live paragraph must
// keep its own numbering, so Backspace over "b" still finds and deletes "b".
TEST_F(FTTabTest, CopyingAStretchLeavesTheLiveItemsNumbered) {
    auto abc = std::make_shared<FTStyleRun>(&control, Text(U"abc"), true, -1);
    auto tab = tabAt(1);
    auto def = std::make_shared<FTStyleRun>(&control, Text(U"def"), true, -1);
    std::vector<std::shared_ptr<FTObject>> live = {abc, tab, def};
    // Numbers from 1 without gaps: abc 1 to 3, tab 4, def 5 to 7. It writes into the items
    // themselves, so an item shared by two lists would lose its place in the first.
    const auto renumber = [](const std::vector<std::shared_ptr<FTObject>>& items) {
        int position = 1;
        for (const auto& item : items) {
            item->setPosition(position);
            position = item->getEndPosition() + 1;
        }
    };
    renumber(live);

    // The copy: clones of the items, cut to the stretch and numbered from 1.
    auto c = std::dynamic_pointer_cast<FTStyleRun>(abc->clone());
    // The cuts count within the run: deleteLeft(3) keeps abc from its third character,
    // deleteRight(1) keeps def up to its first.
    c->deleteLeft(3);
    auto copiedTab = std::dynamic_pointer_cast<FTObject>(tab->clone());
    auto d = std::dynamic_pointer_cast<FTStyleRun>(def->clone());
    d->deleteRight(1);
    const std::vector<std::shared_ptr<FTObject>> copy = {c, copiedTab, d};
    // Puts the copies at 1, 2 and 3. A tab shared instead of cloned would move to 2 in the live
    // list too, giving position 2 two holders and position 4 none.
    renumber(copy);
    EXPECT_EQ(toQString(c->getText(false) + copiedTab->getText(false) + d->getText(false)).toStdString(), "c\td");

    // Exactly one live item holds each position, at its old place.
    const auto holders = [&](int position) {
        std::vector<FTObject*> found;
        for (const auto& item : live)
            if (item->getStartPosition() <= position && position <= item->getEndPosition())
                found.push_back(item.get());
        return found;
    };
    EXPECT_EQ(tab->getStartPosition(), 4);
    for (int p = 1; p <= 7; ++p)
        EXPECT_EQ(holders(p).size(), 1u) << "position " << p;

    // Backspace after "b": the character at position 2.
    auto* run = dynamic_cast<FTStyleRun*>(holders(2).front());
    ASSERT_EQ(run, abc.get());
    // The run starts at 1, so paragraph position 2 is also its second character. The numbers after
    // it are stale until renumber moves the tab to 3.
    run->deleteText(2);
    renumber(live);
    Text all;
    for (const auto& item : live)
        all += item->getText(false);
    EXPECT_EQ(toQString(all).toStdString(), "ac\tdef");
}

TEST_F(FTTabTest, XmlOfAPlainTabIsAnEmptyElement) {
    auto paragraph = XmlElement::create(QStringLiteral("FTParagraph"));
    tabAt(1)->getXML(paragraph.get());
    ASSERT_EQ(paragraph->childCount(), 1);
    XmlElement* e = paragraph->firstChild();
    EXPECT_EQ(e->name(), QStringLiteral("FTTab"));
    // The stop is not written, so the tab read back has it at 0 and needs it set again before its
    // width means anything.
    EXPECT_TRUE(e->attributes().empty());

    auto back = FTTab::fromXml(&control, e, true);
    EXPECT_FALSE(back->hasLines());
    EXPECT_FALSE(back->useBackgroundColor());
    EXPECT_EQ(back->getTabPosition(), 0);

    auto decorated = tabAt(1);
    decorated->underline = true;
    decorated->changeBackgroundColor(Color(10, 20, 30));
    decorated->getXML(paragraph.get());
    auto again = FTTab::fromXml(&control, paragraph->lastChild(), true);
    EXPECT_TRUE(again->underline);
    EXPECT_EQ(again->getBackgroundColor(), Color(10, 20, 30));
    EXPECT_THROW(decorated->getXML(nullptr), NilObjectException);
}

TEST_F(FTTabTest, RtfIsOneGroupWithATabAndItsBackground) {
    RTFWriter plainWriter;
    plainWriter.newParagraph();
    tabAt(1)->getRTF(plainWriter);
    const QString plain = plainWriter.getRTF();
    // The group says it is plain, so no paragraph style underlines or strikes the tab.
    EXPECT_TRUE(plain.contains(QStringLiteral("{\\b0 \\i0 \\ulnone \\strike0 \\cf1 \\chcbpat0 \\cb0 \\nosupersub \t}")))
        << plain.toStdString();

    RTFWriter colouredWriter;
    colouredWriter.newParagraph();
    auto tab = tabAt(1);
    tab->changeBackgroundColor(Color(0, 128, 0));
    tab->getRTF(colouredWriter);
    const QString coloured = colouredWriter.getRTF();
    EXPECT_TRUE(coloured.contains(QStringLiteral("\\chcbpat"))) << coloured.toStdString();
    // The colour goes into the document's colour table, so it is looked for in the whole output.
    EXPECT_TRUE(coloured.contains(QStringLiteral("\\red0\\green128\\blue0"))) << coloured.toStdString();
}

TEST_F(FTTabTest, SelectedTabPaintsAHighlightOnePixelWiderCutAtTheRightEdge) {
    const Color grey(218, 218, 218);
    struct Row {
        const char* name;
        int rightEdge;
        bool printing;
        std::string columns;
    };
    // A tab at x 30 reaching 1 inch (72): 42 pixels; the fill starts one pixel earlier in the
    // measure, so it is 43 wide.
    const Row rows[] = {
        {"whole fill", 200, false, "30..72"},
        {"cut at the right edge", 50, false, "30..49"},
        {"printing paints no highlight", 200, true, "none"},
    };
    for (const Row& r : rows) {
        auto tab = tabAt(1);
        tab->selectAll();
        auto p = render(220, 30, [&](Graphics& g) { tab->drawBackground(g, 30, 0, 0, r.rightEdge, 2, 20, r.printing, 1); });
        // The right edge is the first column left out: an edge of 50 ends the fill at 49.
        EXPECT_EQ(columnsOf(*p, 10, grey), r.columns) << r.name;
        if (!r.printing) {
            int x = 0, y = 0, w = 0, h = 0;
            // Only the painting is cut; the stored width stays ceil(72 - 29) = 43.
            tab->getSelectionDimensions(x, y, w, h);
            EXPECT_EQ(x, 30) << r.name;
            EXPECT_EQ(w, 43) << r.name;  // stored unclipped
        }
    }

    // Unselected: only an own background is painted, also in print.
    auto tab = tabAt(1);
    tab->changeBackgroundColor(Color(0, 0, 255));
    auto p = render(220, 30, [&](Graphics& g) { tab->drawBackground(g, 30, 0, 0, 200, 2, 20, true, 1); });
    EXPECT_EQ(columnsOf(*p, 10, Color(0, 0, 255)), "30..72");
    auto none = render(220, 30, [&](Graphics& g) { tabAt(1)->drawBackground(g, 30, 0, 0, 200, 2, 20, false, 1); });
    EXPECT_FALSE(anyInk(*none, 0, 0, 219, 29));
}

TEST_F(FTTabTest, UnderlineSpansTheFillWidthAtTheDisplayScale) {
    // The control's display scale sets the length: at scale 1 the fill would measure ceil(72 - 59)
    // = 13 and not 85.
    control.setDisplayScale(2);
    auto tab = tabAt(1);
    tab->underline = true;
    tab->textColor = Color(200, 0, 0);
    // At scale 2 the tab from x 60 reaches 144: the fill measure is ceil(144 - 59) = 85, and
    // a line from 60 to 60 + 85 covers both ends.
    auto p = render(220, 40, [&](Graphics& g) { tab->drawForeground(g, 0, 60, 20, 0, 200, 0, 0, false, 1); });
    EXPECT_EQ(columnsOf(*p, 21, Color(200, 0, 0)), "60..145");
    control.setDisplayScale(1);
}

TEST_F(FTTabTest, ShowInvisiblesDrawsADotOnTheScreenOnly) {
    control.InvisiblesColor = Color(0, 0, 0);
    // This tab has no lines or background, so ink near its start can only be the dot.
    const auto inkAtTab = [&](bool show, bool printing) {
        control.ShowInvisibles = show;
        auto tab = tabAt(1);
        auto p = render(120, 40, [&](Graphics& g) { tab->drawForeground(g, 0, 30, 30, 0, 120, 0, 0, printing, 1); });
        return anyInk(*p, 28, 15, 45, 32);
    };
    EXPECT_TRUE(inkAtTab(true, false));
    EXPECT_FALSE(inkAtTab(true, true));
    EXPECT_FALSE(inkAtTab(false, false));
}

} // namespace
