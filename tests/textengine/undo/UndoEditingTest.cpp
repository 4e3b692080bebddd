// Editing as a person does it — typing, clicks that wobble, drags past a line's end,
// Shift-clicks, pastes, drops, pictures, the Linux editing keys — then Undo and Redo, each
// checked against the exact document XML it must give back.
//
// Script words: type TEXT ("|" is Return); key NAME [shift] [ctrl] [alt]; click WHERE [shift]
// [x2|x3]; jiggle WHERE (a click during which the mouse moves one pixel); drag WHERE WHERE
// (a press on the selection drags it, dropped at the second place); dragout WHERE WHERE (the
// same drag released outside the window);
// drop TEXT WHERE (from another program); dropfile TEXT WHERE (a ".txt" file holding TEXT);
// paste [TEXT]; pastefile FILE (engine XML or RTF of tests/data/undo); emptyclip; copy; selectall; pagebreak; strikethrough; undo; redo; load FILE (a script of
// tests/data/undo, the start from then on);
// resize DX (the resize picture's corner); save NAME; expect NAME; text PLAIN (a picture is a
// blank); has XML N (N times in the document's XML; "YWJjZA==" is "abcd" in a run's text);
// undoname [NAME] (the step Undo would undo; none without a name).
// WHERE is "P,O", "P,end" (right of the paragraph's last line), "pic,left" or "pic,right".
#include "MouseScript.h"

#include "platform/Picture.h"
#include "textengine/objects/FTTab.h"

