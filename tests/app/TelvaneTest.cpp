/*
 * Runs the application object inside the test process and checks start-up, opening documents,
 * preferences, error reports, help, window placement, quitting and the hand-over between two
 * starts. The TelvaneTest fixture replaces the splash, alerts, save questions and the final quit
 * with hooks that answer at once and record what they were given. Those hooks, like the
 * preferences and the script list, are shared by the whole process, so SetUp begins by clearing
 * what is left over. A test then usually writes preferences, calls Open, acts, and compares the
 * recorded texts and the script count with what it expects.
 */
#include "common/FLM_Preferences.h"
#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "app/WindowMenuManager.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "common/mPreferences.h"
#include "scripts/mRecents.h"
#include "app/winAbout.h"
#include "app/winSplash.h"
#include "editor/window/winScriptEditor.h"
#include "platform/InstanceServer.h"
#include "platform/Application.h"
#include "platform/MessageDialog.h"
#include "platform/MessageSheet.h"
#include "platform/RuntimeException.h"
#include "platform/Screens.h"
#include "platform/SystemOpener.h"
#include "platform/WindowList.h"
#include "preferences/winPreferences.h"
#include "services/FLM_clsBugReporter.h"
#include "common/FLM_Resources.h"
#include "support/FakeDesktopOpener.h"
#include "support/FileOpenerCatcher.h"
#include "support/WindowTestSupport.h"
#include "support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// Holds a fresh Telvane for each test, with the records its hooks fill. The hooks capture this, so
// they must not be called once the fixture is gone.
class TelvaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAll();
        // The values in memory and the file are separate: clearing one alone would let an earlier
        // test's settings come back from the other.
        FLM_Preferences::Clear();
        QFile::remove(FLM_Preferences::FilePath());
        QFile::remove(FLM_Preferences::FilePath() + ".bad");
        QDir(Telvane::UserDataFolder()).removeRecursively();
        mRecents::ClearRecentsMenu_Action(nullptr);
        // ShowModal blocks until the splash closes. The zero timer is queued beforehand and fires
        // as soon as the modal loop runs, so Open does not wait for the splash's own delay.
        Telvane::showSplashHook = [this](winSplash& splash) {
            // The splash's close timer, fired by hand once the splash runs.
            QTimer::singleShot(0, &splash, [&splash] { splash.tmrClose.trigger(); });
            splash.ShowModal();
            ++splashes;
        };
        // Joins both texts into one string, so a test can search a report without caring which
        // part holds the words. The alerts below are kept in the same form.
        FLM_clsBugReporter::errorMessageHook = [this](const QString& message, const QString& explanation) {
            reports.push_back(message + " | " + explanation);
            return 1;
        };
        MessageDialog::setResponderForTesting([this](const MessageDialog& d) {
            alerts.push_back(d.message + " | " + d.explanation);
            return std::optional<MessageDialog::Result>(MessageDialog::Result::Action);
        });
        // Closing a modified script asks; the tests that close one answer Don't Save.
        setMessageSheetHandler([this](const MessageSheetRequest& r) {
            sheets.push_back(r.message);
            return 3;
        });
        Telvane::quitHook = [this] { ++quits; };
        app = std::make_unique<Telvane>();
        app->AddMenuHandlers();
        app->Register(false);
        // Taken after Register and before a test opens something, so that opened() counts only
        // scripts added since.
        before = Telvane::ScriptManager().ScriptList().ItemCount();
    }
    // Windows close and the application goes while the hooks still answer. With the sheet handler
    // removed first, closing a modified script would no longer get the prepared answer.
    void TearDown() override {
        closeAll();
        app.reset();
        MessageDialog::setResponderForTesting(nullptr);
        setMessageSheetHandler({});
        // Switched off here as well, so that a test which stops half way cannot leave the next one
        // closing scripts without questions.
        Application::setQuittingWithoutQuestionsForTesting(false);
        FLM_clsBugReporter::errorMessageHook = nullptr;
        Telvane::showSplashHook = [](winSplash& splash) { splash.ShowModal(); };
        // One fixed family keeps later tests independent of the fonts installed, and replaces the
        // FontMenu hook, which refers to a local of that test.
        Telvane::fontFamiliesHook = [] { return QStringList{"Sans"}; };
        FLM_Preferences::Clear();
        mRecents::ClearRecentsMenu_Action(nullptr);
    }
    // Editors are closed even when hidden, because their scripts would otherwise stay in the
    // shared list and upset later counts. topLevelWidgets returns a list of its own, so closing
    // windows does not disturb the loop.
    static void closeAll() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() || qobject_cast<winScriptEditor*>(w))
                w->close();
        // Deletions asked for with deleteLater otherwise wait for an event loop; here they happen
        // before the caller counts scripts or windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int opened() const { return Telvane::ScriptManager().ScriptList().ItemCount() - before; }
    // Visible editors only, so a closed one whose deletion is still pending does not count as
    // shown.
    QStringList titles() const {
        QStringList out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<winScriptEditor*>(w); e && e->isVisible())
                out << e->Title();
        return out;
    }
    // Uses EXPECT because ASSERT needs a function returning void. The file closes when the
    // function returns, so its contents are complete before the caller opens it.
    FileReference write(const QString& name, const QByteArray& data) {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return FileReference(path);
    }
    // Save puts the setting into the file and Clear empties the memory, so Open has to load it as
    // a real start would. Without this the default applies, which is to check for updates.
    void startWithoutUpdates() {
        FLM_Preferences::TestSetup();
        FLM_Preferences::SetBooleanValue("CheckUpdatesAtStartup", false);
        FLM_Preferences::Save();
        FLM_Preferences::Clear();
        app->Open();
    }

    std::unique_ptr<Telvane> app;
    QTemporaryDir dir;
    int before = 0;
    int splashes = 0;
    int quits = 0;
    QStringList reports;
    QStringList alerts;
    QStringList sheets;
};

