/*
 * Checks FTObject, the base of the items that make up a paragraph: its selection, decoration, XML,
 * copying and drawing. Character positions count from 1 and ranges include both ends, with -1, -1
 * for no selection. Measuring and painting go through replaceable hooks, so FakeItem can give
 * round widths and tests can see what a hook receives. Drawing is checked on rendered pictures, by
 * reading which rows or columns carry a colour, and ItemFixture supplies the control that every
 * item needs.
 */
#include "ItemFixture.h"

#include "platform/Bytes.h"
#include "platform/RuntimeException.h"
#include "platform/SystemInfo.h"
#include "platform/TextCodec.h"
#include "platform/XmlElement.h"
#include "textengine/objects/FTObject.h"

#include <any>
#include <optional>

namespace {

// An item of n characters on a fixed-width fake font: 10 pixels a character at scale 1,
// ascent 9, height 12, so every expected width is a whole number.
class FakeItem : public FTObject {
public:
    // The hooks capture this, so they measure the very object they were set on. Width covers the
    // whole item, while PartialWidth covers first through last, both included: 2 to 3 at scale 1
    // is two characters, 20 pixels.
    FakeItem(FormattedText* control, int n, bool newId = true) : FTObject(control, newId), n_(n) {
        hooks().Width = [this](double scale, double) { return 10.0 * n_ * scale; };
        hooks().PartialWidth = [](int first, int last, double scale, double) {
            // A range that ends before it starts is empty and has no width; without this test, 3
            // to 1 would give -10.
            return last < first ? 0.0 : 10.0 * (last - first + 1) * scale;
        };
        hooks().Ascent = [](double scale) { return 9 * scale; };
        hooks().Height = [](double scale) { return 12 * scale; };
    }
    int getLength() const override { return n_; }

private:
    int n_;
};

class FTObjectTest : public ItemFixture {};

TEST_F(FTObjectTest, NewItemIsUnselectedUndecoratedAndNeverDrawn) {
    FTObject item(&control, true);
    // With false no id is drawn from the counter and it stays 0, ready for copy to fill in.
    FTObject clonePlaceholder(&control, false);
    EXPECT_GT(item.getId(), 0);
    EXPECT_EQ(clonePlaceholder.getId(), 0);

    // The variables start at 0, so the -1 and -11 seen below must have been written by the calls.
    int s = 0, e = 0, page = 0, x = 0, y = 0;
    item.getSelection(s, e);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(e, -1);
    EXPECT_FALSE(item.isSelected());
    EXPECT_FALSE(item.useBackgroundColor());
    EXPECT_EQ(item.getBackgroundColor(), Color::white());
    EXPECT_EQ(item.textColor, Color::black());
    item.getLastDrawnCoordinates(page, x, y);
    // An x of -11 is the start value, held until drawForeground records a real place.
    EXPECT_EQ(x, -11);

    // Events nobody handles answer with their defaults.
    EXPECT_EQ(item.getAscent(1), 0);
    EXPECT_EQ(item.getHeight(1), 0);
    EXPECT_EQ(item.getWidth(1, 0), 0);
    EXPECT_EQ(item.getWidth(1, 1, 1, 0), 0);
    EXPECT_FALSE(item.callConstructContextualMenu(nullptr, 0, 0));
    EXPECT_FALSE(item.callContextualMenuAction(nullptr));

    // A non-text item is one character that stands apart from text only with the flag.
    EXPECT_EQ(item.getLength(), 1);
    EXPECT_EQ(item.getText(true), Text(1, U'\0'));
    EXPECT_EQ(item.getText(false), Text(U" "));
    EXPECT_EQ(item.getCharacter(1), Text(U"@"));
    EXPECT_EQ(item.seekEndPosition(1, 100), 0);
    EXPECT_TRUE(item.isMonolithic());
}

TEST_F(FTObjectTest, NullControlFails) { EXPECT_THROW(FTObject(nullptr, true), NilObjectException); }

TEST_F(FTObjectTest, SelectSegmentTable) {
    struct Row {
        const char* name;
        int first, last;
        int start, end;
        bool lastSelected;
    };
    const Row rows[] = {
        {"reversed range clears", 3, 2, -1, -1, false},
        {"end beyond length is kept", 2, 99, 2, 99, true},
        {"end at or below zero clears", 0, 0, -1, -1, false},
        {"start past the item clears", 6, 7, -1, -1, false},
        {"inner range", 2, 4, 2, 4, false},
    };
    // Every item has 5 characters. An end past the length is stored as given, so 2 to 99 stays 2
    // to 99 and counts as reaching the last position, while 2 to 4 does not. A start past the
    // length selects nothing.
    for (const Row& r : rows) {
        FakeItem item(&control, 5);
        item.selectSegment(r.first, r.last);
        int s = 0, e = 0;
        item.getSelection(s, e);
        EXPECT_EQ(s, r.start) << r.name;
        EXPECT_EQ(e, r.end) << r.name;
        EXPECT_EQ(item.isSelected(), r.end != -1) << r.name;
        // Whether the last position is selected is asked only where a selection is expected.
        if (r.end != -1) {
            EXPECT_EQ(item.isLastPositionSelected(), r.lastSelected) << r.name;
        }
    }
}

TEST_F(FTObjectTest, EmptyItemSelectedAllCountsAsSelectedButPaintsNoBackground) {
    FakeItem item(&control, 0);
    int painted = 0;
    item.hooks().PaintBackground = [&](Graphics&, int, int, int, int, double, double, bool, double) {
        ++painted;
    };
    // There is no character to select, yet the item must still report itself as selected;
    // drawBackground then skips the paint hook because the length is 0.
    item.selectAll();
    EXPECT_TRUE(item.isSelected());
    auto picture = render(10, 10, [&](Graphics& g) { item.drawBackground(g, 0, 0, 0, 10, 0, 10, false, 1); });
    EXPECT_EQ(painted, 0);
    item.deselectAll();
    EXPECT_FALSE(item.isSelected());
}

TEST_F(FTObjectTest, SelectionAfterRemovalTable) {
    enum Op { Left, Mid, Right };
    // What a and b mean depends on the operation. Left makes a the new first character, so a = 3
    // removes 1 and 2; Mid removes a through b; Right keeps the first a characters and ignores b.
    struct Row {
        const char* name;
        int start, end;
        Op op;
        int a, b;
        int newStart, newEnd;
    };
    // Items are 9 characters long.
    const Row rows[] = {
        {"mid inside the selection shortens it", 2, 7, Mid, 3, 5, 2, 4},
        {"mid covering the selection clears it", 2, 3, Mid, 1, 4, -1, -1},
        {"mid before the selection shifts it", 5, 6, Mid, 1, 2, 3, 4},
        {"mid after the selection leaves it", 1, 2, Mid, 4, 5, 1, 2},
        {"mid over the start moves the start to the cut", 4, 8, Mid, 3, 5, 3, 5},
        {"mid over the end moves the end before the cut", 2, 4, Mid, 3, 6, 2, 2},
        {"no selection stays none", -1, -1, Mid, 1, 3, -1, -1},
        {"right cuts the selection at the kept end", 2, 9, Right, 4, 0, 2, 4},
        {"right with the start kept", 4, 6, Right, 4, 0, 4, 4},
        {"right counts an end beyond the length as removed", 2, 99, Right, 4, 0, 2, 4},
        {"right keeping everything changes nothing", 2, 5, Right, 9, 0, 2, 5},
        {"right removing the whole selection clears it", 6, 8, Right, 4, 0, -1, -1},
        {"left over the start", 2, 5, Left, 3, 0, 1, 3},
        {"left at 1 removes nothing", 2, 5, Left, 1, 0, 2, 5},
    };
    // The new selection is what survives of the old one, renumbered. For "mid over the start", 4
    // to 8 loses 4 and 5, and the remaining 6 to 8 move down by the three removed characters to 3
    // to 5. For "left over the start", 2 to 5 loses 2, and 3 to 5 move down by two to 1 to 3.
    // FakeItem keeps its length of 9 throughout, so only the selection arithmetic is seen.
    for (const Row& r : rows) {
        FakeItem item(&control, 9);
        // Rows with -1 keep the state of a new item, which has no selection.
        if (r.start > 0)
            item.selectSegment(r.start, r.end);
        switch (r.op) {
        case Left: item.deleteLeft(r.a); break;
        case Mid: item.deleteMid(r.a, r.b); break;
        case Right: item.deleteRight(r.a); break;
        }
        int s = 0, e = 0;
        item.getSelection(s, e);
        EXPECT_EQ(s, r.newStart) << r.name;
        EXPECT_EQ(e, r.newEnd) << r.name;
    }
}

TEST_F(FTObjectTest, StyleCodesAndLines) {
    FTObject item(&control, true);
    // Codes 3 and 4 between them switch on underline and strikethrough; code 0 below is plain.
    item.changeStyle(3, true);
    item.changeStyle(4, true);
    item.changeMark(Color(1, 2, 3));
    item.changeColor(Color(9, 9, 9));
    item.changeBackgroundColor(Color(5, 5, 5));
    item.changeStyle(1, true);  // bold is not the base item's business
    EXPECT_TRUE(item.underline && item.strikeThrough && item.marked);

    item.changeStyle(0, true);
    EXPECT_FALSE(item.underline);
    EXPECT_FALSE(item.strikeThrough);
    EXPECT_EQ(item.textColor, Color::black());
    // Plain leaves the mark and the background alone. The mark is also why hasLines stays true
    // with underline and strikethrough gone, until clearLines removes it.
    EXPECT_TRUE(item.marked);
    EXPECT_TRUE(item.hasLines());
    EXPECT_TRUE(item.useBackgroundColor());

    item.changeBackgroundColor();
    EXPECT_FALSE(item.useBackgroundColor());
    EXPECT_EQ(item.getBackgroundColor(), Color(5, 5, 5));  // the colour stays stored
    item.clearLines();
    EXPECT_FALSE(item.hasLines());
}

TEST_F(FTObjectTest, BaseXmlWritesOnlyWhatIsSet) {
    FTObject underlined(&control, true);
    underlined.underline = true;
    auto e = XmlElement::create(QStringLiteral("X"));
    underlined.getBaseXML(e.get());
    // Exactly one attribute: black text, a missing mark and every false flag are left out, because
    // reading takes their absence as those same defaults.
    ASSERT_EQ(e->attributes().size(), 1u);
    EXPECT_EQ(e->attribute(QStringLiteral("u")), QStringLiteral("true"));

    FTObject decorated(&control, true);
    decorated.changeBackgroundColor(Color(1, 2, 3));
    decorated.changeMark(Color(4, 5, 6));
    decorated.strikeThrough = true;
    decorated.textColor = Color(7, 8, 9);
    decorated.underline = true;
    auto full = XmlElement::create(QStringLiteral("X"));
    decorated.getBaseXML(full.get());
    // The pairs are joined in the order they were written, so the comparison fixes the order of
    // the attributes as well as their values.
    QStringList names;
    for (const auto& [name, value] : full->attributes())
        names << name + QLatin1Char('=') + value;
    EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(),
              "bc=1 2 3 bcd=true m=true mc=4 5 6 st=true tc=7 8 9 u=true");

