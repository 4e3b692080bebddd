// The script list and the script manager, with real editor windows.
#include "ScriptFixture.h"
#include "../prompter/engine/QuietWindow.h"

#include "platform/RuntimeException.h"
#include "prompter/engine/IPrompterWindow.h"
#include "textengine/document/FTInsertionOffset.h"
#include "support/Waiting.h"

#include <QTest>
#include <QWidget>

namespace {

class ScriptManager : public ScriptFixture {
protected:
    std::shared_ptr<clsScript> item(int i) { return manager.ScriptList().Item(i); }
    std::vector<QString> titles() {
        std::vector<QString> out;
        for (int i = 0; i < manager.ScriptList().ItemCount(); ++i)
            out.push_back(item(i)->Title());
        return out;
    }
    // Every file made here has the same contents, so tests tell them apart by name alone.
    FileReference scriptFile(const QString& name) { return write(name, fixture("script-all-content.xml")); }
};

// A prompter window of the tests: records what it is asked and closes as a real one does.
class RecordingPrompter : public QWidget, public QuietWindow {
public:
    // Filled in step with `documents`: the same index in both belongs to the same DisplayScript
    // call.
    std::vector<std::shared_ptr<clsScript>> displayed;
    std::vector<FTDocument*> documents;
    std::shared_ptr<clsScript> shown;
    int closes = 0;

    // The script is moved out of `shown` first, so a second Close finds nothing to report, while
    // the local pointer keeps the script alive during OnPrompterClose. A script whose Prompter
    // already points to another window is not told, since that would cut the newer link.
    void Close() override {
        ++closes;
        const std::shared_ptr<clsScript> s = std::move(shown);
        if (s && s->Prompter == this)
            s->OnPrompterClose(nullptr);
    }
    // The old script's link is cleared only if it still points here. The new script's Prompter is
    // not set here: a test sets it for the first display, and the manager is expected to set it on
    // a hand-over.
    void DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) override {
        if (shown && shown != script && shown->Prompter == this)
            shown->Prompter = nullptr;
        shown = script;
        displayed.push_back(script);
        documents.push_back(document);
    }
};

} // namespace

// The number comes from a running counter, not from the list size. After Untitled 2 is closed one
// script is left, yet the next is Untitled 3 and not a second Untitled 2.
TEST_F(ScriptManager, UntitledNumbersOnlyGrow) {
    manager.FileNewAction();
    manager.FileNewAction();
    EXPECT_EQ(titles(), (std::vector<QString>{"Untitled 1", "Untitled 2"}));
    EXPECT_TRUE(item(1)->Editor->isVisible());
    // "[*]" is Qt's placeholder for the modified mark, and windowTitle() returns it unexpanded,
    // whether or not the script has changes.
    EXPECT_EQ(item(1)->Editor->windowTitle(), "Untitled 2[*]");
    EXPECT_FALSE(item(1)->Modified());
    item(1)->Editor->close();
    manager.FileNewAction();
    EXPECT_EQ(titles(), (std::vector<QString>{"Untitled 1", "Untitled 3"}));
    // Every editor's list was refreshed when the last one came in.
    EXPECT_EQ(item(0)->Editor->ScriptListRows().size(), 2u);
}

TEST_F(ScriptManager, CurrentEditorFollowsActivation) {
    manager.FileNewAction();
    winScriptEditor* editor = item(0)->Editor;
    // The window system activates windows in its own time, so the test waits for it before it
    // looks at the manager.
    ASSERT_TRUE(testsupport::waitActive(editor));
    EXPECT_EQ(manager.GetCurrentEditor(), editor);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(testsupport::waitActive(&other));
    EXPECT_EQ(manager.GetCurrentEditor(), editor); // another kind of window leaves it
    manager.Deactivate(nullptr);
    EXPECT_EQ(manager.GetCurrentEditor(), editor);
    // Closing the editor must also clear the manager's pointer to it, or the next open would work
    // on a deleted window.
    editor->close();
    EXPECT_EQ(manager.GetCurrentEditor(), nullptr);
}

