// The key and mouse binding panel in the Control Settings window.
#include "common/FLM_Preferences.h"
#include "common/FLM_ccOKCancel.h"
#include "common/mKeys.h"
#include "platform/MessageDialog.h"
#include "platform/SheetDialog.h"
#include "preferences/ccPreferenceControls.h"
#include "preferences/winKeyCode.h"
#include "preferences/winPreferencesControlSettings.h"
#include "support/WindowTestSupport.h"
#include "support/Waiting.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The bindings expected on an empty store and after a reset, one entry for each of the 12 rows.
// This array and the next run in step: row 1 has Space and gesture 1.
const char* const kDefaultKeys[] = {"Esc", "Space", "Down", "Up", "Backspace", "[", "]",
                                    "Left", "Right", "Home", "End", "[None]"};
// Positions in a row's gesture menu, where 0 is none. Each of 1 to 4 occurs once, because a
// gesture belongs to one row at most, while 0 may repeat.
const int kDefaultGestures[] = {0, 1, 3, 4, 2, 0, 0, 0, 0, 0, 0, 0};

// Opens the real window on an empty store, so the panel starts with the defaults, and answers the
// key dialog from code.
class BindingPanel : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        window = new winPreferencesControlSettings;
        window->Load();
        // If the window does not come up, SetUp ends here with panel still null. The test body is
        // then skipped, but TearDown runs and deletes the window.
        ASSERT_TRUE(testsupport::showActive(window));
        panel = window->ccPreferenceControls1;
    }
    void TearDown() override {
        setSheetHandler(nullptr);
        delete window;
        FLM_Preferences::Clear();
    }
    // The next key dialog: the test's action runs on it, shown.
    void answerKeyDialog(std::function<void(winKeyCode&)> action) {
        // Takes the place of the dialog's modal run: it shows the dialog, lets action click in it
        // and passes on the result those clicks left. action is copied because the dialog opens
        // only after this function has returned. The handler stays in place until the next one
        // replaces it.
        setSheetHandler([this, action](QDialog& dialog) {
            auto* keys = dynamic_cast<winKeyCode*>(&dialog);
            EXPECT_TRUE(keys);
            EXPECT_EQ(dialog.parentWidget(), window) << "modal within the host window";
            EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
            // Read before action runs, so this is the key the dialog opened with and not the one
            // typed by the test.
            shownKey = keys ? keys->stKey->text() : QString();
            dialog.show();
            EXPECT_TRUE(testsupport::waitExposed(&dialog));
            if (keys)
                action(*keys);
            return dialog.result();
        });
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (QPushButton* b : panel->bbKey)
            out.push_back(b->text().toStdString());
        return out;
    }
    std::vector<int> gestures() const {
        std::vector<int> out;
        for (QComboBox* m : panel->pmMouse)
            out.push_back(m->currentIndex());
        return out;
    }
    std::vector<std::string> defaults() const { return {std::begin(kDefaultKeys), std::end(kDefaultKeys)}; }
    std::vector<int> defaultGestures() const {
        return {std::begin(kDefaultGestures), std::end(kDefaultGestures)};
    }

    winPreferencesControlSettings* window = nullptr;
    ccPreferenceControls* panel = nullptr;
    QString shownKey;
};

