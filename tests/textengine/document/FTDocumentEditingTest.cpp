// Typing, inserting items, deleting characters, ranges and paragraphs, and emptying the
// document, against documents of a few short paragraphs.
#include "EditingFixture.h"

#include "textengine/objects/FTCharacterStyle.h"

// Expected strings write a document on one line: '|' between paragraphs, a spelled-out "\t" for a
// tab item, '@' for a picture, '^' before a paragraph that opens a page. A caret reads as
// paragraph, offset and a flag, both numbers from zero.
class FTDocumentEditingTest : public EditingFixture {
protected:
    // Table rows share one document, so the selection and the paragraphs of the row before have to
    // go first. The caret is not placed here; a test that depends on it sets it after loading.
    void load(const std::vector<std::string>& texts) {
        doc().deselectAll();
        doc().clearParagraphs();
        build(texts);
    }

    // Counts by item type, so a tab character kept inside a run's text would not be counted.
    int countTabItems(int paragraphIndex) {
        int n = 0;
        for (const auto& item : doc().paragraphs[static_cast<size_t>(paragraphIndex)]->items)
            n += std::dynamic_pointer_cast<FTTab>(item) ? 1 : 0;
        return n;
    }

    // One letter per character of a paragraph: 'B' bold, '.' not.
    std::string boldMap(int paragraphIndex) {
        std::string out;
        for (const auto& item : doc().paragraphs[static_cast<size_t>(paragraphIndex)]->items) {
            const auto run = std::dynamic_pointer_cast<FTStyleRun>(item);
            // An item adds as many letters as it is long, so the map does not depend on how the
            // text is divided into runs: plain "a", bold "XY" and plain "b" give ".BB.". Tabs and
            // pictures count as not bold.
            out += std::string(static_cast<size_t>(item->getLength()), run && run->bold ? 'B' : '.');
        }
        return out;
    }
};

