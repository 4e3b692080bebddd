// A laid-out line: filling, metric caches, edge trimming, offsets, selection and drawing.
#include "LayoutFixture.h"

#include "platform/Graphics.h"

#include <climits>

// Checks a single laid-out line on its own, built from hand-made runs, tabs and pictures instead
// of by breaking a paragraph. The line helper fills a line, gives it a type and numbers its
// positions; the tests then trim, select, measure or draw it and look at numbers, pointers or the
// item order rendered by items. The type steers many results: 4 is an only line, 2 a middle line
// and 3 a last line. Tests keep their own pointers to the items, because several of them turn on
// whether the line changed a shared item or a copy.
class FTLineTest : public LayoutFixture {
protected:
    // The line holds the very objects passed in, so a test can compare pointers afterwards to see
    // whether an item was replaced by a copy. Positions are numbered last, once all items are in
    // place.
    std::shared_ptr<FTLine> line(const std::vector<std::shared_ptr<FTObject>>& items, int type = 4) {
        auto l = std::make_shared<FTLine>(&control, 1.0);
        for (const auto& item : items)
            l->addObject(item);
        l->setLineType(type, 0, 0);
        l->updateLinePositions();
        return l;
    }

    static std::string items(const FTLine& l) {
        std::string out;
        for (int i = 0; i < l.getItemCount(); ++i) {
            const auto item = l.getItem(i);
            std::string one = dynamic_cast<FTTab*>(item.get()) ? "TAB" : "\"" + toQString(item->getText(false)).toStdString() + "\"";
            // Having lines is a property of the item, being plain a property of the line that
            // holds it. A tab gets ":U" only when both agree that its lines are shown.
            if (item->hasLines() && !l.isPlainTab(item.get()))
                one += ":U";
            out += (out.empty() ? "" : " | ") + one;
        }
        return out;
    }
};

TEST_F(FTLineTest, PlaceholderRunGivesWayToTheFirstItem) {
    auto l = std::make_shared<FTLine>(&control, 1.0);
    // A new line already holds one empty item, hence count 1 with length 0. The first added run
    // replaces it, so the count stays at 1 while the length becomes 5; the tab is then a real
    // second item of one character.
    EXPECT_EQ(l->getItemCount(), 1);
    EXPECT_EQ(l->getLength(), 0);
    EXPECT_EQ(l->getLineType(), 2);
    l->addObject(run("abcde"));
    EXPECT_EQ(l->getItemCount(), 1);
    EXPECT_EQ(l->getLength(), 5);
    l->addObject(tab());
    EXPECT_EQ(l->getItemCount(), 2);
    EXPECT_EQ(l->getLength(), 6);
    EXPECT_TRUE(l->hasTabs());
    EXPECT_THROW(l->getItem(2), OutOfBoundsException);
}

TEST_F(FTLineTest, MetricsAndCaches) {
    auto r = run("abcde");
    auto l = line({r});
    const double ascent = r->getAscent(1);
    const double height = r->getHeight(1);
    EXPECT_DOUBLE_EQ(l->getAscent(1), ascent);
    // Spacing stretches the height but leaves the ascent alone, so all the extra room ends up in
    // the descent: 1.5 * height - ascent.
    l->setLineSpacing(1.5);
    EXPECT_DOUBLE_EQ(l->getHeight(1), 1.5 * height);
    EXPECT_DOUBLE_EQ(l->getAscent(1), ascent);
    EXPECT_DOUBLE_EQ(l->getDescent(1), 1.5 * height - ascent);

    // The width at scale 1 is kept; other scales are measured on every call.
    EXPECT_DOUBLE_EQ(l->getWidth(1), 60);
    // The run is changed without the line being told. Scale 1 still answers with the kept 5 * 12 =
    // 60, while scale 2 measures the new text: 8 * 12 * 2 = 192.
    r->setText(toText(QStringLiteral("abcdefgh")), -1);
    EXPECT_DOUBLE_EQ(l->getWidth(1), 60);
    EXPECT_DOUBLE_EQ(l->getWidth(2), 192);

    // The space of 0.25 comes out as 18 pixels at scale 1, which is 72 to the unit. It counts only
    // when getLineHeight is called with true.
    l->setLineType(1, 0.25, 0);
    EXPECT_DOUBLE_EQ(l->getLineHeight(true, 1), l->getHeight(1) + 18);
    EXPECT_DOUBLE_EQ(l->getLineHeight(false, 1), l->getHeight(1));
}

