// Formatting commands, the Edit actions with the real clipboard, dragging out and drops, on a
// control in a real window.
#include "support/ControlWindowFixture.h"
#include "support/DragAnswer.h"
#include "platform/FTScrollbar.h"
#include "platform/Flavours.h"
#include "platform/MenuItemAccess.h"
#include "textengine/control/FTTestDragItem.h"
#include "textengine/control/FormattedText.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/custom/FTCustom.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTPicture.h"
#include "platform/Picture.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"
#include "support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

// Puts a FormattedText control into a real window, applies commands, clipboard content, mouse
// input or drops to it, and compares short readings of the document, the selection and the undo
// history with what is expected. The usual order is setUpText(), a selection or caret, sometimes a
// clear() of the undo manager, then the action and the readings. setUpText() comes first because
// it also zeroes the change count. State crosses between helpers only through the fixture's
// control and that count.
class EditTest : public ControlWindowFixture {
protected:
    // Number of TextChanged calls since the last reset. Tests set it back to 0 between preparing
    // and acting, so it counts the reports of the action alone.
    int changes = 0;

    // The callback is installed after showControl(), so reports made while the window comes up are
    // not counted.
    void SetUp() override {
        ControlWindowFixture::SetUp();
        showControl();
        control.TextChanged = [this] { ++changes; };
    }

