// The Prompter page's setting buttons: toggles, menus, Control Settings and the pictures.
#include "PrompterPageFixture.h"

#include "common/FLM_Resources.h"
#include "common/mPreferences.h"
#include "platform/Picture.h"
#include "preferences/ccPreferenceControls.h"
#include "preferences/winPreferencesControlSettings.h"
#include "support/PreferencesFile.h"
#include "support/Waiting.h"

#include <QPushButton>

namespace {

// Pixels that are clearly green (the pressed pictures' glyphs).
int greenPixels(QWidget* w) {
    // Green must lead red by more than 60 and blue by more than 40. (0, 200, 100) counts; grey,
    // white and a pale edge such as (150, 200, 150) do not.
    const QImage shot = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            n += c.green() > c.red() + 60 && c.green() > c.blue() + 40;
        }
    return n;
}

} // namespace

using PrompterSettings = PrompterPageFixture;

// A hand-edited file: a margin of 99999999999, a size "abc", a colour "999,-5,zz". The preview
// shows the script with the defaults, not an empty field.
TEST_F(PrompterSettings, WrongValuesInTheFileShowAsDefaults) {
    testsupport::loadPreferencesFile(QStringLiteral("preferences/wrong-values.xml"));
    // Set after the file is loaded, so that the file cannot override it.
    FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), false);
    mPreferences::Update();
    showPrompterPage();
    // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647. The margin falls
    // back to 30 and is not cut to some other number.
    EXPECT_EQ(previewEngine().Margin, 30);
    EXPECT_EQ(previewEngine().BackgroundColor, Color(0, 0, 0));
    // Pointer type 2 is the Arrow item of the cue menu, the one checked there when nothing is
    // stored.
    EXPECT_EQ(previewEngine().PointerType, 2);
    preview()->Render();
    QApplication::processEvents();
    const QImage shot = preview()->grab().toImage();
    int black = 0;
    int text = 0; // the file's own text colour, yellow, which is in range
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            black += c == QColor(0, 0, 0);
            // The default silver has 192 in each channel and fails the limit of 200, and white
            // fails on blue. Only the file's yellow counts, which shows that its valid values are
            // kept beside the rejected ones.
            text += c.red() > 200 && c.green() > 200 && c.blue() < 80;
        }
    EXPECT_GT(black, shot.width() * shot.height() / 2);
    EXPECT_GT(text, 50);
}

TEST_F(PrompterSettings, FontScaleItems) {
    const std::vector<QString> scales = editor->FontScale();
    // The items checked here fit (index + 1) * 10 percent: index 9 is 100%, index 19 is 200%. The
    // rows of ValueMenus rely on these positions.
    ASSERT_EQ(scales.size(), 20u);
    EXPECT_EQ(scales.front(), "10%");
    EXPECT_EQ(scales[9], "100%");
    EXPECT_EQ(scales.back(), "200%");
}

TEST_F(PrompterSettings, EveryButtonHasItsPictures) {
    // The drop-down arrows are the editor window's artwork; the page's own must all be there.
    for (auto* b : {editor->btnPrompt, editor->btnMargins, editor->btnLineSpacing, editor->btnCueShape,
                    editor->btnVertical, editor->btnHorizontal, editor->btnFullScreen, editor->btnDualScreen,
                    editor->btnShowTimer, editor->btnLooping, editor->btnControlSettings, editor->btnFontScale,
                    editor->btnCueColor, editor->btnPrompterBackColor, editor->btnDefaultFontColor}) {
        // Expectations that do not stop the test, so one run names every button without a picture.
        EXPECT_TRUE(b->Icon()) << b->objectName().toStdString();
        EXPECT_TRUE(b->PressedIcon()) << b->objectName().toStdString();
    }
    // The pressed picture is the shipped "_g" one, not one derived from the normal picture.
    const auto shipped = FLM_Resources::GetPNG(QStringLiteral("MiniPrompter/PROMPTER_FlipH_g.png"));
    ASSERT_TRUE(shipped);
    EXPECT_EQ(editor->btnHorizontal->PressedIcon()->maskedImage(), shipped->maskedImage());
}

