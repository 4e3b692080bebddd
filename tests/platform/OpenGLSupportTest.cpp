// The choice between OpenGL and the picture path: software rasterisers and a missing context
// mean the picture path, said once; ORLENTA_FORCE_GL=1 keeps OpenGL.
#include "platform/OpenGLSupport.h"

#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// Written by countWarnings. A Qt message handler is a plain function pointer and cannot capture,
// so its results live at file scope.
int warnings = 0;
QStringList said;
// Records warnings and drops other messages; nothing is passed on to the previous handler while
// this one is installed.
void countWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) {
        ++warnings;
        said << message;
    }
}

// Puts the message handler, the force variable and the probe into a known state around a test,
// since all three are shared by the process and decide what usableForPrompter answers or reports.
class OpenGLSupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before it is unset. A null array means the variable did not exist, as opposed to
        // being set to an empty value.
        forced = qgetenv("ORLENTA_FORCE_GL");
        qunsetenv("ORLENTA_FORCE_GL");
        warnings = 0;
        said.clear();
        previous = qInstallMessageHandler(countWarnings);
    }
    void TearDown() override {
        qInstallMessageHandler(previous);
        // The installed probe may capture locals of the test by reference, so it must not outlive
        // the test.
        OpenGLSupport::setProbeForTesting({});
        OpenGLSupport::setProbeCommand({}, {});
        if (!forced.isNull())
            qputenv("ORLENTA_FORCE_GL", forced);
    }
    QByteArray forced;
    QtMessageHandler previous = nullptr;
};

} // namespace

TEST(OpenGLSupport, SoftwareRenderersByName) {
    struct Row {
        const char* renderer;
        bool software;
    };
    // Case is ignored, as LLVMPIPE shows, but "LLVM" alone is not enough: the radeonsi driver
    // mentions it and is still hardware. An empty name does not count as software.
    const Row rows[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(OpenGLSupport::isSoftwareRenderer(QString::fromLatin1(row.renderer)), row.software) << row.renderer;
}

TEST_F(OpenGLSupportTest, ProbeDecidesOnceAndSaysNoOnce) {
    struct Row {
        const char* name;
        std::optional<QString> renderer;
        bool force;
        bool usable;
        int warnings;
    };
    const Row rows[] = {
        {"a hardware driver", QStringLiteral("Mesa Intel(R) UHD Graphics 620"), false, true, 0},
        {"llvmpipe", QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), false, false, 1},
        {"no context at all", std::nullopt, false, false, 1},
        {"llvmpipe, forced", QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"), true, true, 0},
        {"no context, forced", std::nullopt, true, true, 0},
    };
    for (const Row& row : rows) {
        // Counts the probe's runs for this row. Setting a new probe has to discard the remembered
        // answer, or the llvmpipe row would still get the "usable" of the row before it.
        int probes = 0;
        OpenGLSupport::setProbeForTesting([&] {
            ++probes;
            return row.renderer;
        });
        if (row.force)
            qputenv("ORLENTA_FORCE_GL", "1");
        else
            qunsetenv("ORLENTA_FORCE_GL");
        warnings = 0;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(OpenGLSupport::usableForPrompter(), row.usable) << row.name;
        EXPECT_EQ(warnings, row.warnings) << row.name;
        // At most one, not exactly one: with OpenGL forced, the answer may be given without
        // probing.
        EXPECT_LE(probes, 1) << row.name;
    }
}

// The probe's child as the program runs it: its first line names the renderer; a failure, a
// crash, a missing program or a child that never answers mean no context.
TEST_F(OpenGLSupportTest, ChildProbeDecides) {
    struct Row {
        const char* name;
        const char* program;
        const char* script;
        bool usable;
        const char* saying; // in the one warning; null: no warning
    };
    // The scripts separate output from outcome: "fails" and "crashes" both print a hardware name
    // first, yet the way they end overrules it. The second echo of the first script shows that
    // later lines are ignored. In "never answers", exec makes the sleep the child itself, so no
    // shell stands between it and the program.
    const Row rows[] = {
        {"names a hardware driver", "/bin/sh", "echo 'Mesa Intel(R) UHD Graphics 620'; echo more", true,
         nullptr},
        {"names llvmpipe", "/bin/sh", "echo 'llvmpipe (LLVM 15.0.6, 256 bits)'", false,
         "\"llvmpipe (LLVM 15.0.6, 256 bits)\""},
        {"runs on the program's platform", "/bin/sh", "echo \"swrast on $QT_QPA_PLATFORM.\"", false,
         "swrast on %platform."},
        {"fails", "/bin/sh", "echo 'Mesa Intel'; exit 1", false, "No OpenGL context"},
        {"crashes", "/bin/sh", "echo 'Mesa Intel'; kill -SEGV $$", false, "No OpenGL context"},
        {"never answers", "/bin/sh", "exec sleep 60", false, "No OpenGL context"},
        {"is missing", "/nonexistent/orlenta", "", false, "No OpenGL context"},
        {"is not set", "", "", false, "No OpenGL context"},
    };
    // What the program was started with is not what it chose.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A list, so that it differs from the single platform name the program runs on. The child must
    // be given the latter.
    qputenv("QT_QPA_PLATFORM", "offscreen;xcb");
    for (const Row& row : rows) {
        OpenGLSupport::setProbeCommand(QString::fromLatin1(row.program),
                                       {"-c", QString::fromLatin1(row.script)}, 500);
        warnings = 0;
        said.clear();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(OpenGLSupport::usableForPrompter(), row.usable) << row.name;
        // Three questions, at most one warning: the refusal is reported the first time and then
        // remembered.
        EXPECT_EQ(warnings, row.saying ? 1 : 0) << row.name;
        if (row.saying) {
            // On the offscreen platform this becomes "swrast on offscreen."; the full stop keeps a
            // child that saw "offscreen;xcb" from matching.
            const QString saying =
                QString::fromLatin1(row.saying).replace("%platform", QGuiApplication::platformName());
            // value(0) gives an empty string when nothing was said, so a missing warning fails the
            // check instead of reading past the list.
            EXPECT_TRUE(said.value(0).contains(saying)) << row.name << ": " << said.value(0).toStdString();
        }
    }
    qputenv("QT_QPA_PLATFORM", platform);
}