    // Paragraphs joined by "|"; tabs stay as they are.
    std::string text() {
        // The document separates paragraphs with '\r', so "one\rtwo" reads as "one|two". A literal
        // "|" in the text would look the same as a break, so test texts should not contain one.
        QString t = toQString(doc().getText());
        t.replace(QLatin1Char('\r'), QLatin1Char('|'));
        return t.toStdString();
    }
    // Gives "none", or start and end as paragraph,offset pairs counted from 0, with the end offset
    // just after the last selected character: the first five letters of "hello world" give
    // "0,0-0,5".
    std::string selection() {
        if (!doc().isSelected(false))
            return "none";
        FTInsertionOffset s, e;
        doc().getSelectionRange(s, e);
        return std::to_string(s.paragraph) + "," + std::to_string(s.offset) + "-" + std::to_string(e.paragraph) +
               "," + std::to_string(e.offset);
    }
    // Name of the step Undo would take back. Tests compare it with QString() for an empty history;
    // Qt treats null and empty strings as equal there.
    QString undoName() { return control.getUndoManager()->getUndoName(); }
    // Paragraphs in t are separated by '\r'. The count is reset after setText(), not before, so
    // that what loading reports is dropped. The undo history is not cleared here; tests that
    // expect an empty name clear it themselves.
    void setUpText(const QString& t) {
        control.setText(t);
        changes = 0;
    }
    // Offers the raw entries, keyed by flavour name, and optionally plain text. A null text leaves
    // the plain text format out altogether, whereas an empty one that is not null would still be
    // offered.
    void putOnClipboard(const std::map<QString, QByteArray>& raw, const QString& text) {
        auto* data = new QMimeData;
        for (const auto& [type, bytes] : raw)
            Flavours::write(*data, type, bytes);
        if (!text.isNull())
            data->setText(text);
        // The clipboard takes ownership of data, so it must not be deleted or reused here.
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // The point at line 0, x pixels into the text (edit view).
    QPoint linePoint(int x) const { return QPoint(1 + 4 + x, 1 + 4 + 6); }
};

// ---- Formatting ----

TEST_F(EditTest, BoldOnTheSelectionAndBack) {
    setUpText(QStringLiteral("hello world"));
    // Offsets 0 to 5 cover "hello". The second changeBoldStyle() finds that range bold and turns
    // it off again, after which no bold attribute may be left in the whole document and the
    // selection must still stand.
    control.selectSegment(0, 0, 0, 5);
    control.changeBoldStyle();
    EXPECT_TRUE(doc().getXML().contains(QLatin1String("b=\"true\"")));
    EXPECT_TRUE(control.selectionBold(false));
    EXPECT_EQ(undoName(), QStringLiteral("Bold"));
    EXPECT_EQ(changes, 1);
    control.changeBoldStyle();
    EXPECT_FALSE(doc().getXML().contains(QLatin1String("b=\"true\"")));
    EXPECT_EQ(selection(), "0,0-0,5");
}

// With no selection the command works on the word around the caret. Offset 8 lies inside "world",
// which spans 6 to 11, so that range turns italic and "hello" does not. The caret and the absence
// of a selection must survive, which is why they are read before the test selects anything.
TEST_F(EditTest, ItalicOnTheWordAtTheCaret) {
    setUpText(QStringLiteral("hello world"));
    control.setInsertionPoint(0, 8, true);
    control.changeItalicStyle();
    EXPECT_EQ(undoName(), QStringLiteral("Italic"));
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(doc().getInsertionOffset().offset, 8);
    control.selectSegment(0, 6, 0, 11);
    EXPECT_TRUE(control.selectionItalic(false));
    control.selectSegment(0, 0, 0, 5);
    EXPECT_FALSE(control.selectionItalic(true));
}

TEST_F(EditTest, BoldWithoutAWordSetsTheBinding) {
    setUpText(QStringLiteral("hello world"));
    control.setInsertionPoint(0, 6, true); // after the blank, before "world": no word around
    // Empties the history so that the empty undo name below shows that setting a pending style
    // records no step, even though it is reported as one change.
    control.getUndoManager()->clear();
    control.changeBoldStyle();
    // An assertion rather than an expectation, as the next line dereferences the binding.
    ASSERT_TRUE(control.getCurrentStyleBinding());
    EXPECT_TRUE(control.getCurrentStyleBinding()->getBold());
    EXPECT_EQ(undoName(), QString());
    EXPECT_EQ(changes, 1);
    // The typed letter takes the pending style. It lands at offset 6, giving "hello xworld", so
    // the range 6 to 7 holds just that letter.
    QTest::keyClicks(canvas, QStringLiteral("x"));
    control.selectSegment(0, 6, 0, 7);
    EXPECT_TRUE(control.selectionBold(false));
}

TEST_F(EditTest, ReadOnlyRefusesGuardedCommands) {
    setUpText(QStringLiteral("hello"));
    control.selectSegment(0, 0, 0, 5);
    // Taken before read-only is switched on, so the later comparison also shows that the switch
    // itself leaves the XML alone.
    const QString before = doc().getXML();
    control.setReadOnly(true);
    changes = 0;
    control.changeFont(QStringLiteral("Courier New"));
    control.changeLeftAlignment();
    control.setParagraphStyle(0);
    EXPECT_EQ(doc().getXML(), before);
    EXPECT_EQ(changes, 0);
    // Page margins are not among the guarded commands: the call works while the control is still
    // read-only, and it records an undo step.
    control.setMargins(2, 1, 1, 1);
    EXPECT_EQ(doc().getLeftMargin(), 2.0);
    EXPECT_EQ(undoName(), QStringLiteral("Margins"));
}

// Passing the current margins and page size back must be recognised as no change, with neither a
// report nor an undo step. The history is emptied first so that an older step cannot hide a new
// one.
TEST_F(EditTest, UnchangedMarginsRecordNothing) {
    setUpText(QStringLiteral("hello"));
    control.getUndoManager()->clear();
    control.setMargins(doc().getLeftMargin(), doc().getRightMargin(), doc().getTopMargin(), doc().getBottomMargin());
    control.setPageSize(doc().getPageWidth(), doc().getPageHeight());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(undoName(), QString());
}

// A page 8.5 wide with margins of 1 on both sides leaves 6.5 for text. A left margin of 7 exceeds
// that, and 6 plus 0.5 uses it up completely, so both are refused. A first line at -1 reaches back
// exactly to the page edge and is accepted; -1.5 would pass it.
TEST_F(EditTest, ParagraphMarginChecks) {
    control.setPageSize(8.5, 11);
    control.setMargins(1, 1, 1, 1);
    struct Row {
        double left, right, first;
        bool valid;
    };
    for (const Row& r : {Row{0, 0, 0, true}, Row{7, 0, 0, false}, Row{0, 0, -1, true}, Row{0, 0, -1.5, false},
                         Row{6, 0.5, 0, false}})
        EXPECT_EQ(control.isValidParagraphMargins(r.left, r.right, r.first), r.valid)
            << r.left << " " << r.right << " " << r.first;
}

TEST_F(EditTest, ParagraphMarginsStopAtTheLastParagraph) {
    setUpText(QStringLiteral("a\rb\rc\rd\re\rf"));
    // The range 3 to 10 runs past the six paragraphs, whose indexes are 0 to 5. Only 3, 4 and 5
    // may change, without a failure for the missing ones, and paragraph 2 just before the range
    // keeps its margin of 0.
    control.changeParagraphMarigns(3, 10, 0.25, 0.5, 0, 0, 0);
    EXPECT_EQ(doc().getParagraph(2)->getParagraphAttributes().leftMargin, 0.0);
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(doc().getParagraph(i)->getParagraphAttributes().leftMargin, 0.5) << i;
    EXPECT_EQ(undoName(), QStringLiteral("Paragraph Margins"));
}

TEST_F(EditTest, AlignmentChangesTheCaretParagraph) {
    setUpText(QStringLiteral("one\rtwo"));
    // The caret is in the second paragraph with nothing selected, so that one gets alignment 2,
    // centred, while the first keeps 1, left.
    control.setInsertionPoint(1, 1, true);
    control.changeCenterAlignment();
    EXPECT_EQ(doc().getParagraph(1)->getAlignment(), 2);
    EXPECT_EQ(doc().getParagraph(0)->getAlignment(), 1);
    EXPECT_EQ(undoName(), QStringLiteral("Center Alignment"));
}

// ---- Content (owner calls) ----

TEST_F(EditTest, InsertRtfAtTheCaret) {
    setUpText(QStringLiteral("ab"));
    control.setInsertionPoint(0, 1, true);
    QByteArray rtf("{\\rtf1\\ansi {\\b X}}");
    // The zero byte lands inside the control word \ansi, between its "a" and "n". Reading must
    // neither stop there nor let the rest of the word through as text: the result has to be
    // exactly "aXb".
    rtf.insert(8, '\0');
    control.insertRTF(rtf);
    EXPECT_EQ(text(), "aXb");
    EXPECT_EQ(changes, 1);
}

TEST_F(EditTest, SetRtfClearsTheHistory) {
    setUpText(QStringLiteral("old"));
    control.selectSegment(0, 0, 0, 3);
    // Gives the history a step, so that the empty undo name at the end shows a clearing and not
    // just a history that was never filled.
    control.changeBoldStyle();
    changes = 0;
    control.setRTF(QByteArray("{\\rtf1\\ansi new text\\par}"));
    // The closing \par ends the only paragraph and must not leave an empty one behind, which would
    // read as "new text|".
    EXPECT_EQ(text(), "new text");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(undoName(), QString());
}

TEST_F(EditTest, CustomObjectGetsPressAndRelease) {
    setUpText(QString());
    auto custom = std::make_shared<FTCustom>(&control, 40, 30, true);
    custom->open();
    std::vector<std::string> heard;
    custom->MouseDown = [&](int, int) { heard.push_back("down"); };
    custom->MouseUp = [&](int, int) { heard.push_back("up"); };
    control.insertObject(custom);
    control.setReadOnly(true); // a custom object still hears the mouse
    // The object is 40 by 30 pixels and is the only content, starting near the top left corner, so
    // (20, 20) hits it. The later click at (300, 200) misses it and must reach neither handler.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
    heard.clear();
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_TRUE(heard.empty());
}

// ---- Clipboard ----

TEST_F(EditTest, PasteTakesEngineXmlBeforeText) {
    // A second control serves only to produce valid engine XML. It has to be opened before it is
    // given text and is closed at the end.
    FormattedText other;
    other.open();
    other.setText(QStringLiteral("from xml"));
    const QString xml = other.getDoc()->getXML();
    // The two formats carry different words, so the pasted text tells which one was chosen.
    putOnClipboard({{QStringLiteral("FTCx"), xml.toUtf8()}}, QStringLiteral("from text"));
    setUpText(QString());
    control.editPasteAction();
    EXPECT_EQ(text(), "from xml");
    EXPECT_EQ(undoName(), QStringLiteral("Paste"));
    EXPECT_GE(changes, 1);
    other.close();
}

// The clipboard stays the same throughout, so the change from refused to available comes from the
// read-only flag alone. The line feed in the plain text becomes a paragraph break: "x" followed by
// "one\ntwo" reads "xone|two".
TEST_F(EditTest, PasteOfTextAndOnReadOnly) {
    putOnClipboard({}, QStringLiteral("one\ntwo"));
    setUpText(QStringLiteral("x"));
    control.setInsertionPoint(0, 1, true);
    control.setReadOnly(true);
    control.editPasteAction();
    EXPECT_EQ(text(), "x");
    EXPECT_FALSE(control.isPasteActionAvailable());
    control.setReadOnly(false);
    EXPECT_TRUE(control.isPasteActionAvailable());
    control.editPasteAction();
    EXPECT_EQ(text(), "xone|two");
}

TEST_F(EditTest, PasteIsAvailableForEachKindOfContent) {
    struct Row {
        const char* name;
        // Builds new content on request, because the clipboard takes over and later deletes the
        // object it is given.
        std::function<QMimeData*()> content;
        bool available;
    };
    // The returned function keeps only the pointer to the type name, so callers have to pass text
    // that outlives it, such as the string literals in the table.
    const auto raw = [](const char* type) {
        return [type] {
            auto* data = new QMimeData;
            Flavours::write(*data, QLatin1String(type), "x");
            return data;
        };
    };
    // The single byte "x" is neither valid XML nor RTF nor a PNG, yet those rows expect true:
    // availability depends on which formats are offered, not on whether their content can be read.
    // Reading problems show up at the paste itself.
    const Row rows[] = {
        {"nothing", [] { return new QMimeData; }, false},
        {"text", [] { auto* d = new QMimeData; d->setText(QStringLiteral("t")); return d; }, true},
        {"engine XML", raw("FTCx"), true},
        {"RTF", raw("RTF "), true},
        {"a picture", [] { auto* d = new QMimeData; d->setImageData(QImage(2, 2, QImage::Format_RGB32)); return d; }, true},
        {"a PNG by type", [] { auto* d = new QMimeData; d->setData(QStringLiteral("image/png"), "x"); return d; }, true},
        {"a private type only", [] { auto* d = new QMimeData; d->setData(QStringLiteral("application/x-other"), "x"); return d; }, false},
    };
    setUpText(QStringLiteral("x"));
    for (const Row& row : rows) {
        QGuiApplication::clipboard()->setMimeData(row.content());
        EXPECT_EQ(control.isPasteActionAvailable(), row.available) << row.name;
    }
}

// A failed read must leave the document, the selection and the history alone, so the XML has to be
// found unreadable before the selected "keep" is replaced. The plain text offered beside it is not
// used as a fallback either, or the document would change.
TEST_F(EditTest, MalformedXmlPasteChangesNothing) {
    setUpText(QStringLiteral("keep this"));
    control.selectSegment(0, 0, 0, 4);
    control.getUndoManager()->clear();
    const QString before = doc().getXML();
    putOnClipboard({{QStringLiteral("FTCx"), QByteArray("<root><FTDocument><Paragraphs><FTParagraph")}},
                   QStringLiteral("text"));
    control.editPasteAction();
    EXPECT_EQ(doc().getXML(), before);
    EXPECT_EQ(selection(), "0,0-0,4");
    EXPECT_EQ(undoName(), QString());
}

TEST_F(EditTest, CopyIsReadByAnotherProcess) {
    setUpText(QStringLiteral("hello\rworld"));
    control.selectSegment(0, 0, 1, 5);
    control.editCopyAction();
    QProcess peer;
    // The peer gets a list of MIME types and prints one line for each, in the order given, as the
    // type, a colon and the content. The checks below rely on that order.
    peer.start(QStringLiteral(CLIPBOARD_PEER_PATH),
               {QStringLiteral("text/plain"), QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                QStringLiteral("application/x-orlenta-ftcx")});
    // This process serves the clipboard while the peer reads it.
    ASSERT_TRUE(testsupport::waitForExit(peer, true));
    const QStringList lines = QString::fromUtf8(peer.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("text/plain: hello\\nworld"));
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("text/rtf: {\\rtf1"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QLatin1String("world")));
    EXPECT_TRUE(lines[2].startsWith(QLatin1String("application/rtf: {\\rtf1")));
    EXPECT_TRUE(lines[3].contains(QLatin1String("FTDocument")));
}