// Each row makes a new untitled script current, prepares it, then opens Show.ol5s. The file may
// take over the current window only if that script has no file and no changes; otherwise it must
// come up in a second window.
TEST_F(ScriptManager, OpenReusesOnlyAnUntouchedUntitledScript) {
    struct Row {
        const char* name;
        std::function<void(const std::shared_ptr<clsScript>&)> prepare;
        bool reused;
    };
    const Row rows[] = {
        {"untouched untitled", [](const auto&) {}, true},
        {"modified untitled", [](const auto& s) { s->setModified(true); }, false},
        {"saved", [this](const auto& s) { ASSERT_TRUE(s->OnOpen(scriptFile("Saved.ol5s"))); }, false},
    };
    for (const Row& r : rows) {
        manager.FileNewAction();
        const std::shared_ptr<clsScript> current = item(manager.ScriptList().ItemCount() - 1);
        // Called directly so that the row does not depend on when the window system activates the
        // editor.
        manager.Activate(current->Editor);
        r.prepare(current);
        // Taken after the preparation, because the third row has opened a file by then and the
        // title to be kept is the one after that.
        const QString before = current->Title();
        ASSERT_TRUE(manager.OpenScript(scriptFile("Show.ol5s"))) << r.name;
        const int count = manager.ScriptList().ItemCount();
        // A reused window leaves one script in the list; a new one makes two, with the opened file
        // last.
        EXPECT_EQ(count, r.reused ? 1 : 2) << r.name;
        EXPECT_EQ(current->Title(), r.reused ? "Show.ol5s" : before) << r.name;
        EXPECT_EQ(current->Editor->windowTitle(), current->Title() + "[*]") << r.name;
        EXPECT_EQ(item(count - 1)->Title(), "Show.ol5s") << r.name;
        // Only the reusing branch adds the file to the recent files.
        EXPECT_EQ(mRecents::aroRecents().size(), r.reused ? 1u : 0u) << r.name;
        // The list has to be empty before the next row, as the counts above assume that only this
        // row's scripts are in it.
        closeAll();
        mRecents::ClearRecentsMenu_Action(nullptr);
    }
    // The three rows took Untitled 1 to 3, and closing their windows gave no number back, so this
    // one is 4.
    manager.FileNewAction();
    EXPECT_EQ(item(0)->Title(), "Untitled 4");
}

TEST_F(ScriptManager, FileOpenOfTextImportsIntoNewWindow) {
    manager.FileNewAction();
    const std::shared_ptr<clsScript> current = item(0);
    // Gives the current script a file, so its window does not qualify for reuse and the import has
    // to make a second one.
    ASSERT_TRUE(current->OnOpen(scriptFile("Saved.ol5s")));
    manager.Activate(current->Editor);
    chosen = write("Notes.txt", "some notes");
    manager.FileOpenAction();
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_FALSE(choosers[0].save);
    EXPECT_EQ(choosers[0].filter,
              "text/plain;Rich Text Format (RTF);Word 97 Format (doc);Word 2007 Format (docx);Orlenta 5 Script");
    ASSERT_EQ(manager.ScriptList().ItemCount(), 2);
    EXPECT_EQ(item(1)->Title(), "Notes");
    // Imported text counts as unsaved although nobody has typed: the title is the file name
    // without its extension, and no script file stands behind it yet.
    EXPECT_TRUE(item(1)->Modified());
    EXPECT_EQ(text(item(1)), "some notes");
    ASSERT_EQ(mRecents::aroRecents().size(), 1u);
    EXPECT_EQ(mRecents::aroRecents()[0]->fRecent, *chosen);
    EXPECT_EQ(current->Editor->ScriptListRows().size(), 2u);
}

// Same import as above, but the current script is untouched, so the text lands in its window and
// the list keeps one entry.
TEST_F(ScriptManager, FileOpenIntoUntouchedWindow) {
    manager.FileNewAction();
    manager.Activate(item(0)->Editor);
    chosen = write("Notes.txt", "some notes");
    manager.FileOpenAction();
    ASSERT_EQ(manager.ScriptList().ItemCount(), 1);
    EXPECT_EQ(item(0)->Title(), "Notes");
    EXPECT_EQ(text(item(0)), "some notes");
    EXPECT_EQ(mRecents::aroRecents().size(), 1u); // added twice in a row: one entry
}

// The recent files get the chosen file even when its contents cannot be loaded, so an entry there
// is no proof that the file ever opened.
TEST_F(ScriptManager, FailedFileOpenStillAddsRecent) {
    chosen = write("broken.tl5s", fixture("broken-script.tl5s"));
    manager.FileOpenAction();
    EXPECT_EQ(manager.ScriptList().ItemCount(), 0);
    EXPECT_EQ(mRecents::aroRecents().size(), 1u);
    chosen.reset();
    manager.FileOpenAction(); // cancelled: nothing
    EXPECT_EQ(mRecents::aroRecents().size(), 1u);
    // A recent entry may name a file that has gone since; choosing it must leave the list as it
    // was.
    manager.FileOpenRecentAction(FileReference(dir.path() + "/gone.ol5s"));
    EXPECT_EQ(manager.ScriptList().ItemCount(), 0);
    EXPECT_TRUE(messages.size() <= 2u); // only the import's own message
}