namespace {

using undotest::MouseScriptTest;

// Checks that Undo and Redo give back the exact document after everyday edits. The table test
// loads one of two start documents, plays a semicolon-separated script on it through the inherited
// runner, and compares saved states by name as the script undoes and redoes. The second test needs
// no script: it pastes and drops the same tabbed text and looks at the paragraphs, their items and
// the caret positions that result. All rows act on one inherited control, so a load must come
// before each script.
class UndoEditingTest : public MouseScriptTest {
protected:
    // "hello world" / "second bold line here" ("bold" bold) / "third".
    void loadBase() {
        // Each "|" starts a new paragraph, so the scripts address these lines as paragraphs 0, 1
        // and 2. Paragraph 0 is 11 characters long, which is why 0,11 and 0,end name the same
        // place in the text.
        load(QStringLiteral("hello world|second bold line here|third"));
        // "second " takes offsets 0 to 6, so the range 7 to 11 covers the four letters of "bold"
        // and stops before the blank. It leaves paragraph 1 with formatting that changes in
        // mid-line, so a selection such as 0,end to 1,4 joins plain text to a line whose later
        // part must keep its bold through Undo and Redo.
        doc().changeBoldStyle(doc().newInsertionOffset(1, 7), doc().newInsertionOffset(1, 11), true);
        // Scripts count their undo steps down to the start document, so nothing from the setup may
        // be left to undo. It has to follow the bold change, or that change could still have
        // something on the stack.
        history().clear();
        // Scripts click and drag at places given as paragraph and offset, which depend on where
        // the text is laid out, so the layout is brought up to date before the first step.
        control.updateFull();
    }
    // "ab", a 40 × 20 picture shown at 77 × 38, "cd".
    void loadPicture() {
        // The picture data must fit the w and h written in the XML below: 40 × 20 is 800 pixels of
        // three bytes each, 2400 bytes in all. Changing one of the sizes means changing this loop
        // too.
        QByteArray pixels;
        for (int i = 0; i < 40 * 20; ++i)
            pixels += QByteArray("\x20\x80\xe0", 3);
        // All three items sit in one paragraph, so the offsets run 0 to 2 for "ab", 2 to 3 for the
        // picture and 3 to 5 for "cd". The shown size in sw and sh differs from the stored size in
        // w and h on purpose for the rows: a picture that came back at 40 × 20 would no longer
        // match the start XML, and the rows that look for sw="77" would miss it.
        control.setXML(QString::fromLatin1(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><version c=\"Orlenta\" ft=\"script\" fv=\"5\" "
            "dt=\"\"/><Paragraphs><FTParagraph as=\"0\" ls=\"1\" a=\"1\" ps=\"\"><FTStyleRun f=\"Arial\" "
            "s=\"12\" t=\"ab\"/><FTPicture w=\"40\" h=\"20\" sw=\"77\" sh=\"38\" d=\"" +
            pixels.toBase64() +
            "\"/><FTStyleRun f=\"Arial\" s=\"12\" t=\"cd\"/></FTParagraph></Paragraphs></root>"));
        control.updateFull();
    }
};

// One case of the table. A script that begins with "load" replaces the document chosen by the
// picture flag before it edits anything, so the flag has no bearing on what such a row tests.
struct EditingRow {
    // Goes into the failure trace; the scripts share one run call, so this is what tells a failing
    // row from its neighbours.
    const char* name;
    bool picture; // the picture document, else the three-paragraph one
    // Steps are separated by semicolons and run from left to right. No row saves a state called
    // "start": that name stands for the document the script began with, or for the last one it
    // loaded.
    const char* script;
};

// The number of undos in a row is part of what it checks. Typing over a selection takes two, one
// for the typed text and one for the deleted selection, while a paste or a drop takes one even
// when it replaces a selection. A row that expects the start after a single undo therefore fails
// if an edit is split into two steps, and a row with two undos fails if they are merged.
TEST_F(UndoEditingTest, EditsUndoAndRedoExactly) {
    // Most scripts save the edited state as B, undo to the start and redo to B; some then undo
    // once more, which shows that Redo left a step that can itself be undone. For example, "drag
    // 0,end 1,4; type Q" removes the paragraph break and "seco", giving "hello worldQnd bold line
    // here". The first undo takes only the Q away, leaving "hello worldnd bold line here" as D,
    // the second gives the start, and one redo must stop at D again.
    const EditingRow rows[] = {
        {"a wobbling click starts a new typing step", false,
         "click 0,0; type hi there; save A; jiggle 2,4; type xyz; save B; undo; expect A; redo; expect B;"
         "undo; undo; expect start"},
        {"a wobbling click above the typing", false,
         "click 1,20; type AB; save A; jiggle 0,3; type xyz; save B; undo; expect A; redo; expect B"},
        {"typing over a selection from past a line's end", false,
         "drag 0,end 1,4; type Q; text hello worldQnd bold line here|third; undo; save D;"
         "text hello worldnd bold line here|third; undo; expect start; redo; expect D"},
        {"typing over a drag that ends past a line's end", false,
         "drag 0,6 0,end; type Q; text hello Q|second bold line here|third; undo; undo; expect start"},
        {"paste at a caret past a line's end", false,
         "click 1,end; paste foo; text hello world|second bold line herefoo|third; save B; undo; expect start;"
         "redo; expect B"},
        {"paste over a selection from past a line's end", false,
         "drag 0,end 1,4; paste ZZ; text hello worldZZnd bold line here|third; save B; undo; expect start;"
         "redo; expect B"},
        {"a foreign drop past a line's end", false,
         "drop abc 0,end; text hello worldabc|second bold line here|third; save B; undo; expect start; redo;"
         "expect B"},
        {"redo leaves a Shift+arrow selection alone", false,
         "click 0,2; type a; save B; undo; key Left shift; redo; expect B; undo; expect start"},
        {"redo leaves a double-click selection alone", false,
         "click 0,2; type a; save B; undo; click 1,2 x2; redo; expect B; undo; expect start"},
        {"paste redo leaves a selection alone", false,
         "click 0,2; paste ZZ; save B; undo; key Right shift; redo; expect B; undo; expect start"},
        {"shift-click before the caret selects back to it", false,
         "click 1,2; click 0,1 shift; type #; text h#cond bold line here|third; undo; undo; expect start"},
        {"shift-click before the caret on its line", false,
         "click 1,4; click 1,1 shift; type #; text hello world|s#nd bold line here|third; undo; undo;"
         "expect start"},
        {"resize after a click on the picture's left half", true,
         "click pic,left; resize 30; save B; undo; expect start; redo; expect B"},
        {"resize after a click on the picture's right half", true,
         "click pic,right; resize 30; save B; undo; expect start; redo; expect B"},
        {"a deleted picture comes back at its shown size", true,
         "click pic,right; key Backspace; has <FTPicture 0; undo; expect start; redo; undo; expect start"},
        {"a copied picture keeps its shown size", true,
         "click pic,right; copy; click 0,end; paste; has sw=\"77\" 2; undo; expect start"},
        {"a paste of nothing over a selection records nothing", false,
         "click 0,2 x2; emptyclip; paste; text hello world|second bold line here|third; undo; expect start"},
        {"ctrl home and ctrl end", false,
         "click 2,5; key Home ctrl; type ^; key End ctrl; type &;"
         "text ^hello world|second bold line here|third&; undo; undo; expect start"},
        {"ctrl backspace deletes a word", false,
         "click 0,11; key Backspace ctrl; text hello |second bold line here|third; save B; undo; expect start;"
         "redo; expect B"},
        {"ctrl arrows go by words, with shift they select", false,
         "click 0,0; key Right ctrl; type #; key Right ctrl shift; type @;"
         "text hello#@|second bold line here|third; undo; undo; undo; expect start"},
        {"a typed tab leaves no tab stops behind", false, "click 0,0; key Tab; undo; expect start"},
        {"the first line moved away from above a page break", false,
         "click 0,end; pagebreak; text hello world||second bold line here|third; save A; click 0,2 x3;"
         "drag 0,2 3,end; text |second bold line here|third|hello world; save B; undo; expect A; redo;"
         "expect B"},
        {"a line that opens a page moved to the start", false,
         "click 1,6; pagebreak; text hello world|second| bold line here|third; save A; click 2,3 x3;"
         "drag 2,3 0,0; text  bold line here|hello world|second|third; save B; undo; expect A; redo;"
         "expect B"},
        {"a drag of a word moves it", false,
         "click 1,3 x2; drag 1,3 2,end; text hello world| bold line here|thirdsecond; save B; undo;"
         "expect start; redo; expect B"},
        {"a drag of a word released outside moves nothing", false,
         "click 1,3 x2; dragout 1,3 2,end; expect start; click 1,3; type #; undo; expect start"},
        {"a paste led by a page break at the document's start", false,
         "click 1,6; pagebreak; save A; drag 2,2 3,2; copy; click 0,0; paste;"
         "text old line here|thhello world|second| bold line here|third; save B; undo; expect A; redo;"
         "expect B; undo; undo; expect start"},
        {"a dragged picture moves to a line's end", true,
         "click pic,right; drag pic,right 0,end; has t=\"YWJjZA==\"/><FTPicture 1; has sw=\"77\" 1;"
         "save B; undo; expect start; redo; expect B"},
        {"a dragged picture moves to the start", true,
         "click pic,left; drag pic,left 0,0; has t=\"YWJjZA==\"/></FTParagraph> 1; has sw=\"77\" 1;"
         "save B; undo; expect start; redo; expect B"},
        {"a dropped text file leaves the selection alone", false,
         "click 1,2 x2; dropfile xy 0,0; text xyhello world|second bold line here|third; save B; undo;"
         "expect start; redo; expect B"},
        {"a dropped text file beside the resize picture keeps it", true,
         "click pic,right; dropfile xy 0,0; has <FTPicture 1; undo; expect start"},
        {"a foreign drop beside the resize picture keeps it", true,
         "click pic,right; drop xy 0,0; has <FTPicture 1; save B; undo; expect start; redo; expect B"},
        {"a U+FEFF typed inside a word survives redo", false,
         "click 0,2; type \uFEFF; text he\uFEFFllo world|second bold line here|third; save B; undo;"
         "expect start; redo; expect B; key Left; key Right shift; key Right shift; key Right shift;"
         "key Delete; save C; undo; expect B; redo; expect C; undo; undo; expect start"},
        // A step right after typing, with no caret move between: Redo gives back the text as it
        // was typed, not as the next step left it.
        {"the word just typed struck through", false,
         "click 0,2; type xy; save A; strikethrough; has st=\"true\" 1; save B; undo; expect A; undo; expect start; redo;"
         "expect A; redo; expect B"},
        {"a dropped text's leading U+FEFF goes, one inside stays", false,
         "drop \uFEFFa\uFEFF 0,2; text hea\uFEFFllo world|second bold line here|third; save B; undo;"
         "expect start; redo; expect B"},
        // Scripts where undo once gave back other fonts or lost text.
        {"a paste led by a byte-order mark", false,
         "load undo-bom-paste.ol5s; paste \uFEFFbom; text bomWord; save B; undo; expect start; redo;"
         "expect B; undo; expect start"},
        {"typing in an empty document", false,
         "load undo-empty-document.ol5s; key Tab; type Zed; save B; undo; expect start; redo; expect B;"
         "undo; expect start"},
        {"an empty paragraph joined by Delete", false,
         "load undo-join-empty-paragraph.ol5s; click 1,end; key End; key Delete; save B; undo;"
         "expect start; redo; expect B; undo; expect start"},
        {"a paste into an empty line in its own font", false,
         "load undo-empty-line-own-font.ol5s; click 1,0; paste Zed; text Hello world|Zed|end; save B; undo;"
         "expect start; redo; expect B; undo; expect start"},
        {"a copied line pasted into an empty line", false,
         "load undo-empty-line-own-font.ol5s; drag 0,0 0,end; copy; click 1,0; paste; save B; undo; expect start;"
         "redo; expect B"},
        {"a drop into an empty line", false,
         "load undo-empty-line-own-font.ol5s; drop Zed 1,0; text Hello world|Zed|end; save B; undo; expect start;"
         "redo; expect B"},
        {"a word moved into an empty line", false,
         "load undo-empty-line-own-font.ol5s; click 0,8 x2; drag 0,8 1,0; save B; undo; expect start; redo;"
         "expect B"},
        {"a line ending in a tab deleted whole keeps its font", false,
         "load undo-empty-line-own-font.ol5s; click 0,end; key Tab; save A; key Home; key End shift; key Delete;"
         "text ||end; has f=\"Arial\" 0; save B; undo; expect A; redo; expect B"},
        {"a page break in an empty line", false,
         "load undo-empty-line-own-font.ol5s; click 1,0; pagebreak; save B; undo; expect start; redo; expect B"},
        {"a paste of U+FEFF alone over a word", false,
         "click 1,2 x2; paste \uFEFF; undoname; expect start; undo; expect start; redo; expect start;"
         "type Q; text hello world|Q bold line here|third; undo; undo; expect start"},
        {"a paste of U+FEFF alone over everything", false,
         "selectall; paste \uFEFF; undoname; expect start; undo; expect start; redo; expect start"},
        {"a paste of control characters alone over a word", false,
         "click 0,2 x2; paste \u0001\u0002; undoname; expect start; undo; expect start"},
        // An empty paragraph with a run of its own between two lines of another font.
        {"an empty line with its own run joined by Delete above", false,
         "load undo-join-empty-own-run.ol5s; click 0,end; key End; key Delete; save B; undo; expect start;"
         "redo; expect B; undo; expect start"},
        {"an empty line with its own run joined by Backspace in it", false,
         "load undo-join-empty-own-run.ol5s; click 1,0; key Backspace; save B; undo; expect start; redo;"
         "expect B; undo; expect start"},
        {"an empty line with its own run joined by Backspace below", false,
         "load undo-join-empty-own-run.ol5s; click 2,0; key Home; key Backspace; save B; undo; expect start;"
         "redo; expect B; undo; expect start"},
        {"typing after an undone join takes the empty line's run", false,
         "load undo-join-empty-own-run.ol5s; click 1,0; key Backspace; undo; click 1,0; type x;"
         "text First line|x|Third>line; has os=\"18\" 1; has s=\"11\" 1"},
        {"typing over a selection across an empty line with its own run", false,
         "load undo-join-empty-own-run.ol5s; click 0,5; click 2,2 shift; type x; text Firstxird>line; undo;"
         "undo; expect start; redo; redo; text Firstxird>line"},
        {"typing over a selection from an empty line with its own run", false,
         "load undo-join-empty-own-run.ol5s; click 1,0; click 2,2 shift; type x; undo; undo; expect start"},
        {"typing over a selection from an empty line across one with its own run", false,
         "load undo-join-empty-own-run.ol5s; click 0,end; key End; key Return; save A; click 1,0; click 3,5 shift;"
         "type x; text First line|x>line; undo; undo; expect A; redo; redo; text First line|x>line"},
        {"typing over lines up to a tab from an empty line with its own run", false,
         "load undo-join-empty-own-run.ol5s; click 1,0; click 2,5 shift; type x; undo; undo; expect start"},
        {"lines up to a tab deleted", false,
         "load undo-join-empty-own-run.ol5s; click 0,5; click 2,5 shift; key Delete; text First>line; undo;"
         "expect start"},
        {"a tab typed over a selection from an empty line with its own run", false,
         "load undo-join-empty-own-run.ol5s; click 1,0; click 2,2 shift; key Tab; type c; save B; undo; undo;"
         "expect start; redo; redo; expect B"},
        // Pastes into a line with tab stops of its own and into one without.
        {"engine XML pasted into a tabbed line", false,
         "load undo-paste-tab-stops.ol5s; click 1,6; pastefile two-tabbed-paragraphs.xml; save B; undo;"
         "expect start; redo; expect B; undo; expect start"},
        {"engine XML pasted at a tabbed line's start", false,
         "load undo-paste-tab-stops.ol5s; click 1,0; key Home; pastefile two-tabbed-paragraphs.xml; save B;"
         "undo; expect start; redo; expect B; undo; expect start"},
        {"engine XML pasted into an untabbed line", false,
         "load undo-paste-tab-stops.ol5s; click 0,3; pastefile two-tabbed-paragraphs.xml; save B; undo;"
         "expect start; redo; expect B; undo; expect start"},
        {"RTF pasted into a tabbed line", false,
         "load undo-paste-tab-stops.ol5s; click 1,6; pastefile two-tabbed-paragraphs.rtf; save B; undo;"
         "expect start; redo; expect B; undo; expect start"},
        {"RTF pasted into an untabbed line", false,
         "load undo-paste-tab-stops.ol5s; click 2,0; key Home; pastefile two-tabbed-paragraphs.rtf; save B;"
         "undo; expect start; redo; expect B; undo; expect start"},
        {"a copied tabbed line pasted at an untabbed line's start", false,
         "load undo-paste-tab-stops.ol5s; click 1,2 x3; copy; click 0,0; key Home; paste; save B; undo;"
         "expect start; redo; expect B; undo; expect start"},
        {"copied paragraphs pasted into a tabbed line", false,
         "load undo-paste-tab-stops.ol5s; drag 0,2 2,3; copy; click 1,6; paste; save B; undo; expect start;"
         "redo; expect B; undo; expect start"},
        // A line that opens with a tab item, no run before it.
        {"a tab and a return at the start of a line opening with a tab", false,
         "load undo-tab-first.ol5s; click 1,0; key Home; key Tab; key Return; save B; undo; expect start; redo;"
         "expect B; undo; expect start"},
        {"a return and a tab at the start of a line opening with a tab", false,
         "load undo-tab-first.ol5s; click 1,0; key Home; key Return; key Tab; save B; undo; expect start; redo;"
         "expect B"},
        {"two tabs and a return before a line's second tab", false,
         "load undo-tab-first.ol5s; click 1,4; key Tab; key Tab; key Return; save B; undo; expect start; redo;"
         "expect B"},
        {"a tab, a return and a word at the start of a line of a tab alone", false,
         "load undo-tab-alone.ol5s; click 1,0; key Home; key Tab; key Return; type b|; save B; undo; expect start; redo;"
         "expect B; undo; expect start"},
        // A line's last tab with an empty run after it.
        {"the last tab of a line deleted by Backspace", false,
         "load undo-tab-last.ol5s; click 1,end; key End; key Backspace; save B; undo; expect start; redo;"
         "expect B; undo; expect start"},
        {"Backspace from the next line through the last tab", false,
         "load undo-tab-last.ol5s; click 2,0; key Home; key Backspace; key Backspace; key Backspace; key Backspace;"
         "key Backspace; key Backspace; save B;"
         "undo; expect start; redo; expect B; undo; expect start"},
        {"Delete from the line above through the last tab", false,
         "load undo-tab-last.ol5s; click 0,end; key End; key Delete; key Delete; key Delete; key Delete; key Delete;"
         "key Delete; key Delete; key Delete; key Delete; save B; undo; expect start; redo; expect B; undo; expect start"},
        {"an emptied run typed in struck through", false,
         "load undo-walk-empty-run.ol5s; key End ctrl; strikethrough; key Backspace alt ctrl; save A;"
         "type ß; save B; undo; expect A; redo; expect B; undo; expect A; undo; expect start; redo;"
         "expect A; redo; expect B"},
    };
    // The control outlives a row, and so would its text, caret and history. Loading a start
    // document for every row keeps a failure in one script from changing what the next one begins
    // with.
    for (const EditingRow& row : rows) {
        // Lives until the end of this pass through the loop, so it covers failures while loading
        // as well as those reported from inside the script.
        SCOPED_TRACE(row.name);
        if (row.picture)
            loadPicture();
        else
            loadBase();
        // Runs last, because the state that "expect start" refers to must already be loaded when
        // the script begins.
        run(row.script);
    }
}

// A rundown copied from a spreadsheet or a mail, pasted or dropped as plain text: each tab goes
// in as a tab item, so every line's cells start at the paragraph's tab stops, as in an opened
// text file.
TEST_F(UndoEditingTest, PastedAndDroppedTabsLineUp) {
    // Three lines of three cells: two tabs and no line break at the end, so exactly three
    // paragraphs are expected and no empty fourth one. The cells differ in width, so they line up
    // only by way of the tab stops.
    const QString rundown = QStringLiteral("Time\tItem\tReader\n18:00\tHeadlines\tAnna\n18:05\tWeather\tBo");
    // Positions of the two stops. The check further down multiplies them by 72 and by the display
    // scale, so at a scale of 1 the second and third cells are expected at 108 and 216.
    const double stops[] = {1.5, 3.0};
    // Both ways in must give the same paragraphs, so the checks are shared and only the insertion
    // itself differs. Each pass starts again from an empty document with its own stops.
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "pasted");
        // An empty document still has one paragraph, which receives both stops. The second and
        // third lines do not exist yet, so their cells can only line up if the insertion passes
        // the stops on to the paragraphs it creates.
        load(QString());
        for (const double stop : stops)
            doc().getParagraph(0)->addTabStop(1, stop);
        // The stops are set straight on the paragraph as part of the setup. With the history
        // emptied here, the single Undo at the end has only the insertion to take back.
        history().clear();
        control.updateFull();
        // A drop carries its own target, so the place in the text is turned into a point first. A
        // paste goes in at the caret, which is why the other branch has to set the caret before it
        // calls the action.
        if (dropped) {
            dropText(rundown, where(QStringLiteral("0,0")));
        } else {
            control.setInsertionPoint(0, 0, true);
            // Only plain text is put on the clipboard, so the tabs arrive as characters and the
            // paste has to make tab items out of them itself.
            QGuiApplication::clipboard()->setText(rundown);
            control.editPasteAction();
        }
        // The caret positions measured below come from the layout, so it must include the inserted
        // lines by then.
        control.updateFull();
        // The text helper writes ">" for a tab and "|" for a paragraph break, so this one string
        // fixes the order of cells and lines before the items are looked at one by one.
        EXPECT_EQ(text(), "Time>Item>Reader|18:00>Headlines>Anna|18:05>Weather>Bo");
        // A wrong count ends the test here, since the loop below fetches paragraphs 0, 1 and 2 by
        // index and would otherwise ask for ones that are not there.
        ASSERT_EQ(doc().getParagraphCount(), 3);
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE("line " + std::to_string(p));
            const std::shared_ptr<FTParagraph> paragraph = doc().getParagraph(p);
            int tabs = 0;
            // Counts tabs by the type of item, not by character. Any other item that is a text run
            // is searched for a raw tab, because a tab left inside a run would be text and not an
            // item of its own.
            for (int i = 0; i < paragraph->getItemCount(); ++i) {
                const std::shared_ptr<FTObject> item = paragraph->getItem(i);
                if (dynamic_cast<FTTab*>(item.get())) {
                    ++tabs;
                } else if (const auto* run = dynamic_cast<FTStyleRun*>(item.get())) {
                    EXPECT_EQ(run->textRef().find(U'\t'), std::u32string_view::npos) << "a tab inside a run";
                }
            }
            // Three cells have two tabs between them. Together with the search of the runs this
            // shows that every tab went in as an item and none was lost or doubled.
            EXPECT_EQ(tabs, 2);
            // Each cell after a tab starts at the next stop.
            const Text line = paragraph->getText(true);
            // Goes from tab to tab in the line's text. In "Time, tab, Item, tab, Reader" the tabs
            // are at 4 and 9, so the caret is measured at offsets 5 and 10 and compared with the
            // first and second stop. The bound of 2 keeps the index inside the two stops even if a
            // line has a tab too many.
            int cell = 0;
            for (size_t at = line.find(U'\t'); at != Text::npos && cell < 2; at = line.find(U'\t', at + 1), ++cell) {
                double x = 0, y = 0, ascent = 0, descent = 0;
                // The offset after a tab is where the next cell begins, so the x filled in here is
                // that cell's left edge. The other three results are not used.
                paragraph->getInsertionPoint(0, static_cast<int>(at) + 1, false, x, y, ascent, descent);
                // A difference of up to one unit is accepted, since layout positions may be
                // rounded.
                EXPECT_NEAR(x, stops[cell] * 72 * control.getDisplayScale(), 1.0) << "cell " << cell + 1;
            }
            // A line with too few tabs would end the loop early and skip its position checks
            // without failing any of them, so the number of cells measured is checked as well.
            EXPECT_EQ(cell, 2);
        }
        // One step, and its Undo leaves the empty line as it was.
        control.editUndoAction();
        // A single Undo has to remove all three lines. Had each line or tab been recorded by
        // itself, some of the text would still be here.
        EXPECT_EQ(text(), "");
    }
}

} // namespace