// Each toggle is clicked twice. The first click must reverse the setting and the second restore
// it, so a row leaves its setting as it found it.
TEST_F(PrompterSettings, TogglesWriteBroadcastAndRefresh) {
    struct Row {
        const char* key;
        // The value in force while the key is not stored.
        bool byDefault;
        void (winScriptEditor::*action)();
        // A pointer to member, resolved against the fixture's current editor when the row runs.
        clsEditorPictureButton* winScriptEditor::*button;
        // What refreshed() must report after a click; "none" for the two settings that leave the
        // preview alone.
        const char* preview;
    };
    const Row rows[] = {
        {"ContinuousLoop", false, &winScriptEditor::btnLooping_Action, &winScriptEditor::btnLooping, "DisplayScript"},
        {"ShowTimer", true, &winScriptEditor::btnShowTimer_Action, &winScriptEditor::btnShowTimer, "DisplayScript"},
        {"DualScreenMode", false, &winScriptEditor::btnDualScreen_Action, &winScriptEditor::btnDualScreen, "none"},
        {"FullScreenMode", false, &winScriptEditor::btnFullScreen_Action, &winScriptEditor::btnFullScreen, "none"},
        {"HorizontalMirror", true, &winScriptEditor::btnHorizontal_Action, &winScriptEditor::btnHorizontal,
         "DisplayScript"},
        {"VerticalMirror", false, &winScriptEditor::btnVertical_Action, &winScriptEditor::btnVertical,
         "DisplayScript"},
    };
    showPrompterPage();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        const QString key = QString::fromLatin1(r.key);
        clsEditorPictureButton* button = editor->*(r.button);
        const bool first = FLM_Preferences::BooleanValue(key, r.byDefault);
        for (int click = 1; click <= 2; ++click) {
            const int broadcasts = editor->broadcasts;
            mark();
            (editor->*r.action)();
            // HorizontalMirror starts true, so it must read false after click 1 and true after
            // click 2.
            const bool now = click == 1 ? !first : first;
            // The fallback is the opposite of the expected value, so a key that was never written
            // fails the check.
            EXPECT_EQ(FLM_Preferences::BooleanValue(key, !now), now) << click;
            EXPECT_EQ(button->Value(), now) << click;
            EXPECT_TRUE(button->isEnabled());
            EXPECT_EQ(editor->broadcasts, broadcasts + 1) << click;
            EXPECT_EQ(refreshed(), r.preview) << click;
        }
    }
}

TEST_F(PrompterSettings, ToggleShowsPressedPictureExactlyWhileOn) {
    showPrompterPage();
    // The mirror is on by default, so the store and the button are both switched off first. If
    // they disagreed, the first action would not start from a known state.
    FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), false);
    editor->btnHorizontal->setValue(false);
    QApplication::processEvents();
    EXPECT_EQ(greenPixels(editor->btnHorizontal), 0);
    editor->btnHorizontal_Action();
    QApplication::processEvents();
    EXPECT_TRUE(editor->btnHorizontal->Value());
    EXPECT_GT(greenPixels(editor->btnHorizontal), 10);
    editor->btnHorizontal_Action();
    QApplication::processEvents();
    EXPECT_EQ(greenPixels(editor->btnHorizontal), 0);
}

TEST_F(PrompterSettings, TimerTypeMenu) {
    showPrompterPage();
    // Remaining holds by default: that item is checked; choosing it again still writes.
    choice = 1;
    mark();
    editor->btnShowTimerArrow_Action();
    ASSERT_EQ(menus.size(), 1u);
    // The item's index is the answer given through choice: 0 for elapsed, 1 for remaining.
    EXPECT_EQ(menus[0].items, (QStringList{"Time elapsed", "Time remaining"}));
    EXPECT_EQ(menus[0].checked, 1);
    // One choice writes both keys, the chosen one as true and the other as false. stored() tells
    // only that a key exists, so the values are checked separately.
    EXPECT_TRUE(stored("ShowTimeRemaining"));
    EXPECT_TRUE(stored("ShowTimeElapsed"));
    EXPECT_FALSE(mPreferences::ShowTimeElapsed());
    // The two writes share a single broadcast.
    EXPECT_EQ(editor->broadcasts, 1);
    EXPECT_EQ(refreshed(), "DisplayScript");
    choice = 0;
    editor->btnShowTimerArrow_Action();
    EXPECT_TRUE(mPreferences::ShowTimeElapsed());
    EXPECT_FALSE(mPreferences::ShowTimeRemaining());
    // Dismissed: nothing.
    choice = -1;
    // The choice of elapsed before this refreshed the preview, so a new mark is needed to see that
    // dismissing the menu does not.
    mark();
    editor->btnShowTimerArrow_Action();
    // menus keeps every menu opened in this test, so the third one has index 2.
    EXPECT_EQ(menus[2].checked, 0) << "elapsed now";
    EXPECT_EQ(editor->broadcasts, 2);
    EXPECT_EQ(refreshed(), "none");
}

