/*
 * Maps each action to one key and one mouse gesture, reading and writing through FLM_Preferences
 * without keeping a copy of the bindings. Three parallel tables, indexed by action, hold the names
 * and both defaults; InitKeys fills them, and the calls that use them run it first. The getters
 * replace unusable stored values with defaults, and the setters use the getters to find and clear
 * other holders of the same binding.
 */
#include "common/mKeys.h"

#include "common/FLM_Preferences.h"

namespace mKeys {

namespace {

std::vector<QString> m_arsKey;
std::vector<int> m_ariDefault;
std::vector<int> m_ariMouseDefault;

// Must equal the length of all three tables: inRange checks against it, and the [] accesses check
// nothing themselves.
constexpr int kActions = 12;

// Needs filled tables and a checked index; action 0 gives "Exit_KeyCode".
QString keyCodeKey(int action) { return m_arsKey[static_cast<size_t>(action)] + QStringLiteral("_KeyCode"); }
QString mouseKey(int action) { return m_arsKey[static_cast<size_t>(action)] + QStringLiteral("_Mouse"); }
bool inRange(int action) { return action >= 0 && action < kActions; }

} // namespace

void InitKeys() {
    // The name table doubles as the mark that the tables are filled.
    if (!m_arsKey.empty())
        return;
    m_arsKey = {QStringLiteral("Exit"),         QStringLiteral("Pause"),
                QStringLiteral("Forward"),      QStringLiteral("Back"),
                QStringLiteral("Reverse"),      QStringLiteral("PreviousLine"),
                QStringLiteral("NextLine"),     QStringLiteral("PreviousCuePoint"),
                QStringLiteral("NextCuePoint"), QStringLiteral("JumpToStart"),
                QStringLiteral("JumpToEnd"),    QStringLiteral("ShowHideCue")};
    // In the order of the names: 27 (Esc) for Exit, 32 (Space) for Pause, 91 and 93 ("[" and "]")
    // for the previous and next line, -1 (no key) for ShowHideCue.
    m_ariDefault = {27, 32, 31, 30, 8, 91, 93, 28, 29, 1, 4, -1};
    m_ariMouseDefault = {kNone, kLeftClick, kScrollWheelDown, kScrollWheelUp, kRightClick, kNone,
                         kNone, kNone,      kNone,            kNone,          kNone,       kNone};
}

int GetKeyCode(int action) {
    InitKeys();
    if (!inRange(action))
        return -1;
    // -1 is no key; the others are character codes.
    const int fallback = m_ariDefault[static_cast<size_t>(action)];
    const int code = FLM_Preferences::IntegerValue(keyCodeKey(action), fallback);
    return code >= -1 && code <= 0x10FFFF ? code : fallback;
}

int GetMouseCode(int action) {
    InitKeys();
    if (!inRange(action))
        return kNone;
    const int fallback = m_ariMouseDefault[static_cast<size_t>(action)];
    const int gesture = FLM_Preferences::IntegerValue(mouseKey(action), fallback);
    return gesture >= kNone && gesture <= kScrollWheelUp ? gesture : fallback;
}

void SetKeyCode(int action, int keyCode) {
    InitKeys();
    if (!inRange(action))
        return;
    FLM_Preferences::SetIntegerValue(keyCodeKey(action), keyCode);
    // Asks GetKeyCode rather than the store, so that a key held only by default is taken away too:
    // binding 32 to Exit stores -1 for Pause even if Pause was never set.
    for (int i = 0; i < kActions; ++i)
        if (i != action && GetKeyCode(i) == keyCode)
            FLM_Preferences::SetIntegerValue(keyCodeKey(i), -1);
}

void SetMouseCode(int action, int gesture) {
    InitKeys();
    if (!inRange(action))
        return;
    FLM_Preferences::SetIntegerValue(mouseKey(action), gesture);
    // Several actions may have no gesture at once, so there is nothing to take from the others.
    if (gesture == kNone)
        return;
    for (int i = 0; i < kActions; ++i)
        if (i != action && GetMouseCode(i) == gesture)
            FLM_Preferences::SetIntegerValue(mouseKey(i), kNone);
}

void RestoreDefaults() {
    InitKeys();
    // An action whose default is still held by another takes it back through the setter. Apart
    // from kNone no default occurs twice within its table, so a later step does not undo an
    // earlier one.
    for (int i = 0; i < kActions; ++i) {
        SetKeyCode(i, m_ariDefault[static_cast<size_t>(i)]);
        SetMouseCode(i, m_ariMouseDefault[static_cast<size_t>(i)]);
    }
}

QString GetKeyName(int keyCode) {
    if (keyCode < 0)
        return QStringLiteral("[None]");
    switch (keyCode) {
    case 1: return QStringLiteral("Home");
    case 3: return QStringLiteral("Enter");
    case 4: return QStringLiteral("End");
    case 8: return QStringLiteral("Backspace");
    case 9: return QStringLiteral("Tab");
    case 13: return QStringLiteral("Return");
    case 27: return QStringLiteral("Esc");
    case 28: return QStringLiteral("Left");
    case 29: return QStringLiteral("Right");
    case 30: return QStringLiteral("Up");
    case 31: return QStringLiteral("Down");
    case 32: return QStringLiteral("Space");
    case 127: return QStringLiteral("Delete");
    default: break;
    }
    // No keyboard-layout service names the other control codes here.
    if (keyCode <= 32)
        return QString();
    if (keyCode > 0x10FFFF || (keyCode >= 0xD800 && keyCode <= 0xDFFF))
        return QString();
    // Codes above 0xFFFF need two UTF-16 units, which a single QChar cannot hold; fromUcs4 makes
    // both.
    const char32_t c = static_cast<char32_t>(keyCode);
    return QString::fromUcs4(&c, 1);
}

const std::vector<QString>& ActionNames() {
    InitKeys();
    return m_arsKey;
}
const std::vector<int>& DefaultKeyCodes() {
    InitKeys();
    return m_ariDefault;
}
const std::vector<int>& DefaultMouseCodes() {
    InitKeys();
    return m_ariMouseDefault;
}

} // namespace mKeys
