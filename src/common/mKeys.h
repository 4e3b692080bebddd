#pragma once
// The prompter's twelve actions with their key and mouse bindings, kept in the preferences
// store under "<action>_KeyCode" and "<action>_Mouse". Key codes are the old codes (the code
// point of the key's first character, the control codes for special keys; -1 no key).
#include <QString>
#include <vector>

namespace mKeys {

// Mouse gestures, in the order of the binding panel's pop-ups.
enum enMouse { kNone = 0, kLeftClick = 1, kRightClick = 2, kScrollWheelDown = 3, kScrollWheelUp = 4 };

// Fills the action names and defaults once; the get and set calls run it themselves.
void InitKeys();
// The action's key code from the store (its default when unset or outside -1 to 0x10FFFF); -1
// for an index outside 0-11.
int GetKeyCode(int action);
// The action's gesture (its default when unset or no gesture); 0 for an index outside 0-11.
int GetMouseCode(int action);
// Binds keyCode to action and stores -1 for every other action holding it (also when keyCode
// is -1); nothing for an index outside 0-11.
void SetKeyCode(int action, int keyCode);
// Binds gesture to action; a gesture other than 0 is taken from every other action holding
// it; nothing for an index outside 0-11.
void SetMouseCode(int action, int gesture);
// Stores every action's default key and gesture.
void RestoreDefaults();
// "[None]" below 0, the fixed names of the special keys, "" for other codes 0-32 and for
// codes that are no Unicode scalar value, else the character itself.
QString GetKeyName(int keyCode);

// The action names (Exit ... ShowHideCue) and defaults, in index order.
const std::vector<QString>& ActionNames();
const std::vector<int>& DefaultKeyCodes();
const std::vector<int>& DefaultMouseCodes();

} // namespace mKeys