TEST_F(TelvaneTest, StartOpensOneUntitledScript) {
    // App() must give the instance the fixture made, since code without a reference to it finds
    // the application that way.
    EXPECT_EQ(App(), app.get());
    app->Open();
    EXPECT_EQ(splashes, 1);
    EXPECT_EQ(opened(), 1);
    EXPECT_TRUE(app->InitComplete());
    EXPECT_NE(app->oPageSetupDialog, nullptr);
    // The user-data folder exists; the dictionaries are not made by start-up.
    EXPECT_TRUE(QDir(Telvane::UserDataFolder()).exists());
    EXPECT_TRUE(Telvane::UserDataFolder().endsWith("/Telvane4"));
    EXPECT_FALSE(QFile::exists(Telvane::UserDataFolder() + "/user.tlx"));
    // No help book: the own Help item and its divider stay, the others hide.
    EXPECT_TRUE(Telvane::HelpHelp()->isVisible());
    EXPECT_TRUE(Telvane::HelpDividerHelp()->isVisible());
    EXPECT_FALSE(Telvane::HelpDividerAbout()->isVisible());
    EXPECT_FALSE(Telvane::HelpDividerEnd()->isVisible());
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(TelvaneTest, HandOvers) {
    struct Case {
        const char* name;
        QStringList before; // handed over during start-up
        QString after;      // handed over once running
        int opened;
        QStringList shown;
    };
    // Before Open only the latest document is kept: A.txt then B.txt opens B alone, one script.
    // Once running, a document opens at once beside the untitled script, hence two. A path without
    // a file falls back to the untitled script.
    const Case cases[] = {
        {"one before start", {"A.txt"}, "", 1, {"A"}},
        {"last of two wins", {"A.txt", "B.txt"}, "", 1, {"B"}},
        {"missing gives untitled", {"Missing.txt"}, "", 1, {"Untitled"}},
        {"after start opens at once", {}, "C.txt", 2, {"Untitled", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("A.txt", "alpha");
        write("B.txt", "beta");
        write("C.txt", "gamma");
        // Reset first, so the old application is destroyed before the new one is built. Assigning
        // directly would have both alive for a moment.
        app.reset();
        app = std::make_unique<Telvane>();
        app->Register(false);
        before = Telvane::ScriptManager().ScriptList().ItemCount();
        for (const QString& name : c.before)
            app->OpenDocument(FileReference(dir.path() + "/" + name));
        // Comes after the hand-overs, since this is what calls Open: the documents have to wait
        // until then.
        startWithoutUpdates();
        if (!c.after.isEmpty())
            app->OpenDocument(FileReference(dir.path() + "/" + c.after));
        EXPECT_EQ(opened(), c.opened);
        // filter() looks for a part of the title, so extra text around the name does no harm. The
        // names are capital letters that do not occur in "Untitled", and so cannot match the wrong
        // window.
        const QStringList shown = titles();
        for (const QString& t : c.shown)
            EXPECT_TRUE(shown.filter(t).size() == 1) << t.toStdString() << " in " << shown.join(",").toStdString();
        // The imported scripts are modified; a quit by a signal closes them without asking.
        sheets.clear();
        Application::setQuittingWithoutQuestionsForTesting(true);
        closeAll();
        Application::setQuittingWithoutQuestionsForTesting(false);
        EXPECT_TRUE(sheets.isEmpty()) << sheets.join(",").toStdString();
        EXPECT_EQ(opened(), 0);
    }
}

// A desktop opening several scripts starts the program with all of them: each opens, in the
// order given, and no untitled script besides.
TEST_F(TelvaneTest, StartWithSeveralDocumentsOpensEach) {
    for (const char* name : {"A.txt", "B.txt", "C.txt"})
        write(name, name);
    // The same preparation as startWithoutUpdates, written out because that helper ends in Open
    // and this test needs OpenWith in its place.
    FLM_Preferences::TestSetup();
    FLM_Preferences::SetBooleanValue("CheckUpdatesAtStartup", false);
    FLM_Preferences::Save();
    FLM_Preferences::Clear();
    app->OpenWith({dir.path() + "/A.txt", dir.path() + "/B.txt", dir.path() + "/C.txt"});
    EXPECT_TRUE(app->InitComplete());
    EXPECT_EQ(opened(), 3);
    const QStringList shown = titles();
    for (const char* t : {"A", "B", "C"})
        EXPECT_EQ(shown.filter(t).size(), 1) << t << " in " << shown.join(",").toStdString();
    // Unlike OpenDocument before start-up, where the last one wins, OpenWith keeps the whole list,
    // and the untitled script appears only when there is nothing to open.
    EXPECT_TRUE(shown.filter("Untitled").isEmpty()) << shown.join(",").toStdString();
    Application::setQuittingWithoutQuestionsForTesting(true);
    closeAll();
    Application::setQuittingWithoutQuestionsForTesting(false);
}

TEST_F(TelvaneTest, NoUpdateCheckLeavesLastCheckAlone) {
    startWithoutUpdates();
    // "Never" is what the setting reads before a check has been made, so a check at start-up would
    // have replaced it.
    EXPECT_EQ(mPreferences::SoftwareUpdateLastCheck(), "Never");
}

TEST_F(TelvaneTest, QuitWritesRecentsIntoTheFile) {
    startWithoutUpdates();
    const FileReference a = write("A.txt", "alpha");
    const FileReference b = write("B.txt", "beta");
    mRecents::AddRecent(a, false);
    // b is added last and so comes first: Recent0 holds b and Recent1 holds a.
    mRecents::AddRecent(b, false);
    app->Close();
    // Emptying the memory and loading again makes the checks below read what Close wrote to the
    // file.
    FLM_Preferences::Clear();
    FLM_Preferences::Load();
    // The default "none" tells a key that is absent from one stored as an empty string.
    const QString r0 = FLM_Preferences::StringValue("Recent0", "none");
    const QString r1 = FLM_Preferences::StringValue("Recent1", "none");
    EXPECT_EQ(QByteArray::fromBase64(r0.toLatin1()), b.absolutePath().toUtf8());
    EXPECT_EQ(QByteArray::fromBase64(r1.toLatin1()), a.absolutePath().toUtf8());
    // Unused places are written too, as empty strings. With two recents, Recent2 to Recent9 must
    // exist and be empty.
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(FLM_Preferences::StringValue(QString("Recent%1").arg(i), "none"), "") << i;
}

TEST_F(TelvaneTest, BadPreferencesAreSetAside) {
    struct Row {
        const char* name;
        QByteArray bytes;
    };
    const auto fixture = [](const char* name) {
        QFile f(QStringLiteral(ORLENTA_TEST_DATA "/preferences/") + QLatin1String(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    };
    // One row is no XML at all, one breaks off inside an element, and one, by its name, has a top
    // value of an unknown kind. The outcome must be the same for the three.
    const Row rows[] = {{"not XML", "<not a tree"},
                        {"cut mid-element", fixture("truncated-mid-element.xml")},
                        {"unknown top value", fixture("unknown-top-value.xml")}};
    const QString path = FLM_Preferences::FilePath();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        alerts.clear();
        FLM_Preferences::Clear();
        // Removed in each round, so the copy compared at the end can only come from this row.
        QFile::remove(path + ".bad");
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(row.bytes);
        // Closed by hand because Open reads the file while f is still in scope; unwritten bytes
        // would be missing from it.
        f.close();
        app->Open();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts[0].contains("com.brennick.orlenta.bad"));
        // Start-up went on: a window and the defaults.
        EXPECT_GE(opened(), 1);
        EXPECT_TRUE(mPreferences::CheckUpdatesAtStartup());
        EXPECT_TRUE(app->InitComplete());
        // Quitting writes the defaults beside the user's bytes, never over them.
        closeAll();
        app->Close();
        QFile bad(path + ".bad");
        ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
        // Compared byte for byte: the file is set aside as it was, not rewritten from the part
        // that could be parsed.
        EXPECT_EQ(bad.readAll(), row.bytes);
        EXPECT_TRUE(QFile::exists(path));
    }
}

// Only a regular file of at most 16 MB is read: a pipe would wait for a writer and a huge
// file would keep the program without a window; both are set aside at once.
TEST_F(TelvaneTest, PreferencesThatAreNoSmallFileAreSetAside) {
    const QString path = FLM_Preferences::FilePath();
    QDir().mkpath(QFileInfo(path).path());
    // A dictionary that would load, were it not 50 MB.
    QByteArray huge = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TransportableItem><dictionary>"
                      "<item><key>StyleFont</key><string>";
    // 50 * 1024 * 1024 is 52,428,800 bytes, well over the limit, inside one string value.
    huge += QByteArray(50 * 1024 * 1024, 'x');
    // The file turns the update check off while the default is on. If it were read after all,
    // CheckUpdatesAtStartup() below would be false and give it away.
    huge += "</string></item><item><key>CheckUpdatesAtStartup</key><boolean>0</boolean></item>"
            "</dictionary></TransportableItem>";
    struct Row {
        const char* name;
        std::function<void()> make;
    };
    // ASSERT inside these lambdas leaves only the lambda, so after a failure in make() the round
    // goes on to Open.
    const Row rows[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"50 MB of XML",
         [&] {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(huge);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        alerts.clear();
        FLM_Preferences::Clear();
        // mkfifo fails when the path exists, and the round before has left a new preferences file
        // there.
        QFile::remove(path);
        QFile::remove(path + ".bad");
        row.make();
        app->Open();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts[0].startsWith("Your preferences could not be read.")) << alerts[0].toStdString();
        EXPECT_TRUE(alerts[0].contains("com.brennick.orlenta.bad")) << alerts[0].toStdString();
        EXPECT_GE(opened(), 1);
        EXPECT_TRUE(mPreferences::CheckUpdatesAtStartup()); // the default, not the file's
        EXPECT_EQ(mPreferences::FontName(), "Times New Roman");
        // Asks only whether the name exists. Opening it for reading would block in the FIFO row,
        // as there is no writer.
        EXPECT_TRUE(QFileInfo::exists(path + ".bad"));
        closeAll();
        app->Close();
        // The defaults go into a new file; what was set aside is left alone.
        EXPECT_TRUE(QFileInfo(path).isFile());
        // A size under 1 MB shows that the defaults were written afresh and the huge value was not
        // carried over.
        EXPECT_LT(QFileInfo(path).size(), 1024 * 1024);
    }
    // After the last row this is the 50 MB file, and its full length shows it was neither cut nor
    // overwritten by Close.
    EXPECT_EQ(QFileInfo(path + ".bad").size(), huge.size());
    QFile::remove(path + ".bad");
}

TEST_F(TelvaneTest, ThrowingHandlerIsReportedAndLoopGoesOn) {
    int after = 0;
    // The return type is written out because the body only throws; the lambda would otherwise be
    // deduced as void and not fit a handler that returns bool.
    TelvaneMenuBar::Instance().ApplicationHandlers().Register("TestThrow", []() -> bool {
        throw NilObjectException("gone");
    });
    // Guard catches the exception, has it reported and returns false, so nothing is thrown on into
    // the event loop.
    EXPECT_FALSE(Application::Guard([] { TelvaneMenuBar::Instance().Dispatch("TestThrow"); }));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("NilObjectException occurred in UnhandledException")) << reports[0].toStdString();
    // While a report shows, a further error only writes a line.
    FLM_clsBugReporter::errorMessageHook = [this](const QString& m, const QString& e) {
        reports.push_back(m + " | " + e);
        // Raises a second error from inside the report of the first. If it were reported in the
        // same way, this hook would call itself without end.
        Application::Guard([] { throw RuntimeException("again"); });
        return 1;
    };
    Application::Guard([] { throw RuntimeException("first"); });
    // One report for "gone" and one for "first"; "again" added none.
    EXPECT_EQ(reports.size(), 2);
    QTimer::singleShot(0, [&after] { ++after; });
    EXPECT_TRUE(testsupport::waitUntil([&after] { return after == 1; }));
    TelvaneMenuBar::Instance().ApplicationHandlers().Unregister("TestThrow");
}

TEST_F(TelvaneTest, FontMenu) {
    struct Case {
        QStringList installed;
        QStringList shown;
    };
    const Case cases[] = {
        {{"zeta", "Alpha", "beta"}, {"Alpha", "beta", "zeta"}},
        // Letter case does not sort: a plain sort would put "Gamma" before "beta".
        {{"beta", "Gamma", "Alpha", "alpha"}, {"Alpha", "alpha", "beta", "Gamma"}},
        {{}, {"None"}},
    };
    for (const Case& c : cases) {
        // Refers to the row of the current round. TearDown puts a fixed list back after the last
        // one.
        Telvane::fontFamiliesHook = [&c] { return c.installed; };
        // Calls Open again on the same application, so the menu has to be refilled: names from the
        // round before would show up in the comparison.
        startWithoutUpdates();
        QStringList shown;
        for (QAction* a : Telvane::FormatFont()->actions())
            shown << a->text();
        // Joined into one string, the comparison covers order and number at once. An empty font
        // list must still give one item, "None".
        EXPECT_EQ(shown.join(", ").toStdString(), c.shown.join(", ").toStdString());
        closeAll();
    }
}

TEST_F(TelvaneTest, AboutTwiceIsOneWindow) {
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("HelpAbout"));
    // The second command must bring back the window that is open. Only visible windows are
    // counted, so one left over but closed does not matter.
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("HelpAbout"));
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<winAbout*>(w) && w->isVisible())
            ++count;
    EXPECT_EQ(count, 1);
}

