// The paragraph model: items and positions, text and caches, appending, copies,
// comparison, run merging and the attribute record.
#include "ParagraphFixture.h"

#include "platform/RuntimeException.h"
#include "textengine/paragraph/FTTabStop.h"

#include <algorithm>
#include <functional>

namespace {

// Exercises a paragraph object directly, from its item list up to its attribute record. Tests
// write paragraphs in a short notation, with items split by bars and style letters after a colon,
// then change them and read the result back through describe, positions, text or selections. Item
// positions, length and joined text are cached state, so many tests call updatePositions or
// makeDirty between an edit and a check. Fixture state such as the control's flags and the
// document's set of dirty indexes is set within the test that depends on it.
class FTParagraphTest : public ParagraphFixture {};

// Fixes the starting state that the other tests build on: no characters, yet one empty run that
// carries the paragraph style's look, shown as B.
TEST_F(FTParagraphTest, NewParagraphHoldsOneEmptyRunInItsStyle) {
    auto p = newParagraph();
    EXPECT_EQ(describe(*p), ":B");
    EXPECT_EQ(p->getLength(), 0);
    EXPECT_EQ(text(*p, true), "");
    EXPECT_EQ(text(*p, false), "");
    EXPECT_EQ(p->getWordCount(), 0);
    EXPECT_EQ(p->getAlignment(), 1);
    EXPECT_EQ(p->getLineSpacing(), 1.0);
    EXPECT_EQ(p->getBackgroundColor(), Color::white());
    EXPECT_EQ(p->getParagraphStyle(), body->getId());
    EXPECT_TRUE(p->isDirty());
    // Emptied first, so that the index found below can only have been put there by this makeDirty
    // call.
    doc().dirtyIndexes.clear();
    p->makeDirty();
    EXPECT_EQ(doc().dirtyIndexes.count(p->getAbsoluteIndex()), 1u);
    EXPECT_NE(p->getId(), newParagraph()->getId());
}

// Each tab and picture counts as one position, so the length is 1+1+1+1 = 4. The two forms of
// getText differ in the picture: with true it is the character 0, with false a blank.
TEST_F(FTParagraphTest, TextsLengthAndPositionsOfMixedItems) {
    auto p = make("a | TAB | PIC | b");
    EXPECT_EQ(p->getLength(), 4);
    // The zero is added as a single character because a string literal given as a pointer would
    // end at an embedded zero.
    EXPECT_EQ(p->getText(true), Text(U"a\t") + char32_t(0) + U"b");
    EXPECT_EQ(text(*p, false), "a\t b");
    EXPECT_EQ(positions(*p), "1..1 2..2 3..3 4..4");
    // Caches answer until a reset.
    dynamic_cast<FTStyleRun&>(*p->items[0]).setText(U"zz", -1);
    // The run was changed behind the paragraph's back, so the joined text is still the one cached
    // by the calls above. Code that edits items directly must call makeDirty itself.
    EXPECT_EQ(text(*p, false), "a\t b");
    p->makeDirty();
    EXPECT_EQ(text(*p, false), "zz\t b");
    // Counted afresh after the reset: 2 for the new run text, then 1 each for the tab, the picture
    // and the last run.
    EXPECT_EQ(p->getLength(), 5);
}

// An empty run has an end one below its start, here 2..1, so position 1 is the end of both the
// first run and the empty one. The flag decides which of the two findItem returns.
TEST_F(FTParagraphTest, FindItemPrefersAnEmptyRunAtItsEnd) {
    auto p = make("a | \"\" | b");
    EXPECT_EQ(positions(*p), "1..1 2..1 2..2");
    EXPECT_EQ(p->findItem(1, true), 1);
    EXPECT_EQ(p->findItem(1, false), 0);
    EXPECT_EQ(p->findItem(2, false), 2);
    EXPECT_EQ(p->findItem(3, false), 3) << "past the end: the item count";
    // Position 0 lies before the first character and still gives the first item. Without any
    // items, the next check gets -1 rather than an index.
    EXPECT_EQ(p->findItem(0, false), 0);
    EXPECT_EQ(make("")->findItem(1, true), -1);

    // findRunItem answers through these two references: the item's index and the place inside that
    // run, counted from 1. Position 2 is the first character of the third item, hence 2 and 1.
    int item, index;
    p->findRunItem(2, item, index);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(index, 1);
    p->findRunItem(0, item, index);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(index, 0);
    // Past the last character the item is -1, which callers have to test before they index the
    // list with it.
    p->findRunItem(3, item, index);
    EXPECT_EQ(item, -1);
    make("\"\"")->findRunItem(1, item, index);
    EXPECT_EQ(item, -1);
    EXPECT_EQ(p->getItem(3), nullptr);
    EXPECT_EQ(p->getItem(-1), nullptr);
}

// addObject normalises as it appends: a run with the look of the last one is merged into it, line
// ends are removed, and empty runs are kept or dropped depending on what is already held. Pointers
// to an added run must therefore not be taken for pointers into the paragraph.
TEST_F(FTParagraphTest, AddObjectMergesDropsAndMarks) {
    control.SpellCheckWhileTyping = true;
    auto p = make("ab");
    auto same = run("cd");
    p->addObject(same);
    EXPECT_EQ(describe(*p), "abcd");
    EXPECT_NE(p->items[0], same) << "the added run is not stored";
    p->addObject(run("e\rf\ng", "I"));
    EXPECT_EQ(describe(*p), "abcd | efg:I");
    // With SpellCheckWhileTyping on, appended text also marks the paragraph for a new spelling
    // check.
    EXPECT_TRUE(p->isSpellingDirty());
    p->addObject(run("", "B"));
    EXPECT_EQ(describe(*p), "abcd | efg:I") << "an empty item goes when two are held";

    auto one = make("ab");
    one->addObject(run("", "B"));
    // With a single item held, an empty run of another style survives, unlike in the two-item
    // paragraph above.
    EXPECT_EQ(describe(*one), "ab | :B");
    auto merged = make("ab");
    // Here the empty run has the same style as the text before it, so merging takes it in and no
    // second item remains.
    merged->addObject(run(""));
    EXPECT_EQ(describe(*merged), "ab");

    control.AllowPictures = false;
    auto q = make("ab");
    // A picture the control does not allow is dropped without an error, whereas a null object
    // throws.
    q->addObject(picture());
    EXPECT_EQ(describe(*q), "ab");
    EXPECT_THROW(q->addObject(nullptr), NilObjectException);
}

// A carriage return disappears and joins its neighbours, while a tab ends the run and becomes an
// item of its own. That turns five given characters into xy, a tab and z, which is 4 positions.
TEST_F(FTParagraphTest, AddTextDropsLineEndsAndCutsAtTabs) {
    auto p = make("");
    p->addObjectFast(run("", "B"));
    p->addText(U"x\ry\tz", -1);
    p->updatePositions(true);
    EXPECT_EQ(describe(*p), "xy:B | TAB | z:B");
    EXPECT_EQ(p->getLength(), 4);

    // A known length counted with the line end no longer fits once it is removed.
    auto q = make("");
    // The caller's count of 4 includes the two line end characters. The stored length has to be 2,
    // or later positions would point past the text.
    q->addText(U"ab\r\n", 4);
    EXPECT_EQ(q->getLength(), 2);
    EXPECT_EQ(describe(*q), "ab:B");
}

// Items just made need no reset, but the ones held before still take theirs: measured
// widths must not answer for a paragraph that changed.
TEST_F(FTParagraphTest, AddingAndInsertingResetTheItemsHeldBefore) {
    // Lists how many widths each run has cached, in item order. Tabs are left out because the cast
    // to a style run fails for them.
    const auto measured = [](FTParagraph& p) {
        std::string sizes;
        for (const auto& item : p.items)
            if (auto* r = dynamic_cast<FTStyleRun*>(item.get())) {
                if (!sizes.empty())
                    sizes += ' ';
                sizes += std::to_string(r->widthCacheSize());
            }
        return sizes;
    };
    const auto measure = [](FTParagraph& p) {
        // Asking for a width is what fills a run's cache, and one scale gives one entry. The
        // assertion after each call proves that there was something to reset.
        for (const auto& item : p.items)
            item->getWidth(1.0, 0.0);
    };
    auto p = make("ab:I | TAB | cd:I");
    measure(*p);
    ASSERT_EQ(measured(*p), "1 1");
    // The new text comes in the paragraph's own style, B, and not in the italic of the run before
    // it, so x stays apart from cd and the old runs remain visible as separate entries.
    p->addText(U"x\ty", -1);
    p->updatePositions(true);
    EXPECT_EQ(describe(*p), "ab:I | TAB | cd:I | x:B | TAB | y:B");
    EXPECT_EQ(measured(*p), "0 0 0 0");

    // Offsets count the characters before the insertion point: 1 splits the first run, 3 falls
    // between the tab and cd, and 5 falls between cd and the second tab.
    for (const int offset : {1, 3, 5}) {
        auto q = make("ab:I | TAB | cd:I | TAB | ef:I");
        measure(*q);
        ASSERT_EQ(measured(*q), "1 1 1");
        // Built anew for each offset, since the list is moved into the paragraph by the call
        // below.
        FTParagraph::ItemList fresh{run("zz"), std::make_shared<FTTab>(&control, true)};
        q->insertObjects(offset, std::move(fresh), true);
        // Searches for a filled cache instead of comparing a fixed string, because the number of
        // runs depends on whether the offset split one.
        EXPECT_EQ(measured(*q).find('1'), std::string::npos) << offset << ": " << describe(*q);
        EXPECT_TRUE(q->isDirty());
    }
}

// Runs that read one text in order, a tab's character between them, have that text as the
// paragraph's; any other arrangement is joined from the items.
TEST_F(FTParagraphTest, JoinedTextOfRunsReadingOneText) {
    // The lines put tabs at the start, at the end, side by side and alone, where a run next to the
    // tab may be empty or absent. The text must come back unchanged in both forms of getText.
    for (const char* line : {"a\tb", "\tab", "ab\t", "a\t\tb", "\t", "a\tb\tc"}) {
        auto p = make("");
        p->addText(toText(QString::fromUtf8(line)), -1);
        EXPECT_EQ(p->getText(true), toText(QString::fromUtf8(line))) << line;
        EXPECT_EQ(p->getText(false), toText(QString::fromUtf8(line))) << line;
    }
    // One constant text that several runs read from: ab cd takes indexes 0 to 4, the tab index 5
    // and ef indexes 6 and 7.
    const auto whole = std::make_shared<const CompactText>(Text(U"ab cd\tef"));
    // Makes a run that holds no characters of its own but reads count characters of the shared
    // text, starting at from.
    const auto reading = [&](size_t from, size_t count) {
        auto r = run("");
        r->readCharacters(whole, from, count);
        return r;
    };
    struct Row {
        const char* name;
        std::vector<std::shared_ptr<FTObject>> items;
        Text joined;
    };
    // Only the first row may answer with the shared text itself. In the second, index 2 of that
    // text is a blank while the item there is a tab, so returning the source would give the wrong
    // character. The others read it out of order, stop before its end, or have a picture where it
    // has a tab.
    const Row rows[] = {
        {"the whole text", {reading(0, 5), std::make_shared<FTTab>(&control, true), reading(6, 2)}, U"ab cd\tef"},
        {"a blank where the tab stands", {reading(0, 2), std::make_shared<FTTab>(&control, true), reading(3, 2)},
         U"ab\tcd"},
        {"out of order", {reading(6, 2), std::make_shared<FTTab>(&control, true), reading(0, 5)}, U"ef\tab cd"},
        {"part of it", {reading(0, 5), std::make_shared<FTTab>(&control, true)}, U"ab cd\t"},
        {"a picture", {reading(0, 5), picture(), reading(6, 2)}, Text(U"ab cd") + char32_t(0) + U"ef"},
    };
    for (const Row& r : rows) {
        auto p = make("");
        for (const auto& item : r.items)
            p->addObjectFast(item);
        // The items went in through addObjectFast, so the length is set to -1, the value that
        // makes it be counted again, and the positions are renumbered before the text is read.
        p->length = -1;
        p->updatePositions(true);
        EXPECT_EQ(p->getText(true), r.joined) << r.name;
        // An edit gives the paragraph a text of its own.
        p->insertString(1, U"x");
        p->makeDirty();
        // The insertion goes after the first character, so the first row becomes axb cd, a tab and
        // ef. A join that still answered from the shared text would miss the x.
        EXPECT_EQ(p->getText(true), r.joined.substr(0, 1) + U"x" + r.joined.substr(1)) << r.name;
    }
}

// Both ways of appending renumber the items themselves; no updatePositions call stands between
// them and the position checks. The first run of the added paragraph merges with the last one
// here, giving 1..4 for abcd.
TEST_F(FTParagraphTest, AddParagraphAndAddObjectsAppendAndRenumber) {
    auto p = make("ab");
    auto q = make("cd | TAB | ef:I");
    p->addParagraph(*q);
    EXPECT_EQ(describe(*p), "abcd | TAB | ef:I");
    EXPECT_EQ(positions(*p), "1..4 5..5 6..7");

    auto r = make("");
    r->addObjects(items("x | TAB | y"));
    EXPECT_EQ(positions(*r), "1..1 2..2 3..3");
    EXPECT_TRUE(r->isDirty());
}

// Long lists go in as one block (appended, inserted or merged once); every way must still
// give the items in order with consecutive positions.
TEST_F(FTParagraphTest, ManyItemsKeepTheirOrderAndOffsets) {
    constexpr int kWords = 3000;
    // The words 0 to 2999 with a tab between neighbours, which makes 2999 tabs and no tab at
    // either end.
    std::string line;
    for (int k = 0; k < kWords; ++k)
        line += (k ? "\t" : "") + std::to_string(k);
    const auto words = [&](const char* separator) {
        std::string out;
        for (int k = 0; k < kWords; ++k)
            out += (k ? separator : "") + std::to_string(k);
        return out;
    };
    // fill builds a paragraph by one route and expected is the text it must hold; the checks after
    // the table are the same for every route.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<FTParagraph>()> fill;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"addText of a tab-separated line",
         [&] {
             auto p = newParagraph();
             p->clearItems(-1);
             p->addText(toText(QString::fromStdString(line)), -1);
             p->updatePositions(false);
             return p;
         },
         line},
        {"insertObjects inside a run",
         [&] {
             // Offset 1 lies between the two characters, so the run is split and the long list
             // must end up between its halves.
             auto p = make("<>");
             std::vector<std::shared_ptr<FTObject>> list;
             for (int k = 0; k < kWords; ++k) {
                 if (k)
                     list.push_back(std::make_shared<FTTab>(&control, true));
                 list.push_back(run(std::to_string(k), k % 2 ? "I" : ""));
             }
             p->insertObjects(1, list);
             p->updatePositions(false);
             return p;
         },
         "<" + line + ">"},
        {"addObjects of runs of one style",
         [&] {
             auto p = make("");
             std::vector<std::shared_ptr<FTObject>> list;
             // No tabs here: each word after the first brings its own blank, and all runs look
             // alike, so merging must bring 3000 runs down to one item.
             for (int k = 0; k < kWords; ++k)
                 list.push_back(run((k ? " " : "") + std::to_string(k)));
             p->addObjects(list);
             return p;
         },
         words(" ")},
        {"a text file's line",
         [&] {
             control.importContent(QByteArray::fromStdString(line), QStringLiteral("txt"));
             return doc().getParagraph(0);
         },
         line},
        {"an RTF table row",
         [&] {
             // Cells become text separated by tabs. The row has 3000 cell ends but the expected
             // line has 2999 tabs, so the end of the last cell must not add one.
             std::string rtf = "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000 ";
             for (int k = 0; k < kWords; ++k)
                 rtf += std::to_string(k) + "\\cell ";
             control.importContent(QByteArray::fromStdString(rtf + "\\row}"), QStringLiteral("rtf"));
             return doc().getParagraph(0);
         },
         line},
    };
    for (const Case& c : cases) {
        const auto p = c.fill();
        p->updatePositions(false);
        EXPECT_EQ(text(*p), c.expected) << c.name;
        // The position at which the next item has to start. It grows by each item's length, so a
        // gap, an overlap or a wrong order stops the test at the first bad item.
        int next = 1;
        int tabs = 0;
        for (const auto& item : p->items) {
            ASSERT_EQ(item->getStartPosition(), next) << c.name;
            next += item->getLength();
            tabs += dynamic_cast<const FTTab*>(item.get()) != nullptr;
        }
        EXPECT_EQ(next - 1, p->getLength()) << c.name;
        EXPECT_EQ(tabs, int(std::count(c.expected.begin(), c.expected.end(), '\t'))) << c.name;
        // Holds in both directions: without tabs the runs must have merged into one item, and with
        // tabs there must be more than one.
        EXPECT_EQ(p->getItemCount() == 1, tabs == 0) << c.name << ": runs of one style end as one";
        // Each tab is found at its own position.
        for (int position = 1, k = 0; k < p->getItemCount(); ++k) {
            if (dynamic_cast<const FTTab*>(p->items[size_t(k)].get())) {
                ASSERT_EQ(p->findItem(position, false), k) << c.name;
            }
            position += p->items[size_t(k)]->getLength();
        }
    }
}

