// Hostile files through ftdoc and the import path: whatever a file holds, the program ends
// with status 0 or 1, never crashes or hangs, keeps its memory bounded and prints JSON that
// parses; what an import saves opens again.
#include "support/TestSupport.h"
#include "support/Waiting.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Far above what a sound run needs; protects the machine from a runaway one.
constexpr rlim_t kAddressSpaceLimit = rlim_t(3) << 30;
// The bound a load must keep, whatever the file holds.
constexpr long kMaxResidentKb = 400L * 1024;
// Only a hang guard, in the child's CPU seconds: speed is the benchmarks' business, and a
// busy machine stretches a run's time but not its CPU time.
constexpr double kHangGuardCpuSeconds = testsupport::kChildCpuSeconds;

struct ChildRun {
    bool finished = false;
    bool signalled = false;
    int status = -1;
    long peakKb = 0;
    QByteArray out;
};

class FtdocHostileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    static QString fixture(const char* name) {
        return QStringLiteral(ORLENTA_TEST_DATA "/hostile/") + QString::fromLatin1(name);
    }

    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    ChildRun ftdoc(const std::vector<std::string>& args) { return child(FTDOC_PATH, args); }
    ChildRun importProbe(const std::vector<std::string>& args) { return child(IMPORT_PROBE_PATH, args); }

    // program in a child process under an address-space limit; its peak resident size from
    // wait4, its standard output from a file.
    ChildRun child(const char* program, const std::vector<std::string>& args) {
        const std::string outPath = dir.filePath(QStringLiteral("out")).toStdString();
        const std::string runtime = "XDG_RUNTIME_DIR=" + dir.path().toStdString();
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string platform = "QT_QPA_PLATFORM=offscreen";
        std::string runtimeEnv = runtime;
        char* envp[] = {platform.data(), runtimeEnv.data(), nullptr};

        const pid_t pid = fork();
        if (pid == 0) {
            const rlimit limit{kAddressSpaceLimit, kAddressSpaceLimit};
            setrlimit(RLIMIT_AS, &limit);
            const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0)
                dup2(out, STDOUT_FILENO);
            execve(argv[0], argv.data(), envp);
            _exit(127);
        }
        ChildRun run;
        if (pid < 0)
            return run;
        int status = 0;
        rusage usage{};
        bool reaped = false;
        run.finished = testsupport::waitForChild(pid, [&] {
            if (!reaped && wait4(pid, &status, WNOHANG, &usage) != pid)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            else
                reaped = true;
            return reaped;
        }, kHangGuardCpuSeconds);
        if (!run.finished) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
        }
        run.signalled = WIFSIGNALED(status);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakKb = usage.ru_maxrss;
        QFile out(QString::fromStdString(outPath));
        if (out.open(QIODevice::ReadOnly))
            run.out = out.readAll();
        return run;
    }

    // The checks every hostile file must pass for the layout command.
    void expectBounded(const QString& file, const char* view = "page") {
        SCOPED_TRACE(file.toStdString() + " in the " + view + " view");
        const ChildRun run = ftdoc({"layout", file.toStdString(), "--view", view});
        ASSERT_TRUE(run.finished) << "no end within the hang guard";
        EXPECT_FALSE(run.signalled);
        EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status;
        EXPECT_LT(run.peakKb, kMaxResidentKb);
        if (run.status == 0) {
            QJsonParseError error;
            QJsonDocument::fromJson(run.out, &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.left(200).toStdString();
        }
    }
};

TEST_F(FtdocHostileTest, UnboundedSpacingStaysFinite) {
    expectBounded(fixture("spacing.xml"));
    const ChildRun run = ftdoc({"layout", fixture("spacing.xml").toStdString()});
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.out.contains("nan")) << run.out.left(300).toStdString();
    EXPECT_FALSE(run.out.contains("inf")) << run.out.left(300).toStdString();
}

TEST_F(FtdocHostileTest, HugeShownPicturesStayBounded) {
    expectBounded(fixture("picture-shown-huge.xml"));
    const std::string out = dir.filePath(QStringLiteral("page.png")).toStdString();
    const ChildRun render = ftdoc({"render", fixture("picture-shown-huge.xml").toStdString(), "--page", "0", "--out", out});
    EXPECT_EQ(render.status, 0);
    EXPECT_LT(render.peakKb, kMaxResidentKb);
}

