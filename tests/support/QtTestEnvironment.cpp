// Creates the QApplication once for a test binary, in a gtest Environment rather than main(),
// so that test discovery runs without a display.
#include "platform/OpenGLSurface.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class QtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Settings and user data of tests stay in a throw-away folder.
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", (home_->path() + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home_->path() + "/data").toLocal8Bit());
        // The prompter's surfaces draw fixed-function: a 2.1 compatibility context. No larger
        // glyph cache: Qt 6.4's raster engine draws no glyph taller than 64 pixels with
        // QT_MAX_CACHED_GLYPH_SIZE above 64, so prompter text at its default 100 vanished.
        OpenGLSurface::setDefaultFormat();
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override {
        app_.reset();
        home_.reset();
    }

private:
    int argc_ = 1;
    char name_[16] = "orlenta_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<QApplication> app_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

} // namespace
