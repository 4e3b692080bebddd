// The editor's search operations over a fixture with an emoji before the matches, a tab, a
// picture and two paragraphs.
#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "editor/window/winScriptEditor.h"
#include "platform/Picture.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"
#include "support/DocumentText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Runs the editor's find, replace and colour operations on a real editor window and compares their
// results with the text, selection, caret and run colours they leave. Each test starts from the
// document SetUp builds. The table rows adjust it in their before step, run one operation and are
// judged by text() and state(); the tests after the table cover repeated searches, the modified
// flag, undo and settings. Positions are paragraph and offset, where an emoji, a tab and a picture
// take one offset each. The members are public because the rows' lambdas use them from outside the
// class.
class EditorSearchTest : public ::testing::Test {
public:
    std::unique_ptr<winScriptEditor> editor;
    // Held here as well, so that a test can read the modified flag after an operation.
    std::shared_ptr<clsScript> script;

    void SetUp() override {
        FLM_Preferences::Clear();
        editor = std::make_unique<winScriptEditor>();
        editor->open(); // the text control's history comes with it
        script = std::make_shared<clsScript>();
        editor->setScript(script);
        script->setModified(false);
        // "😀 the cat\t" PIC " the" | "The dog"
        doc().setText(QStringLiteral("\U0001F600 the cat\t the\rThe dog"));
        // Offset 10 is just behind the tab: emoji 0, blank 1, "the" 2 to 4, blank 5, "cat" 6 to 8,
        // tab 9. The emoji counts once although it is two UTF-16 units.
        doc().setInsertionPoint(0, 10, false);
        // The picture takes offset 10 and moves the last " the" on by one, so that "the" is found
        // at 12..15.
        editor->TextControl()->insertPicture(std::make_shared<Picture>(4, 4), QString());
        // Rows without a before step rely on the caret being at the start.
        doc().setInsertionPoint(0, 0, false);
        // Cleared again after the text and picture went in, so that a test of the flag sees only
        // its own operation.
        script->setModified(false);
    }
    // Preferences are shared by all windows, so a markup colour stored by one test must not reach
    // the next.
    void TearDown() override {
        editor.reset();
        FLM_Preferences::Clear();
    }
    FTDocument& doc() { return *editor->getDoc(); }
    FTInsertionOffset at(int p, int o) { return FTInsertionOffset(&doc(), p, o, false); }
    // Paragraphs by "|", a tab ">", a picture "#".
    std::string text() { return testsupport::documentText(doc()); }
    // "sel a..b caret c" or "caret c".
    std::string state() {
        // Both ends start unset, and a selection is reported only if both are set after the call.
        FTInsertionOffset s = FTInsertionOffset::unsetOf(&doc()), e = FTInsertionOffset::unsetOf(&doc());
        doc().getSelectionRange(s, e);
        // The caret is read apart from the selection because it need not be at either end:
        // selectSegment leaves it where it was, which gives "sel 0,6..0,9 caret 0,0" in one row.
        const FTInsertionOffset c = doc().getInsertionOffset();
        auto w = [](const FTInsertionOffset& p) { return std::to_string(p.paragraph) + "," + std::to_string(p.offset); };
        return (s.isSet() && e.isSet() ? "sel " + w(s) + ".." + w(e) + " " : std::string()) + "caret " + w(c);
    }
    // The runs of paragraph p in colour c (red), their texts joined by "/".
    std::string red(int p, Color c = Color(255, 0, 0)) {
        // Items that are no style runs, and empty runs, are skipped without adding a "/". Matches
        // with other text between them stay apart, as in "the/the".
        std::string out;
        for (const auto& item : doc().getParagraph(p)->items)
            if (const auto* run = dynamic_cast<const FTStyleRun*>(item.get()))
                if (run->textColor == c && run->getLength() > 0)
                    out += (out.empty() ? "" : "/") + toQString(run->getText(true)).toStdString();
        return out;
    }
};

// One table case: what to prepare, what to run, and the return value, text and state expected
// afterwards.
struct Row {
    const char* name;
    // Null means the fixture is used as SetUp left it.
    std::function<void(EditorSearchTest&)> before;
    // A bool result is cast to 0 or 1 and ReplaceAll and ColorAll give their count. Replace has
    // its result ignored, so its rows return a fixed 0.
    std::function<int(winScriptEditor&)> op;
    int result;
    const char* text;
    const char* state;
};