// A split at the end of "ab" leaves an empty paragraph, hence "ab||cd". CR LF is one line end:
// "Z\r\n" after "a" gives "aZ|b" with nothing between. When no character is left to insert, the
// text to be replaced has to stay too.
TEST_F(FTDocumentEditingTest, InsertingText) {
    struct {
        const char* name;
        int paragraph, offset;
        // A selection to type over; none when sp < 0.
        int sp, so, ep, eo;
        const char* typed;
        const char* text;
        const char* caret;
    } rows[] = {
        {"a typed character", 0, 1, -1, 0, 0, 0, "X", "aXb|cd", "(0, 2, false)"},
        {"a lone CR splits", 0, 2, -1, 0, 0, 0, "\r", "ab||cd", "(1, 0, false)"},
        {"two lines", 0, 1, -1, 0, 0, 0, "1\n2", "a1|2b|cd", "(1, 1, false)"},
        {"a text ending with a line end", 0, 1, -1, 0, 0, 0, "Z\r\n", "aZ|b|cd", "(1, 0, false)"},
        {"typing over a selection across paragraphs", 0, 1, 0, 1, 1, 1, "Q", "aQd", "(0, 2, false)"},
        {"a CR over a selection", 0, 1, 0, 1, 1, 1, "\r", "a|d", "(1, 0, false)"},
        {"a lone tab", 0, 1, -1, 0, 0, 0, "\t", "a\\tb|cd", "(0, 2, false)"},
        {"the empty text", 0, 1, 0, 1, 1, 1, "", "ab|cd", "(0, 1, false)"},
        {"a text preparation empties replaces nothing", 0, 1, 0, 1, 1, 1, "\x01\x02", "ab|cd", "(0, 1, false)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load({"ab", "cd"});
        doc().setInsertionPoint(at(r.paragraph, r.offset), true);
        if (r.sp >= 0)
            doc().selectSegment(r.sp, r.so, r.ep, r.eo);
        // Read beforehand for the last check: where the text is still "ab|cd" the selection must
        // have survived, and in the other rows it must be gone.
        const bool selected = doc().isSelected(false);
        doc().insertString(QString::fromLatin1(r.typed), nullptr);
        EXPECT_EQ(text(), r.text);
        EXPECT_EQ(where(), r.caret);
        // Only an insertion replaces the selection.
        EXPECT_EQ(doc().isSelected(false), selected && text() == "ab|cd");
    }
}

// The page break stays with the part in front of the line end. If the split copied it, the new
// paragraph would open a page as well and show a second '^'.
TEST_F(FTDocumentEditingTest, LineEndsInAParagraphThatOpensAPage) {
    load({"ab", "cd"});
    doc().paragraphs[0]->setPageBreak(true);
    doc().setInsertionPoint(at(0, 2), true);
    doc().insertString(QStringLiteral("\r"), nullptr);
    EXPECT_EQ(text(), "^ab||cd");
    EXPECT_EQ(where(), "(1, 0, false)");

    load({"ab", "cd"});
    doc().paragraphs[0]->setPageBreak(true);
    doc().setInsertionPoint(at(0, 1), true);
    doc().insertString(QStringLiteral("x\ry"), nullptr);
    EXPECT_EQ(text(), "^ax|yb|cd");
}

// A tab inside inserted text is a tab item as a lone one is: a run never holds a tab.
TEST_F(FTDocumentEditingTest, EveryTabMakesATabItem) {
    load({"ab"});
    doc().setInsertionPoint(at(0, 1), true);
    doc().insertString(QStringLiteral("\t"), nullptr);
    EXPECT_EQ(countTabItems(0), 1);
    // The caret stands behind the first tab, so the first paragraph gathers that tab and two new
    // ones before the CR. "z" and the last tab go in front of "b", which puts the caret at offset
    // 2.
    doc().insertString(QStringLiteral("x\ty\t\rz\t"), nullptr);
    EXPECT_EQ(text(), "a\\tx\\ty\\t|z\\tb");
    EXPECT_EQ(countTabItems(0), 3);
    EXPECT_EQ(countTabItems(1), 1);
    EXPECT_EQ(where(), "(1, 2, false)");
}

TEST_F(FTDocumentEditingTest, APendingStyleMakesASavedRunOnlyWhenItDiffers) {
    load({"ab"});
    FTCharacterStyle loud(&control, QStringLiteral("Loud"));
    loud.setBold(true);
    doc().setInsertionPoint(at(0, 1), true);
    doc().insertString(QStringLiteral("X"), &loud);
    EXPECT_EQ(boldMap(0), ".B.");
    // Taken once "X" has its own bold run. "Y" comes with the style already in force at the caret,
    // so it has to join that run and the count must not grow.
    const int items = doc().paragraphs[0]->getItemCount();
    doc().insertString(QStringLiteral("Y"), &loud);
    EXPECT_EQ(boldMap(0), ".BB.");
    EXPECT_EQ(doc().paragraphs[0]->getItemCount(), items);
    // A line end carries the style into the new paragraph.
    doc().insertString(QStringLiteral("\rZ"), &loud);
    EXPECT_EQ(text(), "aXY|Zb");
    EXPECT_EQ(boldMap(1), "B.");
}

// The steps build on each other, so an expected text holds what earlier steps left. Tabs and page
// breaks are given a position here, while objects and pictures go in at the caret.
TEST_F(FTDocumentEditingTest, InsertingItems) {
    load({"ab", "cd"});
    doc().setInsertionPoint(at(1, 1), true);
    doc().insertTabCharacter(at(1, 1));
    EXPECT_EQ(text(), "ab|c\\td");
    EXPECT_EQ(where(), "(1, 2, false)");

    doc().setInsertionPoint(at(0, 1), true);
    doc().insertObject(tab());
    EXPECT_EQ(text(), "a\\tb|c\\td");
    EXPECT_EQ(where(), "(0, 2, false)");

    doc().insertPicture(std::make_shared<Picture>(10, 10));
    EXPECT_EQ(text(), "a\\t@b|c\\td");
    EXPECT_EQ(where(), "(0, 3, false)");

    // A refused picture inserts nothing, so the caret stays.
    control.AllowPictures = false;
    // Both ways in are tried, since a picture can also arrive as a plain object.
    doc().insertPicture(picture(10, 10));
    doc().insertObject(picture(10, 10));
    EXPECT_EQ(text(), "a\\t@b|c\\td");
    EXPECT_EQ(where(), "(0, 3, false)");
    // Allowed again so that the null picture below is turned away for being null and not by this
    // setting.
    control.AllowPictures = true;

    // The second half opens the page here, unlike a line end typed into a page-opening paragraph,
    // where the break stays with the first half.
    doc().insertPageBreak(at(1, 1));
    EXPECT_EQ(text(), "a\\t@b|c|^\\td");
    EXPECT_EQ(where(), "(2, 0, false)");

    // Null items and a missing paragraph change nothing.
    doc().insertObject(nullptr);
    doc().insertPicture(std::shared_ptr<FTPicture>());
    doc().insertTabCharacter(at(9, 0));
    doc().insertPageBreak(at(9, 0));
    EXPECT_EQ(text(), "a\\t@b|c|^\\td");
}

// The result is true when two paragraphs became one, and the second argument then holds the one
// that went. The caret lands at the seam: "ab" is 2 long, so both keys end at (0, 2).
TEST_F(FTDocumentEditingTest, DeletingOneCharacter) {
    struct {
        const char* name;
        bool forward;
        int paragraph, offset;
        bool joined;
        const char* text;
        const char* caret;
    } rows[] = {
        {"backspace at a paragraph start joins", false, 1, 0, true, "abcd|ef", "(0, 2, false)"},
        {"delete at a paragraph end joins", true, 0, 2, true, "abcd|ef", "(0, 2, false)"},
        {"backspace at the beginning", false, 0, 0, false, "ab|cd|ef", "(0, 0, true)"},
        {"delete at the end", true, 2, 2, false, "ab|cd|ef", "(2, 2, false)"},
        {"backspace inside", false, 0, 1, false, "b|cd|ef", "(0, 0, true)"},
        {"delete inside", true, 0, 1, false, "a|cd|ef", "(0, 1, false)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load({"ab", "cd", "ef"});
        doc().paragraphs[1]->setAlignment(2);
        doc().setInsertionPoint(at(r.paragraph, r.offset), true);
        // Starts non-null, so the rows without a join show that the call itself clears it.
        std::shared_ptr<FTParagraph> removed = doc().paragraphs[0];
        EXPECT_EQ(doc().deleteCharacter(r.forward, removed), r.joined);
        EXPECT_EQ(text(), r.text);
        EXPECT_EQ(where(), r.caret);
        if (r.joined) {
            // The record keeps the attributes of the paragraph that went; the join keeps the first's.
            ASSERT_TRUE(removed);
            EXPECT_EQ(removed->getAlignment(), 2);
            EXPECT_EQ(removed->getLength(), 0);
            EXPECT_EQ(doc().paragraphs[0]->getAlignment(), 1);
            // "ef" moved from place 2 to place 1, and its stored index has to follow.
            EXPECT_EQ(doc().paragraphs[1]->getAbsoluteIndex(), 1);
        } else {
            EXPECT_FALSE(removed);
        }
    }
}

// What is left on both sides of the range is merged: (0, 1) to (2, 1) keeps "a" and "f". An end at
// offset 0 takes the line end but no character of that paragraph. An end beyond the last paragraph
// makes the call do nothing; it is not cut back to the document's end.
TEST_F(FTDocumentEditingTest, DeletingRanges) {
    struct {
        const char* name;
        int sp, so, ep, eo;
        const char* text;
    } rows[] = {
        {"across three paragraphs", 0, 1, 2, 1, "af"},
        {"the last paragraph used up", 0, 1, 2, 2, "a"},
        {"ending at a paragraph start only joins", 0, 2, 1, 0, "abcd|ef"},
        {"a reversed pair", 2, 1, 0, 1, "af"},
        {"inside one paragraph", 1, 0, 1, 1, "ab|d|ef"},
        {"an end past the paragraphs", 0, 1, 5, 0, "ab|cd|ef"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load({"ab", "cd", "ef"});
        doc().paragraphs[0]->setAlignment(3);
        doc().paragraphs[2]->setAlignment(2);
        // No range in the table starts before this position, so it still exists after each
        // deletion.
        doc().setInsertionPoint(at(0, 1), true);
        doc().deleteSegment(at(r.sp, r.so), at(r.ep, r.eo));
        EXPECT_EQ(text(), r.text);
        EXPECT_EQ(doc().paragraphs[0]->getAlignment(), 3);
        for (int i = 0; i < doc().getParagraphCount(); ++i)
            EXPECT_EQ(doc().paragraphs[static_cast<size_t>(i)]->getAbsoluteIndex(), i);
        // The caret is left where it was.
        EXPECT_EQ(where(), "(0, 1, false)");
    }
}

TEST_F(FTDocumentEditingTest, DeletingTheSelection) {
    load({"ab", "cd", "ef"});
    doc().selectSegment(0, 1, 1, 1);
    // "b", the line end and "c" go, and the caret lands where the selection began. The second call
    // finds no selection and must change nothing.
    doc().deleteSelected();
    EXPECT_EQ(text(), "ad|ef");
    EXPECT_EQ(where(), "(0, 1, false)");
    EXPECT_EQ(selection(), "none");
    doc().deleteSelected();
    EXPECT_EQ(text(), "ad|ef");
}

TEST_F(FTDocumentEditingTest, JoiningAndRemovingParagraphs) {
    load({"ab", "cd", "ef"});
    // Paragraph 2 has none after it to join and -1 names none, so both calls are ignored.
    doc().combineParagraphs(2);
    doc().combineParagraphs(-1);
    EXPECT_EQ(text(), "ab|cd|ef");
    doc().combineParagraphs(0);
    EXPECT_EQ(text(), "abcd|ef");
    EXPECT_EQ(doc().paragraphs[1]->getAbsoluteIndex(), 1);

    load({"ab", "cd", "ef"});
    // Goes by a paragraph's id and not its place, so -42 matches nothing.
    doc().deleteParagraph(doc().paragraphs[1]->getId());
    doc().deleteParagraph(-42);
    EXPECT_EQ(text(), "ab|ef");
    EXPECT_EQ(doc().paragraphs[1]->getAbsoluteIndex(), 1);
}

TEST_F(FTDocumentEditingTest, DeleteAllLeavesOneEmptyParagraphOnOnePage) {
    load({"ab", "cd", "ef"});
    doc().selectSegment(0, 1, 2, 1);
    doc().setDirtyParagraph(2);
    doc().deleteAll();
    EXPECT_EQ(doc().getParagraphCount(), 1);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(doc().getNumberOfPages(), 1);
    EXPECT_EQ(doc().paragraphs[0]->getParagraphStyle(), doc().getDefaultParagraphStyle()->getId());
    EXPECT_EQ(where(), "(0, 0, true)");
    EXPECT_EQ(selection(), "none");
}

TEST_F(FTDocumentEditingTest, DeletingAPictureInResizeModeLeavesResizeMode) {
    for (const bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "delete" : "backspace");
        load({"a@b"});
        const auto holder = doc().paragraphs[0];
        const auto pic = std::dynamic_pointer_cast<FTPicture>(holder->items[1]);
        ASSERT_TRUE(pic);
        doc().setInsertionPoint(at(0, 2), true);
        doc().setResizePicture(pic, holder);
        ASSERT_TRUE(doc().isInResizeMode());
        std::shared_ptr<FTParagraph> removed;
        // In resize mode both keys remove the picture. The caret is behind it, so a plain delete
        // would have taken "b"; getting "ab" both times shows that the mode decides and not the
        // direction.
        EXPECT_FALSE(doc().deleteCharacter(forward, removed));
        EXPECT_EQ(text(), "ab");
        EXPECT_FALSE(doc().isInResizeMode());
        EXPECT_EQ(where(), "(0, 1, false)");
        // The next key deletes at the caret, not where the picture stood.
        doc().deleteCharacter(true, removed);
        EXPECT_EQ(text(), "a");
    }
}

TEST_F(FTDocumentEditingTest, DeleteAllForgetsTheResizePicture) {
    load({"a@b"});
    doc().setResizePicture(std::dynamic_pointer_cast<FTPicture>(doc().paragraphs[0]->items[1]), doc().paragraphs[0]);
    // The picture goes with its paragraph here and not through a key, so deleteAll itself has to
    // end resize mode.
    doc().deleteAll();
    EXPECT_FALSE(doc().isInResizeMode());
    EXPECT_EQ(selection(), "none");
}