// "abc" is bold and the cut takes "bcd", which starts bold and ends plain. The pending style at
// the caret follows the first cut letter, so it is bold. The paste goes in at the caret left by
// the cut, between "a" and "ef", and restores "abcdef".
TEST_F(EditTest, CutBindsTheFirstCutStyle) {
    setUpText(QStringLiteral("abcdef"));
    control.selectSegment(0, 0, 0, 3);
    control.changeBoldStyle();
    control.selectSegment(0, 1, 0, 4);
    control.editCutAction();
    EXPECT_EQ(text(), "aef");
    EXPECT_EQ(undoName(), QStringLiteral("Cut"));
    ASSERT_TRUE(control.getCurrentStyleBinding());
    EXPECT_TRUE(control.getCurrentStyleBinding()->getBold());
    control.editPasteAction();
    EXPECT_EQ(text(), "abcdef");
}

TEST_F(EditTest, EditItemsFollowTheControl) {
    QAction undoItem, redoItem, cut, copy, paste, clear;
    const std::map<QString, QAction*> items = {
        {QStringLiteral("EditUndo"), &undoItem}, {QStringLiteral("EditRedo"), &redoItem},
        {QStringLiteral("EditCut"), &cut},       {QStringLiteral("EditCopy"), &copy},
        {QStringLiteral("EditPaste"), &paste},   {QStringLiteral("EditClear"), &clear}};
    // The lookup refers to the local map and actions, so it has to be removed before the test
    // returns. Use expectations rather than assertions until then, as a failed assertion would
    // leave the function early. Unknown names give nullptr.
    MenuItemAccess::setLookup([&](const QString& name) {
        auto it = items.find(name);
        return it == items.end() ? nullptr : it->second;
    });
    // The items start disabled and with automatic enabling on, so what is enabled later is the
    // control's doing.
    for (QAction* a : {&undoItem, &redoItem, &cut, &copy, &paste, &clear}) {
        MenuItemAccess::setAutoEnable(a, true);
        a->setEnabled(false);
    }
    // Losing the focus first makes the following gain a real change, now that the items can be
    // found. While focused, the control turns automatic enabling off for the items it manages;
    // losing the focus turns it on again, as checked near the end.
    control.callLostFocus();
    control.callGotFocus();
    EXPECT_FALSE(MenuItemAccess::autoEnable(&cut));
    setUpText(QStringLiteral("hello"));
    control.selectSegment(0, 0, 0, 5);
    control.changeBoldStyle();
    control.callEnableMenuItems();
    EXPECT_TRUE(undoItem.isEnabled());
    // The label carries the name of the step to undo. With nothing to redo, the other one is the
    // bare "&Redo".
    EXPECT_EQ(undoItem.text(), QStringLiteral("&Undo Bold"));
    EXPECT_EQ(redoItem.text(), QStringLiteral("&Redo"));
    EXPECT_TRUE(cut.isEnabled());
    EXPECT_TRUE(copy.isEnabled());
    EXPECT_TRUE(clear.isEnabled());
    control.callLostFocus();
    EXPECT_TRUE(MenuItemAccess::autoEnable(&cut));
    MenuItemAccess::setLookup(nullptr);
}