// Lets GoogleTest print a failing row by its name; it has to be in the namespace of Row to be
// found.
std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.name; }

class EditorSearchTable : public EditorSearchTest, public ::testing::WithParamInterface<Row> {};

TEST_P(EditorSearchTable, Runs) {
    const Row& r = GetParam();
    if (r.before)
        r.before(*this);
    // The operation runs inside this check, so it has to stay ahead of the two below. All three
    // are EXPECT, so one failure still shows the rest.
    EXPECT_EQ(r.op(*editor), r.result);
    EXPECT_EQ(text(), r.text);
    EXPECT_EQ(state(), r.state);
}

// The fixture as text() writes it, for rows that must leave the text alone. The four escaped bytes
// are the emoji in UTF-8.
const char* const kFixture = "\xF0\x9F\x98\x80 the cat># the|The dog";

void caretAt(EditorSearchTest& t, int p, int o) { t.doc().setInsertionPoint(p, o, false); }

// Matching ignores case, and a search starts behind the selection or at the caret: from 0,13,
// inside the "the" at 12..15, the next match is 1,0. A find puts the caret at the start of its
// match. Replacing "the" at 0,2..0,5 by "a" shortens the paragraph by two, so the following match
// moves from 12..15 to 10..13. ReplaceAll starts at the top whatever is selected and leaves the
// caret behind the last replacement: "tt" for the "T" of "The" ends at 1,2.
INSTANTIATE_TEST_SUITE_P(
    Rows, EditorSearchTable,
    ::testing::Values(
        Row{"find next from the start", nullptr, [](winScriptEditor& e) { return int(e.FindNext("THE")); }, 1,
            kFixture, "sel 0,2..0,5 caret 0,2"},
        Row{"find next after the selection",
            [](EditorSearchTest& t) { t.doc().selectSegment(t.at(0, 2), t.at(0, 5)); },
            [](winScriptEditor& e) { return int(e.FindNext("the")); }, 1, kFixture, "sel 0,12..0,15 caret 0,12"},
        Row{"find next goes on to the next paragraph", [](EditorSearchTest& t) { caretAt(t, 0, 13); },
            [](winScriptEditor& e) { return int(e.FindNext("the")); }, 1, kFixture, "sel 1,0..1,3 caret 1,0"},
        Row{"wrap-around finds the one before", [](EditorSearchTest& t) { caretAt(t, 1, 7); },
            [](winScriptEditor& e) { return int(e.FindNext("cat")); }, 1, kFixture, "sel 0,6..0,9 caret 0,6"},
        Row{"wrap-around finds the one holding the caret", [](EditorSearchTest& t) { caretAt(t, 1, 5); },
            [](winScriptEditor& e) { return int(e.FindNext("dog")); }, 1, kFixture, "sel 1,4..1,7 caret 1,4"},
        Row{"a tab matches a tab item", nullptr, [](winScriptEditor& e) { return int(e.FindNext("t\t")); }, 1,
            kFixture, "sel 0,8..0,10 caret 0,8"},
        Row{"a blank matches a picture", nullptr, [](winScriptEditor& e) { return int(e.FindNext("\t ")); }, 1,
            kFixture, "sel 0,9..0,11 caret 0,9"},
        Row{"never across paragraphs", nullptr, [](winScriptEditor& e) { return int(e.FindNext("the\rThe")); }, 0,
            kFixture, "caret 0,0"},
        Row{"not found changes nothing", [](EditorSearchTest& t) { caretAt(t, 0, 3); },
            [](winScriptEditor& e) { return int(e.FindNext("zebra")); }, 0, kFixture, "caret 0,3"},
        Row{"replace a selection that reads the find text",
            [](EditorSearchTest& t) { t.doc().selectSegment(t.at(1, 0), t.at(1, 3)); },
            [](winScriptEditor& e) { e.Replace("the", "A"); return 0; }, 0,
            "\xF0\x9F\x98\x80 the cat># the|A dog", "caret 1,1"},
        Row{"replace with nothing deletes",
            [](EditorSearchTest& t) { t.doc().selectSegment(t.at(0, 6), t.at(0, 9)); },
            [](winScriptEditor& e) { e.Replace("CAT", ""); return 0; }, 0, "\xF0\x9F\x98\x80 the ># the|The dog",
            "caret 0,6"},
        Row{"replace ignores another selection",
            [](EditorSearchTest& t) { t.doc().selectSegment(t.at(0, 6), t.at(0, 9)); },
            [](winScriptEditor& e) { e.Replace("dog", "x"); return 0; }, 0, kFixture, "sel 0,6..0,9 caret 0,0"},
        Row{"replace and find goes on", [](EditorSearchTest& t) { t.doc().selectSegment(t.at(0, 2), t.at(0, 5)); },
            [](winScriptEditor& e) { return int(e.ReplaceAndFind("the", "a")); }, 1,
            "\xF0\x9F\x98\x80 a cat># the|The dog", "sel 0,10..0,13 caret 0,10"},
        Row{"replace all", nullptr, [](winScriptEditor& e) { return e.ReplaceAll("the", "a"); }, 3,
            "\xF0\x9F\x98\x80 a cat># a|a dog", "caret 1,1"},
        Row{"replace all by a longer text holding it", nullptr,
            [](winScriptEditor& e) { return e.ReplaceAll("t", "tt"); }, 4,
            "\xF0\x9F\x98\x80 tthe catt># tthe|tthe dog", "caret 1,2"},
        Row{"replace all after find next takes that one too",
            [](EditorSearchTest& t) { t.doc().selectSegment(t.at(0, 6), t.at(0, 9)); },
            [](winScriptEditor& e) { return e.ReplaceAll("cat", "cow"); }, 1,
            "\xF0\x9F\x98\x80 the cow># the|The dog", "caret 0,9"},
        Row{"replace all without a match", [](EditorSearchTest& t) { caretAt(t, 0, 4); },
            [](winScriptEditor& e) { return e.ReplaceAll("zebra", "x"); }, 0, kFixture, "caret 0,4"},
        Row{"colour all keeps selection and caret",
            [](EditorSearchTest& t) { t.doc().selectSegment(t.at(1, 4), t.at(1, 7)); },
            [](winScriptEditor& e) { return e.ColorAll("the", Color(255, 0, 0)); }, 3, kFixture,
            "sel 1,4..1,7 caret 0,0"}),
    testsupport::RowName());

