// The recent files: the list, the Open Recent submenu and their stored form.
#include "ScriptFixture.h"

#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "platform/Bytes.h"
#include "platform/WindowList.h"

#include <QMenu>

namespace {

// Adds to the script fixture what these tests share: small files on disk, the list read back as
// names, and the stored strings.
class Recents : public ScriptFixture {
protected:
    // The file really has to exist, because AddRecent passes over a reference to a missing one.
    FileReference file(const QString& name) { return write(name, "x"); }
    // The list as names, checking the submenu's children against it on the way.
    std::vector<QString> names() {
        // The submenu holds the very objects of the list, in the same order, and this is compared
        // by pointer. It expects the separator and the clear entry after a filled list, so it
        // suits a list that was refreshed or given its clear entry.
        std::vector<QString> out;
        const QList<QAction*> children = mRecents::Submenu()->actions();
        const auto& list = mRecents::aroRecents();
        const qsizetype extra = list.empty() ? 0 : 2;
        EXPECT_EQ(children.size(), static_cast<qsizetype>(list.size()) + extra);
        for (size_t i = 0; i < list.size(); ++i) {
            out.push_back(list[i]->fRecent.name());
            // A failed EXPECT lets the test run on, so the index is checked again to keep from
            // reading past the last child.
            if (static_cast<qsizetype>(i) < children.size()) {
                EXPECT_EQ(children[static_cast<qsizetype>(i)], list[i]);
            }
        }
        if (extra && children.size() == static_cast<qsizetype>(list.size()) + 2) {
            EXPECT_EQ(static_cast<clsRecentMenu*>(children[children.size() - 2])->Caption(), "-");
            EXPECT_TRUE(children[children.size() - 2]->isSeparator());
            EXPECT_EQ(children.last()->text(), "Clear Menu");
        }
        return out;
    }
    // The marker tells a position that was not stored from one stored as an empty string.
    static QString stored(int n) { return FLM_Preferences::StringValue(QString("Recent%1").arg(n), "<unset>"); }
};

} // namespace

TEST_F(Recents, ElevenFilesKeepTheTenNewest) {
    EXPECT_TRUE(names().empty());
    std::vector<QString> expected;
    for (int i = 0; i < 11; ++i) {
        mRecents::AddRecent(file(QString("f%1.ol5s").arg(i)), true);
        // The newest file goes to the front. After eleven files the expected list is one too long,
        // and the entry taken off its end is f0, the oldest.
        expected.insert(expected.begin(), QString("f%1.ol5s").arg(i));
    }
    expected.pop_back();
    EXPECT_EQ(names(), expected);
}

TEST_F(Recents, KnownFileMovesToTheFront) {
    for (const char* n : {"a.ol5s", "b.ol5s", "c.ol5s"})
        mRecents::AddRecent(file(n), true);
    // A new reference built from the path still finds the known entry, so files are matched by
    // what they refer to. The entry moves up and is not listed twice.
    mRecents::AddRecent(FileReference(dir.path() + "/a.ol5s"), true);
    EXPECT_EQ(names(), (std::vector<QString>{"a.ol5s", "c.ol5s", "b.ol5s"}));
    // A missing file and an empty reference are both passed over without an error and without
    // touching the list.
    mRecents::AddRecent(FileReference(dir.path() + "/missing.ol5s"), true);
    mRecents::AddRecent(FileReference(), true);
    EXPECT_EQ(names().size(), 3u);
}

TEST_F(Recents, ClearMenuAndBack) {
    mRecents::AddRecent(file("a.ol5s"), false);
    EXPECT_EQ(mRecents::Submenu()->actions().size(), 1); // no clear entry without refresh
    // Calling it twice must not add a second separator or clear entry; names() would count the
    // surplus children.
    mRecents::AddClearMenu();
    mRecents::AddClearMenu();
    EXPECT_EQ(names().size(), 1u);
    // Clearing removes the clear entry along with the files, so ClearMenu is null afterwards. The
    // next refreshed AddRecent has to build it again.
    mRecents::ClearMenu()->trigger();
    EXPECT_TRUE(mRecents::aroRecents().empty());
    EXPECT_TRUE(mRecents::Submenu()->actions().isEmpty());
    EXPECT_EQ(mRecents::ClearMenu(), nullptr);
    mRecents::AddRecent(file("b.ol5s"), true);
    EXPECT_EQ(names(), std::vector<QString>{"b.ol5s"});
}

// Only the last extension is taken off, so "a.b.ol5s" shows as "a.b". The visible text doubles the
// ampersand because Qt would turn a single one into a shortcut underline, while the caption keeps
// the plain name.
TEST_F(Recents, EntryTextAndAction) {
    mRecents::AddRecent(file("a.b.ol5s"), true);
    mRecents::AddRecent(file("R&D.ol5s"), true);
    EXPECT_EQ(mRecents::aroRecents()[1]->Caption(), "a.b");
    EXPECT_EQ(mRecents::aroRecents()[0]->Caption(), "R&D");
    EXPECT_EQ(mRecents::aroRecents()[0]->text(), "R&&D");
}

TEST_F(Recents, SaveStoresThreeAndEmptiesTheRest) {
    const FileReference a = file("a.ol5s"), b = file("b.ol5s"), c = file("c.ol5s");
    for (const FileReference& f : {a, b, c})
        mRecents::AddRecent(f, true);
    mRecents::SaveRecents();
    EXPECT_EQ(base64Decode(stored(0)), c.savedReference());
    EXPECT_EQ(base64Decode(stored(1)), b.savedReference());
    EXPECT_EQ(base64Decode(stored(2)), a.savedReference());
    // The unused positions are overwritten with empty strings, so entries from an earlier, longer
    // list do not come back on loading.
    for (int n = 3; n < 10; ++n)
        EXPECT_EQ(stored(n), "") << n;
}

