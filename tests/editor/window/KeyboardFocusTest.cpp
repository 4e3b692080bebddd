// Where the keyboard goes: keys are sent through the window system, as the user types them,
// never straight to a chosen widget, so a window that leaves the focus elsewhere shows here.
#include "app/TelvaneMenuBar.h"
#include "platform/InstanceServer.h"
#include "platform/Text.h"
#include "support/ProgramFixture.h"
#include "support/WindowTestSupport.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "support/Waiting.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <string>

#include <unistd.h>

namespace {

// A script whose one paragraph reads "Opened".
const char* const kScriptXml =
    "<root><FTDocument/><Paragraphs><FTParagraph><FTStyleRun f=\"Arial\" s=\"12\" t=\"Opened\"/>"
    "</FTParagraph></Paragraphs></root>";

class KeyboardFocus : public ProgramFixture {
protected:
    // As a std::string, so that a failure prints the text.
    static std::string textOf(winScriptEditor* w) { return toQString(w->getDoc()->getText()).toStdString(); }
    // The active window once the window system says so; nullptr when none comes.
    static QWidget* activeWindow() {
        if (!testsupport::waitUntil([] { return QApplication::activeWindow() != nullptr; }))
            return nullptr;
        return QApplication::activeWindow();
    }
    // Typed into whatever window is active, as the keyboard does.
    static void type(const QString& keys) {
        for (const QChar c : keys) {
            QWidget* window = activeWindow();
            ASSERT_TRUE(window) << "no active window to type into";
            QTest::keyClick(window->windowHandle(), c.toLatin1());
        }
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* window = activeWindow();
        ASSERT_TRUE(window) << "no active window for the key";
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    QString writeScript(const QString& name, const QByteArray& content) const {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // Started as the program is started, with the one editor window it opens active.
    winScriptEditor* start() {
        app->Open();
        winScriptEditor* w = newestEditor();
        EXPECT_TRUE(w && testsupport::waitActive(w));
        return w;
    }

    QTemporaryDir dir;
};

TEST_F(KeyboardFocus, NewScriptTakesTypedKeys) {
    winScriptEditor* first = start();
    ASSERT_TRUE(first);
    press(Qt::Key_N, Qt::ControlModifier);
    QPointer<winScriptEditor> second = newestEditor();
    ASSERT_TRUE(second && second != first);
    ASSERT_TRUE(testsupport::waitActive(second));
    type("Hi");
    EXPECT_EQ(textOf(second), "Hi");
    EXPECT_TRUE(second->Script()->Modified());
    EXPECT_EQ(textOf(first), "");
}

// Opened from the command line (handed over before start-up ends), then handed over while
// it runs, opened and imported: the window that shows the file takes the first key.
TEST_F(KeyboardFocus, OpenedFileTakesKeys) {
    struct Row {
        const char* name;
        QByteArray content;
        const char* text;
    };
    const Row rows[] = {{"show.ol5s", kScriptXml, "Opened"},
                        {"notes.txt", "Imported", "Imported"},
                        {"other.ol5s", kScriptXml, "Opened"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app->OpenDocument(FileReference(writeScript(row.name, row.content)));
        if (!app->InitComplete())
            app->Open();
        winScriptEditor* w = newestEditor();
        ASSERT_TRUE(w && testsupport::waitActive(w));
        ASSERT_EQ(textOf(w), row.text);
        type("Z");
        EXPECT_EQ(textOf(w), std::string("Z") + row.text);
    }
    EXPECT_EQ(Telvane::ScriptManager().ScriptList().ItemCount(), 3);
}

// A menu of the bar opened with the mouse or from the keyboard, and the text's contextual menu
// (which runs its own loop until it closes): one Escape closes it and the next key goes to the
// text.
TEST_F(KeyboardFocus, MenuClosedWithEscapeGivesKeysBack) {
    winScriptEditor* w = start();
    ASSERT_TRUE(w);
    QMenuBar* bar = w->menuBar();
    const QRect format = bar->actionGeometry(TelvaneMenuBar::Instance().Item("FormatMenu"));
    const QPoint inText = w->ftcScriptCanvas->mapTo(w, w->ftcScriptCanvas->rect().center());
    const std::pair<const char*, std::function<void()>> opens[] = {
        {"Format menu by the mouse", [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, format.center()); }},
        {"Format menu by Alt+F", [] { press(Qt::Key_F, Qt::AltModifier); }},
        {"contextual menu", [&] { QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, inText); }}};
    std::string expected;
    for (const auto& [name, open] : opens) {
        SCOPED_TRACE(name);
        // The Escape goes to the menu as soon as it shows, from inside its loop if it has one.
        bool escaped = false;
        QTimer escape;
        QObject::connect(&escape, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget(); popup && !escaped) {
                escaped = true;
                QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
            }
        });
        escape.start(10);
        open();
        ASSERT_TRUE(testsupport::waitUntil([&] { return escaped && QApplication::activePopupWidget() == nullptr; }));
        escape.stop();
        type("K");
        expected += "K";
        EXPECT_EQ(textOf(w), expected);
    }
}

