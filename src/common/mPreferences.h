#pragma once
// Typed accessors of the settings, each reading its key from the store anew with its default,
// and the change broadcast. Writers go through FLM_Preferences directly.
#include "platform/Color.h"

#include <QString>

namespace mPreferences {

double Acceleration();   // constant 0.08
bool Bold();             // "StyleBold", false
int ChangeCase();        // "ChangeCase", 0
bool CheckUpdatesAtStartup();
bool ContinuousLoop();
Color CueColor();        // (0, 255, 0)
QString CustomStandbyImageData();
QString CustomStandbyImageName();
bool CustomStandbyImageUse();
bool DualScreenMode();   // true
QString FontName();      // "StyleFont", "Times New Roman"
int FontSize();          // "StyleTextSize", 12
bool FullScreenMode();   // true
bool HorizontalMirror(); // true
bool Italic();           // "StyleItalic", false
double LastSpeed();      // a stored 0 (or none) gives 0.5
double LineSpacing();    // 1
bool OpenGL();           // true
double OverallSpeed();   // constant 0.15
Color PrompterBackgroundColor(); // "BackgroundColor", black
// "PrompterCue": a negative value (or none) gives 2, Arrow; values above 10 come back as
// stored, and readers treat anything outside 0-10 as 2.
int PrompterCue();
int PrompterFontSize();  // 100
int PrompterMargin();    // 30
Color PrompterTextColor(); // "StyleColor", (192, 192, 192)
bool ShowProgress();
bool ShowTimeElapsed();
bool ShowTimer();        // true
bool ShowTimeRemaining(); // true
QString SoftwareUpdateLastCheck(); // "Never"
bool Strikethrough();    // "StyleStrikethrough"
bool Underline();        // "StyleUnderline"
bool VerticalMirror();   // false

// Tells every open window to take up changed settings, in window-list order, front first:
// prompter windows Reload, script editor windows PreferencesChanged; others are left alone.
// The count is read again before each step; an exception from a window passes on and the
// windows after it are not called.
void Update();

} // namespace mPreferences