// ---- Dragging and drops ----

TEST_F(EditTest, ContentDragInTestMode) {
    setUpText(QStringLiteral("hello world"));
    control.selectSegment(0, 0, 0, 5);
    std::shared_ptr<DragItem> item = control.handleContentDrag(10, 10, true);
    // With true as the last argument the drag is not started but returned as a test item. The cast
    // result is asserted because the lines below dereference it.
    auto* test = dynamic_cast<FTTestDragItem*>(item.get());
    ASSERT_TRUE(test);
    FTInsertionOffset s, e;
    doc().getSelectionRange(s, e);
    // The public data holds the XML of the selected range only. The control's number travels
    // separately as private data in decimal digits, and must not be listed among the public
    // formats.
    EXPECT_EQ(test->RawData(QStringLiteral("FTCx")), doc().getXML(s, e).toUtf8());
    EXPECT_EQ(test->PrivateRawData(QStringLiteral("FTCp")), QByteArray::number(control.getHandle()));
    EXPECT_FALSE(test->RawDataAvailable(QStringLiteral("FTCp")));
    EXPECT_FALSE(test->NextItem());
    EXPECT_EQ(test->Text(), QStringLiteral("hello"));
    EXPECT_FALSE(test->PictureAvailable());
    // With dragging switched off no item is made at all, although the selection is still there.
    control.DragAndDrop = false;
    EXPECT_FALSE(control.handleContentDrag(10, 10, true));
}

