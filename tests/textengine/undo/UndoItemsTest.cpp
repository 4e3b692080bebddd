// The undo items replayed through the real control and document: deletion, typing,
// Backspace and Forward Delete, paste, drop and move, page break, picture size, margins and
// page size. Each undo, redo, undo leaves the document as the first undo did.
#include "UndoTestSupport.h"

#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTTabStop.h"
#include "textengine/undo/FTCUndoBase.h"
#include "textengine/undo/FTCUndoTyping.h"

#include <functional>
#include <vector>

namespace {

using undotest::UndoControlTest;

// paste, drop and move below perform the edit on the document themselves and then record it in the
// history, so a test needs neither a clipboard nor a drag. A test compares content() for the whole
// document, formatting included, and text() for the letters with "|" for a paragraph break.
class UndoItemsTest : public UndoControlTest {
protected:
    // Undo, redo, undo: the redo gives the edit's document, the second undo the first undo's.
    void roundTrip(const std::string& before, const std::string& after) {
        // The edit under test must be the latest step in the history. The last undo catches a redo
        // that rebuilds the document correctly but leaves the step unable to take it back again.
        // The document ends in its before state.
        control.editUndoAction();
        EXPECT_EQ(content(), before) << "undo";
        control.editRedoAction();
        EXPECT_EQ(content(), after) << "redo";
        control.editUndoAction();
        EXPECT_EQ(content(), before) << "undo after redo";
    }

    // Paragraph 1 (or the only one) right aligned, indented, with its own tab stop.
    void formatSecondParagraph(bool withTabStop = true) {
        // With one paragraph the index is min(1, 0) = 0, with two or more it is 1. The attributes
        // are set on the paragraph directly, so take the before content after this call: undoing
        // the edit returns to the formatted document.
        const std::shared_ptr<FTParagraph> p = doc().getParagraph(std::min(1, doc().getParagraphCount() - 1));
        FTUtilities::ParagraphAttributes pa = p->getParagraphAttributes();
        pa.alignment = 3;
        pa.leftMargin = 0.5;
        pa.firstIndent = 0.25;
        p->setParagraphAttributes(pa);
        if (withTabStop)
            p->addTabStop(0, 1.75);
        p->makeDirty();
        control.update(true, true, 0);
    }

    // What the control's paste does with engine XML from the clipboard.
    void paste(const QString& xml) {
        FTInsertionOffset start, end;
        // The replaced content and its range have to be read before the insertion overwrites the
        // selection. Without a selection, start serves as the paste position.
        const QString replaced = doc().getSelectedXML(start, end);
        // Taken before the insertion, because pasted XML can change the attributes of the
        // paragraph it lands in and undo needs the old ones.
        const FTUtilities::ParagraphFormat first = doc().getParagraph(start.paragraph)->getParagraphFormat();
        doc().insertXmlString(xml, false, false);
        FTInsertionOffset caret = doc().getInsertionOffset();
        // The recorded end may not lie behind the paragraph's last position. With a caret at 8 in
        // a paragraph of length 7, over is 1 and the caret becomes 7; a start in the same
        // paragraph moves back by 1 too, which keeps the length of the range.
        const int over = caret.offset - doc().getParagraph(caret.paragraph)->getLength();
        if (over > 0) {
            caret.offset -= over;
            if (start.paragraph == caret.paragraph)
                start.offset -= over;
        }
        // The redo content is read back from the document between the adjusted positions, so it is
        // what the insertion produced there and not the XML that was passed in.
        history().savePaste(start, end, caret, replaced, doc().getXML(start, caret), first);
        control.update(true, true, 0);
    }