// Each setting has two rows, one through its button and one through the arrow beside it. Both must
// open the same menu.
TEST_F(PrompterSettings, ValueMenus) {
    struct Row {
        const char* name;
        void (winScriptEditor::*action)();
        const char* key;
        // Because 0 means that nothing is stored, a row cannot begin with a stored zero.
        int store; // 0 none, else the stored value as an Integer (line spacing: as a Double)
        // The index of the checked item, or -1 when the value in force is not among the items.
        int checked;
        int chosen;
        const char* written; // "" when nothing is written
        const char* preview;
    };
    // Indexes count from 0. A stored spacing of 15 means 1.5, which is item 1, and choosing item 2
    // writes 2. A margin of 25 lies between the items 20 and 30, so none is checked, and item 5
    // writes 30. The font scale is the exception to skipping an unchanged value: choosing 100%
    // again writes and broadcasts but leaves the preview alone.
    const Row rows[] = {
        {"cue default checks Arrow", &winScriptEditor::btnCueShape_Action, "PrompterCue", 0, 2, 2, "", "none"},
        {"cue Highlight-Word", &winScriptEditor::btnCueShapeArrow_Action, "PrompterCue", 0, 2, 10, "10", "Reload"},
        {"spacing same", &winScriptEditor::btnLineSpacing_Action, "LineSpacing", 15, 1, 1, "", "none"},
        {"spacing 2", &winScriptEditor::btnLineSpacingArrow_Action, "LineSpacing", 15, 1, 2, "2", "DisplayScript"},
        {"margin 25 checks none", &winScriptEditor::btnMargins_Action, "PrompterMargin", 25, -1, 5, "30",
         "DisplayScript"},
        {"margin same", &winScriptEditor::btnMarginArrow_Action, "PrompterMargin", 0, 5, 5, "", "none"},
        {"scale same still writes", &winScriptEditor::btnFontScale_Action, "PrompterFontSize", 0, 9, 9, "100",
         "none"},
        {"scale 120", &winScriptEditor::btnFontScaleArrow_Action, "PrompterFontSize", 0, 9, 11, "120",
         "DisplayScript"},
    };
    showPrompterPage();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString key = QString::fromLatin1(r.key);
        FLM_Preferences::Clear();
        FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), false);
        // Line spacing is the one setting here kept as a Double, so 15 becomes 1.5 and is read
        // back as a Double below.
        if (r.store && key == "LineSpacing")
            FLM_Preferences::SetDoubleValue(key, r.store / 10.0);
        else if (r.store)
            FLM_Preferences::SetIntegerValue(key, r.store);
        // Emptied for each row, so that index 0 is this row's menu.
        menus.clear();
        choice = r.chosen;
        mark();
        const int broadcasts = editor->broadcasts;
        (editor->*r.action)();
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0].checked, r.checked);
        const bool writes = *r.written != 0;
        EXPECT_EQ(editor->broadcasts, broadcasts + (writes ? 1 : 0));
        if (writes && key == "LineSpacing") {
            EXPECT_EQ(FLM_Preferences::DoubleValue(key, -1), QString::fromLatin1(r.written).toDouble());
        } else if (writes) {
            // No menu offers -1, so a missing value cannot be taken for a written one.
            EXPECT_EQ(FLM_Preferences::IntegerValue(key, -1), QString::fromLatin1(r.written).toInt());
        } else if (!r.store) {
            // Choosing the item that already holds by default must not turn the default into a
            // stored value.
            EXPECT_FALSE(stored(key));
        }
        EXPECT_EQ(refreshed(), r.preview);
        // Dismissed: nothing at all.
        choice = -1;
        mark();
        (editor->*r.action)();
        // The count is still taken from before the first choice, so dismissing the menu may add
        // nothing to it.
        EXPECT_EQ(editor->broadcasts, broadcasts + (writes ? 1 : 0));
        EXPECT_EQ(refreshed(), "none");
    }
}