// Both ends of a range are included and counted from 1. An end past the text is cut back (3..99 of
// abcd gives cd), a start of 0 reads from the first character, and a range that ends before it
// starts or begins past the text gives an empty string. In ab, tab, cd the range 2..4 takes one
// character from each item.
TEST_F(FTParagraphTest, RangeTextWithTabsAndPictures) {
    struct Case {
        const char* notation;
        int first, last;
        const char* expected;
    } cases[] = {
        {"abcd", 2, 3, "bc"},
        {"abcd", 3, 99, "cd"},
        {"ab | cd", 3, 2, ""},
        {"\"\" | TAB | ab", 1, 0, ""},
        {"ab | TAB | cd", 2, 4, "b\tc"},
        {"TAB | ab | TAB", 1, 4, "\tab\t"},
        {"ab | PIC | cd", 3, 3, " "},
        {"ab | cd", 0, 3, "abc"},
        {"ab", 5, 9, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toQString(make(c.notation)->getText(c.first, c.last)).toStdString(), c.expected)
            << c.notation << " " << c.first << ".." << c.last;
}

// Words are counted from text between separators, so two blanks in a row do not add an empty word,
// and a tab followed by blanks counts none.
TEST_F(FTParagraphTest, WordCount) {
    EXPECT_EQ(make("one  two")->getWordCount(), 2);
    auto blanks = make("TAB");
    blanks->addObjectFast(run("   "));
    blanks->updatePositions(true);
    EXPECT_EQ(blanks->getWordCount(), 0);
    EXPECT_EQ(make("it's | PIC | a | TAB | b-c")->getWordCount(), 4);
}

// A clone gets a new paragraph id and no place in the document, index -1, while its items are new
// objects that keep the ids of their originals. Tab stops are copied as objects too, so moving one
// in the source cannot move it in the clone.
TEST_F(FTParagraphTest, ClonesAreIndependentOfTheirSource) {
    auto source = make("ab:B | TAB | PIC | cd");
    source->tag = QStringLiteral("mine");
    source->setLeftMargin(0.5);
    source->addTabStop(1, 1.25);
    auto copyOf = source->cloneParagraph();
    EXPECT_NE(copyOf->getId(), source->getId());
    EXPECT_EQ(copyOf->getAbsoluteIndex(), -1);
    EXPECT_EQ(std::any_cast<QString>(copyOf->tag.get()), QStringLiteral("mine"));
    EXPECT_EQ(copyOf->getParagraphAttributes(), source->getParagraphAttributes());
    ASSERT_EQ(copyOf->tabStops.size(), source->tabStops.size());
    for (size_t i = 0; i < source->tabStops.size(); ++i)
        EXPECT_NE(copyOf->tabStops[i], source->tabStops[i]);
    ASSERT_EQ(copyOf->getItemCount(), source->getItemCount());
    for (int i = 0; i < source->getItemCount(); ++i) {
        EXPECT_NE(copyOf->getItem(i), source->getItem(i)) << "item " << i << " is shared";
        EXPECT_EQ(copyOf->getItem(i)->getId(), source->getItem(i)->getId());
    }

    // Edits both sides after cloning. In the source, x goes in after a and positions 1 to 4 cover
    // axb and the tab, which get U. In the clone, position 5 is the c after ab, the tab and the
    // picture, so only d is left.
    source->insertString(1, U"x");
    source->changeStyle(1, 4, 3, true);
    source->updatePositions(false);
    copyOf->deleteCharacter(5);
    EXPECT_EQ(describe(*source), "axb:BU | TAB:U | PIC | cd");
    EXPECT_EQ(describe(*copyOf), "ab:B | TAB | PIC | d");

    // The range form includes both ends, so 2..3 of abcd is bc. Positions are updated before the
    // clone is described.
    auto part = make("abcd")->clone(2, 3);
    part->updatePositions(false);
    EXPECT_EQ(describe(*part), "bc");
    EXPECT_EQ(make("ab | TAB | cd")->clone(2, 4)->getText(false), U"b\tc");
}

// Unlike cloneParagraph, which makes new objects for every item, cloneItem returns the same tab or
// picture it was given and copies only the run. Whoever changes such an item changes it for both
// holders.
TEST_F(FTParagraphTest, CloneItemSharesTabsAndPicturesOnly) {
    auto p = make("ab | TAB | PIC");
    EXPECT_NE(FTParagraph::cloneItem(p->items[0]), p->items[0]);
    EXPECT_EQ(FTParagraph::cloneItem(p->items[1]), p->items[1]);
    EXPECT_EQ(FTParagraph::cloneItem(p->items[2]), p->items[2]);
    EXPECT_THROW(FTParagraph::cloneItem(nullptr), NilObjectException);
}

// A paragraph that is not in the document has index -1, which must not get into the document's set
// of dirty indexes. Its own reset still has to happen.
TEST_F(FTParagraphTest, MakeDirtyOnAParagraphOutsideTheList) {
    auto loose = make("ab", false);
    doc().dirtyIndexes.clear();
    // Fills the length cache, so that the -1 seen below is the work of makeDirty and not the
    // initial value.
    loose->getLength();
    loose->makeDirty();
    EXPECT_TRUE(doc().dirtyIndexes.empty());
    EXPECT_EQ(loose->length, -1);
    EXPECT_TRUE(loose->isDirty());
}

// Items keep their own pointers to the control and the document, so rebinding a paragraph has to
// reach every item. One left behind would go on using the previous owner.
TEST_F(FTParagraphTest, BindingToAnotherControl) {
    FormattedText other;
    auto p = make("ab | TAB | PIC");
    p->setParent(&other);
    EXPECT_EQ(p->parentControl, &other);
    EXPECT_EQ(p->doc, other.getDoc());
    for (const auto& item : p->items)
        EXPECT_EQ(item->doc, other.getDoc());
    p->changeParent(&control);
    for (const auto& item : p->items)
        EXPECT_EQ(item->parentControl, &control);
    EXPECT_THROW(p->changeParent(nullptr), NilObjectException);
}

// Comparing is not free of side effects: the left paragraph is merged first, so A and b become one
// run and can match ab. With equal text, a different style or a different kind of item gives -1.
TEST_F(FTParagraphTest, CompareIgnoresCaseAndMergesFirst) {
    auto a = make("A | b");
    auto b = make("ab");
    EXPECT_EQ(a->operator_compare(*b), 0);
    EXPECT_EQ(describe(*a), "Ab") << "comparing merges";
    EXPECT_EQ(make("ab")->operator_compare(*make("abc")), -1);
    EXPECT_EQ(make("ab:B")->operator_compare(*make("ab")), -1);
    EXPECT_EQ(make("a | TAB")->operator_compare(*make("a | PIC")), -1);
}

// When the two margins leave no room for text, the alignment decides which one survives: left
// keeps the left margin, right keeps the right one, and centre or an unknown alignment such as 5
// keeps neither. 4 + 4 = 8 exceeds 6, while 2 + 3 = 5 fits and stays. A left margin of 7 is too
// wide alone, so it goes as well.
TEST_F(FTParagraphTest, VerifyAttributesKeepsMarginsInsideTheTextWidth) {
    // Text width 6.5 - 0.5 = 6 inches.
    doc().setRightMargin(1.5);
    struct Case {
        int alignment;
        double left, right;
        double expectedLeft, expectedRight;
    } cases[] = {
        {1, 4, 4, 4, 0}, {2, 4, 4, 0, 0}, {3, 4, 4, 0, 4}, {1, 7, 1, 0, 0}, {1, 2, 3, 2, 3}, {5, 4, 4, 0, 0},
    };
    for (const auto& c : cases) {
        auto p = make("ab");
        FTUtilities::ParagraphAttributes pa = p->getParagraphAttributes();
        pa.alignment = c.alignment;
        pa.leftMargin = c.left;
        pa.rightMargin = c.right;
        // Goes through the attribute record because that stores values unchecked, which lets
        // alignment 5 and margins that do not fit reach the method under test.
        p->setParagraphAttributes(pa);
        // Cleared so that the last check can show that correcting margins does not mark the
        // paragraph dirty.
        p->dirty = false;
        p->verifyAttibutes();
        EXPECT_EQ(p->getLeftMargin(), c.expectedLeft) << c.alignment << " " << c.left << " " << c.right;
        EXPECT_EQ(p->getRightMargin(), c.expectedRight) << c.alignment << " " << c.left << " " << c.right;
        EXPECT_FALSE(p->isDirty());
    }
}

// An empty run normally goes whatever its style, but one marked S is kept: the italic run with S
// stays between its tabs and the italic run without it does not.
TEST_F(FTParagraphTest, RemoveEmptyStyleRunsSparesSavedOnes) {
    auto p = make("ab | \"\" | TAB | :IS | TAB | :I | TAB");
    p->removeEmptyStyleRuns();
    EXPECT_EQ(describe(*p), "ab | TAB | :IS | TAB | TAB");
}

// The dump ends with a line break, so splitting it leaves an empty last piece. The index is -1
// because this paragraph was made outside the document's list.
TEST_F(FTParagraphTest, DumpListsEveryItem) {
    auto p = make("ab | TAB", false);
    const QStringList lines = p->dump().split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0], QString(39, QLatin1Char('-')));
    EXPECT_EQ(lines[1], QStringLiteral("Paragraph index: -1"));
    EXPECT_TRUE(lines.contains(QStringLiteral("text: \"ab\"")));
    EXPECT_EQ(lines.last(), QString());
}