    // What the control does with engine XML dropped from outside at paragraph p, offset o.
    void drop(const QString& xml, int p, int o) {
        FTInsertionOffset selStart, selEnd;
        // The old selection goes into the step, so it is fetched before deselectAll clears it.
        doc().getSelectionRange(selStart, selEnd);
        const FTInsertionOffset at = doc().newInsertionOffset(p, o);
        const FTUtilities::ParagraphFormat first = doc().getParagraph(p)->getParagraphFormat();
        doc().deselectAll();
        // insertXmlString works at the insertion point, so the caret goes to the drop position
        // first. The caret it leaves behind is the end of the dropped content: two letters dropped
        // at 0,6 end at 0,8.
        control.setInsertionPoint(at, true);
        doc().insertXmlString(xml, false, false);
        const FTInsertionOffset end = doc().getInsertionOffset();
        history().saveDrop(at, end, doc().getXML(at, end), selStart, selEnd, first);
        control.update(true, true, 0);
    }

    // What the control does with its own selection dragged to paragraph p, offset o.
    void move(int p, int o) {
        FTInsertionOffset start, end;
        doc().getSelectionRange(start, end);
        FTInsertionOffset dropAt = doc().newInsertionOffset(p, o);
        // Both end paragraphs' formats and the XML are read while the source is still intact.
        // Deleting a selection that spans paragraphs joins them, and the format of one would be
        // lost.
        const FTUtilities::ParagraphFormat firstPa = doc().getParagraph(start.paragraph)->getParagraphFormat();
        const FTUtilities::ParagraphFormat lastPa = doc().getParagraph(end.paragraph)->getParagraphFormat();
        const QString xml = doc().getXML(start, end);
        // A drop behind the source inserts first and deletes second, because inserting further on
        // leaves start and end valid. A drop before the source deletes first, because that leaves
        // dropAt valid. Swapping either order would make the later call work on shifted positions.
        if (dropAt.operator_compare(end) > 0) {
            doc().deselectAll();
            doc().setResizePicture();
            doc().setInsertionPoint(dropAt, false);
            doc().insertXmlString(xml, false, false);
            FTInsertionOffset newEnd = doc().getInsertionOffset();
            // Within one paragraph the deletion shifts the copy left by the length of the source.
            // Moving "one " (0 to 4) in "one two three" to 8 puts the copy at 8 to 12; after the
            // deletion n is 4 and the copy lies at 4 to 8.
            if (dropAt.paragraph == start.paragraph && start.paragraph == end.paragraph) {
                doc().deleteSegment(start, end);
                const int n = end.offset - start.offset;
                dropAt.offset -= n;
                newEnd.offset -= n;
                doc().selectSegment(dropAt, newEnd);
            } else {
                // Deleting across paragraphs can also renumber the ones behind, so subtracting an
                // offset is not enough. The copy is selected before the deletion and its range is
                // determined again afterwards. In the moved paragraph break case it goes from
                // 2,3-3,1 to 1,3-2,1.
                doc().selectSegment(dropAt, newEnd);
                doc().deleteSegment(start, end);
                doc().findSelectionRange();
            }
        } else {
            // Nothing before the source moves when it is deleted, so dropAt needs no adjustment,
            // and the caret after the insertion is the end of the moved content.
            doc().selectSegment(start, end);
            doc().deleteSelected();
            doc().setInsertionPoint(dropAt, false);
            doc().insertXmlString(xml, false, false);
            doc().selectSegment(dropAt, doc().getInsertionOffset());
        }
        control.update(true, true, 0);
        FTInsertionOffset newStart, newEnd;
        doc().getSelectionRange(newStart, newEnd);
        // The positions belong to two states of the document: start is where the source began
        // before the move, newStart and newEnd are where the content lies after it. That is why
        // the new range is read only once the move is complete.
        history().saveMove(start, newStart, newEnd, xml, firstPa, lastPa);
    }

