// The script editor's text control with the real spelling checker and a tiny fixture
// dictionary as en_US: the spelling answer, the contextual menu and its actions, the text
// filter, Select All and the scroll bar.
#include "editor/tools/SSCESpellChecker.h"
#include "editor/tools/SpellCheckUtilities.h"
#include "editor/tools/clsScriptEditorDoc.h"
#include "editor/tools/ftcScriptEditor.h"
#include "platform/FTScrollbar.h"
#include "platform/MessageDialog.h"
#include "textengine/document/FTDocument.h"
#include "textengine/undo/FTCUndoManager.h"
#include "support/DocumentPoints.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPoint>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Drives the script editor's text control with its spelling checker tied to a private folder tree,
// then reads results back from the menu and the document. SetUp points the data folders at a
// temporary tree, copies the fixture dictionary there and opens the control last, so the first
// spelling question already finds these files. menuAt builds a contextual menu and leaves it in
// menu; item looks an action up there, so a menu must be built before item is called. Tests hand
// the action to ContextualMenuActionHandler and compare the text through plain.
class ScriptEditorControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldData = qgetenv("XDG_DATA_HOME");
        oldDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
        // Nothing creates this folder, so a dictionary installed for the whole system is not found
        // through this variable.
        qputenv("XDG_DATA_DIRS", home.filePath("none").toLocal8Bit());
        // QFile::copy does not create missing folders, so this must precede the loop below.
        QDir().mkpath(home.filePath("data/hunspell"));
        for (const char* name : {"en_US.aff", "en_US.dic"})
            QFile::copy(QString(ORLENTA_TEST_DATA) + "/hunspell/" + name, home.filePath("data/hunspell/") + name);
        QDir().mkpath(home.filePath("data/Telvane4"));
        // Spelling state is reached through static calls and outlives a single test. It is reset
        // once the environment names the fixture folders and before the control exists to ask
        // about a word.
        SpellCheckUtilities::resetForTesting();
        SpellCheckUtilities::setUserDictionary(FileReference(home.filePath("data/Telvane4/user.tlx")));
        SpellCheckUtilities::setIgnoreDictionary(FileReference(home.filePath("data/Telvane4/ignore.tlx")));
        // A dialog raised during a test gets this answer at once instead of waiting for a user.
        MessageDialog::setResponderForTesting(
            [](const MessageDialog&) -> std::optional<MessageDialog::Result> { return MessageDialog::Result::Action; });
        control.Width = 400;
        control.Height = 300;
        vBar.setWidth(15);
        control.GetVerticalScrollbar = [this] { return &vBar; };
        control.attach();
        control.open();
    }
    void TearDown() override {
        // The control is closed while its dictionaries and scroll bar are still in place.
        control.close();
        SpellCheckUtilities::resetForTesting();
        // The temporary folder is deleted with the fixture, so the word lists must stop naming
        // files inside it.
        SpellCheckUtilities::setUserDictionary(FileReference());
        SpellCheckUtilities::setIgnoreDictionary(FileReference());
        MessageDialog::setResponderForTesting(nullptr);
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("XDG_DATA_DIRS", oldDirs);
    }
    FTDocument& doc() { return *control.getDoc(); }
    // The menu's entries for a right click on character index, the caret at the text's end,
    // as "text" or "text#tag", disabled ones with a leading "!".
    QStringList menuAt(const QString& text, int index) {
        control.setText(text);
        control.deselectAll();
        // With the caret at the end and nothing selected, a spelling entry can come from the
        // pointer position alone.
        doc().setInsertionPoint(0, static_cast<int>(text.size()), true);
        const QPoint p = testsupport::pointOnCharacter(doc(), control.Width, control.Height, index);
        EXPECT_GE(p.x(), 0) << "no point on character " << index;
        menu = std::make_unique<QMenu>();
        EXPECT_TRUE(control.ConstructContextualMenuHandler(menu.get(), p.x(), p.y()));
        QStringList out;
        for (QAction* a : menu->actions()) {
            QString entry = a->isSeparator() ? "-" : a->text();
            const QVariant data = a->data();
            // Some actions carry a two-element list with the tag first, others a plain number. An
            // action without data reads as 0 and gets no suffix, so an enabled "cat" with tag 3
            // becomes "cat#3" and a separator stays "-".
            const int tag = data.toList().size() == 2 ? data.toList()[0].toInt() : data.toInt();
            if (tag)
                entry += QString("#%1").arg(tag);
            out << (a->isEnabled() ? entry : "!" + entry);
        }
        return out;
    }
    // Exact match on the text in the current menu, null when there is none. The next menuAt
    // destroys that menu, so look an action up again after each call.
    QAction* item(const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    QString plain() { return toQString(doc().getText()); }

    QTemporaryDir home;
    QByteArray oldData, oldDirs;
    // Declared before control because members are destroyed in reverse order: the bar must outlive
    // the control whose callback returns its address.
    FTScrollbar vBar{Qt::Vertical, false};
    ftcScriptEditor control;
    std::unique_ptr<QMenu> menu;
};