TEST_F(TelvaneTest, CheckForUpdatesSetsTheLabel) {
    FLM_Preferences::TestSetup();
    auto window = std::make_unique<winPreferences>();
    window->Display();
    window->show();
    EXPECT_EQ(window->lblLastThisCheck->text(), "Never");
    // The preferences window is already open here. Its label has to change during the call, not
    // the next time the window is displayed.
    Telvane::HandleCheckForUpdates(false);
    const QString stored = FLM_Preferences::StringValue("SoftwareUpdateLastCheck", "");
    EXPECT_EQ(stored.size(), 19);
    EXPECT_EQ(window->lblLastThisCheck->text(), stored);
    window->close();
}

TEST_F(TelvaneTest, HelpOpensTheCopiedDocument) {
    FileOpenerCatcher catcher;
    EXPECT_TRUE(TelvaneMenuBar::Instance().Dispatch("HelpHelp"));
    catcher.release();
    ASSERT_EQ(catcher.urls.size(), 1);
    const QString copy = catcher.urls[0].toLocalFile();
    // A path under the cache folder shows that the viewer gets a copy on disk and not the
    // program's built-in document.
    EXPECT_TRUE(copy.startsWith(catcher.cachePath())) << copy.toStdString();
    QFile pdf(copy);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // PDF files begin with these five characters, so this tells a real copy from an empty or wrong
    // file.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(TelvaneTest, HelpWithoutAViewerNamesTheFile) {
    FileOpenerCatcher catcher; // the cache folder
    // False means the desktop could not open the file, so the path in the alert is all the user
    // has to go on.
    SystemOpener::setHandlerForTesting([](const QString&) { return false; });
    EXPECT_TRUE(TelvaneMenuBar::Instance().Dispatch("HelpHelp"));
    catcher.release();
    // The failure is reported once the opener has ended, on the event loop.
    EXPECT_TRUE(alerts.isEmpty());
    QApplication::processEvents();
    ASSERT_EQ(alerts.size(), 1u);
    // section(..., 1) gives what follows the phrase. If the alert did not have the phrase the
    // result would be empty, and the endsWith check would fail.
    const QString copy = alerts[0].section("The help file is ", 1);
    EXPECT_TRUE(copy.endsWith("/Help.pdf")) << alerts[0].toStdString();
    EXPECT_TRUE(QFile::exists(copy)) << copy.toStdString();
}