    // The size of the pixels is the picture's own size, the one that resetImageSize returns to.
    std::shared_ptr<FTPicture> makePicture(int w, int h) {
        auto pixels = std::make_shared<Picture>(w, h);
        return std::make_shared<FTPicture>(&control, pixels, true, false);
    }
};

// The selection runs from behind "fir" to behind "seco", so "fir" and "nd two" are joined. Undo
// has to bring back the second paragraph's formatting and the selection, while redo leaves just a
// caret at the join.
TEST_F(UndoItemsTest, DeleteAcrossParagraphs) {
    load(QStringLiteral("first one|second two"));
    formatSecondParagraph();
    const std::string before = content();
    select(0, 3, 1, 4);
    key(Qt::Key_Backspace);
    const std::string after = content();
    EXPECT_EQ(text(), "firnd two");
    control.editUndoAction();
    EXPECT_EQ(content(), before);
    EXPECT_EQ(selection(), "0,3-1,4");
    control.editRedoAction();
    EXPECT_EQ(content(), after);
    EXPECT_EQ(selection(), "");
    EXPECT_EQ(caret(), "0,3");
}

TEST_F(UndoItemsTest, CutAndClearAreDeletions) {
    for (const QString& name : {QStringLiteral("Cut"), QStringLiteral("Clear")}) {
        SCOPED_TRACE(name.toStdString());
        load(QStringLiteral("hello world"));
        const std::string before = content();
        select(0, 5, 0, 11);
        // The step has to be saved before the deletion, while the selected content still exists.
        // The name passed in becomes the menu text.
        control.saveUndoDelete(name);
        control.deleteSelected();
        EXPECT_EQ(text(), "hello");
        EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo ") + name);
        // content() is evaluated before roundTrip starts its first undo, so it is the document
        // after the deletion.
        roundTrip(before, content());
    }
}

TEST_F(UndoItemsTest, BaseItemChangesNothing) {
    load(QStringLiteral("abc"));
    // The item is built by hand and never put on the history's stack, so undo and redo are called
    // on it directly. It takes its document from the history it is given.
    FTCUndoBase item(&history(), QStringLiteral("Nothing"));
    EXPECT_TRUE(item.isUndoable());
    EXPECT_TRUE(item.isRedoable());
    const std::string before = content();
    item.undo();
    item.redo();
    EXPECT_EQ(content(), before);
    EXPECT_EQ(item.doc, control.getDoc());
}

// The example typing item: at paragraph 4, offset 2, a break, two letters and a break.
TEST_F(UndoItemsTest, TypingExampleAtParagraphFour) {
    load(QStringLiteral("p0|p1|p2|p3|abcd"), 4, 2);
    const std::string before = content();
    type(QStringLiteral("|xy|"));
    const std::string after = content();
    EXPECT_EQ(text(), "p0|p1|p2|p3|ab|xy|cd");
    // The four keys are expected in one item on top of the stack. finish() closes the stretch
    // still being typed, so that contents is complete before it is examined.
    auto* typing = dynamic_cast<FTCUndoTyping*>(history().peek(0).get());
    ASSERT_NE(typing, nullptr);
    typing->finish();
    // A run of letters is one stretch and a paragraph break is one of its own: the break at 4,2,
    // then "xy" in paragraph 5, then the break at 5,2.
    ASSERT_EQ(typing->contents.size(), 3u);
    EXPECT_TRUE(typing->contents[0].isReturn);
    EXPECT_EQ(typing->contents[0].startOffset.paragraph, 4);
    EXPECT_EQ(typing->contents[0].startOffset.offset, 2);
    EXPECT_FALSE(typing->contents[1].isReturn);
    EXPECT_EQ(typing->contents[1].startOffset.paragraph, 5);
    // The end offset is that of the last letter, not the position behind it: x is at 0 and y at 1.
    EXPECT_EQ(typing->contents[1].endOffset->offset, 1);
    EXPECT_TRUE(typing->contents[2].isReturn);
    EXPECT_EQ(typing->contents[2].startOffset.offset, 2);
    control.editUndoAction();
    EXPECT_EQ(content(), before);
    EXPECT_EQ(caret(), "4,2");
    control.editRedoAction();
    EXPECT_EQ(content(), after);
    // Two breaks typed in paragraph 4 put the caret at the start of paragraph 6, in front of "cd".
    EXPECT_EQ(caret(), "6,0");
    control.editUndoAction();
    EXPECT_EQ(content(), before);
}

// after covers the first paragraph only; the test appends the untouched "|second" itself.
struct TypingRow {
    const char* name;
    const char* typed; // "|" a paragraph break
    std::string after;
};

TEST_F(UndoItemsTest, TypingWithParagraphBreaks) {
    // The text is typed into "hello" behind "he", so "llo" ends up behind the last key: "||ab"
    // gives "he", an empty paragraph and "abllo". The rows place breaks first, last, alone and
    // between letters, since each begins or ends a stretch differently.
    const std::vector<TypingRow> rows = {
        {"starts with breaks", "||ab", "he||abllo"},
        {"ends with breaks", "ab||", "heab||llo"},
        {"breaks only", "||", "he||llo"},
        {"one break", "|", "he|llo"},
        {"letters, break, letters", "ab|cd", "heab|cdllo"},
    };
    for (const TypingRow& row : rows) {
        SCOPED_TRACE(row.name);
        load(QStringLiteral("hello|second"), 0, 2);
        // The formatted paragraph stands behind the typing and moves down with each break, so its
        // attributes have to travel with it and come back up on undo.
        formatSecondParagraph();
        const std::string before = content();
        type(QString::fromUtf8(row.typed));
        EXPECT_EQ(text(), row.after + "|second");
        const std::string after = content();
        control.editUndoAction();
        EXPECT_EQ(caret(), "0,2");
        EXPECT_EQ(content(), before);
        control.editRedoAction();
        EXPECT_EQ(content(), after);
        control.editUndoAction();
        EXPECT_EQ(content(), before);
    }
}

TEST_F(UndoItemsTest, TypingItemWithoutKeysIsNoStep) {
    load(QStringLiteral("abc"));
    // An item without a typed key has no stretch. It must report itself as not undoable, and
    // finish() must not add an empty stretch.
    FTCUndoTyping item(&history(), doc().newInsertionOffset(0, 1));
    EXPECT_FALSE(item.isUndoable());
    item.finish();
    EXPECT_TRUE(item.contents.empty());
    const std::string before = content();
    item.undo(); // no stretches: nothing
    EXPECT_EQ(content(), before);
}

TEST_F(UndoItemsTest, BackspaceOverAParagraphStart) {
    load(QStringLiteral("abc|def"), 1, 2);
    formatSecondParagraph();
    const std::string before = content();
    // From 1,2 the three keys remove "e", then "d", then the paragraph start, which joins "abc"
    // and "f". They form one step, and because the join drops the second paragraph's formatting,
    // undo has to recreate it.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Backspace);
    EXPECT_EQ(text(), "abcf");
    const std::string after = content();
    control.editUndoAction();
    EXPECT_EQ(content(), before) << "alignment, margins and tab stops back";
    EXPECT_EQ(doc().getParagraph(1)->getAlignment(), 3);
    EXPECT_EQ(caret(), "1,2");
    control.editRedoAction();
    EXPECT_EQ(content(), after);
    EXPECT_EQ(caret(), "0,3");
    control.editUndoAction();
    EXPECT_EQ(content(), before);
}

TEST_F(UndoItemsTest, ForwardDeleteOverAParagraphEnd) {
    load(QStringLiteral("abc|def"), 0, 2);
    formatSecondParagraph();
    const std::string before = content();
    // The caret stays at 0,2 while the keys remove "c", the paragraph end and "d". Unlike
    // Backspace, the position is therefore the same before and after the step.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Delete);
    EXPECT_EQ(text(), "abef");
    EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Forward Delete"));
    const std::string after = content();
    control.editUndoAction();
    EXPECT_EQ(content(), before);
    EXPECT_EQ(caret(), "0,2");
    control.editRedoAction();
    EXPECT_EQ(content(), after);
    control.editUndoAction();
    EXPECT_EQ(content(), before);
}

TEST_F(UndoItemsTest, PictureComesBackOutOfResizeMode) {
    // The picture can be deleted as the character before the caret or as the picture being
    // resized. Both ways have to bring it back as an ordinary character.
    for (const bool resizing : {false, true}) {
        SCOPED_TRACE(resizing ? "deleted in resize mode" : "deleted as a character");
        load(QStringLiteral("ab"), 0, 1);
        doc().insertObject(makePicture(20, 10));
        control.update(true, true, 0);
        // The picture takes up one character, from 0,1 to 0,2, so a caret at 0,2 makes Backspace
        // remove it.
        control.setInsertionPoint(0, 2, true);
        const std::string before = content();
        if (resizing)
            doc().setResizePictureAtOffset(doc().newInsertionOffset(0, 2));
        key(Qt::Key_Backspace);
        EXPECT_EQ(text(), "ab");
        control.editUndoAction();
        EXPECT_EQ(content(), before);
        const std::shared_ptr<FTPicture> picture = doc().getPictureAtOffset(doc().newInsertionOffset(0, 2));
        ASSERT_NE(picture, nullptr);
        // The picture may have been in resize mode when it was deleted, so neither it nor the
        // document may return in that mode.
        EXPECT_FALSE(picture->isResizeMode());
        EXPECT_FALSE(doc().isInResizeMode());
        control.editRedoAction();
        EXPECT_EQ(text(), "ab");
        control.editUndoAction();
        EXPECT_EQ(content(), before) << "a copy again, not the kept entry";
    }
}

TEST_F(UndoItemsTest, ThreeLettersThreeBackspacesAreTwoSteps) {
    load(QStringLiteral(""));
    // Keys of the same kind join into one step, but Backspace after letters begins a new one. Two
    // undos therefore empty the history.
    type(QStringLiteral("abc"));
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Backspace);
    EXPECT_EQ(text(), "");
    control.editUndoAction();
    EXPECT_EQ(text(), "abc");
    control.editUndoAction();
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(control.isUndoActionAvailable());
}

