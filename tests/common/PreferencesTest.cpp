// The preferences store, the preference accessors and the change broadcast.
#include "common/FLM_Preferences.h"
#include "common/TransportableArray.h"
#include "common/TransportableDictionary.h"
#include "common/mKeys.h"
#include "common/mPreferences.h"
#include "editor/window/winScriptEditor.h"
#include "platform/RuntimeException.h"
#include "platform/WindowList.h"
#include "prompter/engine/IPrompterWindow.h"
#include "../prompter/engine/QuietWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

// Each test gets its own config folder and an untouched store.
class PreferencesTest : public ::testing::Test {
protected:
    // The preferences store is static, so it is shared by the tests of this process. The folder
    // variable is switched first, then Clear drops whatever an earlier test left, so that each
    // test starts with no values and no file.
    void SetUp() override {
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        FLM_Preferences::Clear();
    }
    // Runs after a failed test as well, so neither stored values nor the temporary folder's path
    // reach the next test. Tests that point the variable at another folder rely on this too and
    // restore nothing themselves.
    void TearDown() override {
        FLM_Preferences::Clear();
        qputenv("XDG_CONFIG_HOME", saved_);
    }
    // Puts raw text where Load will look for it. The QFile closes when the helper returns, which
    // flushes the bytes before the test calls Load. A failed open is a fatal assertion, and such
    // assertions need a function returning void.
    void writeFile(const QByteArray& text) {
        QFile f(FLM_Preferences::FilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray readFile() {
        QFile f(FLM_Preferences::FilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Adds the envelope that Load expects, so callers pass only the item elements.
    void writeDictionary(const char* items) {
        writeFile(QByteArray("<TransportableItem><dictionary>") + items + "</dictionary></TransportableItem>");
    }

    // Created anew with the fixture object of each test and deleted with its contents afterwards.
    QTemporaryDir dir_;
    // The variable's value from before SetUp, needed by TearDown.
    QByteArray saved_;
};

// The exact bytes saved for a dictionary without entries: no line breaks, no indentation and a
// self-closed dictionary element.
constexpr const char* kEmptyDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TransportableItem><dictionary/></TransportableItem>";

} // namespace

TEST_F(PreferencesTest, FileInConfigFolder) {
    EXPECT_EQ(FLM_Preferences::FilePath(), dir_.path() + "/com.brennick.orlenta");
}

// The getter hands back the default it was given, 30, without adding an entry. It still makes a
// difference to Save, which now writes an empty dictionary, while the next test shows that a store
// nobody has touched writes no file.
TEST_F(PreferencesTest, GetterOnEmptyStoreStoresNothing) {
    EXPECT_EQ(FLM_Preferences::IntegerValue("PrompterMargin", 30), 30);
    FLM_Preferences::Save();
    EXPECT_EQ(readFile(), kEmptyDocument);
}

TEST_F(PreferencesTest, UntouchedStoreWritesNoFile) {
    FLM_Preferences::Save();
    EXPECT_FALSE(QFile::exists(FLM_Preferences::FilePath()));
}

// A value is returned only to the getter of its own kind. The integer 5 asked for as a string or a
// double gives the caller's default, "x" or 0.5. Setting a string under the same key then replaces
// the integer, so the integer getter falls back to 0.
TEST_F(PreferencesTest, KindsDoNotConvert) {
    FLM_Preferences::SetIntegerValue("ChangeCase", 5);
    EXPECT_EQ(FLM_Preferences::StringValue("ChangeCase", "x"), "x");
    EXPECT_EQ(FLM_Preferences::DoubleValue("ChangeCase", 0.5), 0.5);
    EXPECT_EQ(FLM_Preferences::IntegerValue("ChangeCase", 0), 5);
    FLM_Preferences::SetStringValue("ChangeCase", "1");
    EXPECT_EQ(FLM_Preferences::IntegerValue("ChangeCase", 0), 0);
    // A boolean true is written as "1" in the file, yet the string "1" is not taken for one.
    EXPECT_EQ(FLM_Preferences::BooleanValue("ChangeCase", false), false);
    EXPECT_EQ(FLM_Preferences::StringValue("changecase", ""), "1");
    // Both setters and all the lookups, including the lower-case one, concerned a single entry.
    EXPECT_EQ(FLM_Preferences::Root()->Count(), 1);
}

TEST_F(PreferencesTest, KeysIgnoreCase) {
    FLM_Preferences::SetBooleanValue("ShowTimer", false);
    // The default is the opposite of the stored value, so a lookup that missed the key would
    // return true and fail here.
    EXPECT_FALSE(FLM_Preferences::BooleanValue("showtimer", true));
}

// Covers reading by kind and the way back. The array has no matching getter in this test, but it
// must survive Load and Save unchanged, in its place between the other two items.
TEST_F(PreferencesTest, LoadReadsStoredKinds) {
    writeDictionary("<item><key>OpenGL</key><boolean>0</boolean></item>"
                    "<item><key>List</key><array><string>a</string><integer>2</integer></array></item>"
                    "<item><key>CueColor</key><color>1,2,3</color></item>");
    FLM_Preferences::Load();
    EXPECT_FALSE(FLM_Preferences::BooleanValue("OpenGL", true));
    // An entry of another kind counts as absent for this getter, though it stays in the store, as
    // the saved text below shows.
    EXPECT_EQ(FLM_Preferences::StringValue("List", "dflt"), "dflt");
    EXPECT_EQ(FLM_Preferences::ColorValue("CueColor", Color()), Color(1, 2, 3));
    FLM_Preferences::Save();
    EXPECT_EQ(readFile().toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TransportableItem><dictionary>"
              "<item><key>OpenGL</key><boolean>0</boolean></item>"
              "<item><key>List</key><array><string>a</string><integer>2</integer></array></item>"
              "<item><key>CueColor</key><color>1,2,3</color></item>"
              "</dictionary></TransportableItem>");
}

// Load must throw and leave the old values alone when the file cannot be decoded. The rows are a
// top value that is not a dictionary, an empty file, unclosed elements, an item without a key, and
// a document type declaration with an entity.
TEST_F(PreferencesTest, LoadFailuresKeepTheStore) {
    const char* rows[] = {
        "<TransportableItem><string>x</string></TransportableItem>",
        "",
        "<TransportableItem><dictionary>",
        "<TransportableItem><dictionary><item><string>x</string></item></dictionary></TransportableItem>",
        "<!DOCTYPE x [<!ENTITY e \"boom\">]><TransportableItem><dictionary/></TransportableItem>",
    };
    for (const char* text : rows) {
        // Each row starts from a store holding only Kept, so the 7 read after the failure cannot
        // come from an earlier row.
        FLM_Preferences::Clear();
        FLM_Preferences::SetIntegerValue("Kept", 7);
        writeFile(text);
        EXPECT_THROW(FLM_Preferences::Load(), RuntimeException) << text;
        EXPECT_EQ(FLM_Preferences::IntegerValue("Kept", 0), 7) << text;
    }
}

// Differs from the failures above: the document is well formed but its top element is of no known
// kind. Load throws here as well, but the old value 7 is gone afterwards and the getter returns
// its default, 1.
TEST_F(PreferencesTest, UnknownTopValueLeavesStoreEmpty) {
    FLM_Preferences::SetIntegerValue("Gone", 7);
    writeFile("<TransportableItem><settings/></TransportableItem>");
    // Reported, so that the file is set aside rather than written over at quit.
    EXPECT_THROW(FLM_Preferences::Load(), RuntimeException);
    // Checked before the getter below, because a getter call on an empty store can bring an empty
    // dictionary into being, as GetterOnEmptyStoreStoresNothing shows.
    EXPECT_EQ(FLM_Preferences::Root(), nullptr);
    EXPECT_EQ(FLM_Preferences::IntegerValue("Gone", 1), 1);
}

// The file is read as large as it is: one of exactly 16 MB loads whole (its last bytes count),
// one byte more is refused.
TEST_F(PreferencesTest, FileAtTheSizeLimitLoadsWhole) {
    // The text is filled with blanks between the item and the closing tags up to 16 * 1024 * 1024
    // = 16777216 bytes. As the closing tags are the last bytes, a read that stopped short would
    // leave the document unclosed and Load would throw.
    const QByteArray head = "<TransportableItem><dictionary><item><key>Last</key><integer>5</integer></item>";
    const QByteArray tail = "</dictionary></TransportableItem>";
    QByteArray text = head + QByteArray(16 * 1024 * 1024 - head.size() - tail.size(), ' ') + tail;
    ASSERT_EQ(text.size(), 16 * 1024 * 1024);
    writeFile(text);
    ASSERT_NO_THROW(FLM_Preferences::Load());
    EXPECT_EQ(FLM_Preferences::IntegerValue("Last", 0), 5);

    FLM_Preferences::Clear();
    // A blank after the closing tag keeps the XML well formed, so the size alone is the reason for
    // the refusal.
    writeFile(text + ' ');
    EXPECT_THROW(FLM_Preferences::Load(), RuntimeException);
}

// A first start has no file yet: Load then neither throws nor clears what is already set.
TEST_F(PreferencesTest, MissingFileChangesNothing) {
    FLM_Preferences::SetIntegerValue("Kept", 7);
    FLM_Preferences::Load();
    EXPECT_EQ(FLM_Preferences::IntegerValue("Kept", 0), 7);
}

// One value of each kind goes through the file. 0.15 has no exact binary form, so the exact
// comparison holds only if the written text leads back to the same double. The string has
// characters that XML must escape, and -1 checks the sign.
TEST_F(PreferencesTest, SaveThenLoadGivesEveryValue) {
    FLM_Preferences::SetBooleanValue("B", true);
    FLM_Preferences::SetColorValue("C", Color(10, 20, 30));
    FLM_Preferences::SetDoubleValue("D", 0.15);
    FLM_Preferences::SetIntegerValue("I", -1);
    FLM_Preferences::SetStringValue("S", "Times New Roman & <Co>");
    FLM_Preferences::Save();
    const QByteArray first = readFile();
    // Without this the values below could come from memory rather than from the file.
    FLM_Preferences::Clear();
    FLM_Preferences::Load();
    EXPECT_TRUE(FLM_Preferences::BooleanValue("B", false));
    EXPECT_EQ(FLM_Preferences::ColorValue("C", Color()), Color(10, 20, 30));
    EXPECT_EQ(FLM_Preferences::DoubleValue("D", 0), 0.15);
    EXPECT_EQ(FLM_Preferences::IntegerValue("I", 0), -1);
    EXPECT_EQ(FLM_Preferences::StringValue("S", ""), "Times New Roman & <Co>");
    FLM_Preferences::Save();
    // Saving what was loaded gives the same bytes, so neither the order of the entries nor their
    // text drifts from one run to the next.
    EXPECT_EQ(readFile(), first);
}

TEST_F(PreferencesTest, FailedSaveThrowsAndLeavesNoTemporary) {
    // The file's place taken by a folder: the rename cannot replace it.
    const QString blocked = dir_.path() + "/blocked";
    // The inner folder keeps the blocking folder from being empty, so it cannot simply be removed
    // to make room for the file.
    ASSERT_TRUE(QDir().mkpath(blocked + "/com.brennick.orlenta/inside"));
    qputenv("XDG_CONFIG_HOME", blocked.toLocal8Bit());
    FLM_Preferences::SetIntegerValue("I", 2);
    EXPECT_THROW(FLM_Preferences::Save(), RuntimeException);
    // Hidden files are listed too, since a temporary file may have a name that starts with a dot.
    // The blocking folder does not count, because only files are asked for.
    EXPECT_EQ(QDir(blocked).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_EQ(FLM_Preferences::IntegerValue("I", 0), 2); // the store is unchanged
}

// Neither "a" nor "a/b" exists beforehand, so Save has to create the whole path before it can
// write the file.
TEST_F(PreferencesTest, SaveMakesTheFolder) {
    const QString nested = dir_.path() + "/a/b";
    qputenv("XDG_CONFIG_HOME", nested.toLocal8Bit());
    FLM_Preferences::SetIntegerValue("I", 1);
    FLM_Preferences::Save();
    EXPECT_TRUE(QFile::exists(nested + "/com.brennick.orlenta"));
}

// With nothing stored, every accessor in the table must return its built-in default. Variants are
// equal only if they hold the same alternative, so the comparison checks the return type as well:
// an accessor giving the int 1 would not match the double 1.0 of LineSpacing.
TEST_F(PreferencesTest, AccessorDefaults) {
    using V = std::variant<bool, int, double, QString, Color>;
    struct Row {
        const char* name;
        // The accessor is called when the row is checked, not when the table is built. Wrapping
        // the result in V picks the alternative from the accessor's own return type.
        std::function<V()> read;
        V expected;
    };
    const Row rows[] = {
        {"Acceleration", [] { return V(mPreferences::Acceleration()); }, 0.08},
        {"Bold", [] { return V(mPreferences::Bold()); }, false},
        {"ChangeCase", [] { return V(mPreferences::ChangeCase()); }, 0},
        {"CheckUpdatesAtStartup", [] { return V(mPreferences::CheckUpdatesAtStartup()); }, true},
        {"ContinuousLoop", [] { return V(mPreferences::ContinuousLoop()); }, false},
        {"CueColor", [] { return V(mPreferences::CueColor()); }, Color(0, 255, 0)},
        {"CustomStandbyImageData", [] { return V(mPreferences::CustomStandbyImageData()); }, QString()},
        {"CustomStandbyImageName", [] { return V(mPreferences::CustomStandbyImageName()); }, QString()},
        {"CustomStandbyImageUse", [] { return V(mPreferences::CustomStandbyImageUse()); }, false},
        {"DualScreenMode", [] { return V(mPreferences::DualScreenMode()); }, true},
        {"FontName", [] { return V(mPreferences::FontName()); }, QString("Times New Roman")},
        {"FontSize", [] { return V(mPreferences::FontSize()); }, 12},
        {"FullScreenMode", [] { return V(mPreferences::FullScreenMode()); }, true},
        {"HorizontalMirror", [] { return V(mPreferences::HorizontalMirror()); }, true},
        {"Italic", [] { return V(mPreferences::Italic()); }, false},
        {"LastSpeed", [] { return V(mPreferences::LastSpeed()); }, 0.5},
        {"LineSpacing", [] { return V(mPreferences::LineSpacing()); }, 1.0},
        {"OpenGL", [] { return V(mPreferences::OpenGL()); }, true},
        {"OverallSpeed", [] { return V(mPreferences::OverallSpeed()); }, 0.15},
        {"PrompterBackgroundColor", [] { return V(mPreferences::PrompterBackgroundColor()); }, Color(0, 0, 0)},
        {"PrompterCue", [] { return V(mPreferences::PrompterCue()); }, 2},
        {"PrompterFontSize", [] { return V(mPreferences::PrompterFontSize()); }, 100},
        {"PrompterMargin", [] { return V(mPreferences::PrompterMargin()); }, 30},
        {"PrompterTextColor", [] { return V(mPreferences::PrompterTextColor()); }, Color(192, 192, 192)},
        {"ShowProgress", [] { return V(mPreferences::ShowProgress()); }, false},
        {"ShowTimeElapsed", [] { return V(mPreferences::ShowTimeElapsed()); }, false},
        {"ShowTimer", [] { return V(mPreferences::ShowTimer()); }, true},
        {"ShowTimeRemaining", [] { return V(mPreferences::ShowTimeRemaining()); }, true},
        {"SoftwareUpdateLastCheck", [] { return V(mPreferences::SoftwareUpdateLastCheck()); }, QString("Never")},
        {"Strikethrough", [] { return V(mPreferences::Strikethrough()); }, false},
        {"Underline", [] { return V(mPreferences::Underline()); }, false},
        {"VerticalMirror", [] { return V(mPreferences::VerticalMirror()); }, false},
    };
    for (const Row& r : rows)
        EXPECT_TRUE(r.read() == r.expected) << r.name;
}

// Several accessors read a key that differs from their name, for example PrompterTextColor reads
// StyleColor. The stored values all differ from the defaults, 20 against 12 for the font size, so
// an accessor looking under another key would fail. Renaming a key would lose the setting in
// existing files.
TEST_F(PreferencesTest, AccessorReadsItsOwnKey) {
    FLM_Preferences::SetBooleanValue("StyleBold", true);
    FLM_Preferences::SetStringValue("StyleFont", "Courier New");
    FLM_Preferences::SetIntegerValue("StyleTextSize", 20);
    FLM_Preferences::SetColorValue("BackgroundColor", Color(1, 1, 1));
    FLM_Preferences::SetColorValue("StyleColor", Color(2, 2, 2));
    EXPECT_TRUE(mPreferences::Bold());
    EXPECT_EQ(mPreferences::FontName(), "Courier New");
    EXPECT_EQ(mPreferences::FontSize(), 20);
    EXPECT_EQ(mPreferences::PrompterBackgroundColor(), Color(1, 1, 1));
    EXPECT_EQ(mPreferences::PrompterTextColor(), Color(2, 2, 2));
}

TEST_F(PreferencesTest, SpecialAccessorRules) {
    struct Row {
        int cue;
        int expected;
    };
    // The cue is accepted from 0 to 10, both ends included, and anything else reads as the default
    // 2. The rows stand on either side of both ends.
    for (const Row r : {Row{-5, 2}, Row{-1, 2}, Row{0, 0}, Row{10, 10}, Row{11, 2}, Row{15, 2}}) {
        FLM_Preferences::SetIntegerValue("PrompterCue", r.cue);
        EXPECT_EQ(mPreferences::PrompterCue(), r.expected) << r.cue;
    }
    // A last speed counts only above 0 and up to 1 inclusive. Zero reads as the default 0.5, while
    // 0.25 and 1 are returned as stored.
    FLM_Preferences::SetDoubleValue("LastSpeed", 0);
    EXPECT_EQ(mPreferences::LastSpeed(), 0.5);
    FLM_Preferences::SetDoubleValue("LastSpeed", 0.25);
    EXPECT_EQ(mPreferences::LastSpeed(), 0.25);
    FLM_Preferences::SetDoubleValue("LastSpeed", 1);
    EXPECT_EQ(mPreferences::LastSpeed(), 1);
    FLM_Preferences::SetDoubleValue("LastSpeed", -0.3); // stored as an absolute speed
    EXPECT_EQ(mPreferences::LastSpeed(), 0.5);
    // An integer 0 is not a boolean false, so the timer keeps its default of true until a real
    // boolean is stored.
    FLM_Preferences::SetIntegerValue("ShowTimer", 0);
    EXPECT_TRUE(mPreferences::ShowTimer());
    FLM_Preferences::SetBooleanValue("ShowTimer", false);
    EXPECT_FALSE(mPreferences::ShowTimer());
    // These two accessors keep returning their fixed values although 0.9 is stored under their
    // names.
    FLM_Preferences::SetDoubleValue("OverallSpeed", 0.9);
    EXPECT_EQ(mPreferences::OverallSpeed(), 0.15);
    FLM_Preferences::SetDoubleValue("Acceleration", 0.9);
    EXPECT_EQ(mPreferences::Acceleration(), 0.08);
}

// A setting whose text does not parse, or whose value lies outside the setting's range, is
// read as the setting's default.
TEST_F(PreferencesTest, WrongValuesReadAsDefaults) {
    struct Row {
        const char* key;
        const char* element; // the value element as the file holds it
        // Integers and booleans are turned into doubles so that one table can hold every setting;
        // a boolean reads as 1 or 0. The integers used here are small enough to be exact as
        // doubles.
        std::function<double()> read;
        double expected;
    };
    const auto margin = [] { return double(mPreferences::PrompterMargin()); };
    const auto scale = [] { return double(mPreferences::PrompterFontSize()); };
    const auto size = [] { return double(mPreferences::FontSize()); };
    const auto spacing = [] { return mPreferences::LineSpacing(); };
    const auto speed = [] { return mPreferences::LastSpeed(); };
    const auto cue = [] { return double(mPreferences::PrompterCue()); };
    const auto openGL = [] { return double(mPreferences::OpenGL()); };
    // The argument selects the command: 6 reads NextLine_KeyCode and, in the next line, mouse code
    // 1 reads Pause_Mouse.
    const auto nextLine = [] { return double(mKeys::GetKeyCode(6)); };
    const auto leftClick = [] { return double(mKeys::GetMouseCode(1)); };
    // The rows pair values just outside a range with values at its edge. For the margin, 0 and
    // 1000 are kept while -1 and 1001 give 30. Other rows fail earlier: 99999999999 does not fit
    // an int, 1e309 is beyond the largest double, and "abc" and "yes" are not values of their
    // kind. The key code -1 is kept, though -5 is refused.
    const Row rows[] = {
        {"PrompterMargin", "<integer>99999999999</integer>", margin, 30},
        {"PrompterMargin", "<integer>1001</integer>", margin, 30},
        {"PrompterMargin", "<integer>-1</integer>", margin, 30},
        {"PrompterMargin", "<integer>abc</integer>", margin, 30},
        {"PrompterMargin", "<integer>1000</integer>", margin, 1000},
        {"PrompterMargin", "<integer>0</integer>", margin, 0},
        {"PrompterFontSize", "<integer>abc</integer>", scale, 100},
        {"PrompterFontSize", "<integer>9</integer>", scale, 100},
        {"PrompterFontSize", "<integer>1000</integer>", scale, 1000},
        {"StyleTextSize", "<integer>0</integer>", size, 12},
        {"StyleTextSize", "<integer>1001</integer>", size, 12},
        {"StyleTextSize", "<integer>1000</integer>", size, 1000},
        {"LineSpacing", "<double>0</double>", spacing, 1},
        {"LineSpacing", "<double>10.5</double>", spacing, 1},
        {"LineSpacing", "<double>2.5</double>", spacing, 2.5},
        {"LastSpeed", "<double>1e309</double>", speed, 0.5},
        {"LastSpeed", "<double>1.5</double>", speed, 0.5},
        {"LastSpeed", "<double>0.25</double>", speed, 0.25},
        {"PrompterCue", "<integer>42</integer>", cue, 2},
        {"PrompterCue", "<integer>9</integer>", cue, 9},
        {"OpenGL", "<boolean>yes</boolean>", openGL, 1},
        {"OpenGL", "<boolean>0</boolean>", openGL, 0},
        {"NextLine_KeyCode", "<integer>-5</integer>", nextLine, 93},
        {"NextLine_KeyCode", "<integer>1114112</integer>", nextLine, 93},
        {"NextLine_KeyCode", "<integer>-1</integer>", nextLine, -1},
        {"NextLine_KeyCode", "<integer>65</integer>", nextLine, 65},
        {"Pause_Mouse", "<integer>7</integer>", leftClick, 1},
        {"Pause_Mouse", "<integer>0</integer>", leftClick, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " " + r.element);
        FLM_Preferences::Clear();
        // The value goes in through the file because the typed setters could not store text such
        // as "abc" in an integer element.
        writeDictionary((std::string("<item><key>") + r.key + "</key>" + r.element + "</item>").c_str());
        FLM_Preferences::Load();
        EXPECT_EQ(r.read(), r.expected);
    }
    // A colour with a bad or missing part is dropped as a whole, giving the default black, rather
    // than being repaired part by part. The last row shows that a good colour under this key does
    // get through.
    const struct {
        const char* element;
        Color expected;
    } colours[] = {{"<color>999,-5,zz</color>", Color(0, 0, 0)},
                   {"<color>10,20</color>", Color(0, 0, 0)},
                   {"<color>10,20,30</color>", Color(10, 20, 30)}};
    for (const auto& c : colours) {
        SCOPED_TRACE(c.element);
        FLM_Preferences::Clear();
        writeDictionary((std::string("<item><key>BackgroundColor</key>") + c.element + "</item>").c_str());
        FLM_Preferences::Load();
        EXPECT_EQ(mPreferences::PrompterBackgroundColor(), c.expected);
    }
}

namespace {

// The log of the running test. The recording windows write to it without a check, so a test must
// set it before calling Update, and resets it at the end because the vector is a local of that
// test.
std::vector<std::string>* gUpdateLog = nullptr;

// An editor that notes each PreferencesChanged call under its name and can be told to fail.
class RecordingEditor : public winScriptEditor {
public:
    explicit RecordingEditor(std::string name) : name_(std::move(name)) {}
    void PreferencesChanged() override {
        // Logged before the throw, so the log also shows the call that failed.
        gUpdateLog->push_back(name_);
        if (fail)
            throw RuntimeException("editor failed");
    }
    bool fail = false;

private:
    std::string name_;
};

// A widget, so that it can stand in a window list, and at the same time a prompter window whose
// Reload is noted in the log.
class RecordingPrompter : public QWidget, public QuietWindow {
public:
    explicit RecordingPrompter(std::string name) : name_(std::move(name)) {}
    void Reload() override { gUpdateLog->push_back(name_); }

private:
    std::string name_;
};

} // namespace

// Replaces the window list with one the test controls. Editors get PreferencesChanged, prompters
// get Reload, and the plain widget is passed over.
TEST_F(PreferencesTest, UpdateCallsEachWindowOnceInOrder) {
    std::vector<std::string> log;
    gUpdateLog = &log;
    RecordingEditor a("editor A"), b("editor B");
    RecordingPrompter p("prompter");
    QWidget other;
    std::vector<QWidget*> windows;
    // The list is captured by reference, so assigning to windows below changes what Update sees
    // without setting a new override.
    WindowList::setOverride([&] { return windows; });
    mPreferences::Update();
    EXPECT_TRUE(log.empty());

    // The prompter stands between the editors, so handling all editors first and prompters
    // afterwards would give a different log.
    windows = {&a, &other, &p, &b};
    mPreferences::Update();
    EXPECT_EQ(log, (std::vector<std::string>{"editor A", "prompter", "editor B"}));

    log.clear();
    // An exception from one window ends the broadcast and reaches the caller: neither the prompter
    // nor editor B is called after editor A fails.
    a.fail = true;
    EXPECT_THROW(mPreferences::Update(), RuntimeException);
    EXPECT_EQ(log, (std::vector<std::string>{"editor A"}));
    // The override refers to a local variable and has to be removed before the test returns.
    WindowList::setOverride({});
    gUpdateLog = nullptr;
}

TEST_F(PreferencesTest, UpdateWalksTheRealWindowList) {
    std::vector<std::string> log;
    gUpdateLog = &log;
    RecordingEditor a("editor A"), b("editor B");
    RecordingPrompter p("prompter");
    // The object names equal the names written to the log, so the filtered window list can be
    // compared with the log directly.
    p.setObjectName("prompter");
    a.setObjectName("editor A");
    b.setObjectName("editor B");
    // Other tests' windows share the display and take the focus when they like, so the order
    // is read from the list itself rather than assumed.
    auto listed = [] {
        std::vector<std::string> names;
        for (QWidget* w : WindowList::windows())
            if (w->objectName().startsWith("editor") || w->objectName() == "prompter")
                names.push_back(w->objectName().toStdString());
        return names;
    };
    a.show();
    p.show();
    b.show();
    // Lets the pending show events be handled before the list is read.
    QCoreApplication::processEvents();
    // Read just before Update, with no event handling in between, so that both see the windows in
    // the same order.
    std::vector<std::string> expected = listed();
    ASSERT_EQ(expected.size(), 3u);
    mPreferences::Update();
    EXPECT_EQ(log, expected);

    log.clear();
    // The closed prompter still exists as an object but has left the list, so Update must not call
    // it any more.
    p.close();
    expected = listed();
    EXPECT_EQ(expected.size(), 2u);
    mPreferences::Update();
    EXPECT_EQ(log, expected);
    gUpdateLog = nullptr;
}
