// The program itself, started as a child process: a second start hands its document over
// and ends; a signal quits it as Quit does, writing the settings.
#include "platform/InstanceServer.h"
#include "platform/OpenGLSupport.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#ifdef ORLENTA_PROGRAM

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        for (const char* sub : {"config", "data", "runtime"})
            QDir().mkpath(home.filePath(sub));
        QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.setProgram(ORLENTA_PROGRAM);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(-1);
        }
    }
    QString socketPath() const { return home.filePath("runtime") + QString("/orlenta-%1").arg(::getuid()); }

    QTemporaryDir home;
    QProcess program;
};

TEST_F(ProgramTest, SecondStartHandsItsPathOver) {
    InstanceServer running;
    QStringList got;
    ASSERT_TRUE(running.Listen([&got](const QString& p) { got << p; }, socketPath()));
    program.setArguments({"script.ol5s"});
    program.setWorkingDirectory(home.path());
    program.start();
    // This process's events take the path in while the second start runs.
    ASSERT_TRUE(testsupport::waitForExit(program, true));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !got.isEmpty(); }));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(got, QStringList{QDir(home.path()).filePath("script.ol5s")});
}

TEST_F(ProgramTest, TerminateSignalQuitsAndSaves) {
    program.start();
    ASSERT_TRUE(testsupport::waitWhileRunning(program, [&] { return QFile::exists(socketPath()); }));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(testsupport::waitForExit(program));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // Close ran: the recent files went into the store and the store into its file.
    QFile preferences(home.filePath("config") + "/com.brennick.orlenta");
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    EXPECT_TRUE(preferences.readAll().contains("Recent9"));
}

QStringList warnings;
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg)
        warnings << message;
}

// The program answers the renderer probe as a child of its own: the test display's OpenGL is
// Mesa's software rasteriser, so the prompter takes the picture path and says so once.
TEST(ProgramProbe, SoftwareRendererMeansPictures) {
    const QByteArray forced = qgetenv("ORLENTA_FORCE_GL");
    qunsetenv("ORLENTA_FORCE_GL");
    OpenGLSupport::setProbeCommand(ORLENTA_PROGRAM, {OpenGLSupport::kRendererProbeArgument});
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    const bool first = OpenGLSupport::usableForPrompter();
    const bool second = OpenGLSupport::usableForPrompter();
    qInstallMessageHandler(previous);
    OpenGLSupport::setProbeCommand({}, {});
    if (!forced.isNull())
        qputenv("ORLENTA_FORCE_GL", forced);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains("OpenGL renderer \"llvmpipe")) << warnings[0].toStdString();
}

} // namespace

#endif