struct PasteRow {
    const char* name;
    const char* start;
    int p1, o1, p2, o2; // selection, or the caret twice
    const char* pasted; // "|"-separated paragraphs, the first right aligned
    std::string after;
};

TEST_F(UndoItemsTest, Paste) {
    // "AB|CD" splits the paragraph it lands in: the text before the caret goes in front of "AB"
    // and the rest goes behind "CD". The selection across paragraphs leaves "he" and "orld" around
    // "XY".
    const std::vector<PasteRow> rows = {
        {"no selection", "hello world", 0, 5, 0, 5, "XY", "helloXY world"},
        {"over a selection", "hello world", 0, 0, 0, 5, "XY", "XY world"},
        {"over a selection across paragraphs", "hello|big|world", 0, 2, 2, 1, "XY", "heXYorld"},
        {"several paragraphs at a paragraph start", "hello|world", 1, 0, 1, 0, "AB|CD", "hello|AB|CDworld"},
        {"several paragraphs inside a paragraph", "hello|world", 0, 2, 0, 2, "AB|CD", "heAB|CDllo|world"},
    };
    for (const PasteRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The clipboard's content: engine XML of paragraphs, the first right aligned.
        load(QString::fromUtf8(row.pasted));
        // Right alignment makes the pasted paragraph differ from its destination, so an undo that
        // forgot the destination's attributes would show up in content().
        FTUtilities::ParagraphAttributes pa = doc().getParagraph(0)->getParagraphAttributes();
        pa.alignment = 3;
        doc().getParagraph(0)->setParagraphAttributes(pa);
        // moveToEnd goes to the end of the document, not just of the paragraph: for "AB|CD" the
        // clip covers both paragraphs.
        FTInsertionOffset last = doc().newInsertionOffset(0, 0);
        last.moveToEnd();
        const QString clip = doc().getXML(doc().newInsertionOffset(0, 0), last);
        // The document that supplied the clip is replaced here; only its XML string is kept.
        load(QString::fromUtf8(row.start), row.p1, row.o1);
        const std::string before = content();
        if (row.p1 != row.p2 || row.o1 != row.o2)
            select(row.p1, row.o1, row.p2, row.o2);
        // Empty for the rows that have just a caret, in which case undo must not leave a selection
        // either.
        const std::string selected = selection();
        paste(clip);
        EXPECT_EQ(text(), row.after);
        const std::string after = content();
        EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Paste"));
        control.editUndoAction();
        EXPECT_EQ(content(), before) << "attributes of the paste position back";
        EXPECT_EQ(selection(), selected);
        control.editRedoAction();
        EXPECT_EQ(content(), after);
        EXPECT_NE(selection(), "") << "the pasted content selected";
        control.editUndoAction();
        EXPECT_EQ(content(), before);
    }
}

