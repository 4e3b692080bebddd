// Keys and the mouse delivered to a control in a real window through QTest.
#include "support/ControlWindowFixture.h"
#include "platform/FTScrollbar.h"
#include "platform/KeyState.h"
#include "textengine/control/FormattedText.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends key and mouse events to the canvas of a shown control and reads back the text, caret,
// selection and undo history they leave. An event goes from QTest to the canvas, on to the control
// and from there into the document and the undo manager. The tests share a change counter and a
// hand-driven clock, which the control reads when it counts clicks. The base fixture has to be set
// up first, and the text is set anew before most checks so that one step does not lean on another.
class ControlInputTest : public ControlWindowFixture {
protected:
    int changes = 0;
    // Stands still until a test adds to it, so clicks follow each other without delay, however
    // slowly the test runs.
    qint64 ticks = 1000;

    // The clock is replaced before the control is shown, and TextChanged is connected afterwards
    // so that showing it is not counted.
    void SetUp() override {
        ControlWindowFixture::SetUp();
        control.tickCount = [this] { return ticks; };
        showControl();
        control.TextChanged = [this] { ++changes; };
    }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(canvas, k, m); }
    // The caret is placed after the text, as its position refers to the new paragraphs. The
    // counter is cleared last to leave out both calls.
    void setUpText(const QString& t, int paragraph, int offset) {
        control.setText(t);
        control.setInsertionPoint(paragraph, offset, true);
        changes = 0;
    }
    // The point at a paragraph's line 0 and x pixels in (edit view: the text starts at the
    // 0.06-inch margin, the display one pixel in).
    QPoint linePoint(int x) const { return QPoint(1 + 4 + x, 1 + 4 + 6); }
};

TEST_F(ControlInputTest, TypedTextGoesIntoTheDocument) {
    QTest::keyClicks(canvas, QStringLiteral("Hello"));
    key(Qt::Key_Return);
    QTest::keyClicks(canvas, QStringLiteral("x"));
    key(Qt::Key_Tab);
    // Key code and text travel separately in this event, and the document takes the text: the
    // small letter, not the capital the key is named after.
    QTest::sendKeyEvent(QTest::Click, canvas, Qt::Key_Udiaeresis, QStringLiteral("\u00fc"), Qt::NoModifier);
    key(Qt::Key_Escape);
    EXPECT_EQ(text(), "Hello|x>\u00fc");
    // Five letters, Return, "x", Tab and the umlaut make nine changes; Escape adds none.
    EXPECT_EQ(changes, 9);
    EXPECT_EQ(control.getUndoManager()->getUndoName(), QStringLiteral("Typing"));
    EXPECT_TRUE(control.updateFlag && control.scrollToCaretFlag) << "the redraw waits for the tick";
}

struct EditRow {
    const char* name;
    const char* text;
    int paragraph, offset;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* after;
    const char* caret;
};

TEST_F(ControlInputTest, EditingKeys) {
    // Alt and Control give the same word steps. Backspace at 11 in "hello world" removes 6..11 and
    // leaves the space, while Delete at 5 stops at the next word and so takes only the space. At
    // the start of a paragraph the word step takes the break and the word before it: "x abc|de"
    // becomes "x de" with the caret at 0,2.
    const EditRow rows[] = {
        {"alt backspace: word", "hello world", 0, 11, Qt::Key_Backspace, Qt::AltModifier, "hello ", "0,6"},
        {"alt delete: the space", "hello world", 0, 5, Qt::Key_Delete, Qt::AltModifier, "helloworld", "0,5"},
        {"backspace", "abc", 0, 2, Qt::Key_Backspace, Qt::NoModifier, "ac", "0,1"},
        {"ctrl backspace: word", "hello world", 0, 11, Qt::Key_Backspace, Qt::ControlModifier, "hello ", "0,6"},
        {"ctrl delete: the space", "hello world", 0, 5, Qt::Key_Delete, Qt::ControlModifier, "helloworld", "0,5"},
        {"delete", "abc", 0, 1, Qt::Key_Delete, Qt::NoModifier, "ac", "0,1"},
        {"backspace joins", "ab\rcd", 1, 0, Qt::Key_Backspace, Qt::NoModifier, "abcd", "0,2"},
        {"delete joins", "ab\rcd", 0, 2, Qt::Key_Delete, Qt::NoModifier, "abcd", "0,2"},
        {"backspace at the start", "ab", 0, 0, Qt::Key_Backspace, Qt::NoModifier, "ab", "0,0"},
        {"delete at the end", "ab", 0, 2, Qt::Key_Delete, Qt::NoModifier, "ab", "0,2"},
        {"alt backspace over a break", "x abc\rde", 1, 0, Qt::Key_Backspace, Qt::AltModifier, "x de", "0,2"},
        {"return splits", "abcd", 0, 2, Qt::Key_Return, Qt::NoModifier, "ab|cd", "1,0"},
        {"keypad enter splits", "abcd", 0, 2, Qt::Key_Enter, Qt::KeypadModifier, "ab|cd", "1,0"},
        {"escape types nothing", "ab", 0, 1, Qt::Key_Escape, Qt::NoModifier, "ab", "0,1"},
        {"F5 types nothing", "ab", 0, 1, Qt::Key_F5, Qt::NoModifier, "ab", "0,1"},
    };
    for (const EditRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Text and caret are set afresh, so a row does not depend on what the row before it left.
        setUpText(QString::fromUtf8(row.text), row.paragraph, row.offset);
        key(row.key, row.modifiers);
        EXPECT_EQ(text(), row.after);
        EXPECT_EQ(caret(), row.caret);
    }
}