TEST_F(ScriptManager, NextAndPreviousHandTheWindowOn) {
    for (int i = 0; i < 3; ++i)
        manager.FileNewAction();
    const auto a = item(0), b = item(1), c = item(2);
    b->Editor->setText("Line one\nLine two");
    // Puts the caret in the second paragraph, counted from 0, after three characters, so that the
    // check further down can tell a kept caret from one reset to the start.
    b->Editor->getDoc()->setInsertionPoint(1, 3, true);
    RecordingPrompter window;
    // The link runs both ways, from script to window and from window to script, and a hand-over
    // must change both ends.
    b->Prompter = &window;
    window.DisplayScript(b, b->Editor->getDoc());

    EXPECT_TRUE(manager.HasNextScript(b.get()));
    EXPECT_TRUE(manager.HasPreviousScript(b.get()));
    EXPECT_FALSE(manager.HasNextScript(c.get()));
    EXPECT_FALSE(manager.HasPreviousScript(a.get()));

    manager.PromptNextScript(b);
    EXPECT_EQ(c->Prompter, &window);
    EXPECT_EQ(b->Prompter, nullptr);
    // Entry 0 is the test's own display of b and entry 1 is the hand-over to c. The same window
    // goes on, so `closes` stays 0.
    ASSERT_EQ(window.displayed.size(), 2u);
    EXPECT_EQ(window.displayed[1], c);
    EXPECT_EQ(window.documents[1], c->Editor->getDoc());
    EXPECT_EQ(window.closes, 0);
    const FTInsertionOffset caret = b->Editor->getDoc()->getInsertionOffset();
    EXPECT_EQ(caret.paragraph, 1);
    EXPECT_EQ(caret.offset, 3);

    manager.PromptNextScript(c); // last: nothing
    manager.PromptPreviousScript(a); // first: nothing
    EXPECT_EQ(window.displayed.size(), 2u);

    // Going back uses the same window again, so b gets its link back and c loses its own.
    manager.PromptPreviousScript(c);
    EXPECT_EQ(b->Prompter, &window);
    EXPECT_EQ(c->Prompter, nullptr);
}

// Here b already has a window when a's window is handed to it. That window must close first, since
// b holds only one Prompter link; b then belongs to `mine` and a to none.
TEST_F(ScriptManager, NeighboursOwnWindowClosesFirst) {
    manager.FileNewAction();
    manager.FileNewAction();
    const auto a = item(0), b = item(1);
    RecordingPrompter mine, theirs;
    a->Prompter = &mine;
    mine.DisplayScript(a, a->Editor->getDoc());
    b->Prompter = &theirs;
    theirs.DisplayScript(b, b->Editor->getDoc());
    manager.PromptNextScript(a);
    EXPECT_EQ(theirs.closes, 1);
    EXPECT_EQ(b->Prompter, &mine);
    EXPECT_EQ(a->Prompter, nullptr);
    // The first Close emptied `shown`, so this call only counts and never reaches b's
    // OnPrompterClose.
    theirs.Close(); // the orphan's later close cuts no link
    EXPECT_EQ(b->Prompter, &mine);
}

// A neighbour without an editor has no document to show, so the hand-over is dropped whole and a
// keeps its window.
TEST_F(ScriptManager, NoHandOverWithoutEditor) {
    manager.FileNewAction();
    const auto a = item(0);
    auto b = newScript(); // listed without a window
    manager.ScriptList().Add(b);
    RecordingPrompter window;
    a->Prompter = &window;
    manager.PromptNextScript(a);
    EXPECT_EQ(a->Prompter, &window);
    EXPECT_EQ(b->Prompter, nullptr);
    // No window of b's will close and take it off the list, so the test removes it itself.
    manager.ScriptList().Remove(b.get());
}

TEST_F(ScriptManager, ReOrderList) {
    for (int i = 0; i < 3; ++i)
        manager.FileNewAction();
    const auto a = item(0), b = item(1), c = item(2);
    // The new order is 3, 1, 2, and it must reach the rows shown in all three editors as well as
    // the manager's own list.
    manager.ReOrderList({c, a, b});
    EXPECT_EQ(titles(), (std::vector<QString>{"Untitled 3", "Untitled 1", "Untitled 2"}));
    for (const auto& s : {a, b, c}) {
        const auto& rows = s->Editor->ScriptListRows();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], c);
        EXPECT_EQ(rows[1], a);
        EXPECT_EQ(rows[2], b);
    }
}

// The list compares objects, not titles, and lets the same script in twice.
TEST(ScriptList, Identity) {
    clsScriptList list;
    auto a = std::make_shared<clsScript>(), b = std::make_shared<clsScript>(), twin = std::make_shared<clsScript>();
    a->setTitle("Same");
    twin->setTitle("Same");
    list.Add(a);
    list.Add(b);
    list.Add(a);
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.IndexOf(a.get()), 0);
    EXPECT_EQ(list.IndexOf(twin.get()), -1); // same title, another object
    // Removing a script that is not in the list changes nothing.
    list.Remove(twin.get());
    EXPECT_EQ(list.ItemCount(), 3);
    // The list is a, b, a at this point. Only the first a goes, which leaves b, a.
    list.Remove(a.get());
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.Item(0), b);
    EXPECT_EQ(list.Item(1), a);
    // With two entries the valid indexes are 0 and 1; one past the end and a negative index both
    // throw.
    EXPECT_THROW(list.Item(2), OutOfBoundsException);
    EXPECT_THROW(list.Item(-1), OutOfBoundsException);
    list.RemoveAll();
    EXPECT_EQ(list.ItemCount(), 0);
}