    FTObject back(&control, full.get(), true);
    EXPECT_TRUE(back.useBackgroundColor());
    EXPECT_EQ(back.getBackgroundColor(), Color(1, 2, 3));
    EXPECT_TRUE(back.marked);
    EXPECT_EQ(back.markColor, Color(4, 5, 6));
    EXPECT_TRUE(back.strikeThrough);
    EXPECT_EQ(back.textColor, Color(7, 8, 9));
    EXPECT_TRUE(back.underline);
}

TEST_F(FTObjectTest, ElementWithoutAttributesReadsAsPlainBlackText) {
    auto e = XmlElement::create(QStringLiteral("X"));
    FTObject item(&control, e.get(), true);
    EXPECT_FALSE(item.useBackgroundColor());
    EXPECT_EQ(item.getBackgroundColor(), Color::white());
    EXPECT_FALSE(item.marked);
    EXPECT_EQ(item.markColor, Color::white());  // a mark colour never written reads white
    EXPECT_FALSE(item.strikeThrough);
    EXPECT_FALSE(item.underline);
    // Absent text colour means black here, unlike in FTCharacterStyle, where it reads white.
    EXPECT_EQ(item.textColor, Color::black());
    EXPECT_THROW(FTObject(&control, nullptr, true), NilObjectException);
}

