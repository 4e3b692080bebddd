// The preferences file on untrusted bytes: loaded as at start-up, every setting read through its
// accessor, every binding and its key name, one binding changed, saved, and loaded again: the
// second load gives the same tree. A refused file is expected; crashes, a tree that does not
// survive its own save and sanitizer reports are the faults.
#include "FuzzSupport.h"

#include "common/FLM_Preferences.h"
#include "common/TransportManager.h"
#include "common/TransportableDictionary.h"
#include "common/mKeys.h"
#include "common/mPreferences.h"
#include "platform/RuntimeException.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void readEverySetting() {
    volatile double sink = 0;
    sink = sink + mPreferences::Acceleration() + mPreferences::Bold() + mPreferences::ChangeCase() +
           mPreferences::CheckUpdatesAtStartup() + mPreferences::ContinuousLoop() + mPreferences::CueColor().red +
           mPreferences::CustomStandbyImageData().size() + mPreferences::CustomStandbyImageName().size() +
           mPreferences::CustomStandbyImageUse() + mPreferences::DualScreenMode() + mPreferences::FontName().size() +
           mPreferences::FontSize() + mPreferences::FullScreenMode() + mPreferences::HorizontalMirror() +
           mPreferences::Italic() + mPreferences::LastSpeed() + mPreferences::LineSpacing() + mPreferences::OpenGL() +
           mPreferences::OverallSpeed() + mPreferences::PrompterBackgroundColor().green +
           mPreferences::PrompterCue() + mPreferences::PrompterFontSize() + mPreferences::PrompterMargin() +
           mPreferences::PrompterTextColor().blue + mPreferences::ShowProgress() + mPreferences::ShowTimeElapsed() +
           mPreferences::ShowTimer() + mPreferences::ShowTimeRemaining() +
           mPreferences::SoftwareUpdateLastCheck().size() + mPreferences::Strikethrough() +
           mPreferences::Underline() + mPreferences::VerticalMirror();
    for (int action = -1; action <= 12; ++action)
        sink = sink + mKeys::GetKeyCode(action) + mKeys::GetMouseCode(action) +
               mKeys::GetKeyName(mKeys::GetKeyCode(action)).size();
    (void)sink;
}

QString savedText() {
    const auto root = FLM_Preferences::Root();
    return root ? TransportManager::Save(*root) : QString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store's file lives in the config folder: a scratch one for the whole run.
    static QTemporaryDir* config = new QTemporaryDir;
    setenv("XDG_CONFIG_HOME", config->path().toLocal8Bit().constData(), 1);
    fuzzsupport::startWidgetApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = FLM_Preferences::FilePath();
    QDir().mkpath(QFileInfo(path).path());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    FLM_Preferences::Clear();
    try {
        FLM_Preferences::Load();
    } catch (const RuntimeException&) {
        return 0;
    }
    readEverySetting();
    mKeys::SetKeyCode(static_cast<int>(size % 12), static_cast<int>(size % 128));
    readEverySetting();
    const QString before = savedText();
    FLM_Preferences::Save();
    FLM_Preferences::Clear();
    FLM_Preferences::Load(); // what the store wrote must load: an exception here is a fault
    if (savedText() != before)
        std::abort();
    return 0;
}