// ---- Run merging ----

TEST_F(FTParagraphTest, MergingBringsItemsToTheirNormalForm) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"no items get one run in the paragraph style", "", ":B"},
        {"a lone empty run stays", "\"\"", "\"\""},
        {"equal runs merge", "ab | cd", "abcd"},
        {"an empty run between runs goes", "ab:I | :I | cd", "ab:I | cd"},
        {"an empty run between tabs stays", "TAB | \"\" | TAB", "TAB | \"\" | TAB"},
        {"a picture gets runs on both sides", "PIC", ":B | PIC | :B"},
        {"two pictures", "PIC | PIC", ":B | PIC | PIC | :B"},
        {"an empty run of another style at the end goes", "ab | :I", "ab"},
        {"an empty run of another style at the start goes", ":I | cd", "cd"},
        {"a saved empty run between a tab and a run stays", "TAB | :IS | cd", "TAB | :IS | cd"},
        {"a saved empty run merges with runs of its style", "cd:I | :IS | ef:I", "cdef:I"},
        {"three equal runs end as one", "a | b | c", "abc"},
        {"an empty run next to a picture and a run goes", "ab | PIC | \"\" | cd:I", "ab | PIC | cd:I"},
        {"different misspelled flags keep runs apart", "ab | cd:M", "ab | cd:M"},
    };
    for (const auto& c : cases) {
        auto p = make(c.before);
        // Taken before merging, so that every row also proves that no character was lost or moved.
        const Text before = p->getText(true);
        p->optimizeParagraph();
        EXPECT_EQ(describe(*p), c.after) << c.name;
        EXPECT_EQ(p->getText(true), before) << c.name;
        // Merging renumbers the items before it returns, so no position update may be left
        // pending.
        EXPECT_FALSE(p->positionsChanged) << c.name;
    }
    auto p = make("ab | cd");
    p->optimizeParagraph();
    EXPECT_EQ(positions(*p), "1..4");
    EXPECT_EQ(p->getLength(), 4);
}

