// The one table from Qt keys to the old key codes and key strings.
#include "platform/KeyCodes.h"
#include "platform/KeyState.h"

#include <gtest/gtest.h>

namespace {

// One key press as Qt delivers it (qtKey, modifiers, text) and the result wanted from
// KeyCodes::fromQt. Both strings are read as UTF-8, so "\xc3\xa9" is the single character U+00E9,
// which matches its code 0xE9.
struct KeyRow {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    int code;
    const char* key;
};

// In these rows code is the value of the one character in key. The text Qt sends does not settle
// it: keypad Enter arrives as "\r" but must give 3, and Ctrl+B arrives as "\x02" but must give 98,
// or 66 with Shift. Composed text has Qt key 0, so there the text is all there is to go by.
const KeyRow kRows[] = {
    {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8, "\b"},
    {"delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", 127, "\x7f"},
    {"return", Qt::Key_Return, Qt::NoModifier, "\r", 13, "\r"},
    {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 3, "\x03"},
    {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", 9, "\t"},
    {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, "\x1b"},
    {"left", Qt::Key_Left, Qt::NoModifier, "", 28, "\x1c"},
    {"right", Qt::Key_Right, Qt::NoModifier, "", 29, "\x1d"},
    {"up", Qt::Key_Up, Qt::NoModifier, "", 30, "\x1e"},
    {"down", Qt::Key_Down, Qt::NoModifier, "", 31, "\x1f"},
    {"home", Qt::Key_Home, Qt::NoModifier, "", 1, "\x01"},
    {"end", Qt::Key_End, Qt::NoModifier, "", 4, "\x04"},
    {"page up", Qt::Key_PageUp, Qt::NoModifier, "", 11, "\x0b"},
    {"page down", Qt::Key_PageDown, Qt::NoModifier, "", 12, "\x0c"},
    {"shift arrow", Qt::Key_Left, Qt::ShiftModifier, "", 28, "\x1c"},
    {"letter", Qt::Key_A, Qt::NoModifier, "a", 97, "a"},
    {"capital", Qt::Key_A, Qt::ShiftModifier, "A", 65, "A"},
    {"ctrl letter is the letter", Qt::Key_B, Qt::ControlModifier, "\x02", 98, "b"},
    {"ctrl shift letter", Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, "\x02", 66, "B"},
    {"alt letter keeps its text", Qt::Key_E, Qt::AltModifier, "\xc3\xa9", 0xE9, "\xc3\xa9"},
    {"space", Qt::Key_Space, Qt::NoModifier, " ", 32, " "},
    {"composed text", 0, Qt::NoModifier, "\xc3\xbc", 0xFC, "\xc3\xbc"},
};

TEST(KeyCodes, TableRows) {
    for (const KeyRow& row : kRows) {
        const auto key = KeyCodes::fromQt(row.qtKey, row.modifiers, QString::fromUtf8(row.text));
        // A fatal check, because the next lines dereference the optional; a row without a key ends
        // the test.
        ASSERT_TRUE(key.has_value()) << row.name;
        EXPECT_EQ(key->code, row.code) << row.name;
        EXPECT_EQ(key->key, QString::fromUtf8(row.key)) << row.name;
    }
}

TEST(KeyCodes, ModifiersAloneAndFunctionKeys) {
    for (const int k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_CapsLock})
        EXPECT_FALSE(KeyCodes::fromQt(k, Qt::NoModifier, QString()).has_value()) << k;
    const auto f1 = KeyCodes::fromQt(Qt::Key_F1, Qt::NoModifier, QString());
    ASSERT_TRUE(f1);
    EXPECT_EQ(f1->code, 128);
    // Function keys are numbered consecutively from F1, so F12 is 128 + 11 = 139.
    EXPECT_EQ(KeyCodes::fromQt(Qt::Key_F12, Qt::NoModifier, QString())->code, 139);
    EXPECT_EQ(KeyCodes::toQtKey(KeyCodes::Left), Qt::Key_Left);
    EXPECT_EQ(KeyCodes::toQtKey(139), Qt::Key_F12);
    // The way back covers special keys; a letter gives 0 although fromQt has a code for it.
    EXPECT_EQ(KeyCodes::toQtKey('a'), 0);
}

TEST(KeyState, MacCodesOfHeldKeys) {
    // The instance is shared by the whole process, so keys left held by earlier code must be
    // cleared first.
    KeyState& state = KeyState::instance();
    state.clear();
    EXPECT_EQ(KeyState::macKeyCode(Qt::Key_Left), 0x7B);
    EXPECT_EQ(KeyState::macKeyCode(Qt::Key_Shift), 0x38);
    EXPECT_EQ(KeyState::macKeyCode(Qt::Key_F13), -1);
    state.setKeyDown(Qt::Key_Up, true);
    // Keys are set by Qt key but asked for by Mac code, so this also checks the mapping between
    // them.
    EXPECT_TRUE(state.isKeyDown(0x7E));
    EXPECT_FALSE(state.isKeyDown(0x7D));
    state.setKeyDown(Qt::Key_Up, false);
    EXPECT_FALSE(state.isKeyDown(0x7E));
}

} // namespace
