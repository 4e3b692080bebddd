// The prompter's key and mouse bindings.
#include "common/FLM_Preferences.h"
#include "common/TransportableDictionary.h"
#include "common/mKeys.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Empties the preferences around each test, so every code read is a default unless the test itself
// stored one.
class KeysTest : public ::testing::Test {
protected:
    void SetUp() override { FLM_Preferences::Clear(); }
    void TearDown() override { FLM_Preferences::Clear(); }
    // Tells a stored value from a default that merely reads the same. The root can be null, so it
    // is checked first.
    static bool stored(const QString& key) { return FLM_Preferences::Root() && FLM_Preferences::Root()->HasKey(key); }
};

} // namespace

// A key code of -1 means no key and a mouse code of 0 means no gesture; several actions share
// these.
TEST_F(KeysTest, DefaultsWithNoFile) {
    const int keys[] = {27, 32, 31, 30, 8, 91, 93, 28, 29, 1, 4, -1};
    const int mice[] = {0, 1, 3, 4, 2, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(mKeys::GetKeyCode(i), keys[i]) << i;
        EXPECT_EQ(mKeys::GetMouseCode(i), mice[i]) << i;
    }
    EXPECT_EQ(mKeys::ActionNames().front(), "Exit");
    EXPECT_EQ(mKeys::ActionNames().back(), "ShowHideCue");
}

// Outside 0 to 11, reading gives the "none" values and writing stores nothing.
TEST_F(KeysTest, OutOfRangeActions) {
    EXPECT_EQ(mKeys::GetKeyCode(12), -1);
    EXPECT_EQ(mKeys::GetKeyCode(-1), -1);
    EXPECT_EQ(mKeys::GetMouseCode(12), 0);
    mKeys::SetKeyCode(12, 65);
    mKeys::SetMouseCode(-1, 1);
    EXPECT_TRUE(!FLM_Preferences::Root() || FLM_Preferences::Root()->Count() == 0);
}

// Key 32 is the default of action 1. Giving it to action 2 leaves action 1 without a key, and that
// is stored as -1; the fallback of 99 would show if it were not.
TEST_F(KeysTest, KeyMovesFromItsOldAction) {
    mKeys::SetKeyCode(2, 32);
    EXPECT_EQ(mKeys::GetKeyCode(2), 32);
    EXPECT_EQ(mKeys::GetKeyCode(1), -1);
    EXPECT_EQ(mKeys::GetKeyName(mKeys::GetKeyCode(1)), "[None]");
    EXPECT_EQ(FLM_Preferences::IntegerValue("Pause_KeyCode", 99), -1);
}

// Storing -1 also writes -1 for the other actions that have no key, here ShowHideCue with its
// default of -1. Pause keeps its key and gets no entry.
TEST_F(KeysTest, NoKeyIsStoredForEveryKeylessAction) {
    mKeys::SetKeyCode(0, -1);
    EXPECT_EQ(FLM_Preferences::IntegerValue("Exit_KeyCode", 0), -1);
    EXPECT_TRUE(stored("ShowHideCue_KeyCode"));
    EXPECT_EQ(FLM_Preferences::IntegerValue("ShowHideCue_KeyCode", 0), -1);
    EXPECT_FALSE(stored("Pause_KeyCode"));
}

TEST_F(KeysTest, GestureMovesFromItsOldAction) {
    mKeys::SetMouseCode(0, 1);
    EXPECT_EQ(mKeys::GetMouseCode(0), 1);
    EXPECT_EQ(mKeys::GetMouseCode(1), 0);
}

// Unlike a real gesture, 0 is not taken from other actions, so exactly one entry is written.
TEST_F(KeysTest, NoGestureTouchesNoOtherAction) {
    mKeys::SetMouseCode(3, 0);
    EXPECT_EQ(mKeys::GetMouseCode(3), 0);
    EXPECT_EQ(FLM_Preferences::Root()->Count(), 1);
    EXPECT_EQ(mKeys::GetMouseCode(0), 0);
    EXPECT_FALSE(stored("Exit_Mouse"));
}

// Defaults are written out, not just cleared: 12 actions with a key and a mouse code each make 24
// entries. The fallback of -99 would reveal a missing one.
TEST_F(KeysTest, RestoreDefaultsStoresAll24) {
    mKeys::SetKeyCode(2, 32);
    mKeys::SetMouseCode(0, 1);
    mKeys::RestoreDefaults();
    EXPECT_EQ(FLM_Preferences::Root()->Count(), 24);
    for (int i = 0; i < 12; ++i) {
        const QString name = mKeys::ActionNames()[static_cast<size_t>(i)];
        EXPECT_EQ(FLM_Preferences::IntegerValue(name + "_KeyCode", -99), mKeys::DefaultKeyCodes()[size_t(i)]);
        EXPECT_EQ(FLM_Preferences::IntegerValue(name + "_Mouse", -99), mKeys::DefaultMouseCodes()[size_t(i)]);
    }
}

TEST_F(KeysTest, StoredDuplicatesAreNotRepaired) {
    // Writes past SetKeyCode, which would have taken 27 from action 0. Reading leaves the clash
    // alone and both actions report 27.
    FLM_Preferences::SetIntegerValue("Pause_KeyCode", 27);
    EXPECT_EQ(mKeys::GetKeyCode(0), 27);
    EXPECT_EQ(mKeys::GetKeyCode(1), 27);
}

// Negative codes read "[None]", and control codes without a name give an empty text. Other codes
// give their character, including those above 0xFFFF, which take two QChars. A lone surrogate such
// as 0xD800 and codes past 0x10FFFF are not characters and give an empty text.
TEST(KeyNames, Table) {
    struct Row {
        int code;
        const char* name;
    };
    const Row rows[] = {
        {-1, "[None]"}, {-7, "[None]"},   {1, "Home"},    {3, "Enter"},     {4, "End"},
        {8, "Backspace"}, {9, "Tab"},     {13, "Return"}, {27, "Esc"},      {28, "Left"},
        {29, "Right"},  {30, "Up"},       {31, "Down"},   {32, "Space"},    {127, "Delete"},
        {0, ""},        {2, ""},          {10, ""},       {26, ""},         {97, "a"},
        {65, "A"},      {91, "["},        {233, "é"},     {0x1F600, "😀"}, {0xD800, ""},
        {0x110000, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(mKeys::GetKeyName(r.code).toStdString(), r.name) << r.code;
}