// A selection is stored in each run with positions counted from that run's start, so merging has
// to shift the second one by the length of the first. With abc before it, 1..2 in de becomes 4..5.
TEST_F(FTParagraphTest, MergingCarriesTheSelection) {
    struct Case {
        int prevStart, prevEnd, curStart, curEnd;
        const char* expected;
    } cases[] = {
        {-1, -1, 1, 2, "4..5"},
        {2, 3, 1, 1, "2..4"},
        {2, 3, -1, -1, "2..3"},
    };
    for (const auto& c : cases) {
        auto p = make("abc | de");
        if (c.prevStart > 0)
            p->items[0]->selectSegment(c.prevStart, c.prevEnd);
        if (c.curStart > 0)
            p->items[1]->selectSegment(c.curStart, c.curEnd);
        p->optimizeParagraph();
        EXPECT_EQ(selections(*p), c.expected) << c.prevStart << " " << c.curStart;
    }
    // Through a streak of three runs, each taking in the one after it.
    struct Streak {
        int firstStart, firstEnd, middleStart, middleEnd, lastStart, lastEnd;
        const char* expected;
    } streaks[] = {
        {-1, -1, 1, 2, 1, 2, "4..7"},
        {-1, -1, -1, -1, 1, 1, "6..6"},
        {2, 3, 1, 2, -1, -1, "2..5"},
        {3, 3, -1, -1, 1, 2, "3..7"},
    };
    // The shifts add up along the streak: de moves by 3 and fg by 5, so 1..2 in fg becomes 6..7. A
    // run holds a single range, so when the first and last runs are selected and the middle one is
    // not, the result 3..7 covers the middle as well.
    for (const auto& c : streaks) {
        auto p = make("abc | de | fg");
        const int ranges[3][2] = {
            {c.firstStart, c.firstEnd}, {c.middleStart, c.middleEnd}, {c.lastStart, c.lastEnd}};
        for (size_t k = 0; k < 3; ++k)
            if (ranges[k][0] > 0)
                p->items[k]->selectSegment(ranges[k][0], ranges[k][1]);
        p->optimizeParagraph();
        EXPECT_EQ(describe(*p), "abcdefg");
        EXPECT_EQ(selections(*p), c.expected) << c.expected;
    }
    // An empty run selected only by its mark carries no characters: the selection before
    // it must not lose its last character.
    auto q = make("abc | :S");
    // The selection reaches the run's last character, the one that would be lost if the empty
    // run's mark were counted as a range.
    q->items[0]->selectSegment(1, 3);
    q->items[1]->setEmptySelect(true);
    q->optimizeParagraph();
    EXPECT_EQ(selections(*q), "1..3");
}