// The second search starts at offset 1, behind the selected match, and finds 2..3; the third
// starts at the end of the text and wraps to 0..1. Starting at the caret instead would find the
// same match again, since the caret is at its start.
TEST_F(EditorSearchTest, RepeatedFindNextStepsAndWraps) {
    doc().setText(QStringLiteral("a a"));
    doc().setInsertionPoint(0, 0, false);
    EXPECT_TRUE(editor->FindNext("a"));
    EXPECT_EQ(state(), "sel 0,0..0,1 caret 0,0");
    EXPECT_TRUE(editor->FindNext("a"));
    EXPECT_EQ(state(), "sel 0,2..0,3 caret 0,2");
    EXPECT_TRUE(editor->FindNext("a"));
    EXPECT_EQ(state(), "sel 0,0..0,1 caret 0,0");
}

TEST_F(EditorSearchTest, ColourAllColoursOnlyTheMatchesAndMarksModified) {
    EXPECT_EQ(editor->ColorAll("the", Color(255, 0, 0)), 3);
    EXPECT_EQ(red(0), "the/the");
    // The match keeps its own capital: only the colour changes.
    EXPECT_EQ(red(1), "The");
    EXPECT_TRUE(script->Modified());

    // Matches do not overlap. "aaaa" gives 0..2 and 2..4; "aaa" gives 0..2 and leaves a single
    // "a", which stays uncoloured.
    doc().setText(QStringLiteral("aaaa"));
    EXPECT_EQ(editor->ColorAll("aa", Color(255, 0, 0)), 2);
    doc().setText(QStringLiteral("aaa"));
    EXPECT_EQ(editor->ColorAll("aa", Color(255, 0, 0)), 1);
    EXPECT_EQ(red(0), "aa");
}