TEST_F(UndoItemsTest, DropUndoesAtTheDropPosition) {
    load(QStringLiteral("XY"));
    // The range covers both letters, so the drop at 0,6 moves the caret to 0,8. Undo returns it to
    // the drop position itself.
    const QString clip = doc().getXML(doc().newInsertionOffset(0, 0), doc().newInsertionOffset(0, 2));
    load(QStringLiteral("hello world"));
    const std::string before = content();
    drop(clip, 0, 6);
    EXPECT_EQ(text(), "hello XYworld");
    const std::string after = content();
    EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Drop"));
    control.editUndoAction();
    EXPECT_EQ(content(), before);
    EXPECT_EQ(caret(), "0,6");
    control.editRedoAction();
    EXPECT_EQ(content(), after);
    EXPECT_EQ(caret(), "0,8");
}

// The drop position is counted in the document before the move, with the dragged text still in
// place.
struct MoveRow {
    const char* name;
    const char* start;
    int p1, o1, p2, o2; // the dragged selection
    int dp, dofs;       // the drop position
    std::string after;
};

TEST_F(UndoItemsTest, Move) {
    // The first row takes the branch of move that deletes first, the others the one that inserts
    // first. In the last row "e" + break + "t" is lifted out, which joins "on" and "wo", and
    // inserted behind "thr", which splits "three" into "thre" and "tee".
    const std::vector<MoveRow> rows = {
        {"before the source", "one two three", 0, 8, 0, 13, 0, 0, "threeone two "},
        {"after the source in another paragraph", "one two|three four", 0, 0, 0, 4, 1, 6, "two|three one four"},
        {"forward within its own paragraph", "one two three", 0, 0, 0, 4, 0, 8, "two one three"},
        {"a paragraph break moved", "one|two|three", 0, 2, 1, 1, 2, 3, "onwo|thre|tee"},
    };
    for (const MoveRow& row : rows) {
        SCOPED_TRACE(row.name);
        load(QString::fromUtf8(row.start));
        // The move's insertion gives the destination paragraph the fragment's tab stops, and
        // its step keeps only the paragraphs' attributes.
        formatSecondParagraph(false);
        const std::string before = content();
        select(row.p1, row.o1, row.p2, row.o2);
        // The selection is part of what is checked: undo has to select the source again and redo
        // the moved content at its destination.
        const std::string source = selection();
        move(row.dp, row.dofs);
        EXPECT_EQ(text(), row.after);
        EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Move"));
        const std::string after = content();
        const std::string destination = selection();
        control.editUndoAction();
        EXPECT_EQ(content(), before);
        EXPECT_EQ(selection(), source);
        control.editRedoAction();
        EXPECT_EQ(content(), after);
        EXPECT_EQ(selection(), destination);
        control.editUndoAction();
        EXPECT_EQ(content(), before);
    }
}