TEST_F(FTObjectTest, TagGoesOutAsBase64OfUtf8AndComesBackAsTheSameBytes) {
    // Outside ASCII on purpose: in UTF-8 the accented letter takes two bytes and the arrow three,
    // so a tag written in another encoding would not match.
    const QString tagText = QStringLiteral("caf\u00e9 \u2192");
    control.XmlEncodeTag = [&](FTBase*) { return tagText; };
    std::optional<QByteArray> received;
    FTBase* receivedFor = nullptr;
    control.XmlDecodeTag = [&](const QByteArray& data, FTBase* object) {
        received = data;
        receivedFor = object;
    };

    FTObject item(&control, true);
    auto e = XmlElement::create(QStringLiteral("X"));
    item.getBaseXML(e.get());
    EXPECT_EQ(e->attribute(QStringLiteral("tg")), base64Encode(toUtf8(tagText)));

    FTObject back(&control, e.get(), true);
    EXPECT_FALSE(received.has_value());  // the constructor raises nothing
    // The tag is read in a separate step after construction. Code that builds an item from XML has
    // to call readXmlTag as well, or the owner never receives the data.
    back.readXmlTag(e.get());
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(*received, toUtf8(tagText));
    EXPECT_EQ(receivedFor, &back);

    // No text from the owner: no "tg" at all; no "tg": no event.
    control.XmlEncodeTag = [](FTBase*) { return QString(); };
    auto plain = XmlElement::create(QStringLiteral("X"));
    item.getBaseXML(plain.get());
    EXPECT_FALSE(plain->hasAttribute(QStringLiteral("tg")));
    received.reset();
    back.readXmlTag(plain.get());
    EXPECT_FALSE(received.has_value());
}