TEST_F(FtdocHostileTest, HugeBlankPictureIsRefused) {
    expectBounded(fixture("picture-blank-huge.xml"));
    // Refused as damaged: written back it is gone, not 256 MB of white.
    const ChildRun run = ftdoc({"xml", fixture("picture-blank-huge.xml").toStdString()});
    EXPECT_EQ(run.status, 0);
    EXPECT_LT(run.out.size(), 4096);
    EXPECT_FALSE(run.out.contains("FTPicture"));
}

TEST_F(FtdocHostileTest, EqualTabStopsSettle) {
    const ChildRun once = ftdoc({"xml", fixture("tab-stops-equal.xml").toStdString()});
    ASSERT_EQ(once.status, 0);
    const QString path = write("once.xml", once.out);
    const ChildRun twice = ftdoc({"xml", path.toStdString()});
    EXPECT_EQ(twice.out, once.out);
}

TEST_F(FtdocHostileTest, ManyEmptyParagraphs) {
    expectBounded(write("empty.xml", "<root><Paragraphs>" + QByteArray("<FTParagraph/>").repeated(100000) +
                                         "</Paragraphs></root>"));
}

TEST_F(FtdocHostileTest, LongRunAndManyTabs) {
    expectBounded(write("run.xml", "<root><Paragraphs><FTParagraph><FTStyleRun f=\"Arial\" s=\"12\" t=\"" +
                                       QByteArray("abcdefg ").repeated(10000) + "\"/></FTParagraph></Paragraphs></root>"));
    expectBounded(write("tabs.xml", "<root><Paragraphs><FTParagraph>" + QByteArray("<FTTab/>").repeated(40000) +
                                        "</FTParagraph></Paragraphs></root>"));
}

TEST_F(FtdocHostileTest, LongRunsAtTheLargestSizeLayOut) {
    // Past 35,600 "W" at size 1000 a run's summed advance passes 2^31 sixty-fourths of a pixel.
    for (const int count : {35000, 36000}) {
        const QByteArray xml = "<root><Paragraphs><FTParagraph><FTStyleRun t=\"" + QByteArray(count, 'W') +
                               "\" f=\"Arial\" s=\"1000\"/></FTParagraph></Paragraphs></root>";
        const QString file = write(count == 35000 ? "run-35000.xml" : "run-36000.xml", xml);
        expectBounded(file, "page");
        expectBounded(file, "normal");
    }
}

// Pictures from outside are scaled down on entry: the scripts saved stay within what opening
// reads. Each case in a child process with a memory bound of its own.
class ImportProbeTest : public FtdocHostileTest {
protected:
    void expectSavedAndReopened(const char* kind, const QString& file, long maxResidentKb) {
        const std::string script = dir.filePath(QStringLiteral("saved.ol5s")).toStdString();
        const ChildRun run = importProbe({kind, file.toStdString(), script});
        ASSERT_TRUE(run.finished) << "no end within the hang guard";
        EXPECT_FALSE(run.signalled);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.startsWith("saved ")) << run.out.toStdString();
        EXPECT_LT(run.peakKb, maxResidentKb);
        EXPECT_LE(QFileInfo(QString::fromStdString(script)).size(), qint64(256) << 20);
    }
};

TEST_F(ImportProbeTest, TwoLargePicturesSaveAndReopen) {
    // Two 6000 x 6000 pictures in 140 KB: saved whole they would pass 256 MB.
    expectSavedAndReopened("rtf", fixture("rtf-two-pictures-6000.rtf"), 2048L * 1024);
}

TEST_F(ImportProbeTest, PictureAtTheSizeLimitSavesAndReopens) {
    expectSavedAndReopened("rtf", fixture("rtf-picture-8000.rtf"), 1200L * 1024);
}

TEST_F(ImportProbeTest, OneParagraphTextPastTheRunEdgeImports) {
    // 6 MB of 12-point "word " in one run passes 2^31 sixty-fourths of a pixel.
    expectSavedAndReopened("text", write("one-paragraph.txt", QByteArray("word ").repeated(1258292)), 600L * 1024);
}

} // namespace
