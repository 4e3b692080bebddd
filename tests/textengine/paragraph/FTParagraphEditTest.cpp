// Editing and range formatting of a paragraph, as item orders before and after.
#include "ParagraphFixture.h"

#include <functional>

namespace {

// Edits and formats small paragraphs written as item strings and compares the items afterwards, so
// a run cut, kept or dropped differently shows up even when the text is the same. The two table
// tests build a fresh paragraph for each row with make, apply one operation and compare the string
// from describe. The other tests cover what that string leaves out, such as flags, ids,
// selections, marks and colours. Text, tabs and object lists are inserted at a caret offset
// counted from 0, while deletions, cuts and range formatting use character numbers counted from 1;
// a tab or picture counts as one character in both.
class FTParagraphEditTest : public ParagraphFixture {};

// One row of the editing table. In before and after, " | " separates items and the letters after a
// colon are styles. A pair of quotes stands for an empty run without style, ":I" for an empty
// italic run, and an empty string for a paragraph with no items at all.
struct EditCase {
    const char* name;
    const char* before;
    // Returns the description of a result list, or "" when the operation returns none.
    std::function<std::string(FTParagraphEditTest&, FTParagraph&)> op;
    const char* after;
};

// Lets operations without a result list fit op's return type. The loop appends " => " only to a
// non-empty string, so these rows compare the paragraph alone.
std::string none() { return {}; }

TEST_F(FTParagraphEditTest, ItemOrdersAfterEdits) {
    // Mind the two ways of counting: insertString(2) works after the second character, but
    // deleteSegment(2, 3) on "abcd" removes b and c, both ends included, and getLeftOvers(3)
    // starts the split-off part with c. Emptied runs may stay behind as items: in "ab | TAB | cd |
    // ef", deleting 2 to 5 takes b, the tab and "cd", yet the run that held "cd" remains as an
    // empty one between "a" and "ef".
    const std::vector<EditCase> cases = {
        {"text at a run boundary goes to the earlier run", "ab:B | cd",
         [](auto&, FTParagraph& p) { p.insertString(2, U"x"); return none(); }, "abx:B | cd"},
        {"an empty run at the caret takes the text", "ab:B | :I | cd",
         [](auto&, FTParagraph& p) { p.insertString(2, U"x"); return none(); }, "ab:B | x:I | cd"},
        {"the only empty run takes the text", "\"\"",
         [](auto&, FTParagraph& p) { p.insertString(0, U"x"); return none(); }, "x"},
        {"after a tab the text goes to the next run", "a | TAB | b",
         [](auto&, FTParagraph& p) { p.insertString(2, U"x"); return none(); }, "a | TAB | xb"},
        {"between two tabs a new run is made", "a | TAB | TAB | b",
         [](auto&, FTParagraph& p) { p.insertString(2, U"x"); return none(); }, "a | TAB | x | TAB | b"},
        {"before a leading tab a new run is made", "TAB | b",
         [](auto&, FTParagraph& p) { p.insertString(0, U"x"); return none(); }, "x | TAB | b"},
        {"past the end the text joins the last run", "ab",
         [](auto&, FTParagraph& p) { p.insertString(9, U"x"); return none(); }, "abx"},
        {"tab inside a run", "abc:I",
         [](auto&, FTParagraph& p) { p.insertTabCharacter(1); return none(); }, "a:I | TAB | :I | bc:I"},
        {"tab at a run's end", "abc:I",
         [](auto&, FTParagraph& p) { p.insertTabCharacter(3); return none(); }, "abc:I | TAB | :I"},
        {"tab at the start", "abc:I",
         [](auto&, FTParagraph& p) { p.insertTabCharacter(0); return none(); }, ":I | TAB | :I | abc:I"},
        {"tab after a last picture is appended", "ab | PIC",
         [](auto&, FTParagraph& p) { p.insertTabCharacter(3); return none(); }, "ab | PIC | TAB | \"\""},
        {"a tab before a picture gets a styled run first", "TAB | PIC",
         [](auto&, FTParagraph& p) { p.insertTabCharacter(1); return none(); },
         "TAB | TAB | \"\" | :B | PIC"},
        {"deleting a tab removes the item", "ab | TAB | cd",
         [](auto&, FTParagraph& p) { p.deleteCharacter(3); return none(); }, "ab | cd"},
        {"a position past the end deletes the last character", "abc",
         [](auto&, FTParagraph& p) { p.deleteCharacter(10); return none(); }, "ab"},
        {"deleting from an empty paragraph does nothing", "\"\"",
         [](auto&, FTParagraph& p) { p.deleteCharacter(1); return none(); }, "\"\""},
        {"range inside one run", "abcd",
         [](auto&, FTParagraph& p) { p.deleteSegment(2, 3); return none(); }, "ad"},
        {"range over a tab and two runs", "ab | TAB | cd | ef",
         [](auto&, FTParagraph& p) { p.deleteSegment(2, 5); return none(); }, "a | \"\" | ef"},
        {"range from a picture to a tab", "PIC | ab | TAB",
         [](auto&, FTParagraph& p) { p.deleteSegment(1, 4); return none(); }, "\"\" | \"\""},
        {"empty range 1..0", "TAB | ab",
         [](auto&, FTParagraph& p) { p.deleteSegment(1, 0); return none(); }, "TAB | ab"},
        {"range limited to the paragraph", "abcd",
         [](auto&, FTParagraph& p) { p.deleteSegment(-4, 2); return none(); }, "cd"},
        {"split inside a run", "abcd",
         [](auto&, FTParagraph& p) { return ParagraphFixture::describe(p.getLeftOvers(3)); }, "ab => cd"},
        {"split at the end gives an empty run in the last run's style", "abcd:I",
         [](auto&, FTParagraph& p) { return ParagraphFixture::describe(p.getLeftOvers(5)); }, "abcd:I => :I"},
        {"split at a run boundary", "ab:I | cd",
         [](auto&, FTParagraph& p) { return ParagraphFixture::describe(p.getLeftOvers(3)); },
         "ab:I | \"\" => :I | cd"},
        {"split before a tab", "ab | TAB | cd",
         [](auto&, FTParagraph& p) { return ParagraphFixture::describe(p.getLeftOvers(3)); },
         "ab | \"\" => TAB | cd"},
        {"split at 0 acts as 1", "ab",
         [](auto&, FTParagraph& p) { return ParagraphFixture::describe(p.getLeftOvers(0)); }, "\"\" => ab"},
        {"cut at 1 leaves an empty run", "abc:I",
         [](auto&, FTParagraph& p) { p.splitItem(0, 1); return none(); }, ":I | abc:I"},
        {"cut past the end changes nothing", "abc",
         [](auto&, FTParagraph& p) { p.splitItem(0, 4); return none(); }, "abc"},
        {"cut inside", "abc",
         [](auto&, FTParagraph& p) { p.splitItem(0, 2); return none(); }, "a | bc"},
        {"cut of a tab or an index outside changes nothing", "ab | TAB",
         [](auto&, FTParagraph& p) { p.splitItem(1, 1); p.splitItem(5, 1); p.splitItem(-1, 1); return none(); },
         "ab | TAB"},
        {"objects after a tab go before the next run's rest", "ab | TAB | cd:I",
         [](auto& t, FTParagraph& p) { p.insertObjects(3, t.items("x")); return none(); },
         "ab | TAB | :I | x | cd:I"},
        {"objects inside a run, in list order", "abcd",
         [](auto& t, FTParagraph& p) { p.insertObjects(2, t.items("x | TAB")); return none(); }, "ab | x | TAB | cd"},
        {"objects after a last tab get a styled run after them", "ab | TAB",
         [](auto& t, FTParagraph& p) { p.insertObjects(3, t.items("x")); return none(); }, "ab | TAB | x | :B"},
        {"objects into an emptied paragraph", "",
         [](auto& t, FTParagraph& p) { p.insertObjects(0, t.items("x")); return none(); }, "x"},
        {"insertObject at an item index past the end appends", "ab",
         [](auto& t, FTParagraph& p) { p.insertObject(7, t.items("TAB")[0], true); return none(); }, "ab | TAB"},
    };
    for (const auto& c : cases) {
        auto p = make(c.before);
        // The operation runs in a statement of its own, because the paragraph must be described
        // only after it has been changed, and the order of evaluation within one sum would not
        // guarantee that.
        const std::string extra = c.op(*this, *p);
        const std::string actual = describe(*p) + (extra.empty() ? "" : " => " + extra);
        EXPECT_EQ(actual, c.after) << c.name;
    }
}

TEST_F(FTParagraphEditTest, PicturesAreDroppedWhilePicturesAreNotAllowed) {
    control.AllowPictures = false;
    auto p = make("abcd");
    // The picture is left out, but the rest of the list still goes in, and the run is still cut at
    // the caret.
    p->insertObjects(2, items("PIC | x"));
    EXPECT_EQ(describe(*p), "ab | x | cd");
    p->insertObject(0, picture(), true);
    EXPECT_EQ(describe(*p), "ab | x | cd");
}

TEST_F(FTParagraphEditTest, CutPiecesKeepTheRunsIdAndSplitPiecesShareTheSelection) {
    auto p = make("abcdef");
    const int id = p->items[0]->getId();
    // Characters 2 to 5 are selected and the cut falls before 4. Each piece keeps its share in its
    // own numbering: b and c stay 2..3 in "abc", while d and e become 1..2 in "def".
    p->items[0]->selectSegment(2, 5);
    p->splitItem(0, 4);
    ASSERT_EQ(p->getItemCount(), 2);
    EXPECT_EQ(p->items[0]->getId(), id);
    EXPECT_EQ(p->items[1]->getId(), id);
    EXPECT_EQ(selections(*p), "2..3 1..2");

    auto q = make("abcd");
    const int qid = q->items[0]->getId();
    auto rest = q->getLeftOvers(3);
    EXPECT_EQ(rest[0]->getId(), qid);
    EXPECT_TRUE(q->isDirty());
}

TEST_F(FTParagraphEditTest, WhatEachEditMarks) {
    control.SpellCheckWhileTyping = true;
    auto p = make("abcd");
    // The flags are cleared by hand before an edit, so what is read afterwards was set by that
    // edit.
    p->dirty = false;
    p->positionsChanged = false;
    p->insertString(2, U"x");
    EXPECT_TRUE(p->isDirty());
    EXPECT_TRUE(p->positionsChanged);
    EXPECT_FALSE(p->isSpellingDirty()) << "insertString leaves spelling to the document";

    p->updatePositions(false);
    p->dirty = false;
    // The text is "axbcd" by now, so removing characters 1 and 2 leaves "bcd" with length 3.
    p->deleteSegment(1, 2);
    EXPECT_FALSE(p->isDirty()) << "deleteSegment leaves marking to its caller";
    EXPECT_TRUE(p->isSpellingDirty());
    EXPECT_EQ(p->getLength(), 3);

    p->deleteSegment(1, 3);
    EXPECT_EQ(p->getLength(), 0);
    EXPECT_FALSE(p->isSpellingDirty()) << "an emptied paragraph needs no check";

    auto q = make("abcd");
    q->dirty = false;
    // Splitting past the end still returns a list, holding one empty run.
    EXPECT_EQ(describe(q->getLeftOvers(9)), "\"\"");
    EXPECT_FALSE(q->isDirty()) << "a split past the end changes nothing";
    // The result is the index of the item that begins at the given character after the cut: "cd"
    // is item 1. Past the end it equals the item count, so it must not be used as an index
    // unchecked.
    EXPECT_EQ(q->findAndSplitSegment(3), 1);
    EXPECT_EQ(describe(*q), "ab | cd");
    EXPECT_EQ(q->findAndSplitSegment(9), 2);
}

TEST_F(FTParagraphEditTest, RenumberingAfterDeleteSegmentSeesTheNewItems) {
    // deleteSegment leaves positions stale; a look-up after the next renumbering must
    // not use the numbers of the deleted characters.
    auto p = make("ab | TAB | cd | ef");
    p->deleteSegment(2, 5);
    p->updatePositions(false);
    // The emptied run has an end one below its start, 2..1, so it takes no number, and "ef" begins
    // at 2 as well.
    EXPECT_EQ(positions(*p), "1..1 2..1 2..3");
    EXPECT_EQ(text(*p, false), "aef");
}

TEST_F(FTParagraphEditTest, CopyStyleAtOffsetTakesTheRunBeforeTheCaret) {
    auto p = make("ab:B | cd:I | TAB");
    auto r = run("", "");
    // Offset 2 lies between b and c, and the bold run before it wins. At offset 0 nothing comes
    // before, so the first run gives the style.
    p->copyStyleAtOffset(2, *r);
    EXPECT_TRUE(r->bold);
    auto r0 = run("", "");
    p->copyStyleAtOffset(0, *r0);
    EXPECT_TRUE(r0->bold);
    auto r4 = run("", "");
    p->copyStyleAtOffset(4, *r4);
    EXPECT_TRUE(r4->italic);
    // The target starts out underlined, so that leaving it untouched can be told apart from
    // copying a plain style onto it.
    auto r5 = run("", "U");
    p->copyStyleAtOffset(5, *r5);
    EXPECT_TRUE(r5->underline) << "a tab at the caret gives no style";
    EXPECT_EQ(describe(*p), "ab:B | cd:I | TAB");
}

TEST_F(FTParagraphEditTest, NullItemsFailAndChangeNothing) {
    auto p = make("ab");
    EXPECT_THROW(p->insertObject(0, nullptr, true), NilObjectException);
    // The first object is valid, yet it is not inserted and "ab" is not cut: the whole list must
    // be checked before the paragraph is changed.
    EXPECT_THROW(p->insertObjects(1, {items("x")[0], nullptr}), NilObjectException);
    EXPECT_EQ(describe(*p), "ab");
}

// ---- Range formatting ----

struct RangeCase {
    const char* name;
    const char* before;
    int start;
    int end;
    int code;
    const char* after;
    // setupChange's answer on the same paragraph: "first..last", or "none".
    const char* items;
};

TEST_F(FTParagraphEditTest, RangeFormattingCutsRunsAtTheEnds) {
    // A range covering exactly one run leaves it whole, but a range that starts on a later run's
    // first character and goes on into the next run leaves an empty run in front. In "ab | cd:B |
    // ef:I", formatting 3 to 6 puts ":B" at index 1, so the changed items are 2..3. An empty range
    // does nothing except in an empty paragraph, where 1..0 formats its single run.
    const std::vector<RangeCase> cases = {
        {"middle of a run", "abcdef", 3, 4, 3, "ab | cd:U | ef", "1..1"},
        {"a whole run is not cut", "abcdef", 1, 6, 3, "abcdef:U", "0..0"},
        {"start 0 counts as the first character", "abcd", 0, 3, 3, "\"\" | abc:U | d", "1..1"},
        {"0..0 changes nothing", "abcd", 0, 0, 3, "abcd", "none"},
        {"an empty range a+1..a changes nothing", "abcd", 3, 2, 3, "abcd", "none"},
        {"past the last character changes nothing", "abcd", 5, 9, 3, "abcd", "none"},
        {"over a tab", "ab | TAB | cdef", 2, 7, 3, "a | b:U | TAB:U | cdef:U", "1..3"},
        {"five runs, the last cut", "a | b:B | c:I | d:BI | efgh:K", 2, 6, 3,
         "a | :B | b:BU | c:IU | d:BIU | ef:UK | gh:K", "2..5"},
        {"a range covering a later run whole", "ab | cd:B", 3, 4, 3, "ab | cd:BU", "1..1"},
        {"a range starting on a run's first character", "ab | cd:B | ef:I", 3, 6, 3,
         "ab | :B | cd:BU | ef:IU", "2..3"},
        {"an empty paragraph changes its one run", "\"\"", 1, 0, 1, ":B", "0..0"},
        {"a range past the end is cut to it", "abcd", 3, 99, 3, "ab | cd:U", "1..1"},
        // The cut at an empty first run adds no item, so the range must not grow by one.
        {"start 0 over an empty first run", ":S | abc", 0, 2, 3, ":US | ab:U | c", "0..1"},
        {"start 0 over an empty first run and a tab", "\"\" | TAB | abc", 0, 2, 3, ":U | TAB:U | a:U | bc",
         "0..2"},
    };
    for (const auto& c : cases) {
        auto p = make(c.before);
        p->changeStyle(c.start, c.end, c.code, true);
        EXPECT_EQ(describe(*p), c.after) << c.name;
        // setupChange is asked on a fresh paragraph, since p has already been cut and formatted
        // and would no longer match the row's before.
        auto q = make(c.before);
        // The values -7 are no valid indexes, so a success that failed to set them would show up
        // in the comparison.
        int first = -7, last = -7;
        const bool ok = q->setupChange(c.start, c.end, first, last);
        EXPECT_EQ(ok ? std::to_string(first) + ".." + std::to_string(last) : std::string("none"), c.items)
            << c.name;
    }
}

TEST_F(FTParagraphEditTest, EachOperationTouchesItsKindsOfItems) {
    auto p = make("ab | TAB | cdef");
    // The range begins at b, which cuts the first run in two. The items are then a, b, the tab and
    // "cdef", and the indexes below refer to these four.
    p->changeFont(2, 7, QStringLiteral("Courier New"));
    // The cast to a reference throws std::bad_cast for an item that is not an FTStyleRun, so the
    // index must name one.
    auto fontOf = [&](int i) { return dynamic_cast<FTStyleRun&>(*p->items[static_cast<size_t>(i)]).font(); };
    EXPECT_EQ(fontOf(0), QStringLiteral("Arial"));
    EXPECT_EQ(fontOf(1), QStringLiteral("Courier New"));
    EXPECT_EQ(fontOf(3), QStringLiteral("Courier New"));

    auto m = make("ab | TAB | cdef");
    m->changeMark(2, 7, Color(1, 2, 3));
    // The description shows the cuts but not the marks, which is why marked is read item by item.
    EXPECT_EQ(describe(*m), "a | b | TAB | cdef");
    EXPECT_FALSE(m->items[0]->marked);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(m->items[static_cast<size_t>(i)]->marked) << i;
    m->changeMark();
    for (const auto& item : m->items)
        EXPECT_FALSE(item->marked);

    auto q = make("ab | PIC");
    // The picture gets an underline and a colour directly, so the calls on the whole paragraph
    // have something to leave alone or to clear.
    q->items[1]->changeStyle(3, true);
    q->items[1]->changeColor(Color(9, 9, 9));
    q->changeColor(Color(200, 0, 0));
    EXPECT_EQ(q->items[0]->textColor, Color(200, 0, 0));
    EXPECT_EQ(q->items[1]->textColor, Color(9, 9, 9)) << "text colour is for runs only";
    // Code 0 with false resets an item as a whole: the picture loses its underline, and its colour
    // goes back to black, although changeColor on the paragraph passed it over.
    q->changeStyle(0, false);
    EXPECT_FALSE(q->items[1]->underline);
    EXPECT_EQ(q->items[1]->textColor, Color::black());
    EXPECT_TRUE(q->isDirty());

    q->changeBackgroundColor(Color(5, 6, 7));
    for (const auto& item : q->items)
        EXPECT_TRUE(item->useBackgroundColor());
    // Called with a range and no colour, this removes the background. Characters 2 to 3 are b and
    // the picture, so "ab" is cut and only a keeps its background.
    q->changeBackgroundColor(2, 3);
    EXPECT_TRUE(q->items[0]->useBackgroundColor());
    EXPECT_EQ(describe(*q), "a | b | PIC");
    EXPECT_FALSE(q->items[1]->useBackgroundColor());
    EXPECT_FALSE(q->items[2]->useBackgroundColor());

    auto r = make("abcd");
    r->changeSize(2, 3, 30);
    EXPECT_EQ(describe(*r), "a | bc | d");
    EXPECT_EQ(dynamic_cast<FTStyleRun&>(*r->items[1]).fontSize(), 30);
    EXPECT_EQ(dynamic_cast<FTStyleRun&>(*r->items[2]).fontSize(), 12);
    auto italic = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Emphasis"));
    italic->setItalic(true);
    // The earlier cut already made a a run of its own, so the range 1..1 covers it whole and adds
    // no further item.
    r->updateWithStyle(1, 1, italic.get());
    EXPECT_EQ(describe(*r), "a:I | bc | d");
}

} // namespace
