#pragma once
// Typed accessors of the settings, each reading its key from the store anew with its default,
// and the change broadcast. A stored value outside a setting's range reads as its default.
// Writers go through FLM_Preferences directly.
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
int FontSize();          // "StyleTextSize", 12; 1 to 1000
bool FullScreenMode();   // true
bool HorizontalMirror(); // true
bool Italic();           // "StyleItalic", false
double LastSpeed();      // 0.5; above 0 up to 1
double LineSpacing();    // 1; above 0 up to 10
bool OpenGL();           // true
double OverallSpeed();   // constant 0.15
Color PrompterBackgroundColor(); // "BackgroundColor", black
int PrompterCue();       // 2, Arrow; 0 to 10
int PrompterFontSize();  // 100; 10 to 1000
int PrompterMargin();    // 30; 0 to 1000 pixels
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