// ---- Attributes and paragraph style ----

TEST_F(FTParagraphTest, SettersCheckTheirValuesAndMarkDirty) {
    struct Case {
        const char* name;
        std::function<void(FTParagraph&)> set;
        // Each getter returns a number so that one table serves every setter; a colour is checked
        // by its blue part, 255 for the default white.
        std::function<double(const FTParagraph&)> get;
        double expected;
        bool dirty;
    } cases[] = {
        {"alignment 0", [](FTParagraph& p) { p.setAlignment(0); }, [](const FTParagraph& p) { return p.getAlignment(); }, 1, true},
        {"alignment 4", [](FTParagraph& p) { p.setAlignment(4); }, [](const FTParagraph& p) { return p.getAlignment(); }, 1, true},
        {"alignment 3", [](FTParagraph& p) { p.setAlignment(3); }, [](const FTParagraph& p) { return p.getAlignment(); }, 3, true},
        {"spacing 0", [](FTParagraph& p) { p.setLineSpacing(0); }, [](const FTParagraph& p) { return p.getLineSpacing(); }, 1.0, true},
        {"spacing -1.5", [](FTParagraph& p) { p.setLineSpacing(-1.5); }, [](const FTParagraph& p) { return p.getLineSpacing(); }, 1.0, true},
        {"spacing 2", [](FTParagraph& p) { p.setLineSpacing(2); }, [](const FTParagraph& p) { return p.getLineSpacing(); }, 2.0, true},
        {"left -0.5", [](FTParagraph& p) { p.setLeftMargin(-0.5); }, [](const FTParagraph& p) { return p.getLeftMargin(); }, 0, true},
        {"right -1", [](FTParagraph& p) { p.setRightMargin(-1); }, [](const FTParagraph& p) { return p.getRightMargin(); }, 0, true},
        {"indent -0.25", [](FTParagraph& p) { p.setFirstIndent(-0.25); }, [](const FTParagraph& p) { return p.getFirstIndent(); }, -0.25, true},
        {"before", [](FTParagraph& p) { p.setBeforeSpace(0.3); }, [](const FTParagraph& p) { return p.getBeforeParagraphSpace(); }, 0.3, true},
        {"after", [](FTParagraph& p) { p.setAfterSpace(0.2); }, [](const FTParagraph& p) { return p.getAfterParagraphSpace(); }, 0.2, true},
        {"page break", [](FTParagraph& p) { p.setPageBreak(true); }, [](const FTParagraph& p) { return p.getPageBreak() ? 1 : 0; }, 1, false},
        {"background", [](FTParagraph& p) { p.setBackgroundColor(Color(1, 2, 3)); }, [](const FTParagraph& p) { return p.getBackgroundColor().blue; }, 3, false},
        {"no background", [](FTParagraph& p) { p.setBackgroundColor(); }, [](const FTParagraph& p) { return p.getBackgroundColor().blue; }, 255, false},
    };
    for (const auto& c : cases) {
        auto p = make("ab");
        p->dirty = false;
        c.set(*p);
        EXPECT_EQ(c.get(*p), c.expected) << c.name;
        EXPECT_EQ(p->isDirty(), c.dirty) << c.name;
    }
}