TEST_F(ScriptEditorControlTest, DocumentIsTheEditorsOwn) {
    EXPECT_NE(dynamic_cast<clsScriptEditorDoc*>(control.getDoc()), nullptr);
}

// Positions count from 1 and the end is inclusive: in "xqz cat qwzzy" the first word is 1 to 3,
// "cat" takes 5 to 7, and "qwzzy" is 9 to 13.
TEST_F(ScriptEditorControlTest, SpellingAnswer) {
    const auto answer = control.SpellCheckParagraphHandler("xqz cat qwzzy");
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0].wordStart, 1);
    EXPECT_EQ(answer[0].wordEnd, 3);
    EXPECT_EQ(answer[1].wordStart, 9);
    EXPECT_EQ(answer[1].wordEnd, 13);
    // Code points: an emoji before the word counts one.
    const auto emoji = control.SpellCheckParagraphHandler(QString::fromUtf8("\xF0\x9F\x98\x80" "cet"));
    ASSERT_EQ(emoji.size(), 1u);
    // Counted in UTF-16 units the emoji would take two places and the word would start at 3.
    EXPECT_EQ(emoji[0].wordStart, 2);
    EXPECT_EQ(emoji[0].wordEnd, 4);
    control.SpellCheckEnabled = false;
    EXPECT_TRUE(control.SpellCheckParagraphHandler("xqz cat qwzzy").empty());
}

TEST_F(ScriptEditorControlTest, ContextualMenus) {
    // Undo and Redo are disabled because the text was just set, Cut, Copy and Delete because
    // nothing is selected.
    const QStringList editing = {"!Undo#4", "!Redo#5", "-", "!Cut#6", "!Copy#7", "Paste#8", "!Delete#9", "-",
                                 "Select All#10"};
    struct Row {
        const char* name;
        QString text;
        int pointed; // the character under the pointer
        QStringList expected;
    };
    // Indices count from 0, so "cet" in "the cet sat" covers 4 to 6 and the first three rows try
    // its middle and both edges. In the last row index 5 is the "a" of "sat", which must not bring
    // up the rejected "cet" before it.
    const Row rows[] = {
        {"one suggestion", "the cet sat", 5, {"cat#3", "-", "Ignore#2", "Learn Word#1"}},
        {"on its first letter", "the cet sat", 4, {"cat#3", "-", "Ignore#2", "Learn Word#1"}},
        {"on its last letter", "the cet sat", 6, {"cat#3", "-", "Ignore#2", "Learn Word#1"}},
        {"no suggestions", "zzzzqqqq", 3, {"<No Suggestions>", "-", "Ignore#2", "Learn Word#1"}},
        {"accepted word", "the cat sat", 5, editing},
        {"accepted word after a rejected one", "cet sat", 5, editing},
    };
    for (const Row& r : rows) {
        QStringList got = menuAt(r.text, r.pointed);
        // Whether Paste is enabled depends on the clipboard, which the test does not control, so
        // its "!" is dropped before comparing.
        got.replaceInStrings(QRegularExpression("^!?Paste#8$"), "Paste#8");
        EXPECT_EQ(got, r.expected) << r.name << ": " << got.join(" | ").toStdString();
    }
    // Off, the menu still offers the spelling of the word under the pointer.
    control.SpellCheckEnabled = false;
    EXPECT_EQ(menuAt("the cet sat", 5).first(), "cat#3");
}

TEST_F(ScriptEditorControlTest, SuggestionReplacesTheWord) {
    menuAt("the cet sat", 5); // the caret at the end: the word under the pointer is replaced
    // Building the menu has already selected the word under the pointer; the chosen suggestion
    // then replaces that selection.
    EXPECT_EQ(control.SelectedWord(), "cet");
    EXPECT_TRUE(doc().isSelected(false));
    EXPECT_TRUE(control.ContextualMenuActionHandler(item("cat")));
    EXPECT_EQ(plain(), "the cat sat");
    // No suggestion chosen changes nothing, the word stays selected.
    menuAt("zzzzqqqq", 3);
    EXPECT_TRUE(control.ContextualMenuActionHandler(item("<No Suggestions>")));
    EXPECT_EQ(plain(), "zzzzqqqq");
    EXPECT_TRUE(doc().isSelected(false));
}