TEST_F(BindingPanel, RowsAndLayout) {
    EXPECT_EQ(window->size(), QSize(637, 487));
    EXPECT_EQ(window->windowTitle(), "Control Settings");
    EXPECT_EQ(window->btnOK->text(), "Ok");
    EXPECT_EQ(window->btnOK->geometry(), QRect(537, 454, 80, 20));
    EXPECT_EQ(panel->geometry(), QRect(20, 23, 597, 419));
    const char* captions[] = {"Stop/Exit Prompt-Mode:", "Pause/Resume:", "Scroll Forward:", "Scroll Backward:",
                              "Reverse Scroll:", "Previous Line:", "Next Line:", "Previous Cue-Point:",
                              "Next Cue-Point", "Jump to Start:", "Jump to End:", "Show/Hide Cue-Point:"};
    // Rows are 31 pixels apart, so button 2 is expected at 39 + 62 = 101. Two places depart from
    // the rule: the first caption starts at the left edge and is 19 pixels wider, and the last
    // button sits at 378 instead of 380.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(panel->StaticText[i]->text(), captions[i]) << i;
        EXPECT_EQ(panel->StaticText[i]->geometry(),
                  i == 0 ? QRect(0, 39, 164, 20) : QRect(19, 39 + 31 * i, 145, 20)) << i;
        EXPECT_EQ(panel->bbKey[i]->geometry(), QRect(176, i == 11 ? 378 : 39 + 31 * i, 102, 22)) << i;
        EXPECT_EQ(panel->pmMouse[i]->geometry(), QRect(316, 38 + 31 * i, 172, 20)) << i;
        EXPECT_EQ(panel->pmMouse[i]->count(), 5);
        EXPECT_EQ(panel->bbKey[i]->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(panel->pmMouse[0]->itemText(3), "Scroll-Wheel Down");
    EXPECT_EQ(panel->pbKeyDefaults->geometry(), QRect(508, 39, 80, 20));
    EXPECT_FALSE(panel->pbKeyDefaults->isDefault());
    EXPECT_EQ(keys(), defaults());
    EXPECT_EQ(gestures(), defaultGestures());
    // Ok keeps to the bottom right corner.
    window->resize(700, 520);
    QApplication::processEvents();
    // The window grew by 63 and 33 pixels, and the button moved by just that: 537 + 63 = 600 and
    // 454 + 33 = 487.
    EXPECT_EQ(window->btnOK->geometry(), QRect(600, 487, 80, 20));
    EXPECT_EQ(panel->geometry().topLeft(), QPoint(20, 23));
}

TEST_F(BindingPanel, TakenKeyAsksFirst) {
    // Row 0 (Exit) is given Space, which row 1 (Pause) holds.
    const struct {
        const char* name;
        MessageDialog::Result answer;
        std::vector<std::string> rows01;
        // Key codes expected in the store afterwards: 32 is Space, 27 is Esc, and -1 means no key.
        int code0, code1;
    } answers[] = {
        {"Reassign moves the key", MessageDialog::Result::Action, {"Space", "[None]"}, 32, -1},
        {"Cancel keeps both bindings", MessageDialog::Result::Cancel, {"Esc", "Space"}, 27, 32},
    };
    for (const auto& a : answers) {
        FLM_Preferences::Clear();
        // Brings the panel back in line with the store just cleared, so the second answer also
        // starts from Esc and Space.
        panel->LoadKeys();
        std::vector<MessageDialog> asked;
        MessageDialog::setResponderForTesting([&](const MessageDialog& d) {
            asked.push_back(d);
            return std::optional<MessageDialog::Result>(a.answer);
        });
        QString title;
        answerKeyDialog([&title](winKeyCode& d) {
            title = d.windowTitle();
            QTest::keyClick(d.Canvas1, Qt::Key_Space, Qt::NoModifier);
            QTest::mouseClick(d.FLM_ccOKCancel1->OkButton(), Qt::LeftButton);
        });
        // Key dialog, question and storing are all done when this click returns, so the responder
        // can be dropped on the next line.
        QTest::mouseClick(panel->bbKey[0], Qt::LeftButton);
        MessageDialog::setResponderForTesting(nullptr);
        EXPECT_EQ(shownKey, "Esc") << "the dialog shows the current key";
        EXPECT_EQ(title.toStdString(), "Key for Stop/Exit Prompt-Mode") << a.name;
        ASSERT_EQ(asked.size(), 1u) << a.name;
        // The messages use the row captions without the colon that the labels show.
        EXPECT_EQ(asked[0].message.toStdString(), "\"Space\" is already the key of \"Pause/Resume\".") << a.name;
        EXPECT_EQ(asked[0].explanation.toStdString(),
                  "Use it for \"Stop/Exit Prompt-Mode\" instead? \"Pause/Resume\" will then have no key.")
            << a.name;
        EXPECT_EQ(asked[0].actionButton.caption.toStdString(), "Reassign");
        EXPECT_TRUE(asked[0].cancelButton.visible);
        EXPECT_EQ((std::vector<std::string>{keys()[0], keys()[1]}), a.rows01) << a.name;
        EXPECT_EQ(mKeys::GetKeyCode(0), a.code0) << a.name;
        EXPECT_EQ(mKeys::GetKeyCode(1), a.code1) << a.name;
    }
    // A free key, the row's own key and None ask nothing.
    int questions = 0;
    MessageDialog::setResponderForTesting([&](const MessageDialog&) {
        ++questions;
        return std::optional<MessageDialog::Result>(MessageDialog::Result::Cancel);
    });
    // Row 0 still has Esc here, since the last answer above was Cancel. It goes to Q, then to
    // Escape and at last to none, and no other row holds any of these.
    for (Qt::Key key : {Qt::Key_Q, Qt::Key_Escape}) {
        answerKeyDialog([key](winKeyCode& d) {
            QTest::keyClick(d.Canvas1, key, Qt::NoModifier);
            QTest::mouseClick(d.FLM_ccOKCancel1->OkButton(), Qt::LeftButton);
        });
        panel->bbKey_Action(0);
    }
    answerKeyDialog([](winKeyCode& d) { QTest::mouseClick(d.pbNone, Qt::LeftButton); });
    panel->bbKey_Action(0);
    MessageDialog::setResponderForTesting(nullptr);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(mKeys::GetKeyCode(0), -1);
}

TEST_F(BindingPanel, OkStoresCurrentNoneStoresMinusOneCancelNothing) {
    // OK without typing keeps the key the dialog opened with, which for row 2 is Down, code 31.
    answerKeyDialog([](winKeyCode& d) { QTest::mouseClick(d.FLM_ccOKCancel1->OkButton(), Qt::LeftButton); });
    panel->bbKey_Action(2);
    EXPECT_EQ(keys(), defaults());
    EXPECT_EQ(mKeys::GetKeyCode(2), 31);

    answerKeyDialog([](winKeyCode& d) {
        QTest::keyClick(d.Canvas1, Qt::Key_X);
        QTest::mouseClick(d.FLM_ccOKCancel1->CancelButton(), Qt::LeftButton);
    });
    panel->bbKey_Action(3);
    EXPECT_EQ(keys(), defaults());

    // The None button wins over the key just typed and takes effect without a click on OK.
    answerKeyDialog([](winKeyCode& d) {
        QTest::keyClick(d.Canvas1, Qt::Key_X);
        QTest::mouseClick(d.pbNone, Qt::LeftButton);
    });
    panel->bbKey_Action(3);
    EXPECT_EQ(panel->bbKey[3]->text(), "[None]");
    EXPECT_EQ(mKeys::GetKeyCode(3), -1);
}

TEST_F(BindingPanel, GesturesOneRowEachNoneAnywhere) {
    QComboBox* row2 = panel->pmMouse[2];
    row2->setFocus();
    // The user picks Left-Click in row 2: row 1 gives it up.
    row2->setCurrentIndex(1);
    EXPECT_EQ(mKeys::GetMouseCode(2), 1);
    EXPECT_EQ(mKeys::GetMouseCode(1), 0);
    EXPECT_EQ(panel->pmMouse[1]->currentIndex(), 0);
    // None in several rows stays None in each.
    panel->pmMouse[3]->setCurrentIndex(0);
    panel->pmMouse[4]->setCurrentIndex(0);
    // Row 1 lost its gesture to row 2, rows 3 and 4 were just cleared, and rows 0 and 5 had none
    // from the start. Choosing none must not take it away from another row, as it would for a real
    // gesture.
    for (int i : {0, 1, 3, 4, 5})
        EXPECT_EQ(panel->pmMouse[i]->currentIndex(), 0) << i;
    EXPECT_EQ(mKeys::GetMouseCode(3), 0);
    // A reload shows the store and stores nothing.
    FLM_Preferences::SetIntegerValue(QStringLiteral("Back_Mouse"), 4);
    // Filling the menus changes their index just as a user's pick does. If the panel took that for
    // a pick, the reload could move gestures between rows, so row 2 is checked again afterwards.
    panel->LoadKeys();
    EXPECT_EQ(panel->pmMouse[3]->currentIndex(), 4);
    EXPECT_EQ(mKeys::GetMouseCode(2), 1);
}

TEST_F(BindingPanel, DefaultsAfterChanges) {
    // Set through mKeys, past the panel and its questions. Gesture 2 is row 4's by default, so the
    // reset has to clear row 7 and leave it with row 4.
    mKeys::SetKeyCode(5, 'q');
    mKeys::SetMouseCode(7, 2);
    panel->LoadKeys();
    // Makes sure the changes really show; otherwise the reset below would prove nothing.
    ASSERT_NE(keys(), defaults());
    QTest::mouseClick(panel->pbKeyDefaults, Qt::LeftButton);
    EXPECT_EQ(keys(), defaults());
    EXPECT_EQ(gestures(), defaultGestures());
}

TEST_F(BindingPanel, CloseBoxKeepsBindingsWithoutBroadcast) {
    // Gesture 3 is row 2's by default, so row 6 takes it over and row 2 drops to 0. Both are
    // stored at the moment of the pick, which is why closing the window as rejected does not undo
    // them.
    panel->pmMouse[6]->setCurrentIndex(3);
    window->close();
    EXPECT_EQ(mKeys::GetMouseCode(6), 3);
    EXPECT_EQ(mKeys::GetMouseCode(2), 0);
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

} // namespace