// In this mode a margin change only affects where lines wrap, so the cached wrap width goes back
// to -1 and the paragraph stays clean. The first indent has no such exception and still marks it
// dirty.
TEST_F(FTParagraphTest, MarginsInSingleViewModeClearTheWrapCacheOnly) {
    control.Mode = 3;
    auto p = make("ab");
    p->dirty = false;
    // An arbitrary value, different from the -1 that stands for no cached width, so that each
    // reset can be seen.
    p->wrapWidthCache = 100;
    p->setLeftMargin(1);
    EXPECT_EQ(p->wrapWidthCache, -1.0);
    p->wrapWidthCache = 100;
    p->setRightMargin(1);
    EXPECT_EQ(p->wrapWidthCache, -1.0);
    EXPECT_EQ(p->getLeftMargin(), 1);
    EXPECT_FALSE(p->isDirty());
    p->setFirstIndent(0.5);
    EXPECT_TRUE(p->isDirty());
}

// Applying a style replaces the paragraph's own settings: indents and margins the style does not
// define go back to 0 and the alignment to 1. The flag decides whether the items take the style's
// character formatting too.
TEST_F(FTParagraphTest, ApplyingAParagraphStyle) {
    auto style = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Quote"));
    style->setItalic(true);
    style->setBeforeSpace(0.25);
    // A spacing of 0 in the style must arrive in the paragraph as 1.0.
    style->setLineSpacing(0);
    doc().addParagraphStyle(style);
    auto p = make("ab | TAB");
    p->setFirstIndent(0.5);
    p->setLeftMargin(0.5);
    p->setRightMargin(0.5);
    p->setAlignment(3);
    p->setParagraphStyle(style->getId(), false);
    EXPECT_EQ(describe(*p), "ab | TAB") << "items keep their formatting";
    EXPECT_EQ(p->getFirstIndent(), 0);
    EXPECT_EQ(p->getLeftMargin(), 0);
    EXPECT_EQ(p->getRightMargin(), 0);
    EXPECT_EQ(p->getAlignment(), 1);
    EXPECT_EQ(p->getBeforeParagraphSpace(), 0.25);
    EXPECT_EQ(p->getLineSpacing(), 1.0);
    p->setParagraphStyle(style->getId(), true);
    EXPECT_EQ(describe(*p), "ab:I | TAB");

    style->setLeftMargin(0.75);
    style->setAlignment(7);
    // Changing the style does not reach paragraphs by itself here; it is applied again before the
    // new margin is read.
    p->setParagraphStyle(style->getId(), false);
    EXPECT_EQ(p->getLeftMargin(), 0.75);
    EXPECT_EQ(p->getAlignment(), 7) << "a defined alignment is stored unchecked";

    // An unknown id keeps the id and takes the default style's attributes.
    p->setParagraphStyle(4242, false);
    EXPECT_EQ(p->getParagraphStyle(), 4242);
    EXPECT_EQ(p->getAfterParagraphSpace(), doc().getDefaultParagraphStyle()->getAfterSpace());
}

