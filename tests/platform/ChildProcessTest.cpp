// Child processes, private folders and message sheets.
#include "platform/ChildProcess.h"
#include "platform/FileChooser.h"
#include "platform/MessageSheet.h"
#include "platform/PrivateFolder.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Runs the platform helpers against the real system: shell processes, a folder on disk and live Qt
// dialogs. The process tests judge a child by the files it leaves as well as by the returned
// result. The dialog tests share one pattern: the call under test blocks until its dialog closes,
// so a zero-delay timer is queued first. Its callback then runs inside the dialog's own event
// loop, finds the dialog as the active modal widget, inspects it and closes it.
TEST(ChildProcess, ArgumentsReachTheProgramWhole) {
    QTemporaryDir dir;
    const QString out = dir.path() + "/args.txt";
    // The shell takes the first argument after the script, "sh", as $0, so "$@" holds just the
    // last three. Each of those would change if the arguments were joined into one command line:
    // the space would split, $(echo no) would run and * would expand to file names.
    const QStringList args = {"-c", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OUT\"", "sh",
                              "two words", "quote\"d; $(echo no)", "*"};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OUT", out);
    // A limit of 0 must not cut the child off, since the checks below need the script to finish
    // writing its file.
    const ChildProcessResult r = runChildProcess("sh", args, env, 0);
    EXPECT_TRUE(r.succeeded());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "two words\nquote\"d; $(echo no)\n*\n");
}

TEST(ChildProcess, ExitStatusMissingProgramAndTimeout) {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const ChildProcessResult failed = runChildProcess("sh", {"-c", "exit 3"}, env, 0);
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_FALSE(failed.succeeded());
    // A bare name is searched for along PATH while a name with slashes is taken as a path, so the
    // two calls fail by different routes. Both must report that nothing started.
    EXPECT_FALSE(runChildProcess("no-such-program-here", {}, env, 1000).started);
    EXPECT_FALSE(runChildProcess("/no/such/program", {}, env, 1000).started);

    QTemporaryDir dir;
    const QString marker = dir.path() + "/late";
    // The shell writes its own process id ($$) here. The test uses that number as the group's id,
    // which holds only while the child is started as the leader of its own process group.
    const QString group = dir.path() + "/group";
    // The child never ends by itself: that the call returns is the time limit's doing. The
    // grandchild would write the marker after a second unless the whole group dies.
    const ChildProcessResult hung = runChildProcess(
        "sh", {"-c", "echo $$ > '" + group + "'; (sleep 1; touch '" + marker + "') & sleep 100000"}, env, 200);
    EXPECT_TRUE(hung.timedOut);
    EXPECT_FALSE(hung.succeeded());
    // Once nothing of the group runs, the marker can no longer come.
    QFile pgid(group);
    // The shell may be killed before it has written its id. Then there is no group to wait for,
    // and the marker check below stands alone.
    if (pgid.open(QIODevice::ReadOnly)) {
        const qint64 id = pgid.readAll().trimmed().toLongLong();
        // toLongLong() gives 0 for empty or unreadable text, which names no group that could be
        // waited for.
        ASSERT_GT(id, 0);
        EXPECT_TRUE(testsupport::waitUntil([id] { return testsupport::runningInGroup(id) == 0; }));
    }
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST(PrivateFolder, OwnerOnlyAndRemoved) {
    // Declared outside the block so that the path can still be checked after the folder's
    // destructor has run.
    QString path;
    {
        PrivateFolder folder;
        ASSERT_TRUE(folder.isValid());
        path = folder.path();
        const int perms = static_cast<int>(QFile::permissions(path));
        // Qt reports the owner's bits as 0x7000 and the current user's as 0x0700. The user's bits
        // are in neither mask; 0x0077 joins the group's 0x0070 and the others' 0x0007.
        EXPECT_EQ(perms & 0x7000, 0x7000); // the owner: all
        EXPECT_EQ(perms & 0x0077, 0);      // group and others: nothing
        const QString sub = folder.subPath("profile", true);
        EXPECT_TRUE(QFileInfo(sub).isDir());
        // A file inside a subfolder means that removal has to work through a whole tree. f is
        // declared after folder, so it is closed before the folder goes.
        QFile f(sub + "/x");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(MessageSheet, RealDialogButtons) {
    struct Row {
        const char* press; // caption of the button pressed; "" presses Escape
        int result;
    };
    QWidget window;
    window.show();
    // The results follow the roles in the request: action 1, cancel 2, alternate 3. Escape has to
    // count as cancel, hence the second 2.
    for (const Row r : {Row{"Revert", 1}, Row{"Cancel", 2}, Row{"Don't Save", 3}, Row{"", 2}}) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no dialog";
                return;
            }
            EXPECT_EQ(box->text(), "Question <b>?</b>");
            EXPECT_EQ(box->windowModality(), Qt::WindowModal);
            if (*r.press == 0) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            // The button is found by its exact caption. A caption that matches nothing clicks
            // nothing, and showMessageSheet would go on waiting.
            for (QAbstractButton* b : box->buttons())
                if (b->text() == r.press)
                    b->click();
        });
        MessageSheetRequest request;
        request.window = &window;
        request.icon = MessageSheetRequest::Icon::Question;
        request.message = "Question <b>?</b>";
        request.actionCaption = "Revert";
        request.cancelCaption = "Cancel";
        request.alternateCaption = "Don't Save";
        EXPECT_EQ(showMessageSheet(request), r.result) << r.press;
    }
}

TEST(FileChooser, RealSaveDialog) {
    QTemporaryDir dir;
    registerFileChooserType("Orlenta 5 Script", ".ol5s");
    QWidget window;
    window.show();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog";
            return;
        }
        EXPECT_EQ(dialog->windowTitle(), "Save");
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
        EXPECT_EQ(dialog->defaultSuffix(), "ol5s");
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Orlenta 5 Script (*.ol5s)"});
        // This replaces the suggested name. With the default suffix "ol5s" the bare "Show" must
        // come back as "Show.ol5s".
        dialog->selectFile("Show"); // a bare name
        // accept() is protected in QFileDialog but public in QDialog. The call through the base is
        // virtual, so QFileDialog's own version still runs and completes the name.
        static_cast<QDialog*>(dialog)->accept();
    });
    FileChooserRequest request;
    request.save = true;
    request.window = &window;
    request.title = "Save";
    request.folder = dir.path();
    request.suggestedName = "Untitled 1.ol5s";
    request.filter = "Orlenta 5 Script";
    request.defaultSuffix = "ol5s";
    const std::optional<FileReference> chosen = chooseFile(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->absolutePath(), dir.path() + "/Show.ol5s");

    // The same request is used again, this time dismissed, and must give an empty optional instead
    // of a file.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_FALSE(chooseFile(request));
}
