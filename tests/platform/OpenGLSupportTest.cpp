// The choice between OpenGL and the picture path: software rasterisers and a missing context
// mean the picture path, said once; ORLENTA_FORCE_GL=1 keeps OpenGL.
#include "platform/OpenGLSupport.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

int warnings = 0;
void countWarnings(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtWarningMsg)
        ++warnings;
}

class OpenGLSupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        forced = qgetenv("ORLENTA_FORCE_GL");
        qunsetenv("ORLENTA_FORCE_GL");
        warnings = 0;
        previous = qInstallMessageHandler(countWarnings);
    }
    void TearDown() override {
        qInstallMessageHandler(previous);
        OpenGLSupport::setProbeForTesting({});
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
        EXPECT_LE(probes, 1) << row.name;
    }
}