TEST_F(FTObjectTest, CopyGivesIdentityAndDecorationButNotPlacement) {
    FakeItem source(&control, 4);
    source.tag = 42;
    source.setPosition(7);
    source.setLinePosition(3);
    source.selectSegment(2, 3);
    source.changeMark(Color(1, 1, 1));
    source.underline = true;
    source.changeBackgroundColor(Color(2, 2, 2));
    source.setTrimSide(2);

    // Made without an id, so an id equal to the source's can only have come from copy.
    FakeItem target(&control, 4, false);
    target.setLinePosition(11);
    // Gives the target a last drawn place of its own, page 5 at 6, 7, before the copy, so the
    // checks below can tell that it was kept.
    auto picture = render(4, 4, [&](Graphics& g) { target.drawForeground(g, 5, 6, 7, 0, 4, 0, 0, false, 1); });
    source.copy(&target);

    EXPECT_EQ(target.getId(), source.getId());
    EXPECT_EQ(std::any_cast<int>(target.tag.get()), 42);
    EXPECT_EQ(target.getStartPosition(), 7);
    // The end follows from start and length: 7 + 4 - 1 = 10.
    EXPECT_EQ(target.getEndPosition(), 10);
    int s = 0, e = 0;
    target.getSelection(s, e);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(e, 3);
    EXPECT_TRUE(target.marked && target.underline && target.useBackgroundColor());
    EXPECT_EQ(target.getTrimSide(), 2);
    // The target's own line position and last drawn place stay.
    EXPECT_EQ(target.getStartLinePosition(), 11);
    int page = 0, x = 0, y = 0;
    target.getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(page, 5);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 7);

    EXPECT_THROW(source.copy(nullptr), NilObjectException);
}

TEST_F(FTObjectTest, ObjectColourFollowsFocusAndOwnBackground) {
    FTObject item(&control, true);
    EXPECT_EQ(item.getObjectColor(), Color(218, 218, 218));
    item.changeBackgroundColor(Color(0, 0, 0));
    // An item with its own background gets a colour 50 darker in each channel, 218 - 50 = 168, so
    // that it stands out from plain items. The same step applies to the highlight colour once the
    // control has the focus.
    EXPECT_EQ(item.getObjectColor(), Color(168, 168, 168));
    control.setFocusState(true);
    // The highlight colour depends on the system, so the expected value is worked out from it and
    // not written as a constant.
    const Color h = highlightColor();
    EXPECT_EQ(item.getObjectColor(), Color(h.red - 50, h.green - 50, h.blue - 50));
    item.changeBackgroundColor();
    EXPECT_EQ(item.getObjectColor(), h);
}