TEST_F(ControlInputTest, DeletionSteps) {
    setUpText(QStringLiteral("abcdef"), 0, 6);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(control.getUndoManager()->getUndoName(), QStringLiteral("Backspace"));
    int backspaces = 0;
    // peek(0) is the newest record and peek gives null past the oldest, which ends the loop.
    // Counting by name leaves room for other records in the history.
    for (int i = 0; control.getUndoManager()->peek(i); ++i)
        backspaces += control.getUndoManager()->peek(i)->getUndoName() == QLatin1String("Backspace");
    EXPECT_EQ(backspaces, 1) << "a run of Backspaces is one step";

    setUpText(QStringLiteral("ab"), 0, 0);
    // Compared with the size before the key and not with 0, so records already in the history do
    // not matter.
    const int before = control.getUndoManager()->getStackSize();
    key(Qt::Key_Backspace);
    EXPECT_EQ(control.getUndoManager()->getStackSize(), before) << "nothing removed, nothing recorded";

    setUpText(QStringLiteral("hello world"), 0, 0);
    doc().selectSegment(0, 0, 0, 5);
    QTest::keyClicks(canvas, QStringLiteral("J"));
    EXPECT_EQ(text(), "J world");
    const FTCUndoManager& history = *control.getUndoManager();
    ASSERT_GE(history.getStackSize(), 2);
    // Typing over a selection makes two records, the removal below and the new letter on top, so
    // undoing goes letter first.
    EXPECT_EQ(history.peek(1)->getUndoName(), QStringLiteral("Delete"));
    EXPECT_EQ(history.peek(0)->getUndoName(), QStringLiteral("Typing"));
}

struct NavRow {
    const char* name;
    int paragraph, offset;
    bool select; // "ghi" of paragraph 1 selected first
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* caret;
    const char* selected; // "" when nothing
};