struct BreakRow {
    const char* name;
    int p1, o1, p2, o2; // selection, or the caret twice
    std::string after;
};

TEST_F(UndoItemsTest, PageBreak) {
    // The break splits the paragraph at the caret. At the start of "ef" or at the end of "abcd"
    // one half is empty, so both rows give the same text. A selection is removed in the same step,
    // which leaves "a" and "f".
    const std::vector<BreakRow> rows = {
        {"inside a paragraph", 0, 2, 0, 2, "ab|cd|ef"},
        {"at a paragraph start", 1, 0, 1, 0, "abcd||ef"},
        {"at a paragraph end", 0, 4, 0, 4, "abcd||ef"},
        {"over a selection", 0, 1, 1, 1, "a|f"},
    };
    for (const BreakRow& row : rows) {
        SCOPED_TRACE(row.name);
        load(QStringLiteral("abcd|ef"), row.p1, row.o1);
        formatSecondParagraph();
        const std::string before = content();
        if (row.p1 != row.p2 || row.o1 != row.o2)
            select(row.p1, row.o1, row.p2, row.o2);
        control.insertPageBreak();
        EXPECT_EQ(text(), row.after);
        EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Page Break"));
        const std::string after = content();
        control.editUndoAction();
        EXPECT_EQ(content(), before);
        control.editRedoAction();
        EXPECT_EQ(content(), after);
        control.editUndoAction();
        EXPECT_EQ(content(), before);
    }
}

