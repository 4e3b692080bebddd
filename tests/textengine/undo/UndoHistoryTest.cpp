// The text control's undo history driven through a real control: keys, clicks, the owner's
// caret placements and the formatting commands' recording calls, then Undo and Redo.
#include "UndoTestSupport.h"

#include "textengine/control/FTTestDragItem.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/undo/FTCUndoBase.h"
#include "textengine/undo/FTCUndoParagraph.h"
#include "textengine/undo/FTCUndoTyping.h"

#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using undotest::UndoControlTest;

// Drives the undo history through a control and checks what a user would see: text, caret,
// selection and the captions of the Undo and Redo menu items. One table plays short sequences of
// keys and commands; a second undoes two typing steps, makes one more change and checks whether
// the undone steps are kept or dropped. The remaining tests look at the stack itself: its size
// limit, the empty typing item on top, commands recorded by a call before and a call after the
// change, and items that throw. The fixture's members are public because the table rows are
// functions that receive the fixture and call them.
class UndoHistoryTest : public UndoControlTest {
public:
    // At the start of "xyz": "a", Right, "b", Right, "c", three typing steps ("axbycz"), all
    // undone.
    void threeStepsUndone() {
        // Expects "xyz" with the caret at 0. Each Right closes the current step, so the caret goes
        // 1, 2, 3, 4, 5 as the text grows to "axbycz"; without the arrows the three letters would
        // be one step.
        type(QStringLiteral("a"));
        key(Qt::Key_Right);
        type(QStringLiteral("b"));
        key(Qt::Key_Right);
        type(QStringLiteral("c"));
        // The last step is undone first, so "a" is the first one Redo brings back, then "b", then
        // "c".
        for (int i = 0; i < 3; ++i)
            control.editUndoAction();
    }
};

// One sequence and the state it must end in. The four expected strings are compared only after all
// steps have run, so a row says nothing about the states in between.
struct HistoryRow {
    const char* name;
    const char* start; // paragraphs joined by "|"
    // Where the caret stands before the first step.
    int paragraph, offset;
    // Gets the running fixture as its argument, so the table can be built without tying a row to
    // one object.
    std::function<void(UndoHistoryTest&)> steps;
    // The captions carry the "&" of a menu shortcut. A bare "&Undo" or "&Redo" means there is
    // nothing to undo or redo.
    std::string text, caret, undoCaption, redoCaption;
};