TEST_F(ControlInputTest, NavigationKeys) {
    // Paragraph 1 is "de fg hij": words start at 0, 3 and 6 and end at 2, 5 and 9. From 6, already
    // a word start, a word step left goes to 3. From 5, already a word end, a step right skips the
    // space and goes to 9. Alt with Up or Down works the same way with paragraphs: at an edge it
    // moves on to the neighbouring one.
    const NavRow rows[] = {
        {"left", 1, 2, false, Qt::Key_Left, Qt::NoModifier, "1,1", ""},
        {"right", 1, 2, false, Qt::Key_Right, Qt::NoModifier, "1,3", ""},
        {"left collapses to the start", 1, 4, true, Qt::Key_Left, Qt::NoModifier, "1,4", ""},
        {"right collapses to the end", 1, 4, true, Qt::Key_Right, Qt::NoModifier, "1,7", ""},
        {"ctrl left: word start", 1, 6, false, Qt::Key_Left, Qt::ControlModifier, "1,3", ""},
        {"ctrl right: word end", 1, 5, false, Qt::Key_Right, Qt::ControlModifier, "1,9", ""},
        {"ctrl shift right selects a word", 1, 3, false, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier,
         "1,5", "fg"},
        {"ctrl end: document end", 0, 1, false, Qt::Key_End, Qt::ControlModifier, "2,2", ""},
        {"ctrl home: document start", 2, 1, false, Qt::Key_Home, Qt::ControlModifier, "0,0", ""},
        {"alt left: word start", 1, 6, false, Qt::Key_Left, Qt::AltModifier, "1,3", ""},
        {"alt right: word end", 1, 5, false, Qt::Key_Right, Qt::AltModifier, "1,9", ""},
        {"shift right selects", 1, 2, false, Qt::Key_Right, Qt::ShiftModifier, "1,3", " "},
        {"alt down: paragraph end", 0, 1, false, Qt::Key_Down, Qt::AltModifier, "0,3", ""},
        {"alt down at the end: next one", 0, 3, false, Qt::Key_Down, Qt::AltModifier, "1,9", ""},
        {"alt up: paragraph start", 1, 3, false, Qt::Key_Up, Qt::AltModifier, "1,0", ""},
        {"alt up at a start: previous", 1, 0, false, Qt::Key_Up, Qt::AltModifier, "0,0", ""},
        {"down: next line", 0, 1, false, Qt::Key_Down, Qt::NoModifier, "1,1", ""},
        {"up: previous line", 1, 1, false, Qt::Key_Up, Qt::NoModifier, "0,1", ""},
        {"home", 1, 5, false, Qt::Key_Home, Qt::NoModifier, "1,0", ""},
        {"end", 1, 5, false, Qt::Key_End, Qt::NoModifier, "1,9", ""},
        {"alt end: document end", 0, 1, false, Qt::Key_End, Qt::AltModifier, "2,2", ""},
        {"alt home: document start", 2, 1, false, Qt::Key_Home, Qt::AltModifier, "0,0", ""},
        {"shift end selects to the line end", 1, 5, false, Qt::Key_End, Qt::ShiftModifier, "1,9", " hij"},
        {"letter with an arrow held moves", 1, 2, false, Qt::Key_unknown, Qt::NoModifier, "1,3", ""},
    };
    for (const NavRow& row : rows) {
        SCOPED_TRACE(row.name);
        setUpText(QStringLiteral("abc\rde fg hij\rkl"), row.paragraph, row.offset);
        // Draws the new text before the key is sent, as Up, Down, Home and End move by laid-out
        // lines.
        control.updateFull();
        if (row.select)
            doc().selectSegment(1, 4, 1, 7);
        // This key value marks the row with a held arrow. From 1,2 the press of Right moves to 3
        // and the letter, arriving before the release, moves to 4 without being typed. The branch
        // makes its own checks and goes on to the next row.
        if (row.key == Qt::Key_unknown) {
            QTest::keyPress(canvas, Qt::Key_Right);
            QTest::keyClick(canvas, Qt::Key_X);
            QTest::keyRelease(canvas, Qt::Key_Right);
            // The press moved one, the letter another while the arrow was held.
            EXPECT_EQ(caret(), "1,4");
            EXPECT_EQ(text(), "abc|de fg hij|kl");
            continue;
        }
        key(row.key, row.modifiers);
        EXPECT_EQ(caret(), row.caret);
        FTInsertionOffset start, end;
        doc().getSelectionRange(start, end);
        // The range is read as text only when something is selected; otherwise the row's empty
        // string is compared.
        const std::string selected = doc().isSelected(false) ? toQString(doc().getText(start, end)).toStdString() : "";
        EXPECT_EQ(selected, row.selected);
        EXPECT_EQ(text(), "abc|de fg hij|kl") << "navigation changes no text";
    }
}

TEST_F(ControlInputTest, MenuShortcutsAreLeftToTheMenus) {
    setUpText(QStringLiteral("abc"), 0, 1);
    // The key state is a single shared instance, so the modifier set here would last beyond this
    // test if it were not taken back below.
    KeyState::instance().setModifiers(Qt::ControlModifier);
    // False tells the caller that the key was not used, which leaves it free for a menu.
    EXPECT_FALSE(control.callKeyDown(QStringLiteral("c")));
    EXPECT_TRUE(control.callKeyDown(QString(QChar(8)))) << "Command+Backspace deletes";
    KeyState::instance().setModifiers(Qt::NoModifier);
    EXPECT_EQ(text(), "bc");
    // The owner's KeyDown is asked first, and true ends the handling there. For "z" below it gives
    // false, so that key goes on to KeyPress.
    control.KeyDown = [](const QString& k) { return k == QLatin1String("q"); };
    EXPECT_TRUE(control.callKeyDown(QStringLiteral("q")));
    EXPECT_EQ(text(), "bc") << "the owner took it";
    // KeyPress gets the key by reference and may change it before it is typed: "z" goes in as "Z",
    // at offset 0 where the deletion left the caret.
    control.KeyPress = [](QString& k) { k = k.toUpper(); };
    EXPECT_TRUE(control.callKeyDown(QStringLiteral("z")));
    EXPECT_EQ(text(), "Zbc");
}

