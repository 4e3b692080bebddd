// The preferences window: loading, OK, Cancel, the entry checks and the openers from a prompter.
#include "PreferencesWindowFixture.h"

#include "common/FLM_ccOKCancel.h"
#include "app/Telvane.h"
#include "common/clsPictureButton.h"
#include "common/mPreferences.h"
#include "editor/tools/cboFontComboBox.h"
#include "prompter/engine/IPrompterWindow.h"
#include "../prompter/engine/QuietWindow.h"
#include "preferences/ccPreferenceControls.h"
#include "preferences/ccStandbyImage.h"
#include "prompter/windows/winPrompterFullScreen.h"
#include "support/PreferencesFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>

namespace {

// The values are tab indexes and also index the array of sample widgets in the first test, so
// their order must match the order of the tabs.
enum { kSettings, kStyle, kControls, kStandby, kAutoUpdate };

// The offsets dx and dy count from the control's top left corner. The control's own x and y are,
// as Qt defines them, relative to its parent widget.
QColor at(QWidget* window, QWidget* control, int dx, int dy) {
    return testsupport::pixelOf(window, control->x() + dx, control->y() + dy);
}

// A full-screen OpenGL prompter that records its restarts and reloads.
class FullScreenSpy : public winPrompterFullScreen {
public:
    // The spy lives on the test's stack, so Qt must not delete it when it closes.
    explicit FullScreenSpy(QStringList& log) : log_(log) { setAttribute(Qt::WA_DeleteOnClose, false); }
    // Notes whether the preferences window is still on screen at the moment of the restart, which
    // lets the log show the order of restarting and closing.
    void RestartPrompting() override { log_ << (preferences && preferences->isVisible() ? "restart open" : "restart closed"); }
    void Reload() override { log_ << "reload"; }
    // Set by the test for each new window; while it is null a restart is logged as closed.
    winPreferences* preferences = nullptr;

private:
    // Held by reference, so the log has to be declared before the spy and outlive it.
    QStringList& log_;
};

// Any other prompter window.
class PrompterSpy : public QWidget, public QuietWindow {
public:
    // Being a plain widget with the prompter interface and not a winPrompterFullScreen, this spy
    // takes the path where no restart is expected.
    explicit PrompterSpy(QStringList& log) : log_(log) {}
    void Reload() override { log_ << "reload"; }

private:
    QStringList& log_;
};

} // namespace