TEST_F(FTObjectTest, LineHelpersLandWhereTheyShouldAndRestoreTheColour) {
    enum Which { Under, Mark, Strike };
    struct Row {
        const char* name;
        Which which;
        bool printing;
        double scale;
        std::string rows;  // rows of column 12 in the line's colour; the baseline is at y = 20
    };
    // Worked from the baseline at 20 and an ascent of 9 x scale. Underline in print at scale 4
    // starts 8 lower and is 3 thick, rows 28 to 30. Mark in print at scale 2 starts 2 lower and is
    // 4 thick, rows 22 to 25. Strikethrough in print at scale 2 goes up by 18 / 3 = 6 and is 2
    // thick, rows 14 and 15.
    const Row rows[] = {
        {"underline on the screen: pen 1 one below the baseline", Under, false, 1, "21..21"},
        {"underline in print: pen 3/4 scale, 2 x scale below", Under, true, 4, "28..30"},
        {"mark on the screen: pen height 2 one below", Mark, false, 1, "21..22"},
        {"mark in print: pen 2 x scale, scale below", Mark, true, 2, "22..25"},
        {"strikethrough on the screen: a third of the ascent up", Strike, false, 1, "17..17"},
        {"strikethrough in print: pen scale", Strike, true, 2, "14..15"},
    };
    const Color ink(0, 0, 200);
    for (const Row& r : rows) {
        FakeItem item(&control, 3);
        item.underline = true;
        item.strikeThrough = true;
        item.textColor = ink;
        item.changeMark(ink);
        Color after;
        auto p = render(60, 40, [&](Graphics& g) {
            // A colour used nowhere else in this test, so finding it again afterwards proves that
            // the helper put it back.
            g.setForeColor(Color(1, 2, 3));
            switch (r.which) {
            case Under: item.drawUnderline(g, 20, 5, 20, r.printing, r.scale); break;
            case Mark: item.drawMark(g, 20, 5, 20, r.printing, r.scale); break;
            case Strike: item.drawStrikethrough(g, 20, 5, 20, r.printing, r.scale); break;
            }
            after = g.foreColor();
        });
        EXPECT_EQ(rowsOf(*p, 12, ink), r.rows) << r.name;
        EXPECT_EQ(after, Color(1, 2, 3)) << r.name;
    }

    // Nothing for an item of length 0, nor an underline of width 0.
    FakeItem empty(&control, 0);
    empty.underline = true;
    FakeItem narrow(&control, 3);
    narrow.underline = true;
    auto p = render(60, 40, [&](Graphics& g) {
        empty.drawUnderline(g, 20, 5, 20, false, 1);
        narrow.drawUnderline(g, 0, 5, 20, false, 1);
    });
    EXPECT_FALSE(anyInk(*p, 0, 0, 59, 39));
}

TEST_F(FTObjectTest, OwnBackgroundIsClippedAndNeverNarrowerThanFive) {
    struct Row {
        const char* name;
        int chars, rightEdge;
        std::string columns;
    };
    // The item starts at x = 10. Three characters are 30 pixels, columns 10 to 39; a right edge of
    // 25 is itself excluded, so painting ends at 24. An item of no width still gets five columns,
    // 10 to 14.
    const Row rows[] = {
        {"whole width", 3, 100, "10..39"},
        {"cut at the right edge", 3, 25, "10..24"},
        {"zero width paints five", 0, 100, "10..14"},
    };
    const Color bg(0, 150, 0);
    for (const Row& r : rows) {
        FakeItem item(&control, r.chars);
        item.changeBackgroundColor(bg);
        auto p = render(120, 20, [&](Graphics& g) { item.drawObjectBackground(g, 10, r.rightEdge, 2, 10, false, 1); });
        EXPECT_EQ(columnsOf(*p, 5, bg), r.columns) << r.name;
        // Top 2 and height 10 give rows 2 to 11; column 12 lies inside even the narrowest case.
        EXPECT_EQ(rowsOf(*p, 12, bg), "2..11") << r.name;
    }
    FakeItem plain(&control, 3);
    auto p = render(120, 20, [&](Graphics& g) { plain.drawObjectBackground(g, 10, 100, 2, 10, false, 1); });
    EXPECT_FALSE(anyInk(*p, 0, 0, 119, 19));
}