TEST_F(EditTest, SelectionRectangleWithoutSelectionIsTheBounds) {
    setUpText(QStringLiteral("hello"));
    int x = 0, y = 0, w = 0, h = 0;
    control.findSelectionRectangle(x, y, w, h);
    EXPECT_EQ(QRect(x, y, w, h), QRect(control.Left, control.Top, control.Width, control.Height));
    control.selectSegment(0, 0, 0, 5);
    control.findSelectionRectangle(x, y, w, h);
    // The limits are loose because the width of five letters depends on the font, but they still
    // tell a text selection from an empty rectangle.
    EXPECT_GT(w, 10);
    EXPECT_LT(w, 100);
    EXPECT_GT(h, 5);
}

TEST_F(EditTest, DropTable) {
    // One drop of the start of "abcdef" back onto the control, with the text, selection and undo
    // name expected afterwards. An empty step means that nothing was recorded.
    struct Row {
        const char* name;
        int selectionEnd; // the selection 0..selectionEnd of "abcdef" is dragged
        int dropX;        // pixels into the line
        bool own;         // the drag comes from this control
        std::string text, selection;
        QString step;
    };
    // x = 400 is far right of the text and means the paragraph end. Moving "abc" there first
    // removes it, so the target offset 6 becomes 3 and the selection ends up as 3 to 6. x = 8
    // falls within the dragged letters, where a move has no effect. The foreign drop inserts a
    // copy and leaves the original.
    const Row rows[] = {
        {"move to the paragraph end", 3, 400, true, "defabc", "0,3-0,6", QStringLiteral("Move")},
        {"drop inside the own selection", 3, 8, true, "abcdef", "0,0-0,3", QString()},
        {"foreign drop clears the selection", 3, 400, false, "abcdefabc", "none", QStringLiteral("Drop")},
    };
    for (const Row& r : rows) {
        setUpText(QStringLiteral("abcdef"));
        control.selectSegment(0, 0, 0, r.selectionEnd);
        control.getUndoManager()->clear();
        changes = 0;
        std::shared_ptr<DragItem> dragged = control.handleContentDrag(0, 0, true);
        // Both kinds of drag carry the same public and private data, copied from a real drag of
        // the selection. They differ only in the source given here, so that alone decides between
        // move and copy.
        FTTestDragItem item(r.own ? &control : nullptr);
        item.rawDataDictionary = dynamic_cast<FTTestDragItem&>(*dragged).rawDataDictionary;
        item.privateRawDataDictionary = dynamic_cast<FTTestDragItem&>(*dragged).privateRawDataDictionary;
        const QPoint p = linePoint(r.dropX);
        control.callDropObjectAt(&item, 0, p.x(), p.y());
        EXPECT_EQ(text(), r.text) << r.name;
        EXPECT_EQ(selection(), r.selection) << r.name;
        EXPECT_EQ(undoName(), r.step) << r.name;
        // Where no step is expected, the drop must not report a change either.
        if (r.step.isEmpty()) {
            EXPECT_EQ(changes, 0) << r.name;
        }
    }
}

TEST_F(EditTest, ForgedSourceNumberIsACopy) {
    setUpText(QStringLiteral("abcdef"));
    control.selectSegment(0, 0, 0, 3);
    std::shared_ptr<DragItem> dragged = control.handleContentDrag(0, 0, true);
    // Another program's drag naming this control's number: inserted, never moved.
    FTTestDragItem item(nullptr);
    item.rawDataDictionary = dynamic_cast<FTTestDragItem&>(*dragged).rawDataDictionary;
    // The private data starts with this control's own number, but the item has no source control.
    // The number alone must not turn the drop into a move, which would give "defabc".
    item.privateRawDataDictionary.insert(QStringLiteral("FTCp"), QByteArray::number(control.getHandle()) + "/0/1");
    const QPoint p = linePoint(400);
    control.callDropObjectAt(&item, 0, p.x(), p.y());
    EXPECT_EQ(text(), "abcdefabc");
}

// "ef" goes to offset 1, between "a" and "bcd", and stays selected there as 1 to 3. The target
// lies before the source, so removing the source does not shift it.
TEST_F(EditTest, MoveToAnEarlierPlace) {
    setUpText(QStringLiteral("abcdef"));
    control.selectSegment(0, 4, 0, 6);
    control.handleMoveContent(doc().newInsertionOffset(0, 4), doc().newInsertionOffset(0, 6),
                              doc().newInsertionOffset(0, 1));
    EXPECT_EQ(text(), "aefbcd");
    EXPECT_EQ(selection(), "0,1-0,3");
    EXPECT_EQ(undoName(), QStringLiteral("Move"));
}

