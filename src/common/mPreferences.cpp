/*
 * Gives each setting a typed function over the string-keyed preference store, and passes changes
 * on to the open windows. No value is cached here; Acceleration and OverallSpeed do not read the
 * store at all but return fixed numbers. Most numeric settings are checked against a range, while
 * ChangeCase comes back as stored. Update hands the windows of WindowList one by one to the
 * application services.
 */
#include "common/mPreferences.h"

#include "common/FLM_Preferences.h"
#include "common/IApplicationServices.h"
#include "platform/WindowList.h"

namespace mPreferences {

using namespace FLM_Preferences;

namespace {

// The stored integer when it lies in [low, high], else the default: a hand-edited file may hold
// anything (a margin of 99999999999 would leave the prompter blank).
int integerIn(const QString& key, int defaultValue, int low, int high) {
    const int v = IntegerValue(key, defaultValue);
    // An outside value is not moved to the nearest limit: a stored StyleTextSize of 5000 reads as
    // 12, not 1000.
    return v >= low && v <= high ? v : defaultValue;
}

} // namespace

double Acceleration() { return 0.08; }
// The key differs from the function's name here and in several functions below, such as FontName
// and PrompterTextColor. Saved values are found by the key, so a change to it loses them.
bool Bold() { return BooleanValue(QStringLiteral("StyleBold"), false); }
int ChangeCase() { return IntegerValue(QStringLiteral("ChangeCase"), 0); }
bool CheckUpdatesAtStartup() { return BooleanValue(QStringLiteral("CheckUpdatesAtStartup"), true); }
bool ContinuousLoop() { return BooleanValue(QStringLiteral("ContinuousLoop"), false); }
Color CueColor() { return ColorValue(QStringLiteral("CueColor"), Color(0, 255, 0)); }
QString CustomStandbyImageData() { return StringValue(QStringLiteral("CustomStandbyImageData"), QString()); }
QString CustomStandbyImageName() { return StringValue(QStringLiteral("CustomStandbyImageName"), QString()); }
bool CustomStandbyImageUse() { return BooleanValue(QStringLiteral("CustomStandbyImageUse"), false); }
bool DualScreenMode() { return BooleanValue(QStringLiteral("DualScreenMode"), true); }
QString FontName() { return StringValue(QStringLiteral("StyleFont"), QStringLiteral("Times New Roman")); }
int FontSize() { return integerIn(QStringLiteral("StyleTextSize"), 12, 1, 1000); }
bool FullScreenMode() { return BooleanValue(QStringLiteral("FullScreenMode"), true); }
bool HorizontalMirror() { return BooleanValue(QStringLiteral("HorizontalMirror"), true); }
bool Italic() { return BooleanValue(QStringLiteral("StyleItalic"), false); }

double LastSpeed() {
    // Stored as the absolute speed, 0 to 1.
    const double v = DoubleValue(QStringLiteral("LastSpeed"), 0);
    // The default of 0 fails the first test, so an unset key gives 0.5 just as zero, a negative
    // number or NaN does.
    return v > 0 && v <= 1 ? v : 0.5;
}

double LineSpacing() {
    const double v = DoubleValue(QStringLiteral("LineSpacing"), 1);
    // Zero and NaN fail the test and read as 1; exactly 10 still passes.
    return v > 0 && v <= 10 ? v : 1;
}
bool OpenGL() { return BooleanValue(QStringLiteral("OpenGL"), true); }
double OverallSpeed() { return 0.15; }
Color PrompterBackgroundColor() { return ColorValue(QStringLiteral("BackgroundColor"), Color(0, 0, 0)); }

int PrompterCue() { return integerIn(QStringLiteral("PrompterCue"), 2, 0, 10); }

// Has its own key and limits apart from FontSize: 9 is accepted there but reads as 100 here.
int PrompterFontSize() { return integerIn(QStringLiteral("PrompterFontSize"), 100, 10, 1000); }
int PrompterMargin() { return integerIn(QStringLiteral("PrompterMargin"), 30, 0, 1000); }
Color PrompterTextColor() { return ColorValue(QStringLiteral("StyleColor"), Color(192, 192, 192)); }
bool ShowProgress() { return BooleanValue(QStringLiteral("ShowProgress"), false); }
bool ShowTimeElapsed() { return BooleanValue(QStringLiteral("ShowTimeElapsed"), false); }
bool ShowTimer() { return BooleanValue(QStringLiteral("ShowTimer"), true); }
bool ShowTimeRemaining() { return BooleanValue(QStringLiteral("ShowTimeRemaining"), true); }
QString SoftwareUpdateLastCheck() {
    // Plain text, which is the word "Never" until something is stored, so a caller cannot count on
    // a date.
    return StringValue(QStringLiteral("SoftwareUpdateLastCheck"), QStringLiteral("Never"));
}
bool Strikethrough() { return BooleanValue(QStringLiteral("StyleStrikethrough"), false); }
bool Underline() { return BooleanValue(QStringLiteral("StyleUnderline"), false); }
bool VerticalMirror() { return BooleanValue(QStringLiteral("VerticalMirror"), false); }

void Update() {
    IApplicationServices* services = IApplicationServices::Get();
    if (!services)
        return;
    // A window that closes during its turn can shorten the list; the fresh count keeps the index
    // within it.
    for (int i = 0; i <= WindowList::count() - 1; ++i)
        services->TakeUpPreferences(WindowList::at(i));
}

} // namespace mPreferences