// The record is stored as it is, so alignment 9 comes back unchanged and the paragraph stays
// clean. Code that needs valid values must use the setters or check them afterwards.
TEST_F(FTParagraphTest, AttributeRecordCopies) {
    auto p = make("ab");
    FTUtilities::ParagraphAttributes pa;
    pa.alignment = 9;
    pa.leftMargin = 1.5;
    pa.pageBreak = true;
    p->dirty = false;
    p->setParagraphAttributes(pa);
    EXPECT_EQ(p->getParagraphAttributes(), pa);
    EXPECT_FALSE(p->isDirty());

    auto source = make("cd");
    source->setAfterSpace(0.4);
    source->addTabStop(1, 2.0);
    auto target = make("ef");
    target->dirty = false;
    // The second argument decides only whether the target is marked dirty; attributes and tab
    // stops are copied either way, the stops as separate objects.
    target->copyParagraphStyle(*source, false);
    EXPECT_FALSE(target->isDirty());
    EXPECT_EQ(target->getParagraphAttributes(), source->getParagraphAttributes());
    ASSERT_EQ(target->tabStops.size(), 1u);
    EXPECT_NE(target->tabStops[0], source->tabStops[0]);
    EXPECT_EQ(target->tabStops[0]->getTabStop(), 2.0);
    target->copyParagraphStyle(*source, true);
    EXPECT_TRUE(target->isDirty());

    // This constructor takes over attributes and tab stops but not the text: the new paragraph
    // starts with one empty run.
    auto derived = std::make_shared<FTParagraph>(&control, 0, *source);
    EXPECT_EQ(derived->getParagraphAttributes(), source->getParagraphAttributes());
    EXPECT_EQ(derived->tabStops.size(), 1u);
    EXPECT_EQ(describe(*derived), ":B");
}

// updateSettings checks margins, so the style's -3 becomes 0, and it takes the background only
// when the style defines one. Until then the paragraph keeps the colour it had.
TEST_F(FTParagraphTest, UpdateSettingsTakesAStylesValues) {
    auto style = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("S"));
    style->setAfterSpace(0.1);
    style->setAlignment(2);
    style->setLeftMargin(-3);
    auto p = make("ab");
    p->setBackgroundColor(Color(1, 1, 1));
    p->updateSettings(*style);
    EXPECT_EQ(p->getAfterParagraphSpace(), 0.1);
    EXPECT_EQ(p->getAlignment(), 2);
    EXPECT_EQ(p->getLeftMargin(), 0);
    EXPECT_EQ(p->getBackgroundColor(), Color(1, 1, 1)) << "the style defines no background";
    style->setBackgroundColor(Color(4, 5, 6));
    p->updateSettings(*style);
    EXPECT_EQ(p->getBackgroundColor(), Color(4, 5, 6));
}

} // namespace