TEST_F(EditorSearchTest, NoMatchLeavesTheModifiedFlag) {
    EXPECT_EQ(editor->ReplaceAll("zebra", "x"), 0);
    EXPECT_EQ(editor->ColorAll("zebra", Color(255, 0, 0)), 0);
    EXPECT_FALSE(script->Modified());
    // A change that does match sets the flag, which shows that the checks above could have failed.
    EXPECT_EQ(editor->ReplaceAll("dog", "cat"), 1);
    EXPECT_TRUE(script->Modified());
}

// The search goes on behind the inserted text, so a replacement holding the find text is not
// searched again: three "a" become six, not an endless row.
TEST_F(EditorSearchTest, ReplaceAllAlwaysEnds) {
    doc().setText(QStringLiteral("aaa"));
    EXPECT_EQ(editor->ReplaceAll("a", "aa"), 3);
    EXPECT_EQ(text(), "aaaaaa");
    // Six matches now, the result of the doubling above; deleting them all leaves one empty text.
    EXPECT_EQ(editor->ReplaceAll("a", ""), 6);
    EXPECT_EQ(text(), "");
    doc().setText(QStringLiteral("x;y;z"));
    // The replacement splits the paragraph, so the search must carry on in the new one, behind the
    // ";" just inserted, to reach the second match.
    EXPECT_EQ(editor->ReplaceAll(";", "\r;"), 2);
    EXPECT_EQ(text(), "x|;y|;z");
}

// Each change all over the document is one step; Undo puts the whole document back, and the
// step recorded before it still replays on the text it was made on.
TEST_F(EditorSearchTest, UndoRestoresTheWholeDocument) {
    FormattedText& control = *editor->TextControl();
    // "dog" follows a match in its paragraph, so ReplaceAll moves it. The colour step recorded for
    // 1,4..1,7 fits again only once the replacement is undone exactly.
    doc().selectSegment(at(1, 4), at(1, 7));
    control.changeTextColor(Color(0, 0, 255)); // "dog": an older step
    doc().deselectAll();
    ASSERT_EQ(red(1, Color(0, 0, 255)), "dog");
    // The XML holds the formatting too, so comparing it catches a lost colour that text() would
    // not show.
    const QString coloured = doc().getXML();
    const std::string plain = text();

    EXPECT_EQ(editor->ReplaceAll("the", "a longer text"), 3);
    EXPECT_EQ(control.getUndoManager()->getUndoName(), QStringLiteral("Paste"));
    const QString replaced = doc().getXML();
    control.editUndoAction();
    EXPECT_EQ(doc().getXML(), coloured);
    EXPECT_EQ(text(), plain);
    control.editRedoAction();
    EXPECT_EQ(doc().getXML(), replaced);
    // Back to the blue "dog" and the old text, the state the next change is made on.
    control.editUndoAction();

    EXPECT_EQ(editor->ColorAll("cat", Color(255, 0, 0)), 1);
    EXPECT_EQ(red(0), "cat");
    control.editUndoAction();
    EXPECT_EQ(doc().getXML(), coloured);
    // The second undo reaches the older colour step, which must find "dog" at its old offsets.
    control.editUndoAction();
    EXPECT_EQ(red(1, Color(0, 0, 255)), "") << "the older step undone on unmoved text";
    EXPECT_EQ(text(), plain);

    EXPECT_EQ(editor->ReplaceAll("zebra", "x"), 0);
    EXPECT_EQ(editor->ColorAll("zebra", Color(255, 0, 0)), 0);
    EXPECT_NE(control.getUndoManager()->getUndoName(), QStringLiteral("Paste")) << "no match, no step";
}