// Each bad position fails in its own way: 3 is not base64, 4 decodes to bytes that are not UTF-8,
// 7 names a missing file and 8 holds an integer. Others are not stored at all. None of them stops
// the loading, and the good ones keep their order.
TEST_F(Recents, LoadSkipsGapsAndUnreadableEntries) {
    const FileReference first = file("first.ol5s"), second = file("second.ol5s");
    FLM_Preferences::SetStringValue("Recent0", base64EncodeLines(first.savedReference(), 76));
    FLM_Preferences::SetStringValue("Recent3", "not base64 !");
    FLM_Preferences::SetStringValue("Recent4", base64Encode(QByteArray("/tmp/\xff\xfe")));
    FLM_Preferences::SetStringValue("Recent5", base64EncodeLines(second.savedReference(), 76));
    FLM_Preferences::SetStringValue("Recent7", base64Encode(QByteArray("/no/such/file.ol5s")));
    FLM_Preferences::SetIntegerValue("Recent8", 5);
    mRecents::LoadRecents();
    EXPECT_EQ(names(), (std::vector<QString>{"first.ol5s", "second.ol5s"}));
}

TEST_F(Recents, LoadTwoPositionsNamingOneFile) {
    const char* files[] = {"f0", "f1", "f2", "f3", "f4", "f5"};
    for (int n = 0; n < 6; ++n)
        FLM_Preferences::SetStringValue(QString("Recent%1").arg(n), base64Encode(file(files[n]).savedReference()));
    // Position 6 names the same file as position 2. It is listed once and stays third: loading
    // must not move it as adding a known file does.
    FLM_Preferences::SetStringValue("Recent6", base64Encode(FileReference(dir.path() + "/f2").savedReference()));
    mRecents::LoadRecents();
    EXPECT_EQ(names(), (std::vector<QString>{"f0", "f1", "f2", "f3", "f4", "f5"}));
}

TEST_F(Recents, SaveThenLoadKeepsTheOrder) {
    for (const char* n : {"a", "b", "c"})
        mRecents::AddRecent(file(n), true);
    mRecents::SaveRecents();
    // Empties the list in memory, so what appears after loading comes from the preferences.
    // Clearing leaves the stored entries in place.
    mRecents::ClearRecentsMenu_Action(nullptr);
    mRecents::LoadRecents();
    EXPECT_EQ(names(), (std::vector<QString>{"c", "b", "a"}));
}

TEST_F(Recents, EditorsRefreshTheirLists) {
    manager.FileNewAction();
    winScriptEditor* editor = manager.ScriptList().Item(0)->Editor;
    // Refreshing reaches the editors through the window list, so the override presents this editor
    // as the one open window.
    WindowList::setOverride([editor] { return std::vector<QWidget*>{editor}; });
    const FileReference f = file("Show.ol5s");
    mRecents::AddRecent(f, true);
    ASSERT_EQ(editor->RecentRows().size(), 1u);
    EXPECT_EQ(editor->RecentRows()[0].first, "Show");
    EXPECT_EQ(editor->RecentRows()[0].second, f);
    mRecents::ClearRecentsMenu_Action(nullptr);
    EXPECT_TRUE(editor->RecentRows().empty());
    // The override is not tied to this test and holds a pointer to its editor, so it is taken away
    // before the test ends.
    WindowList::setOverride({});
}

TEST_F(Recents, ChoosingAnEntryOpensItsFile) {
    const FileReference f = write("Notes.txt", "recent notes");
    mRecents::AddRecent(f, true);
    EXPECT_TRUE(mRecents::RecentsMenu_Action(mRecents::aroRecents()[0]));
    // Opening the file adds it to the recent list again, which replaces the entry. It is therefore
    // fetched anew here and not kept from the line before.
    mRecents::aroRecents()[0]->trigger(); // again through the menu: the entry replaces itself
    // The application's manager took the file.
    clsScriptManager& app = Telvane::ScriptManager();
    ASSERT_EQ(app.ScriptList().ItemCount(), 2); // an imported script is modified: never reused
    EXPECT_EQ(app.ScriptList().Item(0)->Title(), "Notes");
    EXPECT_EQ(app.ScriptList().Item(1)->Title(), "Notes");
    // The file was opened twice and still has a single entry.
    EXPECT_EQ(names(), std::vector<QString>{"Notes.txt"});
}

TEST_F(Recents, MenuBarsOpenRecentHoldsTheList) {
    QMenu* menu = TelvaneMenuBar::Instance().Menu("FileOpenRecent");
    ASSERT_NE(menu, nullptr);
    // Reads the menu anew on each call, because the actions in it are replaced as the list
    // changes.
    auto captions = [menu] {
        QStringList out;
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? "-" : a->text());
        return out;
    };
    mRecents::AddRecent(file("one.ol5s"), true);
    mRecents::AddRecent(file("two.ol5s"), true);
    EXPECT_EQ(captions(), (QStringList{"two", "one", "-", "Clear Menu"}));
    mRecents::SaveRecents();
    // Emptying and loading again must fill the same menu object, since the pointer fetched at the
    // start is still the one being read.
    mRecents::ClearRecentsMenu_Action(nullptr);
    mRecents::LoadRecents(); // as at start-up
    EXPECT_EQ(captions(), (QStringList{"two", "one", "-", "Clear Menu"}));
    // Stops the test if the menu is empty, as last() may not be called on an empty list.
    ASSERT_FALSE(menu->actions().isEmpty());
    menu->actions().last()->trigger();
    EXPECT_TRUE(menu->actions().isEmpty());
    EXPECT_TRUE(mRecents::aroRecents().empty());
}