// The Find window in front: Ctrl+S saves the editor's script, Escape closes the window and
// the keys go back to the script.
TEST_F(KeyboardFocus, FindWindowTakesShortcutsAndEscape) {
    const QString path = writeScript("show.ol5s", kScriptXml);
    app->OpenDocument(FileReference(path));
    winScriptEditor* w = start();
    ASSERT_TRUE(w);
    type("A");
    ASSERT_TRUE(w->Script()->Modified());
    press(Qt::Key_F, Qt::ControlModifier);
    QPointer<winScriptSearch> find = winScriptSearch::Instance();
    ASSERT_TRUE(testsupport::waitActive(find));
    type("pen");
    EXPECT_EQ(find->efFind->text(), "pen");
    // The field's own keys stay the field's.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(find->efFind->text(), "");
    EXPECT_EQ(textOf(w), "AOpened");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w->Script()->Modified());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(QByteArray("AOpened").toBase64()));
    press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!find || !find->isVisible());
    ASSERT_TRUE(testsupport::waitActive(w));
    type("B");
    EXPECT_EQ(textOf(w), "ABOpened");
}

#ifdef ORLENTA_PROGRAM
// A second start of the program handed a script, while another window is in front: the
// script's window comes forward, or opens, and takes the keys. The second start is a real
// process that finds this one through its socket.
TEST_F(KeyboardFocus, HandOverGivesTheScriptTheKeys) {
    const QString runtime = dir.filePath("runtime");
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    InstanceServer server;
    int received = 0;
    ASSERT_TRUE(server.Listen(
        [this, &received](const QString& path) {
            ++received;
            app->OpenDocument(FileReference(path));
        },
        runtime + QString("/orlenta-%1").arg(::getuid())));
    const auto secondStart = [&](const QString& path) {
        const int before = received;
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(ORLENTA_PROGRAM, {path});
        // It hands the path over to this process, whose events run meanwhile.
        ASSERT_TRUE(testsupport::waitForExit(second, true));
        ASSERT_TRUE(testsupport::waitUntil([&] { return received == before + 1; }));
        EXPECT_EQ(second.exitCode(), 0);
    };

    const QString path = writeScript("show.ol5s", kScriptXml);
    app->OpenDocument(FileReference(path));
    QPointer<winScriptEditor> shown = start();
    ASSERT_TRUE(shown);
    press(Qt::Key_N, Qt::ControlModifier);
    QPointer<winScriptEditor> other = newestEditor();
    ASSERT_TRUE(other && other != shown);
    ASSERT_TRUE(testsupport::waitActive(other));

    // Open already, in the window behind.
    secondStart(path);
    EXPECT_EQ(Telvane::ScriptManager().ScriptList().ItemCount(), 2) << "no second window on one file";
    ASSERT_TRUE(testsupport::waitActive(shown));
    type("Q");
    EXPECT_EQ(textOf(shown), "QOpened");
    EXPECT_EQ(textOf(other), "");

    // Not open yet: its new window takes the first key.
    secondStart(writeScript("new.ol5s", kScriptXml));
    ASSERT_EQ(Telvane::ScriptManager().ScriptList().ItemCount(), 3);
    QPointer<winScriptEditor> opened = newestEditor();
    ASSERT_TRUE(opened && opened != shown && opened != other);
    ASSERT_TRUE(testsupport::waitActive(opened));
    type("N");
    EXPECT_EQ(textOf(opened), "NOpened");
    EXPECT_EQ(textOf(shown), "QOpened");
}
#endif

} // namespace