TEST_F(FTLineTest, EdgeTrimKeepsBlanksFreeOfLines) {
    struct Case {
        const char* name;
        std::function<std::vector<std::shared_ptr<FTObject>>()> items;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"blanks on both sides of an underlined word",
         [&] { return std::vector<std::shared_ptr<FTObject>>{underlined("  abc  ")}; },
         R"("  " | "abc":U | "  ")"},
        {"trailing blanks split off before a tab at the line's end",
         [&] { return std::vector<std::shared_ptr<FTObject>>{underlined("abc  "), tab()}; },
         R"("abc":U | "  " | TAB)"},
        {"a line of underlined blanks only keeps one run, its lines cleared",
         [&] { return std::vector<std::shared_ptr<FTObject>>{underlined("   ")}; }, R"("   ")"},
        {"the leading scan passes over a run without lines",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("a"), underlined("  x")}; },
         R"("a" | "  " | "x":U)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = line(c.items());
        // Trimming may cut runs and clear lines, but it must not add or lose characters, or
        // offsets into the line would shift. Text and length are therefore compared as well as the
        // item order.
        const Text before = l->getText();
        const int length = l->getLength();
        l->trim(1, 0);
        EXPECT_EQ(items(*l), c.expected);
        EXPECT_EQ(l->getText(), before);
        EXPECT_EQ(l->getLength(), length);
    }
}

// A run the line shares with its paragraph is changed only as the line's own copy: trimming
// the edges and marking the selection leave the paragraph's run as it was.
TEST_F(FTLineTest, SharedRunsChangeOnlyAsTheLinesCopy) {
    auto lead = underlined("  ab");
    auto middle = run("cd");
    auto tail = underlined("ef  ");
    auto l = line({lead, tab(), middle, tab(), tail});
    l->trim(1, 0);
    EXPECT_EQ(items(*l), R"("  " | "ab":U | TAB | "cd" | TAB | "ef":U | "  ")");
    EXPECT_EQ(toQString(lead->getText(false)).toStdString(), "  ab");
    EXPECT_EQ(toQString(tail->getText(false)).toStdString(), "ef  ");
    EXPECT_TRUE(lead->underline && tail->underline);
    // Trimming left the middle run shared, so a different object at this index later on can only
    // come from selectAll.
    ASSERT_EQ(l->getItem(3), middle);

    l->selectAll();
    EXPECT_TRUE(l->getItem(3)->isSelected());
    // The copy keeps its place on the line: two blanks, "ab" and the first tab come before it, 2 +
    // 2 + 1 = 5.
    EXPECT_EQ(l->getItem(3)->getStartLinePosition(), 5);
    EXPECT_FALSE(middle->isSelected());
    l->deselectAll();
    EXPECT_FALSE(l->isLineSelected());

    // Marked as the line would mark it already: nothing to copy.
    auto selected = run("gh");
    selected->selectAll();
    auto s = line({tab(), selected});
    s->selectAll();
    EXPECT_EQ(s->getItem(1), selected);
    // The run is deselected directly first, so the line finds it unmarked already and keeps
    // sharing it instead of making a copy.
    selected->deselectAll();
    s->deselectAll();
    EXPECT_EQ(s->getItem(1), selected);
}

TEST_F(FTLineTest, TabAtAnEdgeIsPlainOnTheLineButKeepsItsOwnLines) {
    auto t = tab();
    t->changeStyle(3, true);
    auto l = line({t, run("x")});
    l->trim(1, 0);
    EXPECT_TRUE(l->isPlainTab(t.get()));
    EXPECT_TRUE(t->underline);

    // The leading scan passes tabs and text without lines up to the first text with lines;
    // the tabs after it keep their lines on the line.
    std::vector<std::shared_ptr<FTTab>> tabs;
    for (int k = 0; k < 3; ++k) {
        tabs.push_back(tab());
        tabs.back()->changeStyle(3, true);
    }
    auto plain = run(" ab");
    auto lined = run("x");
    lined->changeStyle(3, true);
    auto m = line({tabs[0], plain, tabs[1], lined, tabs[2], run("y")});
    m->trim(1, 0);
    EXPECT_EQ(items(*m), R"(TAB | " ab" | TAB | "x":U | TAB:U | "y")");

    // Trimmed again once the text between the tabs has lines: its leading blank is cut off
    // in front of it, and both tabs the first scan passed stay plain.
    plain->changeStyle(3, true);
    m->trim(1, 0);
    EXPECT_EQ(items(*m), R"(TAB | " " | "ab":U | TAB | "x":U | TAB:U | "y")");
    EXPECT_TRUE(m->isPlainTab(tabs[1].get()));
    EXPECT_FALSE(m->isPlainTab(tabs[2].get()));
}