TEST_F(TelvaneTest, HelpWhenTheOpenerFailsNamesTheFile) {
    // The opener starts, then finds nothing that shows PDFs or fails otherwise.
    const struct {
        const char* name;
        // Shell text for the opener. $1 is the file it was asked to open, and $$ is the shell's
        // own process number, so the last row ends by a signal and not with an exit status.
        const char* body;
    } openers[] = {
        {"no method", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3"},
        {"error status", "exit 1"},
        {"killed", "kill -9 $$"},
    };
    for (const auto& opener : openers) {
        alerts.clear();
        FakeDesktopOpener fake(opener.body);
        EXPECT_TRUE(TelvaneMenuBar::Instance().Dispatch("HelpHelp"));
        // The opener is a process of its own, so the alert comes some time after Dispatch has
        // returned, and the wait lets its end be noticed.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !alerts.isEmpty(); })) << opener.name;
        ASSERT_EQ(alerts.size(), 1) << opener.name;
        ASSERT_EQ(fake.files().size(), 1) << opener.name;
        EXPECT_TRUE(alerts[0].endsWith("The help file is " + fake.files()[0])) << alerts[0].toStdString();
        EXPECT_TRUE(fake.files()[0].startsWith(fake.cachePath())) << opener.name;
    }
}

namespace {

// While it lives, the desktop has one screen, wholly available to windows.
struct OneScreen {
    explicit OneScreen(const QRect& area) { Screens::setForTesting(std::vector<ScreenInfo>{{area, area}}); }
    // Done in the destructor, so that a failed ASSERT, which returns early, also gives the real
    // screens back.
    ~OneScreen() { Screens::setForTesting(std::nullopt); }
};

} // namespace

TEST_F(TelvaneTest, NewWindowsLieWhollyOnTheScreen) {
    // right() and bottom() of a QRect are the last pixels inside it, 1919 and 1079 here. Hence the
    // + 1 below: a frame 800 wide touches the right edge at x = 1920 - 800 = 1120.
    const QRect screen(0, 0, 1920, 1080);
    OneScreen desktop(screen);
    startWithoutUpdates();
    // Gives null when the front window is not a script editor, which the ASSERTs after each use
    // catch.
    auto front = [] { return qobject_cast<winScriptEditor*>(WindowList::at(0)); };
    // The window passed in is activated first, because it must receive the shortcut and be the one
    // the new window cascades from.
    auto newScript = [&](winScriptEditor* from) {
        EXPECT_TRUE(testsupport::showActive(from));
        QTest::keyClick(from, Qt::Key_N, Qt::ControlModifier);
        winScriptEditor* made = front();
        EXPECT_NE(made, from) << "Ctrl+N opened no window";
        return made;
    };
    // Four from the window in the top left corner: each cascades from the one before.
    winScriptEditor* previous = front();
    ASSERT_TRUE(previous);
    previous->move(screen.topLeft());
    for (int i = 0; i < 4; ++i) {
        winScriptEditor* next = newScript(previous);
        ASSERT_TRUE(next && next != previous);
        const QRect frame = next->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << i << ": " << frame.x() << ", " << frame.y();
        // Strictly greater on both axes: each new window lies to the right of and below the one
        // before, so the title bars stay visible.
        EXPECT_GT(frame.left(), previous->frameGeometry().left()) << i;
        EXPECT_GT(frame.top(), previous->frameGeometry().top()) << i;
        previous = next;
    }
    // From the bottom right corner the next one would run off: it goes back to the top left.
    previous->move(screen.right() + 1 - previous->frameGeometry().width(),
                   screen.bottom() + 1 - previous->frameGeometry().height());
    winScriptEditor* wrapped = newScript(previous);
    ASSERT_TRUE(wrapped && wrapped != previous);
    EXPECT_EQ(wrapped->frameGeometry().topLeft(), screen.topLeft());
    // A screen lower than the window: the window is made shorter.
    const QRect low(0, 0, 1280, 400);
    // Replaces the screens while desktop is alive; its destructor still undoes this at the end.
    Screens::setForTesting(std::vector<ScreenInfo>{{low, low}});
    // wrapped was placed for the larger screen. The new window must be fitted to the screen as it
    // is now, 400 high, and not take over that height.
    winScriptEditor* fitted = newScript(wrapped);
    ASSERT_TRUE(fitted && fitted != wrapped);
    EXPECT_TRUE(low.contains(fitted->frameGeometry())) << fitted->frameGeometry().height();
}

// The first window, which has none to cascade from, on a screen lower than itself.
TEST_F(TelvaneTest, FirstWindowFitsALowScreen) {
    const QRect low(0, 0, 1280, 400);
    OneScreen desktop(low);
    startWithoutUpdates();
    auto* first = qobject_cast<winScriptEditor*>(WindowList::at(0));
    ASSERT_TRUE(first && testsupport::showActive(first));
    const QRect frame = first->frameGeometry();
    // The frame is checked and not the bare widget, because the title bar and borders have to fit
    // into the 400 pixels as well.
    EXPECT_TRUE(low.contains(frame)) << frame.x() << ", " << frame.y() << " " << frame.width() << "x"
                                     << frame.height();
}

TEST_F(TelvaneTest, LastDocumentWindowClosedQuits) {
    startWithoutUpdates();
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("HelpAbout"));
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FileNewScript"));
    QApplication::processEvents();
    // Collected before closing, as closing windows while walking the widgets would change what is
    // being looked at. The two are the untitled script from start-up and the one from
    // FileNewScript.
    std::vector<winScriptEditor*> editors;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<winScriptEditor*>(w); e && e->isVisible())
            editors.push_back(e);
    ASSERT_EQ(editors.size(), 2u);
    editors[0]->close();
    // Gives a quit that is merely delayed time to show itself; checking at once could miss it.
    QTest::qWait(20);
    EXPECT_EQ(quits, 0);
    // The About window left open does not keep the program running.
    editors[1]->close();
    EXPECT_TRUE(testsupport::waitUntil([this] { return quits == 1; }));
}