// A right click whose menu closes without a choice (Escape), or builds none, is over: the
// next key is typed, not swallowed as part of a press.
TEST_F(ControlInputTest, ContextualClickWithoutAChoiceGivesKeysBack) {
    // ExecMenu is static and shared by all canvases, so the old one is kept here and put back at
    // the end.
    const auto savedExec = FormattedTextCanvas::ExecMenu;
    // Returns at once with no action, as a menu closed by Escape would; a real menu would wait for
    // a user.
    FormattedTextCanvas::ExecMenu = [](QMenu&, const QPoint&) -> QAction* { return nullptr; };
    for (const bool builds : {true, false}) {
        SCOPED_TRACE(builds ? "menu closed without a choice" : "no menu");
        setUpText(QStringLiteral("abc"), 0, 3);
        control.ConstructContextualMenu = [builds](QMenu* base, int, int) {
            if (builds)
                base->addAction(QStringLiteral("Item"));
            return builds;
        };
        // The click goes to the window, not straight to the canvas, so Qt itself delivers it to
        // the widget under the point. That is why the point is mapped into the host.
        QTest::mouseClick(host.windowHandle(), Qt::RightButton, {}, canvas->mapTo(&host, linePoint(40)));
        key(Qt::Key_X);
        EXPECT_EQ(text(), "abcx");
    }
    FormattedTextCanvas::ExecMenu = savedExec;
}

TEST_F(ControlInputTest, ReadOnlyTypesNothingButNavigates) {
    setUpText(QStringLiteral("abc"), 0, 1);
    control.setReadOnly(true);
    QTest::keyClicks(canvas, QStringLiteral("xy"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Right);
    EXPECT_EQ(text(), "abc");
    // From 1 the Right key moves to 2, so keys still reach a read-only control; only the editing
    // ones do nothing.
    EXPECT_EQ(caret(), "0,2");
    EXPECT_EQ(changes, 0);
}

TEST_F(ControlInputTest, ClicksPlaceAndSelect) {
    setUpText(QStringLiteral("hello world again\rsecond"), 0, 0);
    control.updateFull();
    const QPoint inWorld = linePoint(45); // inside "world"
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, inWorld);
    const FTInsertionOffset placed = doc().getInsertionOffset();
    EXPECT_EQ(placed.paragraph, 0);
    // The exact offset depends on the font's widths, so any place strictly inside 6..11 will do.
    // It is kept in placed for the Shift click at the end.
    EXPECT_GT(placed.offset, 6);
    EXPECT_LT(placed.offset, 11);
    EXPECT_FALSE(doc().isSelected(false));

    // A second press arrives as Qt's double click, then its release.
    QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, inWorld);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, inWorld);
    FTInsertionOffset start, end;
    doc().getSelectionRange(start, end);
    EXPECT_EQ(toQString(doc().getText(start, end)), QStringLiteral("world"));

    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, inWorld);
    doc().getSelectionRange(start, end);
    // The clock has not moved since the first click, so this one counts as the third of the series
    // and widens the selection from the word to the paragraph.
    EXPECT_EQ(control.getClickCount(), 3);
    EXPECT_EQ(start.offset, 0);
    EXPECT_EQ(end.paragraph, 0);
    // The text has 17 characters; offset 18 takes in the paragraph end as well.
    EXPECT_EQ(end.offset, 18) << "the paragraph with its end";

    ticks += 1000; // a new series
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, linePoint(2));
    EXPECT_FALSE(doc().isSelected(false));
    EXPECT_EQ(caret(), "0,0");
    // Shift keeps the caret at 0 as the fixed end and moves the other end to where the plain click
    // at the same x had put it.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, linePoint(45));
    doc().getSelectionRange(start, end);
    EXPECT_EQ(start.offset, 0) << "from the old caret itself";
    EXPECT_EQ(end.offset, placed.offset);
}

TEST_F(ControlInputTest, DragSelects) {
    setUpText(QStringLiteral("hello world again"), 0, 0);
    control.updateFull();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, linePoint(0));
    QTest::mouseMove(canvas, linePoint(30));
    // Lies past the end of the text, where the drag stops at the last character.
    QTest::mouseMove(canvas, linePoint(200));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, linePoint(200));
    FTInsertionOffset start, end;
    doc().getSelectionRange(start, end);
    ASSERT_TRUE(doc().isSelected(false));
    EXPECT_EQ(toQString(doc().getText(start, end)), QStringLiteral("hello world again"));
}