TEST_F(UndoItemsTest, PictureResizeAndReset) {
    load(QStringLiteral("ab"), 0, 1);
    doc().insertObject(makePicture(40, 20));
    control.update(true, true, 0);
    // The position behind the picture's character, used both to find the picture and to record its
    // change of size.
    const FTInsertionOffset after = doc().newInsertionOffset(0, 2);
    std::shared_ptr<FTPicture> picture = doc().getPictureAtOffset(after);
    ASSERT_NE(picture, nullptr);
    // The size is set on the picture directly, so the step has to be recorded by hand, with the
    // old width and height before the new ones.
    picture->setPictureSize(80, 30);
    history().saveImageChange(after, 40, 20, 80, 30);
    EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Image Resize"));
    control.editUndoAction();
    picture = doc().getPictureAtOffset(after);
    EXPECT_EQ(truncateToInt(picture->getWidth(1.0, 0.0)), 40);
    EXPECT_EQ(truncateToInt(picture->getHeight(1.0)), 20);
    EXPECT_EQ(selection(), "0,1-0,2") << "the picture's character";
    EXPECT_FALSE(doc().isInResizeMode());
    // The pointer fetched after the undo is still used here, so redo has to resize the picture in
    // place and not replace it.
    control.editRedoAction();
    EXPECT_EQ(truncateToInt(picture->getWidth(1.0, 0.0)), 80);
    EXPECT_EQ(truncateToInt(picture->getHeight(1.0)), 30);

    // A reset to the picture's own size, in resize mode through the control.
    doc().setResizePictureAtOffset(doc().newInsertionOffset(0, 1));
    ASSERT_TRUE(doc().isInResizeMode());
    // The reset applies to the picture in resize mode and records its own step, which is why one
    // undo returns to the width of 80.
    control.resetImageSize();
    EXPECT_EQ(truncateToInt(picture->getWidth(1.0, 0.0)), 40);
    control.editUndoAction();
    EXPECT_EQ(truncateToInt(picture->getWidth(1.0, 0.0)), 80) << "the size before the reset";

    const int steps = history().getStackSize();
    // Here old and new size are equal; in the next call the old width is zero. Neither may add a
    // step to the stack.
    history().saveImageChange(after, 40, 20, 40, 20);
    history().saveImageChange(after, 0, 20, 40, 20);
    EXPECT_EQ(history().getStackSize(), steps) << "unchanged or zero sizes record nothing";
}