TEST_F(UndoHistoryTest, Sequences) {
    using T = UndoHistoryTest;
    // Where a row ends with an Undo, the captions show both sides of the history: the step now on
    // top and the one just taken back.
    const std::vector<HistoryRow> rows = {
        {"nothing recorded after opening", "abc", 0, 0, [](T&) {}, "abc", "0,0", "&Undo", "&Redo"},
        {"typing is one step", "xyz", 0, 0, [](T& t) { t.type(QStringLiteral("abc")); }, "abcxyz", "0,3",
         "&Undo Typing", "&Redo"},
        {"a right arrow closes the typing step", "xyz", 0, 0,
         [](T& t) {
             // "abc" leaves the caret at 3, Right moves it past "x" to 4, and "d" opens a second
             // step there. Undo removes "d" alone and puts the caret back at 4.
             t.type(QStringLiteral("abc"));
             t.key(Qt::Key_Right);
             t.type(QStringLiteral("d"));
             t.control.editUndoAction();
         },
         "abcxyz", "0,4", "&Undo Typing", "&Redo Typing"},
        {"both typing steps undone", "xyz", 0, 0,
         [](T& t) {
             t.type(QStringLiteral("abc"));
             t.key(Qt::Key_Right);
             t.type(QStringLiteral("d"));
             t.control.editUndoAction();
             t.control.editUndoAction();
         },
         "xyz", "0,0", "&Undo", "&Redo Typing"},
        {"a typing step across paragraph breaks", "", 0, 0,
         [](T& t) {
             // The "|" is typed as Return, so the step holds a paragraph break between its letters
             // and one Undo must also join the two paragraphs again.
             t.type(QStringLiteral("ab|cd"));
             t.control.editUndoAction();
         },
         "", "0,0", "&Undo", "&Redo Typing"},
        {"three Backspaces are one step", "abcdef", 0, 6,
         [](T& t) {
             // Each Backspace starts where the last one left the caret, which is what lets them
             // join into one step.
             for (int i = 0; i < 3; ++i)
                 t.key(Qt::Key_Backspace);
         },
         "abc", "0,3", "&Undo Backspace", "&Redo"},
        {"Backspace run undone at once", "abcdef", 0, 6,
         [](T& t) {
             for (int i = 0; i < 3; ++i)
                 t.key(Qt::Key_Backspace);
             t.control.editUndoAction();
         },
         "abcdef", "0,6", "&Undo", "&Redo Backspace"},
        {"Backspace, letter, Backspace: three steps", "abcdef", 0, 6,
         [](T& t) {
             // The text goes "abcde", "abcdex", "abcde". The first Undo brings back "x", the
             // second removes it as typing, and the Backspace that took "f" is still there to
             // undo.
             t.key(Qt::Key_Backspace);
             t.type(QStringLiteral("x"));
             t.key(Qt::Key_Backspace);
             t.control.editUndoAction();
             t.control.editUndoAction();
         },
         "abcde", "0,5", "&Undo Backspace", "&Redo Typing"},
        {"Backspace then Forward Delete: two steps", "abcdef", 0, 3,
         [](T& t) {
             // Both keys delete at offset 2 in the end, but in different directions: Backspace
             // takes "c", Delete takes "d". Undo gives back only the "d".
             t.key(Qt::Key_Backspace);
             t.key(Qt::Key_Delete);
             t.control.editUndoAction();
         },
         "abdef", "0,2", "&Undo Backspace", "&Redo Forward Delete"},
        {"moving between Backspaces makes two steps", "abcdef", 0, 6,
         [](T& t) {
             // Left moves the caret from 5 to 4, so the second Backspace takes "d" and not "e".
             // Undo restores "abcde" with the caret at 4, where that key was pressed.
             t.key(Qt::Key_Backspace);
             t.key(Qt::Key_Left);
             t.key(Qt::Key_Backspace);
             t.control.editUndoAction();
         },
         "abcde", "0,4", "&Undo Backspace", "&Redo Backspace"},
        {"typing over a selection: Delete, then Typing", "hello world", 0, 0,
         [](T& t) {
             // The first key removes "hello" as one step and types "J" as another, so a single
             // Undo stops between the two with " world".
             t.select(0, 0, 0, 5);
             t.type(QStringLiteral("J"));
             t.control.editUndoAction();
         },
         " world", "0,0", "&Undo Delete", "&Redo Typing"},
        {"the replaced selection comes back selected", "hello world", 0, 0,
         [](T& t) {
             t.select(0, 0, 0, 5);
             t.type(QStringLiteral("J"));
             t.control.editUndoAction();
             t.control.editUndoAction();
         },
         "hello world", "0,5", "&Undo", "&Redo Delete"},
        {"Bold on a selection stays on top", "hello world", 0, 0,
         [](T& t) {
             t.select(0, 0, 0, 5);
             t.bold();
         },
         "hello world", "0,0", "&Undo Bold", "&Redo"},
        {"after Undo the next key opens a new step", "", 0, 0,
         [](T& t) {
             t.type(QStringLiteral("abc"));
             t.control.insertPageBreak();
             t.control.editUndoAction(); // the typing step is on top again, with text
             // The page break is undone, so the step that typed "abc" is on top again. If "x"
             // joined it, the next Undo would empty the document instead of leaving "abc".
             t.type(QStringLiteral("x"));
             t.control.editUndoAction();
         },
         "abc", "0,3", "&Undo Typing", "&Redo Typing"},
        {"a new step drops the redo step", "", 0, 0,
         [](T& t) {
             t.type(QStringLiteral("abc"));
             t.control.editUndoAction();
             t.type(QStringLiteral("x"));
         },
         "x", "0,1", "&Undo Typing", "&Redo"},
        {"caret moves keep the redo step", "", 0, 0,
         [](T& t) {
             t.type(QStringLiteral("abc"));
             t.control.insertPageBreak();
             t.control.editUndoAction();
             t.key(Qt::Key_Left);
             t.key(Qt::Key_Right);
             t.key(Qt::Key_Home);
             // A caret placed by the owner counts as a move like the keys before it, and the page
             // break is still waiting for Redo.
             t.control.setInsertionPoint(0, 1, true);
         },
         "abc", "0,1", "&Undo Typing", "&Redo Page Break"},
        {"redo after caret moves", "", 0, 0,
         [](T& t) {
             t.type(QStringLiteral("abc"));
             t.control.insertPageBreak();
             t.control.editUndoAction();
             t.key(Qt::Key_Left);
             // Home leaves the caret at 0, but Redo must put the break at its recorded place after
             // "abc". Breaking at the current caret would give "|abc".
             t.key(Qt::Key_Home);
             t.control.editRedoAction();
         },
         "abc|", "1,0", "&Undo Page Break", "&Redo"},
        {"three Undos, three Redos: every step back", "xyz", 0, 0,
         [](T& t) {
             t.threeStepsUndone();
             for (int i = 0; i < 3; ++i)
                 t.control.editRedoAction();
         },
         "axbycz", "0,5", "&Undo Typing", "&Redo"},
        {"three Undos, two Redos: the third waits", "xyz", 0, 0,
         [](T& t) {
             t.threeStepsUndone();
             t.key(Qt::Key_End); // caret moves keep the waiting steps
             t.control.editRedoAction();
             t.control.editRedoAction();
         },
         "axbyz", "0,3", "&Undo Typing", "&Redo Typing"},
        {"a key typed into a redone step drops the later ones", "xyz", 0, 0,
         [](T& t) {
             t.threeStepsUndone();
             t.control.editRedoAction();
             // The redone step now holds "aq". The steps for "b" and "c" were recorded against a
             // text without the "q", so they are dropped and the last Redo changes nothing.
             t.type(QStringLiteral("q"));
             t.control.editRedoAction();
         },
         "aqxyz", "0,2", "&Undo Typing", "&Redo"},
        {"a Backspace joining a redone run drops the later steps", "abcdef", 0, 6,
         [](T& t) {
             t.key(Qt::Key_Backspace);
             t.type(QStringLiteral("x"));
             t.control.editUndoAction();
             t.control.editUndoAction();
             t.control.editRedoAction();
             // The redone Backspace left "abcde", and this one joins it and leaves "abcd". The
             // typed "x" was recorded at offset 5, which this text no longer has, so it must not
             // be redone.
             t.key(Qt::Key_Backspace);
             t.control.editRedoAction();
         },
         "abcd", "0,4", "&Undo Backspace", "&Redo"},
        {"a redone typing step takes the next keys", "", 0, 0,
         [](T& t) {
             t.type(QStringLiteral("abc"));
             t.control.editUndoAction();
             t.control.editRedoAction();
             // After a Redo the typing step stays open, unlike after an Undo. "d" joins "abc", and
             // one Undo removes all four letters.
             t.type(QStringLiteral("d"));
             t.control.editUndoAction();
         },
         "", "0,0", "&Undo", "&Redo Typing"},
        {"the owner's caret placement starts a new insertion", "", 0, 0,
         [](T& t) {
             t.type(QStringLiteral("ab"));
             t.control.setInsertionPoint(0, 0, true);
             t.type(QStringLiteral("x"));
             t.control.editUndoAction();
         },
         "ab", "0,0", "&Undo Typing", "&Redo Typing"},
        {"a click starts a new insertion", "", 0, 0,
         [](T& t) {
             t.type(QStringLiteral("ab"));
             // The point lies at the start of the first line, so "x" goes in before "ab". Undo
             // then returns the caret to 0,0, which also shows where the click landed.
             QTest::mouseClick(t.canvas, Qt::LeftButton, Qt::NoModifier, QPoint(5, 11));
             t.type(QStringLiteral("x"));
             t.control.editUndoAction();
         },
         "ab", "0,0", "&Undo Typing", "&Redo Typing"},
        {"read-only: no Undo", "", 0, 0,
         [](T& t) {
             t.type(QStringLiteral("ab"));
             // The typed step is still on the stack, but a read-only control refuses the action
             // and shows both captions without a step name.
             t.control.ReadOnly = true;
             t.control.editUndoAction();
         },
         "ab", "0,2", "&Undo", "&Redo"},
    };
    for (const HistoryRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A row may switch this on, so it is reset before the next document is loaded.
        control.ReadOnly = false;
        load(QString::fromUtf8(row.start), row.paragraph, row.offset);
        ticks += 10000; // no double clicks across rows
        row.steps(*this);
        EXPECT_EQ(text(), row.text);
        EXPECT_EQ(caret(), row.caret);
        EXPECT_EQ(control.undoMenuText().toStdString(), row.undoCaption);
        EXPECT_EQ(control.redoMenuText().toStdString(), row.redoCaption);
    }
    // The read-only row is the last in the table, so no further pass through the loop would reset
    // it.
    control.ReadOnly = false;
}