// Moves of the own selection: what the move gives, the paragraphs' alignments after it (a
// moved line keeps its own), and Undo and Redo giving back the exact XML either side.
TEST_F(EditTest, MovesUndoAndRedoExactly) {
    struct Row {
        const char* name;
        const char* text;
        // The moved range runs from sp,so to ep,eo, and the drop place is dp,dropOffset. All are
        // paragraph and offset pairs in the text before the move.
        int sp, so, ep, eo, dp, dropOffset;
        std::string moved, aligns; // aligns: 1 left, 2 centre, 3 right per paragraph; "" unchecked
    };
    // An offset one past a paragraph's letters takes in its end: 0 to 4 in "aaa" is the whole line
    // with its break. Such a line dropped at 1,3 becomes a line of its own, giving "bbb|aaa|ccc"
    // and not "bbbaaa|ccc". Dropped inside "dddd" at 2, it splits that line. A drop offset past
    // the end, such as 12 in the 11 letters of "hello world", counts as the end and does not cross
    // the break.
    const Row rows[] = {
        {"across, to the end of the range's last paragraph", "aaa bbb|ccc ddd|eee fff", 0, 4, 1, 3, 1, 7,
         "aaa  dddbbb|ccc|eee fff", ""},
        {"range ending at a paragraph start, to a later start", "aaa|bbb|ccc", 0, 0, 1, 0, 2, 0, "bbb|aaa|ccc",
         "213"},
        {"dropped right of a paragraph's end", "hello world|second line", 1, 0, 1, 6, 0, 12,
         "hello worldsecond| line", ""},
        {"upward across paragraphs into a line", "aaa|bbb ccc|ddd", 1, 4, 2, 2, 0, 1, "accc|ddaa|bbb d", ""},
        {"a line with its end, to a paragraph's end", "aaa|bbb|ccc", 0, 0, 0, 4, 1, 3, "bbb|aaa|ccc", "213"},
        {"a line with its end, past a paragraph's end", "aaa|bbb|ccc", 0, 0, 0, 4, 1, 4, "bbb|aaa|ccc", "213"},
        {"a line with its end, to the last paragraph's end", "aaa|bbb|ccc", 0, 0, 0, 4, 2, 3, "bbb|ccc|aaa",
         "231"},
        {"a line with its end, to a paragraph start", "aaa|bbb|ccc", 0, 0, 0, 4, 2, 0, "bbb|aaa|ccc", "213"},
        {"the last line up to the first", "aaa|bbb|ccc", 2, 0, 2, 4, 0, 0, "ccc|aaa|bbb", "312"},
        {"two lines down into a line", "aaa|bbb|ccc|dddd", 0, 0, 1, 4, 3, 2, "ccc|ddaaa|bbb|dd", ""},
    };
    const auto alignments = [&] {
        std::string a;
        for (int i = 0; i < doc().getParagraphCount(); ++i)
            a += std::to_string(doc().getParagraph(i)->getParagraphAttributes().alignment);
        return a;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setUpText(QString::fromLatin1(r.text).replace(QLatin1Char('|'), QLatin1Char('\r')));
        // Numbers the paragraphs 1, 2, 3 and then 1 again by alignment, so the digits afterwards
        // show where each one went: "213" means that the first two changed places. It is done
        // before the history is cleared and the XML taken, so Undo must lead back to exactly this
        // state.
        for (int i = 0; i < doc().getParagraphCount(); ++i) {
            FTUtilities::ParagraphAttributes pa = doc().getParagraph(i)->getParagraphAttributes();
            pa.alignment = 1 + i % 3;
            doc().getParagraph(i)->setParagraphAttributes(pa);
        }
        control.getUndoManager()->clear();
        const QString before = doc().getXML();
        control.selectSegment(r.sp, r.so, r.ep, r.eo);
        control.handleMoveContent(doc().newInsertionOffset(r.sp, r.so), doc().newInsertionOffset(r.ep, r.eo),
                                  doc().newInsertionOffset(r.dp, r.dropOffset));
        EXPECT_EQ(text(), r.moved);
        if (!std::string(r.aligns).empty()) {
            EXPECT_EQ(alignments(), r.aligns);
        }
        EXPECT_EQ(undoName(), QStringLiteral("Move"));
        const QString after = doc().getXML();
        control.editUndoAction();
        // Comparing the whole XML also catches lost attributes or changed paragraph borders that
        // the plain text would not show.
        EXPECT_EQ(doc().getXML().toStdString(), before.toStdString()) << "undo";
        control.editRedoAction();
        EXPECT_EQ(doc().getXML().toStdString(), after.toStdString()) << "redo";
    }
}

// Where a drag hovering over a widget was last seen.
class DragSeen : public QObject {
public:
    // Qt drops the filter by itself when this object is destroyed, so there is no matching
    // removal.
    explicit DragSeen(QWidget* w) { w->installEventFilter(this); }
    // Empty until a drag event arrives, which lets a test tell "no drag came" from a position.
    std::optional<QPoint> at;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Enter and move events both derive from QDropEvent, so the one cast serves both.
        // Returning false leaves the event to the widget, which still has to handle the drag.
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)
            at = static_cast<QDropEvent*>(e)->position().toPoint();
        return false;
    }
};

