// The editor's text commands in a real editor window: what each leaves in the saved script,
// the caret and selection after it, whether the script counts as modified, and undo.
#include "editor/tools/TextCommandFixture.h"

#include "app/TelvaneMenuBar.h"
#include "editor/tools/cboFontComboBox.h"
#include "editor/tools/cboFontSizeComboBox.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/clsEditorPictureButton.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/undo/FTCUndoManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <functional>

namespace {

using Window = winScriptEditor;

// Runs the editor window's text commands and compares the saved script, written as a short dump,
// with the expected one. In the dump "|" parts paragraphs, square brackets hold paragraph
// settings, and braces after a run hold its style, empty for the default. Single commands are rows
// of a table: SavedScript loads the text, runs before, clears the modified flag, runs command and
// checks the result. Sequences, such as undo chains, the case menu and the controls that mirror
// the selection, have tests of their own on the same window fixture.
struct Row {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    const char* text;
    std::function<void(EditorWindowTest&)> before; // selection, settings, earlier edits
    std::function<void(Window&)> command;
    const char* saved;
    const char* state;    // "" when not checked
    // Whether command by itself marks the script modified; edits made in before do not count.
    bool modified;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace. A
// failure then prints the row's name instead of the bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class Formatting : public EditorWindowTest, public ::testing::WithParamInterface<Row> {};

// Needs a text of at least three paragraphs, and selects from the first into the third. The rows
// show that the command changes just the first selected paragraph: an indent above zero becomes
// none, zero or less becomes 1. Thus 0.5, 0, -0.2 ends as 0, 0, -0.2, and 0, 0.5, 0.5 as 1, 0.5,
// 0.5.
void indents(EditorWindowTest& t, double a, double b, double c) {
    const double values[] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        t.doc().getParagraph(i)->setFirstIndent(values[i]);
    t.select(0, 0, 2, 1);
}

// 0 is lower, 1 upper and 2 title case; another number makes the command do nothing. It is a
// preference and not part of the window, so it has to be set before the command runs.
void mode(int m) { FLM_Preferences::SetIntegerValue("ChangeCase", m); }

// States read "sel" with start and end, then "caret", each as paragraph,offset counted from 0. A
// range's end is exclusive, so 0,4 to 0,7 is "two" in "one two".
const Row kRows[] = {
    {"BoldOverPartlyBoldSelection", "one two three",
     [](EditorWindowTest& t) {
         // Bolding "two" first makes the wider selection mixed. One press on a mixed selection
         // turns all of it bold.
         t.select(0, 4, 0, 7);
         t.w->ftcScript()->changeBoldStyle();
         t.select(0, 0, 0, 13);
     },
     [](Window& w) { w.btnBold_Action(); }, "[ls=1] one two three{b}", "sel 0,0..0,13 caret 0,0", true},
    {"BoldTwiceMakesAllPlain", "one two three",
     [](EditorWindowTest& t) {
         t.select(0, 4, 0, 7);
         t.w->ftcScript()->changeBoldStyle();
         t.select(0, 0, 0, 13);
     },
     [](Window& w) {
         // The first press evens the selection out to bold, so the second clears it everywhere,
         // including "two", which was bold at the start.
         w.btnBold_Action();
         w.btnBold_Action();
     },
     "[ls=1] one two three{}", "", true},
    {"BoldOnEmptySelectionTakesTheWord", "one two three", [](EditorWindowTest& t) { t.select(0, 5, 0, 5); },
     [](Window& w) { w.btnBold_Action(); }, "[ls=1] one {}two{b} three{}", "caret 0,5", true},
    {"ItalicOnSelection", "one two", [](EditorWindowTest& t) { t.select(0, 0, 0, 3); },
     [](Window& w) { w.btnItalic_Action(); }, "[ls=1] one{i} two{}", "", true},
    {"UnderlineFromTheMenu", "one two", [](EditorWindowTest& t) { t.select(0, 4, 0, 7); },
     [](Window& w) { w._StyleUnderline_Action(); }, "[ls=1] one {}two{u}", "", true},
    {"HiddenStrikethroughButton", "one two", [](EditorWindowTest& t) { t.select(0, 4, 0, 7); },
     [](Window& w) { w.cvStrikethrough_Action(); }, "[ls=1] one {}two{st}", "", true},
    {"PlainClearsEveryStyle", "one two",
     [](EditorWindowTest& t) {
         // The selection survives a style change, so both styles and the command itself work on
         // the same range.
         t.select(0, 0, 0, 7);
         t.w->ftcScript()->changeBoldStyle();
         t.w->ftcScript()->changeItalicStyle();
     },
     [](Window& w) { w._StylePlain_Action(); }, "[ls=1] one two{}", "", true},
    {"SizeMenuOnSelection", "one two", [](EditorWindowTest& t) { t.select(0, 0, 0, 3); },
     [](Window& w) { w._Size18_Action(); }, "[ls=1] one{s=18} two{}", "", true},
    {"FontCommandOnSelection", "one two", [](EditorWindowTest& t) { t.select(0, 4, 0, 7); },
     [](Window& w) { w.changeFont("DejaVu Sans"); }, "[ls=1] one {}two{f=DejaVu Sans}", "", true},
    {"LineSpacingReachesEveryParagraph", "a\rb b\rc", [](EditorWindowTest& t) { t.select(1, 0, 1, 1); },
     [](Window& w) { w._LineSpacing_2_Action(); }, "[ls=2] a{}|[ls=2] b b{}|[ls=2] c{}", "sel 1,0..1,1 caret 0,0",
     true},
    {"IndentHalfInchBecomesNone", "a\rb\rc", [](EditorWindowTest& t) { indents(t, 0.5, 0, -0.2); },
     [](Window& w) { w.btnIndent_Action(); }, "[ls=1] a{}|[ls=1] b{}|[fi=-0.2 ls=1] c{}", "", true},
    {"IndentNoneBecomesOneInch", "a\rb\rc", [](EditorWindowTest& t) { indents(t, 0, 0.5, 0.5); },
     [](Window& w) { w.btnIndent_Action(); }, "[fi=1 ls=1] a{}|[fi=0.5 ls=1] b{}|[fi=0.5 ls=1] c{}", "", true},
    {"IndentNegativeBecomesOneInch", "a\rb\rc", [](EditorWindowTest& t) { indents(t, -0.2, 0, 0); },
     [](Window& w) { w.btnIndent_Action(); }, "[fi=1 ls=1] a{}|[ls=1] b{}|[ls=1] c{}", "", true},
    {"IndentAtTheCaret", "a\rb", [](EditorWindowTest& t) { t.doc().setInsertionPoint(1, 0, true); },
     [](Window& w) { w.btnIndent_Action(); }, "[ls=1] a{}|[fi=1 ls=1] b{}", "caret 1,0", true},
    {"UpperCaseAcrossTwoParagraphs", "stra\u00dfe \U0001F600x\rbold end",
     [](EditorWindowTest& t) {
         // The bold word lies in the second paragraph while the selection starts in plain text.
         // The converted text takes the style at its start, so BOLD comes out plain.
         t.select(1, 0, 1, 4);
         t.w->ftcScript()->changeBoldStyle();
         mode(1);
         t.select(0, 0, 1, 4);
     },
     [](Window& w) { w.btnChangeCase_Action(); }, "[ls=1] STRASSE \U0001F600X{}|[ls=1] BOLD end{}", "caret 1,4",
     true},
    {"UpperCaseCaretCountsCodePoints", "stra\u00dfe end", [](EditorWindowTest& t) {
         // The sharp s becomes two letters, so six selected characters grow to seven and the caret
         // must follow to 0,7 instead of staying at 6.
         mode(1);
         t.select(0, 0, 0, 6);
     },
     [](Window& w) { w.btnChangeCase_Action(); }, "[ls=1] STRASSE end{}", "caret 0,7", true},
    {"LowerCase", "MIXED Case", [](EditorWindowTest& t) { t.select(0, 0, 0, 10); },
     [](Window& w) { w.btnChangeCase_Action(); }, "[ls=1] mixed case{}", "caret 0,10", true},
    {"TitleCaseByTheWordRule", "hello wORLD o'neil-smith \u01C6ungla \u00dfen",
     [](EditorWindowTest& t) {
         // A letter after a hyphen is raised but one after an apostrophe is not, and the digraph
         // takes its title form U+01C5, not the full capital. The selection of 34 stops before the
         // final "n"; the sharp s grows to "Ss", which puts the caret at 35.
         mode(2);
         t.select(0, 0, 0, 34);
     },
     [](Window& w) { w.btnChangeCase_Action(); }, "[ls=1] Hello World O'neil-Smith \u01C5ungla Ssen{}", "caret 0,35",
     true},
    {"ChangeCaseWithoutSelection", "abc", [](EditorWindowTest&) { mode(1); },
     [](Window& w) { w.btnChangeCase_Action(); }, "[ls=1] abc{}", "caret 0,0", false},
    {"ChangeCaseOnEmptySelection", "abc",
     [](EditorWindowTest& t) {
         // Unlike Bold, the case command does not widen an empty selection to the word around it.
         mode(1);
         t.select(0, 1, 0, 1);
     },
     [](Window& w) { w.btnChangeCase_Action(); }, "[ls=1] abc{}", "caret 0,1", false},
    {"ChangeCaseUnknownMode", "abc",
     [](EditorWindowTest& t) {
         // A mode outside 0 to 2 leaves the text, the selection and the modified flag alone.
         mode(3);
         t.select(0, 0, 0, 3);
     },
     [](Window& w) { w.btnChangeCase_Action(); }, "[ls=1] abc{}", "sel 0,0..0,3 caret 0,0", false},
    {"CueMarkReplacesTheSelection", "one two", [](EditorWindowTest& t) { t.select(0, 4, 0, 7); },
     [](Window& w) { w.btnCuePoint_Action(); }, "[ls=1] one *{}", "caret 0,5", true},
    {"CueMarkAtTheCaret", "one two", [](EditorWindowTest& t) { t.doc().setInsertionPoint(0, 3, true); },
     [](Window& w) { w.btnCuePoint_Action(); }, "[ls=1] one* two{}", "caret 0,4", true},
};

TEST_P(Formatting, SavedScript) {
    const Row& row = GetParam();
    load(QString::fromUtf8(row.text));
    row.before(*this);
    // Must come after before, whose edits may set the flag, and directly ahead of the command
    // being measured.
    w->Script()->setModified(false);
    row.command(*w);
    EXPECT_EQ(saved(), row.saved);
    // An empty string means the row leaves caret and selection unchecked.
    if (*row.state) {
        EXPECT_EQ(state(), row.state);
    }
    EXPECT_EQ(w->Script()->Modified(), row.modified);
}

INSTANTIATE_TEST_SUITE_P(Commands, Formatting, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

class TextCommands : public EditorWindowTest {};

TEST_F(TextCommands, UndoAfterChangeCaseRestoresTheScript) {
    load("first line\rsecond line");
    select(0, 0, 0, 5);
    w->ftcScript()->changeBoldStyle();
    const QString bold = w->getXML();
    FLM_Preferences::SetIntegerValue("ChangeCase", 1);
    // The range starts inside the bold word and ends inside the next paragraph, so undo has to
    // restore a style boundary, a paragraph break and the old letters together.
    select(0, 3, 1, 3);
    w->btnChangeCase_Action();
    const QString upper = w->getXML();
    // The converted text takes the style at its place, the bold of "fir".
    ASSERT_EQ(dump(upper), "[ls=1] firST LINE{b}|[ls=1] SEC{b}ond line{}");
    // The conversion is recorded as a replacement of the selection, hence the step's name.
    EXPECT_EQ(w->ftcScript()->undoMenuText(), "&Undo Paste");
    w->ftcScript()->editUndoAction();
    EXPECT_EQ(w->getXML(), bold);
    EXPECT_EQ(state(), "sel 0,3..1,3 caret 1,3");
    w->ftcScript()->editRedoAction();
    EXPECT_EQ(w->getXML(), upper);
    // The earlier step is kept and still fits the text.
    w->ftcScript()->editUndoAction();
    // The second undo reaches the bold step, whose positions hold only if the first one restored
    // the text exactly.
    w->ftcScript()->editUndoAction();
    EXPECT_EQ(saved(), "[ls=1] first line{}|[ls=1] second line{}");
}

TEST_F(TextCommands, UndoAfterCueMark) {
    load("one two");
    select(0, 4, 0, 7);
    const QString before = w->getXML();
    w->btnCuePoint_Action();
    ASSERT_EQ(saved(), "[ls=1] one *{}");
    // A single undo must both remove the mark and bring back the word it replaced.
    w->ftcScript()->editUndoAction();
    EXPECT_EQ(w->getXML(), before);
}

TEST_F(TextCommands, IndentRecordsNoStep) {
    load("one two");
    select(0, 0, 0, 3);
    w->btnBold_Action();
    w->btnIndent_Action();
    // The indent came after Bold, so a step of its own would show its name here.
    EXPECT_EQ(w->ftcScript()->undoMenuText(), "&Undo Bold");
}

// Line Spacing is a step of its own over every paragraph: undone and redone exactly, and the
// steps before it undo onto the spacing they were recorded with.
TEST_F(TextCommands, LineSpacingIsAStep) {
    load("one two\rthree\rfour");
    const QString start = w->getXML();
    select(0, 0, 0, 3);
    w->btnBold_Action();
    const QString bold = w->getXML();
    // Without a selection the paste goes in at the caret, behind "three", and replaces nothing.
    doc().deselectAll();
    w->ftcScript()->setInsertionPoint(1, 5, true);
    QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
    w->ftcScript()->editPasteAction();
    const QString pasted = w->getXML();
    w->_LineSpacing_25_Action();
    const QString spaced = w->getXML();
    ASSERT_EQ(saved(), "[ls=2.5] one{b} two{}|[ls=2.5] threexy{}|[ls=2.5] four{}");
    EXPECT_EQ(w->ftcScript()->undoMenuText(), "&Undo Line Spacing");
    // The check mark is read only after the menus have been brought up to date.
    TelvaneMenuBar::Instance().UpdateMenus();
    EXPECT_TRUE(TelvaneMenuBar::Instance().Item("LineSpacing_25")->isChecked());
    w->ftcScript()->editUndoAction();
    EXPECT_EQ(w->getXML(), pasted);
    EXPECT_EQ(w->ftcScript()->undoMenuText(), "&Undo Paste");
    w->ftcScript()->editRedoAction();
    EXPECT_EQ(w->getXML(), spaced);
    EXPECT_FALSE(w->ftcScript()->isRedoActionAvailable());
    // Walks back through the spacing, the paste and the bold in turn; a step that touched too much
    // or too little would show in the full XML.
    for (const QString& state : {pasted, bold, start}) {
        w->ftcScript()->editUndoAction();
        EXPECT_EQ(w->getXML(), state);
    }
    EXPECT_FALSE(w->ftcScript()->isUndoActionAvailable());
    for (const QString& state : {bold, pasted, spaced}) {
        w->ftcScript()->editRedoAction();
        EXPECT_EQ(w->getXML(), state);
    }
    // The same spacing again changes nothing and records nothing.
    w->_LineSpacing_25_Action();
    // Had the repeated command recorded a step, this undo would stop at the spaced text instead of
    // reaching the pasted one.
    w->ftcScript()->editUndoAction();
    EXPECT_EQ(w->getXML(), pasted);
}

TEST_F(TextCommands, ChangeCaseMenuChecksAndStoresTheMode) {
    PopupMenuRequest asked;
    std::optional<QString> answer;
    // Replaces the popup with a recorder: the request is kept in asked, and answer decides the
    // outcome, an empty optional standing for a dismissed menu.
    setPopupMenuHandler([&](const PopupMenuRequest& r) {
        asked = r;
        return answer;
    });
    const struct {
        int stored;
        // Stored numbers outside 0 to 2 check the first entry.
        const char* checked;
    }cases[] = {{0, "Lower Case"}, {1, "Upper Case"}, {2, "Title Case"}, {3, "Lower Case"}, {-1, "Lower Case"}};
    for (const auto& c : cases) {
        FLM_Preferences::SetIntegerValue("ChangeCase", c.stored);
        w->btnChangeCaseArrow_Action();
        EXPECT_EQ(asked.items, QStringList({"Lower Case", "Upper Case", "Title Case"}));
        EXPECT_EQ(asked.checked, c.checked) << c.stored;
        // Dismissing must leave even an out-of-range number as it was. The fallback 99 would give
        // away a missing setting.
        EXPECT_EQ(FLM_Preferences::IntegerValue("ChangeCase", 99), c.stored) << "dismissed";
    }
    // The order makes each choice differ from the value stored before it, so a choice that was not
    // written would be noticed; Lower Case, stored as 0, therefore follows Title Case.
    for (const auto& [text, stored] : {std::pair{"Upper Case", 1}, {"Title Case", 2}, {"Lower Case", 0}}) {
        answer = QString::fromLatin1(text);
        w->btnChangeCaseArrow_Action();
        EXPECT_EQ(FLM_Preferences::IntegerValue("ChangeCase", 99), stored) << text;
    }
}

TEST_F(TextCommands, EditButtonsActOnlyWhenEnabled) {
    load("one two");
    select(0, 0, 0, 3);
    w->btnBold_Action();
    // The actions are called directly and test the button's own state, so the test sets that state
    // by hand before each call.
    w->btnUndo->setEnabled(false);
    w->btnUndo_Action();
    EXPECT_EQ(saved(), "[ls=1] one{b} two{}");
    w->btnUndo->setEnabled(true);
    w->btnUndo_Action();
    EXPECT_EQ(saved(), "[ls=1] one two{}");
    w->btnRedo->setEnabled(true);
    w->btnRedo_Action();
    EXPECT_EQ(saved(), "[ls=1] one{b} two{}");
    select(0, 4, 0, 7);
    w->btnCut->setEnabled(true);
    w->btnCut_Action();
    // The space between the words was not selected and stays behind as a plain run.
    EXPECT_EQ(saved(), "[ls=1] one{b} {}");
    w->btnPaste->setEnabled(true);
    // Paste goes in at the caret the cut left behind, which rebuilds the text.
    w->btnPaste_Action();
    EXPECT_EQ(saved(), "[ls=1] one{b} two{}");
}

TEST_F(TextCommands, StyleControlsFollowTheSelection) {
    load("small big\rright");
    select(0, 6, 0, 9);
    w->_Size18_Action();
    w->btnBold_Action();
    select(1, 0, 1, 5);
    w->btnAlignRight_Action();
    // The alignment buttons already follow the command here, before UpdateStyleControls is called.
    EXPECT_TRUE(w->btnAlignRight->Value());
    EXPECT_FALSE(w->btnAlignLeft->Value());

    // Moves to the other paragraph, whose alignment was not touched, so the buttons must swap
    // back.
    select(0, 6, 0, 9);
    w->UpdateStyleControls();
    EXPECT_EQ(w->cboFont->Font(), "Times New Roman");
    EXPECT_EQ(w->cboFontSize->FontSize(), 18);
    EXPECT_EQ(w->cboFontSize->currentText(), "18");
    EXPECT_TRUE(w->btnBold->Value());
    EXPECT_TRUE(w->btnAlignLeft->Value());
    EXPECT_FALSE(w->btnAlignRight->Value());

    // Mixed sizes show 0, mixed fonts no name.
    select(0, 0, 0, 9);
    w->changeFont("DejaVu Sans");
    // Takes in "small " and the "b" of "big": two sizes and partly bold, but one font. Size and
    // bold must therefore show as mixed while the font keeps its name.
    select(0, 0, 0, 7);
    w->UpdateStyleControls();
    EXPECT_EQ(w->cboFontSize->currentText(), "0");
    EXPECT_EQ(w->cboFont->Font(), "DejaVu Sans");
    EXPECT_FALSE(w->btnBold->Value());
    // Runs from "big" into the second paragraph, which did not get the new font.
    select(0, 6, 1, 2);
    w->UpdateStyleControls();
    EXPECT_EQ(w->cboFont->Font(), "");
    EXPECT_EQ(w->cboFont->currentText(), "");

    // An empty selection keeps what the controls show; a caret shows the text at it.
    select(1, 2, 1, 2);
    w->UpdateStyleControls();
    EXPECT_EQ(w->cboFont->Font(), "");
    // An empty selection and a plain caret are different states here, so the selection has to be
    // dropped before the caret at offset 8, inside "big", is read.
    doc().deselectAll();
    doc().setInsertionPoint(0, 8, true);
    w->UpdateStyleControls();
    EXPECT_EQ(w->cboFontSize->FontSize(), 18);
    EXPECT_TRUE(w->btnBold->Value());
}

TEST_F(TextCommands, BoxesApplyTheUsersChoice) {
    load("one two");
    select(0, 0, 0, 3);
    w->cboFontSize->setFocus();
    // Selecting the old entry lets the typed number replace it instead of being added to it.
    w->cboFontSize->lineEdit()->selectAll();
    QTest::keyClicks(w->cboFontSize, "24");
    // Return applies the entry. The text's selection has to outlast the move of the focus to the
    // box, or "one" would not be the run that changes.
    QTest::keyClick(w->cboFontSize, Qt::Key_Return);
    EXPECT_EQ(saved(), "[ls=1] one{s=24} two{}");

    w->cboFont->setFocus();
    w->cboFont->lineEdit()->selectAll();
    QTest::keyClicks(w->cboFont, "DejaVu Serif");
    QTest::keyClick(w->cboFont, Qt::Key_Return);
    // Choosing a font keeps the size set before.
    EXPECT_EQ(saved(), "[ls=1] one{f=DejaVu Serif s=24} two{}");
    // The font command hands the keyboard to the text.
    EXPECT_TRUE(w->ftcScriptCanvas->hasFocus());
}

TEST_F(TextCommands, TextChangedWithoutScriptChangesNothing) {
    // Opened without being given a script, which the windows in the other tests have. Both a
    // direct call of the handler and a real insertion must get through that and must not create a
    // script.
    auto* bare = new winScriptEditor;
    bare->open();
    bare->ftcScript_TextChanged();
    bare->ftcScript()->insertText("typed");
    EXPECT_EQ(bare->Script(), nullptr);
    // The test made this window itself, so it also deletes it.
    delete bare;
}

} // namespace