TEST_F(ControlInputTest, OwnersPressAndContextualClick) {
    setUpText(QStringLiteral("hello"), 0, 0);
    int ups = 0;
    control.MouseUp = [&](int, int) { ++ups; };
    // Returning true claims the press for the owner: the control leaves the caret alone and does
    // not call MouseUp for it.
    control.MouseDown = [](int, int) { return true; };
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, linePoint(20));
    EXPECT_EQ(caret(), "0,0");
    EXPECT_EQ(ups, 0) << "the owner's press gets no release";
    control.MouseDown = [](int, int) { return false; };
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, linePoint(20));
    EXPECT_EQ(ups, 0) << "a contextual click gets no release";
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, linePoint(20));
    // Only the last of the three clicks, a left one the owner declined, reaches MouseUp.
    EXPECT_EQ(ups, 1);
}

// insertText and deleteAll called by the program drop what the user could undo, while
// insertPageBreak records a step of its own.
TEST_F(ControlInputTest, ContentSettingClearsTheHistory) {
    QTest::keyClicks(canvas, QStringLiteral("abc"));
    EXPECT_TRUE(control.getUndoManager()->isUndoable());
    control.insertText(QStringLiteral("x"));
    EXPECT_FALSE(control.getUndoManager()->isUndoable());
    QTest::keyClicks(canvas, QStringLiteral("d"));
    control.deleteAll();
    EXPECT_FALSE(control.getUndoManager()->isUndoable());
    EXPECT_EQ(text(), "");
    control.insertTab(2);
    EXPECT_EQ(text(), ">>");
    control.insertPageBreak();
    EXPECT_EQ(control.getUndoManager()->getUndoName(), QStringLiteral("Page Break"));
    EXPECT_EQ(doc().getParagraphCount(), 2);
}

} // namespace

namespace {

// Adds nothing to the fixture; it gives the picture tests a suite name of their own.
class PictureMouseTest : public ControlInputTest {};

TEST_F(PictureMouseTest, CornerHandleDragResizes) {
    QByteArray red;
    // Three bytes for each of 40 x 20 pixels, 2400 in all, to match the w and h written into the
    // XML below.
    for (int i = 0; i < 40 * 20; ++i)
        red += QByteArray("\xff\x00\x00", 3);
    control.setPageViewMode();
    control.setXML(QString::fromLatin1(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><version c=\"Orlenta\" ft=\"script\" fv=\"5\" dt=\"\"/>"
        "<FTDocument bm=\"1\" lm=\"1\" pbc=\"255 255 255\" ph=\"11\" pw=\"8.5\" rm=\"1\" tm=\"1\"/><Paragraphs>"
        "<FTParagraph as=\"0\" ls=\"1\" a=\"1\" ps=\"\"><FTPicture w=\"40\" h=\"20\" d=\"" +
        red.toBase64() + "\"/></FTParagraph></Paragraphs></root>"));
    control.updateFull();
    // The picture fills 0..1 of its paragraph, so offset 1 is the place just behind it.
    std::shared_ptr<FTPicture> picture = doc().getPictureAtOffset(FTInsertionOffset(&doc(), 0, 1, false));
    ASSERT_TRUE(picture);
    std::shared_ptr<FTPage> page;
    int px = 0, py = 0;
    ASSERT_TRUE(control.findPictureCoordinates(picture.get(), page, px, py));
    // A click on the body selects it for resizing; then the corner handle is dragged.
    ticks += 100;
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(px + 10, py + 10));
    ASSERT_TRUE(doc().isInResizeMode());
    ticks += 100;
    // Two pixels inside the lower right corner of the 40 x 20 picture, where the handle is
    // grabbed.
    const QPoint corner(px + 38, py + 18);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, corner);
    EXPECT_EQ(doc().getResizeHandle(), 8);
    EXPECT_EQ(control.MouseCursor, Qt::SizeFDiagCursor);
    QTest::mouseMove(canvas, corner + QPoint(20, 10));
    QTest::mouseMove(canvas, corner + QPoint(40, 20));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, corner + QPoint(40, 20));
    const QString xml = doc().getXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("sw=\""))) << xml.left(600).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("sh=\"")));
    // A drag by 40 and 20 pixels about doubles the picture; the bound of 60 asks for clear growth
    // without fixing the exact width.
    EXPECT_GT(picture->getWidth(1.0, 0.0), 60);
    EXPECT_EQ(control.getUndoManager()->getUndoName(), QStringLiteral("Image Resize"));
    EXPECT_GT(changes, 0);
}

} // namespace