TEST_F(UndoItemsTest, MarginsAndPageSize) {
    load(QStringLiteral("some text"));
    const FTUtilities::DisplayMargins oldMargins = doc().getDisplayMargins();
    // The two calls form a pair around the change: the first opens the step with the old margins,
    // the second adds the new ones for redo. The page size below follows the same order.
    history().saveOriginalMargins(QStringLiteral("Margins"));
    doc().setMargins(1.5, 1.25, 0.75, 0.5);
    history().saveNewMargins();
    control.editUndoAction();
    EXPECT_EQ(doc().getLeftMargin(), oldMargins.left);
    EXPECT_EQ(doc().getTopMargin(), oldMargins.top);
    control.editRedoAction();
    // 1.5 and 0.5 are exact in binary, so comparing for plain equality is sound here, as it is for
    // 5.5 and 8.5 below.
    EXPECT_EQ(doc().getLeftMargin(), 1.5);
    EXPECT_EQ(doc().getBottomMargin(), 0.5);

    const FTUtilities::DocumentMargins oldPage = doc().getDocumentMargins();
    history().saveOriginalPage(QStringLiteral("Page Size"));
    doc().setPageSize(5.5, 8.5);
    history().saveNewPage();
    EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Page Size"));
    control.editUndoAction();
    EXPECT_EQ(doc().getDocumentMargins().pageWidth, oldPage.pageWidth);
    EXPECT_EQ(doc().getDocumentMargins().pageHeight, oldPage.pageHeight);
    control.editRedoAction();
    EXPECT_EQ(doc().getDocumentMargins().pageWidth, 5.5);
    EXPECT_EQ(doc().getDocumentMargins().pageHeight, 8.5);
}

TEST_F(UndoItemsTest, MarginsWithoutAfterStateRedoNothing) {
    load(QStringLiteral("some text"));
    history().saveOriginalMargins(QStringLiteral("Margins"));
    history().saveOriginalPage(QStringLiteral("Page Size"));
    // The page step is on top, so this undo and redo concern the page alone. As no new page was
    // saved, redo must leave the current size and not apply an empty one.
    control.editUndoAction();
    control.editRedoAction();
    EXPECT_GT(doc().getDocumentMargins().pageWidth, 0) << "no zero page";
    // The first of these undos takes back the page step again and the second reaches the margins,
    // so the redo that follows is that of the margins.
    control.editUndoAction();
    control.editUndoAction();
    control.editRedoAction();
    EXPECT_GT(doc().getLeftMargin(), 0) << "no zero margins";
}

} // namespace

namespace {

// After a join the joined items' positions are stale; the next key must still record the
// character it removed.
TEST_F(UndoItemsTest, ForwardDeleteAfterAJoinKeepsTheCharacter) {
    load(QStringLiteral("e|xyz"), 0, 1);
    const std::string before = content();
    // The first key joins the paragraphs into "exyz" and the second removes "x". Both are one
    // step, so a single undo has to restore the letter as well as the break.
    key(Qt::Key_Delete);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(), "eyz");
    control.editUndoAction();
    EXPECT_EQ(content(), before);
    EXPECT_EQ(caret(), "0,1");
}

} // namespace

namespace {

TEST_F(UndoItemsTest, CustomInsertionIsAPasteUnderItsName) {
    load(QStringLiteral("hello world"));
    const std::string before = content();
    select(0, 0, 0, 5);
    control.insertCustomObject(makePicture(12, 12), QStringLiteral("Insert Chart"));
    // The object counts as one character in text(), whichever character stands for it, so only the
    // length is compared: the six of " world" plus one.
    EXPECT_EQ(text().size(), std::string(" world").size() + 1);
    const std::string after = content();
    EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Insert Chart"));
    control.editUndoAction();
    EXPECT_EQ(content(), before);
    EXPECT_EQ(selection(), "0,0-0,5");
    control.editRedoAction();
    EXPECT_EQ(content(), after);
    // The name given at the insertion has to survive the undo and redo, and not fall back to that
    // of a plain paste.
    EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Insert Chart"));
}

} // namespace