// A real pointer: a press on the selection that moves drags it (no waiting needed), and the
// drop in the control moves it; a shake short of the drag distance keeps the selection. The
// moves and the release come from the event loop, as the platform's drag runs its own loop
// until the release. (Where the drop lands is play's test, on the display.)
TEST_F(EditTest, PressOnTheSelectionDragsIt) {
    setUpText(QStringLiteral("hello world\rthird"));
    control.selectSegment(0, 0, 0, 5);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, linePoint(10));
    // Two pixels from the press is short of the drag distance, so the selection must be neither
    // dragged nor replaced.
    QTest::mouseMove(canvas, linePoint(12));
    EXPECT_EQ(selection(), "0,0-0,5") << "a shake starts no new selection";
    const QPoint from = linePoint(12), to(400, linePoint(0).y() + 17);
    DragSeen seen(canvas);
    bool released = false;
    // Moves the pointer from start to target in four equal parts and releases on the fifth call.
    // Once drag events arrive, each part waits until the previous position has been seen, asking
    // every 5 ms up to 200 times, about a second, and then goes on regardless.
    std::function<void(int, int)> step = [&](int i, int tries) {
        // The same formula as for the move below, one step back, so rounding cannot make the two
        // positions differ.
        const QPoint last = from + (to - from) * (i - 1) / 4;
        if (i > 1 && seen.at && *seen.at != last && tries < 200) {
            QTimer::singleShot(5, canvas, [&step, i, tries] { step(i, tries + 1); });
            return;
        }
        if (i > 4) {
            QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
            released = true;
            return;
        }
        // The next step is scheduled before the move, since the move can start the platform's
        // drag, whose own loop returns only after the release. Scheduled afterwards, the release
        // would never come.
        QTimer::singleShot(0, canvas, [&step, i] { step(i + 1, 0); });
        QTest::mouseMove(canvas, from + (to - from) * i / 4);
    };
    QTimer::singleShot(0, canvas, [&step] { step(1, 0); });
    // The pending timers refer to step, seen and released by reference, so the function must not
    // return before the last of them has run.
    while (!released)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_TRUE(seen.at.has_value()) << "the selection was dragged over the control";
    EXPECT_EQ(undoName(), QStringLiteral("Move")) << "and dropped there: moved";
    // Equal first and last positions mean there is no second "hello", as a copy would leave.
    EXPECT_EQ(text().find("hello"), text().rfind("hello")) << text();
}

// A whole drag of the selection by the mouse, its platform drag answered in place: released in
// the same control it moves there, over another control it is copied there, outside every
// window nothing changes.
TEST_F(EditTest, DragOfTheSelectionEndsWhereReleased) {
    // Splits the host window into an upper and a lower half of 150 pixels, so the two canvases do
    // not cover each other and a release point belongs to one of them.
    canvas->setGeometry(0, 0, 500, 150);
    FormattedText other;
    auto* otherCanvas = new FormattedTextCanvas(other, &host);
    otherCanvas->setGeometry(0, 150, 500, 150);
    other.setDefaultFont(QStringLiteral("Arial"));
    other.setDefaultFontSize(12);
    other.Mode = 2;
    other.open();
    otherCanvas->show();
    struct Row {
        const char* name;
        QWidget* target;
        std::string text, otherText;
        QString step, otherStep;
    };
    // The move takes "hello" from the front to the end and records a step in the one control. The
    // copy leaves the source text and history untouched and records its step only in the receiving
    // control.
    const Row rows[] = {
        {"in the same control", canvas, " worldhello", "", QStringLiteral("Move"), QString()},
        {"over another control", otherCanvas, "hello world", "hello", QString(), QStringLiteral("Drop")},
        {"outside every window", nullptr, "hello world", "", QString(), QString()},
    };
    DragAnswer answer;
    qint64 ticks = 0;
    control.tickCount = [&] { return ticks; }; // each row's press is a first click
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ticks += 1000;
        setUpText(QStringLiteral("hello world"));
        other.setText(QString());
        control.getUndoManager()->clear();
        other.getUndoManager()->clear();
        control.selectSegment(0, 0, 0, 5);
        // The release place has to be set before the mouse moves, because the drag is answered
        // within that move.
        answer.releaseAt(r.target, linePoint(400));
        const int drags = answer.drags;
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, linePoint(10));
        // Twenty pixels from the press is far enough to start the drag; the count afterwards shows
        // that exactly one was started.
        QTest::mouseMove(canvas, linePoint(30));
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, linePoint(30));
        EXPECT_EQ(answer.drags, drags + 1);
        EXPECT_EQ(text(), r.text);
        EXPECT_EQ(toQString(other.getDoc()->getText()).toStdString(), r.otherText);
        EXPECT_EQ(undoName(), r.step);
        EXPECT_EQ(other.getUndoManager()->getUndoName(), r.otherStep);
    }
    // The canvas belongs to the host window but refers to the local control, so it has to go
    // before that control does.
    delete otherCanvas;
}