TEST(InstanceServerTest, SecondStartForwardsPaths) {
    // The process number in the name keeps test runs at the same time, and a running program, from
    // answering on the same socket.
    const QString name = QStringLiteral("orlenta-test-%1").arg(QCoreApplication::applicationPid());
    InstanceServer server;
    QStringList got;
    ASSERT_TRUE(server.Listen([&got](const QString& p) { got << p; }, name));
    // The sending side blocks, so it runs in a second process in real use; here the
    // reading happens once it has written and closed.
    bool sent = false;
    // Started from a timer, so that it runs inside waitUntil's event loop, which afterwards reads
    // what was sent. sent is read only after both paths have arrived.
    QTimer::singleShot(0, [&] { sent = InstanceServer::SendToRunning({"/tmp/a.txt", "rel.txt"}, name); });
    ASSERT_TRUE(testsupport::waitUntil([&got] { return got.size() == 2; })) << got.size();
    EXPECT_TRUE(sent);
    EXPECT_EQ(got[0], "/tmp/a.txt");
    // "rel.txt" must arrive absolute: it means something only in the sender's working directory,
    // and the receiving program may have another.
    EXPECT_TRUE(QDir::isAbsolutePath(got[1]));
    // With no server under that name the result is false, which tells a first start to go on by
    // itself.
    EXPECT_FALSE(InstanceServer::SendToRunning({"/x"}, name + "-none"));
}