TEST_F(FTObjectTest, SelectionHighlightGeometry) {
    struct Row {
        const char* name;
        int first, last;  // 0, 0: an empty select
        double displayScale;
        int rightEdge;
        int x, width;  // the stored selection rectangle
    };
    // Five characters of 10 pixels at x = 20.
    const Row rows[] = {
        {"inner range is one pixel wider", 2, 3, 1, 200, 30, 21},
        {"range to the end stops at the item's end", 2, 5, 1, 200, 30, 40},
        {"whole item", 1, 5, 1, 200, 20, 50},
        {"display scale doubles it", 2, 3, 2, 200, 40, 41},
        {"cut at the right edge", 2, 5, 1, 50, 30, 20},
        {"empty select is five wide", 0, 0, 1, 200, 20, 5},
    };
    // The highlight of a control without the focus, the same grey that getObjectColor gives for a
    // plain item.
    const Color grey(218, 218, 218);
    for (const Row& r : rows) {
        // drawSelectedBackground has no scale argument; it follows the control's display scale,
        // which therefore has to be set before drawing.
        control.setDisplayScale(r.displayScale);
        FakeItem item(&control, 5);
        if (r.first == 0)
            item.setEmptySelect(true);
        else
            item.selectSegment(r.first, r.last);
        auto p = render(250, 20, [&](Graphics& g) { item.drawSelectedBackground(g, 20, r.rightEdge, 3, 10, false); });
        int x = 0, y = 0, w = 0, h = 0;
        item.getSelectionDimensions(x, y, w, h);
        EXPECT_EQ(x, r.x) << r.name;
        EXPECT_EQ(w, r.width) << r.name;
        EXPECT_EQ(y, 3) << r.name;
        EXPECT_EQ(h, 10) << r.name;
        // The stored rectangle must agree with the pixels: x = 30 and width 21 mean columns 30 to
        // 50.
        EXPECT_EQ(columnsOf(*p, 5, grey), std::to_string(r.x) + ".." + std::to_string(r.x + r.width - 1)) << r.name;
    }
    // The control is shared by all rows and by the checks below, so the scale goes back to 1.
    control.setDisplayScale(1);

    // Printing and an unselected item paint no highlight.
    FakeItem item(&control, 5);
    // Nothing has been selected on this item yet; the second picture has a full selection but is
    // drawn as print.
    auto p = render(250, 20, [&](Graphics& g) { item.drawSelectedBackground(g, 20, 200, 3, 10, false); });
    item.selectSegment(1, 5);
    auto q = render(250, 20, [&](Graphics& g) { item.drawSelectedBackground(g, 20, 200, 3, 10, true); });
    EXPECT_FALSE(anyInk(*p, 0, 0, 249, 19));
    EXPECT_FALSE(anyInk(*q, 0, 0, 249, 19));
}

TEST_F(FTObjectTest, DrawForegroundPassesEverythingButThePageAndRecordsThePlace) {
    FakeItem item(&control, 2);
    int seenX = 0, seenY = 0;
    double seenScale = 0;
    // The hook has no page parameter: the page is only recorded by the item, together with x and
    // y, for getLastDrawnCoordinates.
    item.hooks().PaintForeground = [&](Graphics&, int x, int y, int, int, double, double, bool,
                                       double scale) {
        seenX = x;
        seenY = y;
        seenScale = scale;
    };
    auto p = render(4, 4, [&](Graphics& g) { item.drawForeground(g, 3, 7, 9, 0, 100, 0, 0, true, 2.5); });
    EXPECT_EQ(seenX, 7);
    EXPECT_EQ(seenY, 9);
    EXPECT_EQ(seenScale, 2.5);
    int page = 0, x = 0, y = 0;
    item.getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}

} // namespace