TEST_F(EditTest, DroppedFiles) {
    QTemporaryDir dir;
    // Returns the full path. The local file object closes, and so flushes, the file before the
    // caller uses that path.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    setUpText(QString());
    QString offered;
    // Receives the files that the control does not read itself.
    control.DropFolderItem = [&](const QString& file, const FTInsertionOffset&) { offered = file; };
    FTTestDragItem txt;
    txt.folderItem = write("a.txt", "plain\nfile");
    control.callDropObjectAt(&txt, 0, 5, 11);
    EXPECT_EQ(text(), "plain|file");
    FTTestDragItem wide;  // UTF-16 with its mark, as desktop editors save "Unicode"
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end: two bytes for the mark and two for each of four letters make 10.
    wide.folderItem = write("w.txt", QByteArray("\xFF\xFEw\0\xEF\0d\0e\0", 10));
    control.callDropObjectAt(&wide, 0, 5, 11);
    EXPECT_NE(text().find("w\u00EFde"), std::string::npos) << text();
    // This letter would appear if the mark were read as single-byte text instead of deciding the
    // encoding.
    EXPECT_EQ(text().find("\u00FF"), std::string::npos) << text();
    FTTestDragItem rtf;
    rtf.folderItem = write("b.rtf", "{\\rtf1\\ansi RTF}");
    control.callDropObjectAt(&rtf, 0, 400, 400);
    EXPECT_NE(text().find("RTF"), std::string::npos);
    FTTestDragItem word;
    // The name's ending is not one the control reads, so the path goes to the callback and the
    // content stays out of the text.
    word.folderItem = write("c.doc", "not read");
    control.callDropObjectAt(&word, 0, 5, 11);
    EXPECT_EQ(offered, word.folderItem);
    EXPECT_EQ(text().find("not read"), std::string::npos);
}

TEST_F(EditTest, DroppedPipesAndDevicesAreNotRead) {
    QTemporaryDir dir;
    ASSERT_EQ(mkfifo(dir.filePath("pipe.txt").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.filePath("pipe.png").toLocal8Bit().constData(), 0600), 0);
    // The links carry picture and RTF endings, so a check by name would accept them. The decision
    // has to follow the link to what it points at; such an item then goes to the callback with the
    // text unchanged.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.png")));
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.rtf")));
    setUpText(QStringLiteral("kept"));
    // A pipe would block the drop for good, a device would be read up to the size limit.
    for (const char* name : {"pipe.txt", "pipe.png", "zero.png", "zero.rtf"}) {
        SCOPED_TRACE(name);
        QString offered;
        // Set anew for each file because it refers to the variable of the current round.
        control.DropFolderItem = [&](const QString& file, const FTInsertionOffset&) { offered = file; };
        FTTestDragItem item;
        item.folderItem = dir.filePath(QLatin1String(name));
        control.callDropObjectAt(&item, 0, 5, 11);
        EXPECT_EQ(text(), "kept");
        EXPECT_EQ(offered, item.folderItem);
    }
}

TEST_F(EditTest, HugePicturesAreScaledDownOnEntry) {
    // 4,096 x 4,000 passes 16 million pixels; 5,000 x 100 has a side past 4,096.
    for (const QSize size : {QSize(4096, 4000), QSize(5000, 100), QSize(300, 200)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        setUpText(QString());
        auto picture = std::make_shared<Picture>(size.width(), size.height());
        // Made directly from the same picture, not by a drop, so it gives the display size the
        // picture has without being reduced on entry.
        FTPicture whole(&control, picture, true, false);
        FTTestDragItem item;
        item.picture = picture;
        control.callDropObjectAt(&item, 0, 5, 11);
        // Finds the first picture among the paragraph's items, as its index is not taken for
        // granted.
        std::shared_ptr<FTPicture> entered;
        for (int i = 0; i < doc().getParagraph(0)->getItemCount() && !entered; ++i)
            entered = std::dynamic_pointer_cast<FTPicture>(doc().getParagraph(0)->getItem(i));
        ASSERT_TRUE(entered);
        const std::shared_ptr<Picture> kept = entered->getOriginalPicture();
        EXPECT_LE(std::max(kept->width(), kept->height()), FTPicture::kMaxEntrySide);
        EXPECT_LE(qint64(kept->width()) * kept->height(), FTPicture::kMaxEntryPixels);
        // A picture within both limits must keep its exact size, so 300 by 200 stays as it is. For
        // the other two only the upper limits are checked.
        if (qint64(size.width()) * size.height() <= FTPicture::kMaxEntryPixels &&
            std::max(size.width(), size.height()) <= FTPicture::kMaxEntrySide) {
            EXPECT_EQ(QSize(kept->width(), kept->height()), size);
        }
        int shownWidth = 0, shownHeight = 0, wholeWidth = 0, wholeHeight = 0;
        entered->getCurrentSize(shownWidth, shownHeight);
        whole.getCurrentSize(wholeWidth, wholeHeight);
        // Only the stored pixels are reduced: on the page the picture takes the same room as the
        // full one.
        EXPECT_EQ(shownWidth, wholeWidth);
        EXPECT_EQ(shownHeight, wholeHeight);
    }
}

// Starts once with the hold on and once with it off. A hover must leave the hold as it was, not
// simply release it. The first check reads the old state from the result of the call that also
// releases it; the second round then sees the hold set on entering and gone on leaving.
TEST_F(EditTest, DragHoverRestoresTheHoldItFound) {
    control.setInhibitUpdates(true);
    control.callDragEnter(nullptr, 0);
    control.callDragExit(nullptr, 0);
    EXPECT_TRUE(control.setInhibitUpdates(false));
    control.callDragEnter(nullptr, 0);
    EXPECT_TRUE(control.inhibitUpdates);
    control.callDragExit(nullptr, 0);
    EXPECT_FALSE(control.inhibitUpdates);
}

} // namespace