// Undo and Redo of a change all over the document give back the caret (and on Undo the
// selection) from before it: a key typed next must not replace the whole script.
TEST_F(EditorSearchTest, WholeDocumentUndoGivesBackThePlace) {
    FormattedText& control = *editor->TextControl();
    // The selected flag decides the starting place: selection 1,1..1,5 with the caret at its end,
    // or just a caret at 1,2. Redo gives back that caret, not the one ReplaceAll leaves at 1,1.
    // Offset 5 still exists after the replacement, as "a dog" is five long.
    const struct {
        const char* name;
        std::function<int()> edit;
        bool selected;
        std::string undone, redone;
    } rows[] = {
        {"replace all, caret", [&] { return editor->ReplaceAll("the", "a"); }, false, "caret 1,2", "caret 1,2"},
        {"replace all, selection", [&] { return editor->ReplaceAll("the", "a"); }, true, "sel 1,1..1,5 caret 1,5",
         "caret 1,5"},
        {"colour all, caret", [&] { return editor->ColorAll("the", Color(255, 0, 0)); }, false, "caret 1,2",
         "caret 1,2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc().setText(QStringLiteral("\U0001F600 the cat\t the\rThe dog"));
        // Without an empty history, an undo could run on into the steps of the row before.
        control.getUndoManager()->clear();
        doc().deselectAll();
        if (row.selected)
            doc().selectSegment(at(1, 1), at(1, 5));
        // Set after selectSegment, which does not move the caret itself.
        doc().setInsertionPoint(row.selected ? at(1, 5) : at(1, 2), false);
        const std::string before = text();
        // All rows match "the" three times, in both paragraphs, so the step covers the whole
        // document.
        ASSERT_EQ(row.edit(), 3);
        control.editUndoAction();
        EXPECT_EQ(state(), row.undone);
        control.editRedoAction();
        EXPECT_EQ(state(), row.redone);
        control.editUndoAction();
        // Typing is the real test of the restored place: if undo left everything selected, the "x"
        // would replace both paragraphs and leave one.
        control.callKeyDown(QStringLiteral("x"));
        EXPECT_EQ(doc().getParagraphCount(), 2) << "the key typed over no whole script";
        control.editUndoAction();
        if (row.selected)
            control.editUndoAction(); // the selection typed over is a step of its own
        EXPECT_EQ(text(), before);
    }
}

TEST_F(EditorSearchTest, UndoReplaceKeepsTheHistory) {
    FormattedText& control = *editor->TextControl();
    // An older step on the same paragraph, which must still be next in the history once the
    // replacement is undone.
    doc().selectSegment(at(1, 4), at(1, 7));
    control.changeTextColor(Color(0, 0, 255));
    doc().selectSegment(at(1, 0), at(1, 3));
    editor->Replace("the", "A");
    EXPECT_EQ(text(), "\xF0\x9F\x98\x80 the cat># the|A dog");
    EXPECT_EQ(control.getUndoManager()->getUndoName(), QStringLiteral("Paste"));
    EXPECT_TRUE(script->Modified());
    control.editUndoAction();
    EXPECT_EQ(text(), "\xF0\x9F\x98\x80 the cat># the|The dog");
    // The caret comes back at the end of the selection, although it was at 0,0 before the
    // replacement.
    EXPECT_EQ(state(), "sel 1,0..1,3 caret 1,3") << "the replaced text comes back selected";
    EXPECT_EQ(control.getUndoManager()->getUndoName(), QStringLiteral("Text Color"));

    // The same with an empty replacement: a plain deletion must be undoable as well.
    doc().selectSegment(at(0, 6), at(0, 9));
    editor->Replace("cat", "");
    EXPECT_EQ(text(), "\xF0\x9F\x98\x80 the ># the|The dog");
    control.editUndoAction();
    EXPECT_EQ(text(), "\xF0\x9F\x98\x80 the cat># the|The dog");
}

TEST_F(EditorSearchTest, MarkupColoursComeFromTheSettings) {
    // SetUp cleared the preferences, so these are the colours used when nothing is stored.
    EXPECT_EQ(editor->DefaultColor(), Color(0, 0, 0));
    ASSERT_EQ(editor->MarkupColors().size(), 4u);
    EXPECT_EQ(editor->MarkupColors()[0], Color(255, 0, 0));
    EXPECT_EQ(editor->MarkupColors()[1], Color(0, 0, 0));
    EXPECT_EQ(editor->MarkupColors()[2], Color(0, 255, 0));
    EXPECT_EQ(editor->MarkupColors()[3], Color(255, 255, 0));
    // The keys count from one and the list from zero, so "Markup3" is element 2. It is stored
    // before the second window is built, and the colour is read from that window.
    FLM_Preferences::SetColorValue("Markup3", Color(1, 2, 3));
    winScriptEditor other;
    EXPECT_EQ(other.MarkupColors()[2], Color(1, 2, 3));
}

} // namespace