// A new step that changes the document drops every undone step, which would replay its
// places onto other text; a caret move keeps them.
TEST_F(UndoHistoryTest, NewStepsDropTheRedoStep) {
    using T = UndoHistoryTest;
    // The kept flag tells whether both undone steps must still be redoable after the row's step.
    const struct {
        const char* name;
        std::function<void(T&)> step;
        bool kept;
    } rows[] = {
        {"paste", [](T& t) {
             t.doc().setInsertionPoint(0, 1, false);
             QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
             t.control.editPasteAction();
         }, false},
        {"drop from another program", [](T& t) {
             // Plays the part of the data another program would offer; only its text is filled in.
             FTTestDragItem item;
             item.setText(QStringLiteral("xyz"));
             t.control.setInsertionPoint(0, 1, true);
             t.control.callDropObjectAt(&item, 1, 6, 8);
         }, false},
        {"page break", [](T& t) { t.control.insertPageBreak(); }, false},
        {"formatting", [](T& t) {
             t.select(0, 0, 0, 2);
             t.control.changeBoldStyle();
         }, false},
        {"deleting a selection", [](T& t) {
             t.select(0, 0, 0, 2);
             t.key(Qt::Key_Backspace);
         }, false},
        {"picture resize", [](T& t) {
             // The picture takes the offset after "ab", so 3 is the place just right of it. The
             // ASSERT leaves only this function and not the test, which then goes on to its own
             // checks.
             const std::shared_ptr<FTPicture> picture = t.doc().getPictureAtOffset(t.doc().newInsertionOffset(0, 3));
             ASSERT_TRUE(picture);
             // The picture is resized first and the step is recorded afterwards, with the old size
             // and the new one both passed in.
             picture->setPictureSize(60, 30);
             t.history().saveImageChange(t.doc().newInsertionOffset(0, 3), 40, 20, 60, 30);
         }, false},
        {"margins", [](T& t) {
             // The two recording calls must enclose the change: the first keeps the old margins,
             // the second completes the same step with the new ones.
             t.history().saveOriginalMargins(QStringLiteral("Margins"));
             t.doc().setMargins(0.5, 0.5, 0.5, 0.5);
             t.history().saveNewMargins();
         }, false},
        {"an edit all over the document", [](T& t) {
             // The end, the XML and the first paragraph's format describe the document before the
             // edit, so all three are read before the colour changes. Taken later, they would make
             // Undo restore the edited state.
             const FTInsertionOffset end = t.doc().newInsertionOffset(0, t.doc().getParagraph(0)->getLength());
             const QString before = t.doc().getXML(t.doc().newInsertionOffset(0, 0), end);
             const auto first = t.doc().getParagraph(0)->getParagraphFormat();
             t.doc().changeTextColor(t.doc().newInsertionOffset(0, 0), t.doc().newInsertionOffset(0, 2),
                                     Color(255, 0, 0));
             t.history().saveWholeDocumentEdit(end, before, first, t.doc().getInsertionOffset(), std::nullopt,
                                               std::nullopt);
         }, false},
        {"caret moves", [](T& t) {
             t.key(Qt::Key_Left);
             t.key(Qt::Key_Right, Qt::AltModifier);
             t.select(0, 0, 0, 1);
         }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // "ab", the picture and " cd" make 2 + 1 + 3 offsets, so the caret goes to 6, the end of
        // the line.
        control.setXML(QString::fromLatin1(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><version c=\"Orlenta\" ft=\"script\" fv=\"5\" "
            "dt=\"\"/><Paragraphs><FTParagraph as=\"0\" ls=\"1\" a=\"1\" ps=\"\"><FTStyleRun f=\"Arial\" "
            "s=\"12\" t=\"ab\"/><FTPicture w=\"40\" h=\"20\" d=\"" +
            QByteArray(3 * 40 * 20, '\x40').toBase64() +
            "\"/><FTStyleRun f=\"Arial\" s=\"12\" t=\" cd\"/></FTParagraph></Paragraphs></root>"));
        control.setInsertionPoint(0, 6, true);
        type(QStringLiteral("abc"));
        // Left splits the typing, so "abc" and "x" become two steps and the two Undos leave two to
        // redo.
        key(Qt::Key_Left);
        type(QStringLiteral("x"));
        control.editUndoAction();
        control.editUndoAction();
        // Without waiting steps a row could pass or fail for the wrong reason, so the test stops
        // here if there are not two.
        ASSERT_EQ(history().getRedoCount(), 2);
        row.step(*this);
        control.updateDraw();
        EXPECT_EQ(history().isRedoable(), row.kept);
        // The steps are still valid in this case and Redo would change the document, so the checks
        // below do not apply.
        if (row.kept)
            continue;
        EXPECT_EQ(history().getRedoName(), QString());
        // Even when Redo is called with nothing left, the whole document must stay as the new step
        // left it, formatting included.
        const QString xml = doc().getXML();
        control.editRedoAction();
        EXPECT_EQ(doc().getXML(), xml) << "Redo changes nothing";
    }
}

TEST_F(UndoHistoryTest, EmptyAfterClear) {
    load(QStringLiteral("abc"));
    // A cleared history still holds a typing item without text, ready for the next key. It counts
    // in the stack size but is no step to undo, so a size of 1 and nothing undoable belong
    // together.
    EXPECT_EQ(history().getStackSize(), 1) << "one empty typing item";
    EXPECT_FALSE(history().isUndoable());
    EXPECT_EQ(history().getUndoName(), QString());
    EXPECT_TRUE(history().isNewInsertion());
}

TEST_F(UndoHistoryTest, BoldUndoAndRedoSelectTheRange) {
    load(QStringLiteral("hello world"));
    const std::string plain = content();
    select(0, 0, 0, 5);
    bold();
    const std::string bolded = content();
    // The later comparisons only mean something if the content shows the bold, since the plain
    // text is the same before and after.
    ASSERT_NE(plain, bolded);
    control.editUndoAction();
    EXPECT_EQ(content(), plain);
    EXPECT_EQ(selection(), "0,0-0,5");
    control.editRedoAction();
    EXPECT_EQ(content(), bolded);
    EXPECT_EQ(selection(), "0,0-0,5");
    EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Bold"));
}

TEST_F(UndoHistoryTest, AlignmentWithoutSelection) {
    load(QStringLiteral("one|two|three"), 1, 1);
    align(2, QStringLiteral("Center Alignment"));
    // Index 0 is the top of the stack, so this is the item below it. Recording opened an empty
    // typing item above the paragraph step, and the second recording call still had to find and
    // complete the step underneath.
    auto* item = dynamic_cast<FTCUndoParagraph*>(history().peek(1).get());
    ASSERT_NE(item, nullptr) << "the typing item went over the paragraph item";
    EXPECT_TRUE(item->hasNewContent()) << "completed one place below the top";
    EXPECT_EQ(doc().getParagraph(1)->getAlignment(), 2);
    control.editUndoAction();
    // The starting alignment is not spelled out; it is enough that the centred value is gone.
    EXPECT_NE(doc().getParagraph(1)->getAlignment(), 2);
    EXPECT_EQ(selection(), "1,0-1,3") << "the whole paragraph";
    control.editRedoAction();
    EXPECT_EQ(doc().getParagraph(1)->getAlignment(), 2);
    EXPECT_EQ(text(), "one|two|three");
}

TEST_F(UndoHistoryTest, ParagraphFormatOverSeveralParagraphs) {
    load(QStringLiteral("one|two|three|four"));
    const std::string before = content();
    // The selection begins and ends in mid-paragraph, but alignment belongs to whole paragraphs.
    // Undo therefore selects from 0,0 to 2,5, the end of "three", and leaves the fourth paragraph
    // out.
    select(0, 1, 2, 2);
    align(3, QStringLiteral("Right Alignment"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc().getParagraph(i)->getAlignment(), 3);
    control.editUndoAction();
    EXPECT_EQ(content(), before);
    EXPECT_EQ(selection(), "0,0-2,5");
}

TEST_F(UndoHistoryTest, ParagraphItemWithoutAfterStateRedoesNothing) {
    load(QStringLiteral("one|two"));
    select(0, 0, 1, 3);
    // Only the first of the two recording calls is made, so the step knows the old format but not
    // the new one. Undo can work from that; Redo has nothing to apply.
    history().saveOriginalParagraph(QStringLiteral("Paragraph Style"));
    doc().setParagraphAlignment(2);
    control.editUndoAction();
    const std::string undone = content();
    control.editRedoAction();
    EXPECT_EQ(content(), undone) << "the paragraphs stay";
    EXPECT_EQ(text(), "one|two");
}

TEST_F(UndoHistoryTest, SecondCallWithoutItemDoesNothing) {
    load(QStringLiteral("one"));
    type(QStringLiteral("x"));
    // Each of these completes a step of its own kind begun earlier. The history holds only typing
    // here, and the typing step must stay as it is.
    history().saveNewParagraph();
    history().saveNewMargins();
    history().saveNewPage();
    EXPECT_EQ(control.undoMenuText(), QStringLiteral("&Undo Typing"));
}

TEST_F(UndoHistoryTest, Limit128KeepsTheLatestSteps) {
    load(QStringLiteral("abc"));
    // Steps 0 to 129 are 130 in number, two over the limit, so 0 and 1 fall off the bottom. The
    // oldest one left, below 128 others, is "Margins 2".
    for (int i = 0; i < 130; ++i) {
        history().saveOriginalMargins(QStringLiteral("Margins %1").arg(i));
        history().saveNewMargins();
    }
    EXPECT_EQ(history().getStackSize(), 129) << "128 steps and the open typing item";
    EXPECT_EQ(history().peek(128)->getUndoName(), QStringLiteral("Margins 2"));
    EXPECT_EQ(history().getUndoName(), QStringLiteral("Margins 129"));
}

TEST(UndoHistoryLimit, ZeroKeepsAStepAndTheTypingItem) {
    FormattedText control;
    // The limit is set before the control opens, and the manager then reports 1, so zero is raised
    // to one. Recording B pushes A out and leaves B with the typing item above it, two in all.
    control.UndoLimit = 0;
    control.open();
    FTCUndoManager& history = *control.getUndoManager();
    EXPECT_EQ(history.getStackLimit(), 1);
    history.saveOriginalMargins(QStringLiteral("A"));
    history.saveOriginalMargins(QStringLiteral("B"));
    EXPECT_EQ(history.getStackSize(), 2);
    EXPECT_EQ(history.getUndoName(), QStringLiteral("B"));
    control.close();
}

// An item whose undo and redo fail.
class FailingItem : public FTCUndoBase {
public:
    using FTCUndoBase::FTCUndoBase;
    // The exception passes through the manager, which lets the test see what state it leaves
    // behind.
    void undo() override { throw std::runtime_error("undo failed"); }
    void redo() override { throw std::runtime_error("redo failed"); }
};

TEST_F(UndoHistoryTest, FailureRestoresTheUpdateHold) {
    load(QStringLiteral("abc"));
    history().push(std::make_shared<FailingItem>(&history(), QStringLiteral("Broken")));
    // The error has to reach the caller, and the hold on updates must be back at its earlier
    // value: off in this first round, on in the second. Simply switching it off after a failure
    // would pass here and fail there.
    EXPECT_THROW(history().undo(), std::runtime_error);
    EXPECT_FALSE(control.inhibitUpdates);
    control.setInhibitUpdates(true);
    history().push(std::make_shared<FailingItem>(&history(), QStringLiteral("Broken")));
    EXPECT_THROW(history().undo(), std::runtime_error);
    EXPECT_TRUE(control.inhibitUpdates) << "the hold it found";
    // Released so that the hold does not last beyond the test.
    control.setInhibitUpdates(false);
}

TEST_F(UndoHistoryTest, OwnerEditsWithoutStepClearTheHistory) {
    load(QStringLiteral("abc"), 0, 3);
    type(QStringLiteral("d"));
    // This insertion comes from the owner and records no step. The typed "d" was recorded for a
    // text without the "e", so the history is emptied and Undo is no longer offered.
    control.insertText(QStringLiteral("e"));
    EXPECT_FALSE(control.isUndoActionAvailable());
}

} // namespace
