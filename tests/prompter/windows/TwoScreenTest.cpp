// End to end on two screens: an X server of the test's own with two monitors (1920 x 1080 at
// 0, 0 and 1280 x 720 at 1920, 0); the windows are checked in a child run of this binary
// connected to it, since the test's own application stays on the shared display.
#include "DirectWindowFixture.h"

#include "prompter/windows/clsPrompterToolbar.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"
#include "prompter/windows/winPrompterStandby.h"
#include "prompter/windows/winPrompterTalentScreenDirect.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

namespace {
const char* kChildVariable = "ORLENTA_TWO_SCREEN_CHILD";

bool run(const QString& program, const QStringList& args, const QString& display, QString* output = nullptr,
         int timeoutMs = 10000) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool done = p.waitForFinished(timeoutMs);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

TEST(TwoScreenPrompting, WindowsOnBothScreens) {
    if (qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "the child run";
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xrandr = QStandardPaths::findExecutable(QStringLiteral("xrandr"));
    if (xvfb.isEmpty() || xrandr.isEmpty())
        GTEST_SKIP() << "Xvfb or xrandr missing";
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("3200x1080x24"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(5000));
    QByteArray number;
    for (int i = 0; i < 100 && !number.contains('\n'); ++i) {
        server.waitForReadyRead(100);
        number += server.readAllStandardOutput();
    }
    ASSERT_TRUE(number.contains('\n')) << "the server gave no display number";
    const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    EXPECT_TRUE(run(xrandr, {"--setmonitor", "LEFT", "1920/508x1080/286+0+0", "screen"}, display));
    EXPECT_TRUE(run(xrandr, {"--setmonitor", "RIGHT", "1280/339x720/190+1920+0", "none"}, display));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), {QStringLiteral("--gtest_filter=TwoScreenChild.*")});
    const bool finished = child.waitForFinished(90000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(finished && child.exitCode() == 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    server.terminate();
    server.waitForFinished(5000);
}

class TwoScreenChild : public DirectWindowFixture {};

TEST_F(TwoScreenChild, FullScreenPromptingAndStandby) {
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "runs inside TwoScreenPrompting.WindowsOnBothScreens";
    const std::vector<ScreenInfo> screens = Screens::list();
    ASSERT_EQ(screens.size(), 2u);
    ASSERT_EQ(screens[0].bounds, QRect(0, 0, 1920, 1080));
    ASSERT_EQ(screens[1].bounds, QRect(1920, 0, 1280, 720));
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), true);
    FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), true);

    QWidget editorWindow;
    editorWindow.setGeometry(200, 150, 900, 600);
    editorWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editorWindow));
    mPrompter::ShowStandBy(&editorWindow);
    winPrompterStandby* standby = mPrompter::StandBy();
    ASSERT_NE(standby, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(standby));
    EXPECT_EQ(standby->geometry(), QRect(1920, 0, 1280, 720));
    EXPECT_EQ(standby->screen(), QGuiApplication::screens().value(1));

    auto* w = new winPrompterFullScreenDirect;
    w->setTop(editorWindow.y());
    w->setLeft(editorWindow.x());
    w->DisplayScript(script, editor.getDoc());
    w->Show();
    w->PositionControls();
    winPrompterTalentScreenDirect* talent = w->TalentWindow();
    ASSERT_NE(talent, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(talent));
    QTest::qWait(100);
    EXPECT_EQ(w->geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(talent->geometry(), QRect(1920, 0, 1280, 720));
    EXPECT_EQ(w->cvPrompter().geometry(), QRect(0, 0, 1280, 720));
    EXPECT_EQ(talent->cvPrompter().geometry(), QRect(0, 0, 1280, 720));

    w->ccPrompter().StopAnimation();
    w->Render();
    const int strip = w->ccPrompter().oPrompter().Toolbar()->Height();
    const QImage op = w->cvPrompter().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage seen = talent->cvPrompter().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage back = seen.mirrored(true, false);
    EXPECT_EQ(back.copy(0, strip, 1280, 720 - strip), op.copy(0, strip, 1280, 720 - strip));
    EXPECT_NE(back.copy(0, 0, 1280, strip), op.copy(0, 0, 1280, strip));
    w->Close();
}