TEST(InstanceServerTest, StartWithoutFilesRaisesTheWindow) {
    const QString name = QStringLiteral("orlenta-raise-%1").arg(QCoreApplication::applicationPid());
    InstanceServer server;
    int paths = 0;
    // Called when a connection brings no path at all, as when the program is started again without
    // a file.
    server.NothingReceived = [] { WindowMenuManager::BringFrontWindowForward(); };
    ASSERT_TRUE(server.Listen([&paths](const QString&) { ++paths; }, name));
    // A QPointer becomes null when Qt deletes the editor, so it does not dangle after the close at
    // the end.
    QPointer<winScriptEditor> editor = winScriptEditor::Create();
    ASSERT_TRUE(testsupport::showActive(editor));
    QWidget other; // another window takes the focus while the editor is minimised
    ASSERT_TRUE(testsupport::showActive(&other));
    editor->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(editor->isMinimized());
    QTimer::singleShot(0, [name] { InstanceServer::SendToRunning({}, name); });
    testsupport::waitUntil([&editor] { return editor->isActiveWindow(); });
    // The result of the wait is not used; these checks decide. An empty hand-over must not arrive
    // as an empty path either, hence the zero.
    EXPECT_EQ(paths, 0);
    EXPECT_FALSE(editor->isMinimized());
    EXPECT_TRUE(editor->isActiveWindow());
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

namespace {

TEST_F(TelvaneTest, SessionEndAsksAsQuitDoes) {
    startWithoutUpdates();
    // The shared pointer keeps the script alive after its editor has closed, so the second round
    // can still read its title and Editor.
    const std::shared_ptr<clsScript> script = Telvane::ScriptManager().ScriptList().Item(0);
    script->Editor->setText("unsaved words");
    script->setModified(true);
    int barQuits = 0;
    // Counts the quit in place of ending the event loop, and is separate from the fixture's
    // quitHook, which counts in quits.
    TelvaneMenuBar::Instance().Quit = [&barQuits] { ++barQuits; };
    struct Row {
        const char* name;
        int answer; // 2 Cancel, 3 Don't Save
        bool sessionEnds;
    };
    // Cancel has to come first: it leaves the script open and modified for the second round. After
    // Don't Save there would be nothing left to ask about.
    for (const Row& row : {Row{"Cancel keeps the session", 2, false}, Row{"Don't Save lets it end", 3, true}}) {
        SCOPED_TRACE(row.name);
        sheets.clear();
        setMessageSheetHandler([this, &row](const MessageSheetRequest& r) {
            sheets.push_back(r.message);
            return row.answer;
        });
        // True lets the session end, false holds it back. With answer 2 the editor stays and no
        // quit is counted; with answer 3 it closes and the count is 1.
        EXPECT_EQ(app->SessionEnding(true), row.sessionEnds);
        ASSERT_EQ(sheets.size(), 1);
        EXPECT_EQ(sheets[0].toStdString(), "Do you want to save your changes to \"" + script->Title().toStdString() + "\"?");
        // Editor is tested before use because it may be null once the window has closed.
        EXPECT_EQ(script->Editor && script->Editor->isVisible(), !row.sessionEnds);
        EXPECT_EQ(barQuits, row.sessionEnds ? 1 : 0);
    }
    // The counting lambda refers to a local variable, so it is replaced before the test returns.
    TelvaneMenuBar::Instance().Quit = [] { QCoreApplication::quit(); };
}

} // namespace