TEST_F(FTLineTest, OffsetWidthsAndNearestOffset) {
    auto l = line({run("abcdefghij")}, 2);
    // Offsets outside the line are clamped: -3 measures like 0, and 15 like 10, the line's length.
    EXPECT_EQ(l->getOffsetWidth(-3, 1), 0);
    EXPECT_EQ(l->getOffsetWidth(0, 1), 0);
    EXPECT_EQ(l->getOffsetWidth(15, 1), l->getOffsetWidth(10, 1));
    // One x with the offset expected on a middle line (type 2) and on a last line (type 3). They
    // differ only from the right edge on: ten characters end at 120, where the middle line stays
    // at 10 and the last line answers 11, one more than its length. An x left of the line gives -1
    // on both.
    struct Probe {
        double x;
        int middleLine;
        int lastLine;
    };
    // Characters are 12 pixels: the fifth spans 48..60, its midpoint 54 belongs to the right.
    for (const Probe& probe : std::vector<Probe>{
             {-1, -1, -1}, {0, 0, 0}, {5, 0, 0}, {6, 1, 1}, {53, 4, 4}, {54, 5, 5}, {119, 10, 10}, {120, 10, 11}, {500, 10, 11}}) {
        SCOPED_TRACE("x = " + std::to_string(probe.x));
        l->setLineType(2, 0, 0);
        EXPECT_EQ(l->findOffset(probe.x, 1), probe.middleLine);
        l->setLineType(3, 0, 0);
        EXPECT_EQ(l->findOffset(probe.x, 1), probe.lastLine);
    }
    auto empty = std::make_shared<FTLine>(&control, 1.0);
    empty->setLineType(4, 0, 0);
    // With length 0, any x from 0 on is already past the end, so an only line answers 0 + 1, while
    // a middle line stays at 0 however far right the x is.
    EXPECT_EQ(empty->findOffset(0, 1), 1);
    EXPECT_EQ(empty->findOffset(-2, 1), -1);
    empty->setLineType(2, 0, 0);
    EXPECT_EQ(empty->findOffset(7, 1), 0);
}

// Every offset of a line is found again at its own width, in the fixed font and in Arial.
TEST_F(FTLineTest, FindOffsetInvertsOffsetWidth) {
    for (const QString& font : {QStringLiteral("Courier New"), QStringLiteral("Arial")}) {
        for (double scale : {1.0, 1.5}) {
            SCOPED_TRACE(font.toStdString() + " at " + std::to_string(scale));
            auto t = tab();
            t->setTabPosition(3.0);
            auto l = line({run("The quick, brown fox", font, 13), t, run(" jumps", font, 17)}, 2);
            // The line has 20 + 1 + 6 = 27 characters, so k runs from 0 to 27, both ends included.
            // Type 2 is needed here: on a last line the width of offset 27 would be found as 28.
            for (int k = 0; k <= l->getLength(); ++k)
                EXPECT_EQ(l->findOffset(l->getOffsetWidth(k, scale), scale), k) << "k = " << k;
            l->setLineType(3, 0, 0);
            const int L = l->getLength();
            EXPECT_EQ(l->findOffset(l->getOffsetWidth(L, scale), scale), L + 1);
        }
    }
}

TEST_F(FTLineTest, ItemsAndSelectionQueries) {
    auto a = run("ab");
    auto t = tab();
    // The empty run takes up no offset. "ab" covers 0 and 1, so offset 2 belongs to the tab, and 9
    // lies beyond the five characters.
    auto l = line({a, run(""), t, run("cd")}, 2);
    EXPECT_EQ(l->getItemFromOffset(2), t);
    EXPECT_EQ(l->getItemFromOffset(0), a);
    EXPECT_EQ(l->getItemFromOffset(9), nullptr);

    // The starting values show that the call overwrites its outputs even when it returns false.
    // INT_MAX is neutral for a caller that takes the minimum of x and y over several lines.
    int x = 0, y = 0, w = 5, h = 5;
    EXPECT_FALSE(l->getSelectionDimensions(x, y, w, h));
    EXPECT_EQ(x, INT_MAX);
    EXPECT_EQ(y, INT_MAX);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(l->isLineSelected());
    l->selectAll();
    EXPECT_TRUE(l->isLineSelected());
    EXPECT_TRUE(l->isFirstPositionSelected());
    EXPECT_TRUE(l->isLastPositionSelected());
    l->deselectAll();
    EXPECT_FALSE(l->isLineSelected());
}