TEST_F(PrompterSettings, MenuItemsInOrder) {
    // All four menus are dismissed, so the settings stay as they are while the items are read. The
    // Prompter page is not shown first: unlike Control Settings, these actions open their menus
    // without it.
    choice = -1;
    editor->btnCueShape_Action();
    editor->btnLineSpacing_Action();
    editor->btnMargins_Action();
    editor->btnFontScale_Action();
    // The menus are recorded in the order of the calls: cue shape, line spacing, margins, font
    // scale.
    ASSERT_EQ(menus.size(), 4u);
    // Eleven items put Highlight-Word at index 10, the number that ValueMenus expects to be stored
    // for it.
    EXPECT_EQ(menus[0].items.size(), 11);
    EXPECT_EQ(menus[0].items.first(), "None");
    EXPECT_EQ(menus[0].items.last(), "Highlight-Word");
    EXPECT_EQ(menus[1].items, (QStringList{"1", "1.5", "2", "2.5", "3"}));
    EXPECT_EQ(menus[2].items, (QStringList{"0", "2", "5", "10", "20", "30", "40", "50", "100"}));
    EXPECT_EQ(menus[3].items.size(), 20);
    EXPECT_EQ(menus[3].items[11], "120%");
}

TEST_F(PrompterSettings, ControlSettingsIsASheetOnTheEditor) {
    bool sawSheet = false;
    // Off its page the button is not visible and opens nothing.
    setSheetHandler([&](QDialog&) {
        sawSheet = true;
        return 0;
    });
    editor->btnControlSettings_Action();
    EXPECT_FALSE(sawSheet);
    showPrompterPage();
    setSheetHandler([&](QDialog& dialog) {
        auto* settings = dynamic_cast<winPreferencesControlSettings*>(&dialog);
        EXPECT_TRUE(settings);
        // A fatal assertion returns without a value, which a lambda returning int does not allow,
        // so a wrong dialog type is reported above and left by hand.
        if (!settings)
            return 0;
        sawSheet = true;
        EXPECT_EQ(dialog.parentWidget(), editor);
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog.windowTitle(), "Control Settings");
        // The handler shows the dialog itself and waits until it is on the screen, so that the
        // mouse click below reaches a live button.
        dialog.show();
        EXPECT_TRUE(testsupport::waitExposed(&dialog));
        EXPECT_EQ(settings->ccPreferenceControls1->bbKey[0]->text(), "Esc") << "loaded";
        EXPECT_TRUE(settings->btnOK->isDefault());
        // Read just before the click, so that a broadcast from opening or loading the dialog is
        // not counted as the one from Ok.
        const int before = editor->broadcasts;
        QTest::mouseClick(settings->btnOK, Qt::LeftButton);
        EXPECT_EQ(editor->broadcasts, before + 1) << "Ok broadcasts";
        EXPECT_FALSE(dialog.isVisible());
        // The result left by the click is handed back as the outcome of the sheet.
        return dialog.result();
    });
    editor->btnControlSettings_Action();
    EXPECT_TRUE(sawSheet);
    // Closed by the close box: no broadcast.
    setSheetHandler([&](QDialog& dialog) {
        dialog.show();
        const int before = editor->broadcasts;
        dialog.close();
        EXPECT_EQ(editor->broadcasts, before);
        return dialog.result();
    });
    editor->btnControlSettings_Action();
    // A disabled button opens nothing.
    sawSheet = false;
    // The flag was set by the earlier sheet and has been reset. The Prompter page is still
    // showing, so only the disabled state can keep this one from opening.
    setSheetHandler([&](QDialog&) {
        sawSheet = true;
        return 0;
    });
    editor->btnControlSettings->setEnabled(false);
    editor->btnControlSettings_Action();
    EXPECT_FALSE(sawSheet);
}