TEST_F(PreferencesWindowTest, EmptyStoreShowsDefaults) {
    winPreferences* w = open();
    EXPECT_EQ(w->windowTitle(), "Preferences");
    EXPECT_EQ(w->size(), QSize(673, 539));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->tbPrefs->currentIndex(), kSettings);
    EXPECT_EQ(w->FLM_ccOKCancel1->geometry(), QRect(481, 492, 172, 27));
    for (QCheckBox* on : {w->ckOpenGL, w->ckFullScreenMode, w->ckDualScreenMode, w->ckHorizontalMirror, w->ckShowTimer})
        EXPECT_TRUE(on->isChecked()) << on->text().toStdString();
    for (QCheckBox* off : {w->ckVerticalMirror, w->ckShowProgress, w->ckContinuousLoop})
        EXPECT_FALSE(off->isChecked()) << off->text().toStdString();
    // The dual-screen box is usable because full-screen mode is checked by default; the two time
    // buttons below depend on the timer box in the same way.
    EXPECT_TRUE(w->ckDualScreenMode->isEnabled());
    EXPECT_TRUE(w->rdTimeRemaining->isChecked());
    EXPECT_FALSE(w->rdTimeElapsed->isChecked());
    EXPECT_TRUE(w->rdTimeRemaining->isEnabled() && w->rdTimeElapsed->isEnabled());
    EXPECT_EQ(w->cboFont->Font(), "Times New Roman");
    EXPECT_EQ(w->cboFont->currentText(), "Times New Roman");
    EXPECT_EQ(w->cboSize->currentText(), "12");
    for (clsPictureButton* b : {w->cvBold, w->cvItalic, w->cvUnderline, w->cvStrikethrough}) {
        EXPECT_FALSE(b->Value());
        EXPECT_TRUE(b->Icon()) << b->toolTip().toStdString();
    }
    EXPECT_EQ(w->cboPrompterSize->currentText(), "100%");
    EXPECT_EQ(w->pmCuePointer->currentText(), "Arrow");
    EXPECT_EQ(w->pmCuePointer->count(), 11);
    EXPECT_EQ(w->cboMargin->currentText(), "30");
    EXPECT_EQ(w->cboLineSpacing->currentText(), "1");
    EXPECT_TRUE(w->chkSUCheckAtStartup->isChecked());
    EXPECT_EQ(w->lblLastThisCheck->text(), "Never");
    // The sliders count in hundredths: 15 here is stored by OK as 0.15, and the 8 below as 0.08.
    EXPECT_EQ(w->sldOverallSpeed->value(), 15);
    EXPECT_EQ(w->sldAcceleration->value(), 8);
    EXPECT_FALSE(w->sldOverallSpeed->isVisible());

    // Pixels are compared on the Style tab, so it has to be brought to the front first.
    showTab(w, kStyle);
    // Swatches sit centred in their buttons: 16 × 16 in 22 × 22, 32 × 16 in 38 × 22.
    EXPECT_EQ(at(w, w->cvFontColor, 11, 11), QColor(0xC0, 0xC0, 0xC0));
    // The margin is (22 - 16) / 2 = 3, so (3, 3) is the swatch's first pixel and x = 2 in the next
    // check still belongs to the button around it.
    EXPECT_EQ(at(w, w->cvFontColor, 3, 3), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_NE(at(w, w->cvFontColor, 2, 11), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(at(w, w->cvCueColor, 19, 11), QColor(0, 255, 0));
    EXPECT_EQ(at(w, w->cvCueColor, 3, 3), QColor(0, 255, 0));
    // The far corner of the wide swatch: 3 + 32 - 1 = 34 across and 3 + 16 - 1 = 18 down.
    EXPECT_EQ(at(w, w->cvBgColor, 34, 18), QColor(0, 0, 0));

    // One picture of each tab, kept beside the test run for a look.
    const QString folder = QDir::temp().filePath("orlenta-preferences-tabs");
    // Saving an image does not create missing folders, so the folder is made first; one that
    // already exists is no error.
    QDir().mkpath(folder);
    // One widget from each tab, in the order of the enum, since the loop indexes this array by tab
    // number.
    QWidget* firsts[] = {w->ckOpenGL, w->cboFont, w->ccPreferenceControls1, w->oStandbyImage, w->chkSUCheckAtStartup};
    for (int tab = kSettings; tab <= kAutoUpdate; ++tab) {
        showTab(w, tab);
        EXPECT_TRUE(firsts[tab]->isVisible()) << tab;
        // Checks each tab against the four others, so a control placed on the wrong page or left
        // visible after a switch is caught.
        for (int other = kSettings; other <= kAutoUpdate; ++other)
            if (other != tab) {
                EXPECT_FALSE(firsts[other]->isVisible()) << tab << " shows " << other;
            }
        const QImage shot = w->grab().toImage();
        EXPECT_TRUE(shot.save(QStringLiteral("%1/tab%2.png").arg(folder).arg(tab)));
    }
}

// OK must store the defaults too, not just what the user changed, so an untouched window fills an
// empty store.
TEST_F(PreferencesWindowTest, OkOnEmptyStoreWritesEveryRow) {
    winPreferences* w = open();
    clickOK(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Cancelled);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    struct Row {
        const char* key;
        int type; // 1 string, 2 integer, 3 double, 4 Boolean, 7 colour
    };
    const Row rows[] = {{"FullScreenMode", 4},     {"OverallSpeed", 3},   {"Acceleration", 3},
                        {"OpenGL", 4},             {"DualScreenMode", 4}, {"ShowTimer", 4},
                        {"ShowTimeRemaining", 4},  {"ShowTimeElapsed", 4}, {"ShowProgress", 4},
                        {"ContinuousLoop", 4},     {"HorizontalMirror", 4}, {"VerticalMirror", 4},
                        {"StyleFont", 1},          {"StyleTextSize", 2},  {"StyleColor", 7},
                        {"StyleBold", 4},          {"StyleItalic", 4},    {"StyleStrikethrough", 4},
                        {"StyleUnderline", 4},     {"CueColor", 7},       {"BackgroundColor", 7},
                        {"PrompterFontSize", 2},   {"PrompterCue", 2},    {"PrompterMargin", 2},
                        {"LineSpacing", 3},        {"CustomStandbyImageUse", 4},
                        {"CustomStandbyImageName", 1}, {"CustomStandbyImageData", 1},
                        {"CheckUpdatesAtStartup", 4}};
    for (const Row& r : rows)
        EXPECT_EQ(storedType(r.key), r.type) << r.key;
    // Together with the type checks above, the equal count proves that no further key was written.
    // A new preference stored by OK needs a row in this table.
    EXPECT_EQ(storedKeys(), int(std::size(rows)));
    using namespace FLM_Preferences;
    // The fallbacks in these reads differ from the expected values, so a missing key cannot pass
    // as a stored one. Black, for instance, is read with the fallback Color(1, 1, 1).
    EXPECT_EQ(DoubleValue("OverallSpeed", 0), 0.15);
    EXPECT_EQ(DoubleValue("Acceleration", 0), 0.08);
    EXPECT_TRUE(BooleanValue("FullScreenMode", false));
    EXPECT_TRUE(BooleanValue("DualScreenMode", false));
    EXPECT_TRUE(BooleanValue("ShowTimeRemaining", false));
    EXPECT_FALSE(BooleanValue("ShowTimeElapsed", true));
    EXPECT_FALSE(BooleanValue("VerticalMirror", true));
    EXPECT_EQ(StringValue("StyleFont", ""), "Times New Roman");
    EXPECT_EQ(IntegerValue("StyleTextSize", 0), 12);
    EXPECT_EQ(ColorValue("StyleColor", {}), Color(192, 192, 192));
    EXPECT_EQ(ColorValue("CueColor", {}), Color(0, 255, 0));
    EXPECT_EQ(ColorValue("BackgroundColor", Color(1, 1, 1)), Color(0, 0, 0));
    EXPECT_EQ(IntegerValue("PrompterFontSize", 0), 100);
    // The cue is stored as its row number, and the default Arrow is row 2.
    EXPECT_EQ(IntegerValue("PrompterCue", 0), 2);
    EXPECT_EQ(IntegerValue("PrompterMargin", 0), 30);
    EXPECT_EQ(DoubleValue("LineSpacing", 0), 1.0);
    EXPECT_FALSE(BooleanValue("CustomStandbyImageUse", true));
    EXPECT_EQ(StringValue("CustomStandbyImageData", "x"), "");
    EXPECT_TRUE(BooleanValue("CheckUpdatesAtStartup", false));
}

TEST_F(PreferencesWindowTest, EveryWayOutButOkWritesNothing) {
    // Escape is tried on a check box and inside an editable box, because a box with its own line
    // edit could keep the key for itself.
    const std::pair<const char*, std::function<void(winPreferences*)>> ways[] = {
        {"Cancel button", [](winPreferences* w) { clickCancel(w); }},
        {"Escape", [](winPreferences* w) { QTest::keyClick(w->ckOpenGL, Qt::Key_Escape); }},
        {"Escape in a box", [](winPreferences* w) { QTest::keyClick(w->cboMargin->lineEdit(), Qt::Key_Escape); }},
        {"window close", [](winPreferences* w) { w->close(); }},
    };
    for (const auto& [name, leave] : ways) {
        winPreferences* w = open();
        // Each turn changes something on two tabs before leaving, so there is unsaved work that
        // could wrongly reach the store.
        QTest::mouseClick(w->ckOpenGL, Qt::LeftButton);
        showTab(w, kStyle);
        QTest::mouseClick(w->cvBold, Qt::LeftButton);
        // Shows that the click took effect; without this, an empty store would prove little.
        EXPECT_TRUE(w->cvBold->Value()) << name;
        leave(w);
        EXPECT_FALSE(w->isVisible()) << name;
        EXPECT_TRUE(w->Cancelled) << name;
        // The store is never cleared between turns, so a write by an earlier way out would also
        // show up here.
        EXPECT_EQ(storedKeys(), 0) << name;
    }
}

TEST_F(PreferencesWindowTest, ReturnConfirms) {
    winPreferences* w = open();
    QTest::mouseClick(w->ckVerticalMirror, Qt::LeftButton);
    // The box is off by default and the click turned it on. Return must confirm the window with
    // that state and not toggle the box again.
    QTest::keyClick(w->ckVerticalMirror, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(FLM_Preferences::BooleanValue("VerticalMirror", false));
}

TEST_F(PreferencesWindowTest, BoxTextsStoredOrRefused) {
    // The values index both the key names and the list of combo boxes below, so all three must
    // keep the same order.
    enum Box { Size, PrompterSize, Margin, Spacing };
    struct Case {
        const char* name;
        Box box;
        const char* text;
        double stored; // what OK writes; -1: refused with a message
    };
    // The boxes treat bad text differently. The text size quietly keeps 12 for "abc", "0" or
    // "2000", while the other three refuse with a message. A comma also varies: "1,5" is 1 for
    // size and margin, 1.5 for line spacing, and is refused for the prompter size.
    const Case cases[] = {
        {"prompter 150", PrompterSize, "150", 150},       {"prompter 150%", PrompterSize, "150%", 150},
        {"prompter 10%", PrompterSize, "10%", 10},        {"prompter 200", PrompterSize, "200", 200},
        {"prompter 999 refused", PrompterSize, "999", -1}, {"prompter 5 refused", PrompterSize, "5", -1},
        {"prompter abc refused", PrompterSize, "abc", -1}, {"prompter 0% refused", PrompterSize, "0%", -1},
        {"prompter 1,5 refused", PrompterSize, "1,5", -1}, {"prompter 201% refused", PrompterSize, "201%", -1},
        {"size 150", Size, "150", 150},                   {"size abc keeps", Size, "abc", 12},
        {"size 0 keeps", Size, "0", 12},                  {"size 1,5 is 1", Size, "1,5", 1},
        {"size 2000 keeps", Size, "2000", 12},            {"margin 150", Margin, "150", 150},
        {"margin 150% leading number", Margin, "150%", 150}, {"margin 0%", Margin, "0%", 0},
        {"margin 1,5 made whole", Margin, "1,5", 1},      {"margin abc refused", Margin, "abc", -1},
        {"margin 2000 refused", Margin, "2000", -1},      {"margin -1 refused", Margin, "-1", -1},
        {"spacing 1,5", Spacing, "1,5", 1.5},             {"spacing 2.5", Spacing, "2.5", 2.5},
        {"spacing 150 refused", Spacing, "150", -1},      {"spacing abc refused", Spacing, "abc", -1},
        {"spacing 0% refused", Spacing, "0%", -1},        {"spacing 2000 refused", Spacing, "2000", -1},
    };
    const char* keys[] = {"StyleTextSize", "PrompterFontSize", "PrompterMargin", "LineSpacing"};
    for (const Case& c : cases) {
        // Each case starts from an empty store and no messages, since the window loads stored
        // values when opened and both are counted after OK.
        FLM_Preferences::Clear();
        messages.clear();
        winPreferences* w = open();
        showTab(w, kStyle);
        QComboBox* boxes[] = {w->cboSize, w->cboPrompterSize, w->cboMargin, w->cboLineSpacing};
        type(boxes[c.box], c.text);
        clickOK(w);
        // Tested as below zero because 0 is a valid result: the margin "0%" is stored as 0.
        if (c.stored < 0) {
            EXPECT_TRUE(w->isVisible()) << c.name;
            EXPECT_EQ(storedKeys(), 0) << c.name;
            // Stops the test when there is no message, since the comparison below reads the first
            // entry.
            ASSERT_EQ(messages.size(), 1) << c.name;
            const QString scale =
                QStringLiteral("Prompter Font Scale Size must be a number from 10% to 200%.");
            // The text size box has no refused case, so what remains after margin and prompter
            // size is line spacing.
            const QString expected = c.box == Margin         ? winPreferences::MarginMessage()
                                     : c.box == PrompterSize ? scale
                                                             : winPreferences::LineSpacingMessage();
            EXPECT_EQ(messages[0], expected) << c.name;
            // A refused OK leaves the window open, so it is cancelled before the next case opens
            // another.
            clickCancel(w);
        } else {
            EXPECT_FALSE(w->isVisible()) << c.name;
            EXPECT_TRUE(messages.isEmpty()) << c.name;
            // Line spacing is stored as a double and the other three as integers. The double is
            // read first, and if it comes back as the fallback -7 the integer is read instead. No
            // case expects -7, so it cannot be mistaken for a stored value.
            EXPECT_EQ(FLM_Preferences::DoubleValue(keys[c.box], -7) == -7
                          ? double(FLM_Preferences::IntegerValue(keys[c.box], -7))
                          : FLM_Preferences::DoubleValue(keys[c.box], -7),
                      c.stored)
                << c.name;
        }
    }
}

TEST_F(PreferencesWindowTest, PickedRowsAndReturnInBoxes) {
    winPreferences* w = open();
    showTab(w, kStyle);
    // A typed size reported by Return reaches the member though Return is also OK.
    type(w->cboPrompterSize, "170");
    // The key goes to the line edit inside the box, where a typing user's focus would be.
    QTest::keyClick(w->cboPrompterSize->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(FLM_Preferences::IntegerValue("PrompterFontSize", 0), 170);

    winPreferences* again = open();
    showTab(again, kStyle);
    again->cboSize->setFocus();
    again->cboSize->showPopup();
    // The popup may need some time to appear, and the keys below must be sent to it and not to the
    // box.
    testsupport::waitUntil([] { return QApplication::activePopupWidget() != nullptr; });
    QWidget* popup = QApplication::activePopupWidget();
    // Waiting can also end without a popup, in which case there is no widget to send keys to.
    ASSERT_TRUE(popup);
    // Down from no row to "10", then "20", chosen with Return.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    // Compared with the box's own text and not with a fixed number, so the check holds whichever
    // row the popup starts from.
    EXPECT_EQ(again->m_iSize, again->cboSize->currentText().toInt());
    again->pmCuePointer->setCurrentIndex(7);
    clickOK(again);
    EXPECT_EQ(FLM_Preferences::IntegerValue("StyleTextSize", 0), again->m_iSize);
    // The selected row 7 is stored unchanged as 7.
    EXPECT_EQ(FLM_Preferences::IntegerValue("PrompterCue", 0), 7);
}

TEST_F(PreferencesWindowTest, ModeBoxesDisableWithoutClearing) {
    winPreferences* w = open();
    // Full-screen mode starts checked, so one click turns it off. That disables the dual-screen
    // box but leaves its check mark, and OK still stores it as true.
    QTest::mouseClick(w->ckFullScreenMode, Qt::LeftButton);
    EXPECT_FALSE(w->ckDualScreenMode->isEnabled());
    EXPECT_TRUE(w->ckDualScreenMode->isChecked());
    // This has to come before the timer is switched off, because disabled radio buttons ignore
    // clicks.
    QTest::mouseClick(w->rdTimeElapsed, Qt::LeftButton);
    EXPECT_FALSE(w->rdTimeRemaining->isChecked());
    // The click position is given because a check box reacts only around its indicator and text,
    // and the default position, the centre of the widget, may lie beyond them.
    QTest::mouseClick(w->ckShowTimer, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_FALSE(w->rdTimeElapsed->isEnabled());
    EXPECT_FALSE(w->rdTimeRemaining->isEnabled());
    clickOK(w);
    using namespace FLM_Preferences;
    EXPECT_FALSE(BooleanValue("FullScreenMode", true));
    EXPECT_TRUE(BooleanValue("DualScreenMode", false));
    EXPECT_FALSE(BooleanValue("ShowTimer", true));
    // The choice made before the buttons were disabled is stored as it stood.
    EXPECT_TRUE(BooleanValue("ShowTimeElapsed", false));
    EXPECT_FALSE(BooleanValue("ShowTimeRemaining", true));
}

TEST_F(PreferencesWindowTest, StoredValuesLoad) {
    using namespace FLM_Preferences;
    // The store is filled before open(), since the window takes its values from there when it
    // opens.
    SetBooleanValue("FullScreenMode", false);
    SetBooleanValue("ShowTimer", false);
    SetBooleanValue("ShowTimeElapsed", true);
    // With both time keys true just one button can be selected, and the checks below expect time
    // remaining to win.
    SetBooleanValue("ShowTimeRemaining", true);
    // The list has 11 rows, 0 to 10, so 12 is out of range and the window falls back to Arrow.
    SetIntegerValue("PrompterCue", 12);
    SetStringValue("StyleFont", "DejaVu Sans");
    SetIntegerValue("StyleTextSize", 17);
    SetDoubleValue("LineSpacing", 1.25);
    // Stored as a bare number; the box adds the percent sign and shows "135%".
    SetIntegerValue("PrompterFontSize", 135);
    SetColorValue("StyleColor", Color(10, 20, 30));
    SetBooleanValue("StyleItalic", true);
    SetStringValue("SoftwareUpdateLastCheck", "2026-01-02 03:04:05");
    winPreferences* w = open();
    EXPECT_FALSE(w->ckDualScreenMode->isEnabled());
    EXPECT_FALSE(w->rdTimeRemaining->isEnabled());
    EXPECT_TRUE(w->rdTimeRemaining->isChecked());
    EXPECT_FALSE(w->rdTimeElapsed->isChecked());
    EXPECT_EQ(w->pmCuePointer->currentText(), "Arrow");
    EXPECT_EQ(w->cboFont->currentText(), "DejaVu Sans");
    EXPECT_EQ(w->cboSize->currentText(), "17");
    EXPECT_EQ(w->cboLineSpacing->currentText(), "1.25");
    EXPECT_EQ(w->cboPrompterSize->currentText(), "135%");
    EXPECT_TRUE(w->cvItalic->Value());
    EXPECT_EQ(w->lblLastThisCheck->text(), "2026-01-02 03:04:05");
    showTab(w, kStyle);
    EXPECT_EQ(at(w, w->cvFontColor, 11, 11), QColor(10, 20, 30));

    // Neither time key holding: neither button selected, and OK keeps it so.
    FLM_Preferences::Clear();
    // Only this key is present. A missing ShowTimeRemaining selects that button by default, but a
    // stored false does not, and the missing ShowTimeElapsed selects nothing.
    SetBooleanValue("ShowTimeRemaining", false);
    winPreferences* none = open();
    EXPECT_FALSE(none->rdTimeRemaining->isChecked());
    EXPECT_FALSE(none->rdTimeElapsed->isChecked());
    clickOK(none);
    EXPECT_FALSE(BooleanValue("ShowTimeRemaining", true));
    EXPECT_FALSE(BooleanValue("ShowTimeElapsed", true));
    // The 12 from the first half went with Clear, so OK writes the default row 2.
    EXPECT_EQ(IntegerValue("PrompterCue", 0), 2);
}

// A hand-edited file's values that do not parse or lie outside their range show as defaults.
TEST_F(PreferencesWindowTest, WrongValuesInTheFileShowAsDefaults) {
    testsupport::loadPreferencesFile(QStringLiteral("preferences/wrong-values.xml"));
    winPreferences* w = open();
    EXPECT_EQ(w->cboPrompterSize->currentText(), "100%");
    EXPECT_EQ(w->cboMargin->currentText(), "30");
    EXPECT_EQ(w->pmCuePointer->currentText(), "Arrow");
    // What is in range is kept.
    EXPECT_EQ(w->cboSize->currentText(), "12");
    // This differs from the default, which is checked, and so shows that the file was really read
    // and not replaced by defaults as a whole.
    EXPECT_FALSE(w->ckFullScreenMode->isChecked());
    showTab(w, kStyle);
    EXPECT_EQ(at(w, w->cvBgColor, 34, 18), QColor(0, 0, 0));
    // Red instead of the default green, and below it yellow instead of grey: good colours from the
    // file are kept beside the rejected values.
    EXPECT_EQ(at(w, w->cvCueColor, 19, 11), QColor(255, 0, 0));
    EXPECT_EQ(at(w, w->cvFontColor, 11, 11), QColor(255, 255, 0));
}

TEST_F(PreferencesWindowTest, ColourButtonsAndStyleToggles) {
    winPreferences* w = open();
    showTab(w, kStyle);
    // Holds the answer the colour prompt will give, so it is set before each click on a colour
    // button.
    pickedColor = Color(200, 10, 10);
    QTest::mouseClick(w->cvCueColor, Qt::LeftButton);
    EXPECT_EQ(at(w, w->cvCueColor, 19, 11), QColor(200, 10, 10));
    // No value means that nothing was picked, and the background has to stay black.
    pickedColor = std::nullopt;
    QTest::mouseClick(w->cvBgColor, Qt::LeftButton);
    EXPECT_EQ(at(w, w->cvBgColor, 19, 11), QColor(0, 0, 0));
    pickedColor = Color(1, 2, 3);
    QTest::mouseClick(w->cvFontColor, Qt::LeftButton);
    // All three clicks asked for a colour, in this order, including the one that brought none.
    EXPECT_EQ(prompts, QStringList({"Cue Color", "Background Color", "Font Color"}));
    QTest::mouseClick(w->cvBold, Qt::LeftButton);
    QTest::mouseClick(w->cvUnderline, Qt::LeftButton);
    // The second click turns underline off again, so false is stored, while bold with its single
    // click is stored as true.
    QTest::mouseClick(w->cvUnderline, Qt::LeftButton);
    clickOK(w);
    using namespace FLM_Preferences;
    EXPECT_EQ(ColorValue("CueColor", {}), Color(200, 10, 10));
    // Shows that the abandoned pick also left the value to be stored alone, not just the swatch.
    EXPECT_EQ(ColorValue("BackgroundColor", Color(9, 9, 9)), Color(0, 0, 0));
    EXPECT_EQ(ColorValue("StyleColor", {}), Color(1, 2, 3));
    EXPECT_TRUE(BooleanValue("StyleBold", false));
    EXPECT_FALSE(BooleanValue("StyleUnderline", true));
}

TEST_F(PreferencesWindowTest, FontBoxReportsTypedName) {
    winPreferences* w = open();
    showTab(w, kStyle);
    type(w->cboFont, "DejaVu Sans");
    // Clicking into another box takes the focus from the font box, and the typed name must have
    // reached the member by then.
    QTest::mouseClick(w->cboMargin->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(w->m_sFont, "DejaVu Sans");
    // An emptied box shows the accepted name again.
    type(w->cboFont, "  ");
    // The font box still has the focus and holds only spaces here, so OK has to store the last
    // accepted name and not the blank text.
    clickOK(w);
    EXPECT_EQ(FLM_Preferences::StringValue("StyleFont", ""), "DejaVu Sans");
}

TEST_F(PreferencesWindowTest, CheckNowSurvivesCancel) {
    winPreferences* w = open();
    // Two windows are open at once, because a check started in one must also update the label in
    // the other.
    winPreferences* other = open();
    showTab(other, kAutoUpdate);
    QTest::mouseClick(other->btnUpdateCheck, Qt::LeftButton);
    // The time of the check varies, so only its form is tested, for example "2026-01-02 03:04:05".
    const QRegularExpression sqlTime("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$");
    EXPECT_TRUE(sqlTime.match(other->lblLastThisCheck->text()).hasMatch()) << other->lblLastThisCheck->text().toStdString();
    EXPECT_EQ(w->lblLastThisCheck->text(), other->lblLastThisCheck->text());
    clickCancel(other);
    // The time is kept as soon as the check runs, so Cancel does not take it back as it does the
    // edited settings.
    EXPECT_EQ(mPreferences::SoftwareUpdateLastCheck(), w->lblLastThisCheck->text());
}

TEST_F(PreferencesWindowTest, FromFullScreenRestartsAroundClosing) {
    QStringList log;
    FullScreenSpy spy(log);
    // The list is built anew at each call: the spy first, then those preferences windows that
    // still exist and are visible. A window closed in the first turn therefore drops out in the
    // second.
    WindowList::setOverride([&] {
        std::vector<QWidget*> list{&spy};
        for (auto& w : windows)
            if (w && w->isVisible())
                list.push_back(w);
        return list;
    });
    for (bool ok : {true, false}) {
        log.clear();
        auto* w = new winPreferences;
        windows << w;
        // Set before the window is shown or closed, so the spy reports on the window of this turn.
        spy.preferences = w;
        w->DisplayFromPrompter(&spy);
        w->setWindowModality(Qt::ApplicationModal);
        ASSERT_TRUE(testsupport::showActive(w));
        // Opened from a full-screen prompter, all three mode boxes are locked.
        EXPECT_FALSE(w->ckFullScreenMode->isEnabled());
        EXPECT_FALSE(w->ckDualScreenMode->isEnabled());
        EXPECT_FALSE(w->ckOpenGL->isEnabled());
        // The box is disabled, so this click must do nothing; in particular it must not run the
        // logic that enables the dual-screen box.
        QTest::mouseClick(w->ckFullScreenMode, Qt::LeftButton);
        EXPECT_FALSE(w->ckDualScreenMode->isEnabled());
        if (ok) {
            clickOK(w);
            // With OK the prompter restarts while the preferences window is still visible, and
            // reloads afterwards.
            EXPECT_EQ(log, QStringList({"restart open", "reload"}));
        } else {
            clickCancel(w);
            // With Cancel the restart comes after the window is hidden, and there is no reload
            // since nothing was stored.
            EXPECT_EQ(log, QStringList({"restart closed"}));
        }
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(PreferencesWindowTest, FromOtherPrompterOnlyReloads) {
    QStringList log;
    PrompterSpy spy(log);
    // The spy is the only window listed, so the log entries come from the reload of open prompters
    // after OK.
    WindowList::setOverride([&] { return std::vector<QWidget*>{&spy}; });
    for (bool ok : {true, false}) {
        log.clear();
        auto* w = new winPreferences;
        windows << w;
        w->DisplayFromPrompter(&spy);
        ASSERT_TRUE(testsupport::showActive(w));
        ok ? clickOK(w) : clickCancel(w);
        // No restart is logged either way, and Cancel leaves the log empty.
        EXPECT_EQ(log, ok ? QStringList({"reload"}) : QStringList()) << ok;
    }
}

TEST_F(PreferencesWindowTest, EditPreferencesWaitsForTheWindow) {
    QString seen;
    // Registered before the action starts, because that call does not return until its modal
    // window is closed, and this callback is what closes it.
    testsupport::whenModalShown([&](QWidget* modal) {
        auto* w = dynamic_cast<winPreferences*>(modal);
        // Another kind of modal window is recorded as "other", so the cast is checked before the
        // OK button is used.
        seen = w ? w->windowTitle() + (w->isModal() ? " modal" : "") : "other";
        if (w)
            QTest::mouseClick(w->FLM_ccOKCancel1->OkButton(), Qt::LeftButton);
    });
    Telvane::EditPreferencesAction();
    EXPECT_EQ(seen, "Preferences modal");
    // The same 29 keys as in the table of OkOnEmptyStoreWritesEveryRow; this number has to change
    // along with that table.
    EXPECT_EQ(storedKeys(), 29);
}