TEST_F(FTLineTest, PictureDescentComesFromTheLinesRuns) {
    auto r = run("ab");
    auto pic = picture(40, 20);
    auto l = line({r, pic});
    // A picture takes its descent from the run beside it. Without a run it falls back to a
    // twentieth of its own height, here 20 * 0.05 = 1.
    l->computeDecent();
    EXPECT_DOUBLE_EQ(pic->getDescent(1), r->getDescent(1));
    auto alone = picture(40, 20);
    auto pictureLine = line({alone});
    pictureLine->computeDecent();
    EXPECT_DOUBLE_EQ(alone->getDescent(1), 20 * 0.05);
    EXPECT_TRUE(pictureLine->containsPicture(alone.get()));
    EXPECT_FALSE(pictureLine->containsPicture(pic.get()));
}

TEST_F(FTLineTest, DrawingRecordsWhereTheLineWas) {
    Picture page(200, 100);
    auto g = page.graphics();
    auto l = line({run("ab")}, 4);
    control.Mode = 1;
    control.yDisplayPosition = -50;
    std::vector<double> raised;
    control.DrawLine = [&](FTParagraphProxy*, FTLine* drawn, Graphics&, bool, int, int, double x, double, int, int, int,
                           bool, double) {
        EXPECT_EQ(drawn, l.get());
        raised.push_back(x);
    };
    // A left-aligned only line moves by the first indent; the owner sees the x it was given.
    const int h = l->draw(nullptr, *g, false, 5, 0, 5, 20, 0, 200, 1, false, 1, false, false);
    EXPECT_EQ(raised, std::vector<double>{5});
    EXPECT_EQ(h, static_cast<int>(l->getLineHeight(false, 1)));
    int x = 0, y = 0;
    l->getDrawnPosition(x, y);
    // The recorded x includes the indent, 5 + 5 = 10, unlike the x handed to DrawLine. The
    // recorded y is the baseline, not the top.
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20 + static_cast<int>(l->getAscent(1)));
    // In Mode 1 top and bottom are relative to the display position: 20 - (-50) = 70. In Mode 0
    // the same y gives 20, although yDisplayPosition is still set.
    EXPECT_EQ(l->getTop(), 70);
    EXPECT_EQ(l->getBottom(), 70 + h);
    EXPECT_TRUE(l->isPointInLine(0, 70, true));
    control.Mode = 0;
    l->draw(nullptr, *g, false, 0, 0, 10, 20, 0, 200, 1, false, 1, false, false);
    EXPECT_EQ(l->getTop(), 20);
}

TEST_F(FTLineTest, SelectedParagraphMarkIsFilledExceptAtTheDocumentsEnd) {
    const Color grey(218, 218, 218);
    struct Case {
        const char* name;
        int type;
        bool endOfDocument;
        bool printing;
        bool filled;
    };
    for (const Case& c : std::vector<Case>{{"only line", 4, false, false, true},
                                           {"last line of the document", 4, true, false, false},
                                           {"printing", 4, false, true, false},
                                           {"middle line draws no mark", 2, false, false, false}}) {
        SCOPED_TRACE(c.name);
        Picture page(200, 60);
        auto g = page.graphics();
        auto l = line({run("ab")}, c.type);
        l->draw(nullptr, *g, false, 0, 0, 0, 0, 0, 200, 1, c.printing, 1, c.endOfDocument, true);
        g.reset();
        // "ab" is 24 pixels wide, so x = 26 lies just right of the text, inside the paragraph mark
        // if one is filled.
        EXPECT_EQ(page.pixel(26, 3) == grey, c.filled);
        // An only line counts as selected even at the document's end and when printing, where
        // nothing is filled.
        EXPECT_EQ(l->isLineSelected(), c.type == 4);
    }
}