TEST_F(ScriptEditorControlTest, SuggestionIsOneUndoPasteStep) {
    menuAt("the cet sat", 5);
    FTCUndoManager& history = *control.getUndoManager();
    // Selecting the word for the menu must not count as an edit, or the undo below would meet an
    // extra step.
    ASSERT_FALSE(history.isUndoable());
    control.ContextualMenuActionHandler(item("cat"));
    ASSERT_EQ(plain(), "the cat sat");
    ASSERT_TRUE(history.isUndoable());
    EXPECT_EQ(history.getUndoName(), "Paste");
    // The caret lands behind the replacement: start 4 plus three letters.
    EXPECT_EQ(doc().getInsertionOffset().offset, 7);
    control.editUndoAction();
    EXPECT_EQ(plain(), "the cet sat");
    control.editRedoAction();
    EXPECT_EQ(plain(), "the cat sat");
}

TEST_F(ScriptEditorControlTest, EditingMenuRunsTheControlsCommands) {
    control.setText(QStringLiteral("the cat sat"));
    doc().selectSegment(0, 4, 0, 7);
    menu = std::make_unique<QMenu>();
    // The point lies away from the selected "cat", yet the selection has to survive building the
    // menu, since Cut acts on it.
    control.ConstructContextualMenuHandler(menu.get(), 0, 0);
    EXPECT_TRUE(item("Cut")->isEnabled());
    control.ContextualMenuActionHandler(item("Cut"));
    EXPECT_EQ(plain(), "the  sat");
    // The menu was built before the cut, when there was nothing to undo. The handler runs the
    // command by the present state, not by how the entry looked then.
    control.ContextualMenuActionHandler(item("Undo"));
    EXPECT_EQ(plain(), "the cat sat");
    control.ContextualMenuActionHandler(item("Select All"));
    // Copy comes before Delete so that Paste has the whole text to bring back.
    control.ContextualMenuActionHandler(item("Copy"));
    control.ContextualMenuActionHandler(item("Delete"));
    EXPECT_EQ(plain(), "");
    control.ContextualMenuActionHandler(item("Paste"));
    EXPECT_EQ(plain(), "the cat sat");
}

TEST_F(ScriptEditorControlTest, LearnWordThenEditingMenu) {
    menuAt("the cet sat", 5);
    EXPECT_TRUE(control.ContextualMenuActionHandler(item("Learn Word")));
    // A learned word counts as accepted, so the same click now gives the editing menu, whose first
    // entry is Undo.
    EXPECT_EQ(menuAt("the cet sat", 5).first(), "!Undo#4");
    menuAt("the qwzzy", 6);
    EXPECT_TRUE(control.ContextualMenuActionHandler(item("Ignore")));
    EXPECT_TRUE(control.SpellCheckParagraphHandler("the cet qwzzy").empty());
    SpellCheckUtilities::writeOutUserDictionary();
    QFile user(home.filePath("data/Telvane4/user.tlx"));
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    // The ignored "qwzzy" is accepted by the checker but must not reach the user's file.
    EXPECT_EQ(user.readAll(), "cet\n");
}

TEST_F(ScriptEditorControlTest, TextFilter) {
    struct Row {
        const char* name;
        Text in, out;
    };
    // The rows with a nul or a lone surrogate are built from single characters: a string literal
    // read through a pointer would end at the nul, and a surrogate cannot be written as an escape
    // in one.
    const Row rows[] = {
        {"nul and form feed", Text{U'a', 0, U'b', 12, U'c'}, U"abc"},
        {"tab, CR and LF stay", U"a\tb\rc\nd", U"a\tb\rc\nd"},
        {"lone surrogate", Text{U'a', char32_t(0xD800), U'b'}, U"ab"},
        {"U+FFFE and U+FFFF", U"a\uFFFE\uFFFFb", U"ab"},
        {"astral stays", U"a\U0001F600b", U"a\U0001F600b"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(clsScriptEditorDoc::StripIllegalChars(r.in), r.out) << r.name;
    // The filter also has to run on both ways into the document, setting the whole text and
    // inserting at the caret.
    doc().setText(Text(U"x\u0001y"));
    EXPECT_EQ(plain(), "xy");
    // Offset 2 is the end of the filtered "xy"; the removed character takes no place.
    doc().setInsertionPoint(0, 2, true);
    doc().insertString(Text(U"\u0002z"), nullptr);
    EXPECT_EQ(plain(), "xyz");
}

TEST_F(ScriptEditorControlTest, SelectAllAndScrollBar) {
    doc().setText(QString());
    control.updateFull();
    // The command reports success on an empty text although there is nothing to select.
    EXPECT_TRUE(control._EditSelectAll_Action());
    EXPECT_FALSE(doc().isSelected(false));
    doc().setText(QStringLiteral("the cat"));
    control.updateFull();
    control.EditSelectAllAction();
    EXPECT_TRUE(doc().isSelected(false));
    // The vertical bar stays two pixels shorter than the control.
    vBar.setHeight(300);
    control.adjustScrollbars();
    EXPECT_EQ(vBar.Height(), 298);
}

} // namespace
