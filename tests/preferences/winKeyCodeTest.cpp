// The key-capture dialog: keys captured (Return, Esc and Tab too), OK, None, Cancel.
#include "common/FLM_ccOKCancel.h"
#include "preferences/winKeyCode.h"
#include "support/WindowTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets its own dialog, already shown and active, holding the code 32. A test may delete
// the dialog and put a new one in the pointer, because TearDown deletes whatever it holds at the
// end.
class KeyCapture : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = new winKeyCode;
        dialog->Display(32);
        dialog->setWindowModality(Qt::ApplicationModal);
        // A failed assertion here skips the test body, which depends on keyboard focus, but
        // TearDown still runs and frees the dialog.
        ASSERT_TRUE(testsupport::showActive(dialog));
        QApplication::processEvents();
    }
    void TearDown() override { delete dialog; }
    // Sends the event straight to the focused widget, which leaves out the shortcut step that
    // QTest::keyClick goes through. The text is passed apart from the key, so one key can stand
    // for two characters. Delivery is synchronous, so callers can check the dialog on the next
    // line.
    void press(Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, &down);
    }
    winKeyCode* dialog = nullptr;
};

TEST_F(KeyCapture, LayoutAndRoles) {
    EXPECT_EQ(dialog->size(), QSize(349, 131));
    EXPECT_EQ(dialog->windowTitle(), "Key");
    dialog->SetAction("Pause/Resume");
    EXPECT_EQ(dialog->windowTitle(), "Key for Pause/Resume");
    EXPECT_EQ(dialog->KeyAccept_Label->text(), "Press the key for this action");
    EXPECT_TRUE(dialog->KeyAccept_Label->font().bold());
    EXPECT_EQ(dialog->stKey->text(), "Space");
    EXPECT_EQ(dialog->iKeyCode, 32);
    EXPECT_FALSE(dialog->bCancelled);
    EXPECT_EQ(dialog->pbNone->geometry(), QRect(20, 91, 80, 20));
    EXPECT_EQ(dialog->FLM_ccOKCancel1->geometry(), QRect(164, 91, 172, 27));
    EXPECT_EQ(dialog->Canvas1->geometry(), QRect(12, 6, 36, 39));
    EXPECT_EQ(QApplication::focusWidget(), dialog->Canvas1);
    // A default button would take Return for itself, and an auto-default one becomes the default
    // once focused, so both flags must be off for Return to reach the capture. The casts give the
    // braced list a single element type.
    for (QPushButton* b : {dialog->pbNone, static_cast<QPushButton*>(dialog->FLM_ccOKCancel1->OkButton()),
                           static_cast<QPushButton*>(dialog->FLM_ccOKCancel1->CancelButton())}) {
        EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
        EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
    }
    EXPECT_FALSE(dialog->FLM_ccOKCancel1->CancelButton()->isCancel());
    // The title bar offers no close button, yet close() can still arrive and is tested below as
    // Cancel.
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(KeyCapture, KeysAreCapturedAndTheDialogStays) {
    struct Row {
        const char* name;
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers mods;
        int code;
        const char* shown;
    };
    // The rows run in order on one dialog. The last one depends on the row before it: Shift alone
    // yields no character, so 91 and "[" must stay. Up has no text either, but is captured as 30.
    const Row rows[] = {
        {"Return", Qt::Key_Return, "\r", Qt::NoModifier, 13, "Return"},
        {"Esc", Qt::Key_Escape, "\x1b", Qt::NoModifier, 27, "Esc"},
        {"Tab", Qt::Key_Tab, "\t", Qt::NoModifier, 9, "Tab"},
        {"upper A", Qt::Key_A, "A", Qt::ShiftModifier, 65, "A"},
        {"lower a", Qt::Key_A, "a", Qt::NoModifier, 97, "a"},
        {"Up", Qt::Key_Up, "", Qt::NoModifier, 30, "Up"},
        {"bracket", Qt::Key_BracketLeft, "[", Qt::NoModifier, 91, "["},
        {"modifier alone", Qt::Key_Shift, "", Qt::ShiftModifier, 91, "["},
    };
    for (const Row& r : rows) {
        press(r.key, QString::fromLatin1(r.text), r.mods);
        EXPECT_EQ(dialog->iKeyCode, r.code) << r.name;
        EXPECT_EQ(dialog->stKey->text(), r.shown) << r.name;
        EXPECT_TRUE(dialog->isVisible()) << r.name;
        EXPECT_FALSE(dialog->bCancelled) << r.name;
    }
}

TEST_F(KeyCapture, ReturnAndEscapeBeatTheShortcuts) {
    // Typed as the user types: the window's Return and Esc shortcuts are asked first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog->iKeyCode, 13);
    // Esc must replace the 13 just captured by 27 instead of closing the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog->iKeyCode, 27);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->bCancelled);
}

TEST_F(KeyCapture, OkNoneCancelAndClose) {
    // OK right away keeps the displayed code.
    QTest::mouseClick(dialog->FLM_ccOKCancel1->OkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->iKeyCode, 32);
    EXPECT_FALSE(dialog->bCancelled);

    // Starts again from 27 and types z, giving 122, so that a later -1 can come neither from the
    // opening value nor from the typed key.
    auto reopen = [this] {
        delete dialog;
        dialog = new winKeyCode;
        dialog->Display(27);
        EXPECT_TRUE(testsupport::showActive(dialog));
        QTest::keyClick(dialog->Canvas1, Qt::Key_Z);
        EXPECT_EQ(dialog->iKeyCode, 'z');
    };
    reopen();
    QTest::mouseClick(dialog->pbNone, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // None is an answer, not a cancellation: the code becomes -1 while bCancelled stays false.
    EXPECT_EQ(dialog->iKeyCode, -1);
    EXPECT_FALSE(dialog->bCancelled);

    reopen();
    QTest::mouseClick(dialog->FLM_ccOKCancel1->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->bCancelled);

    reopen();
    dialog->close();
    EXPECT_TRUE(dialog->bCancelled) << "a window-manager close is Cancel";
}

TEST(KeyCaptureNames, ControlCodesWithoutAFixedName) {
    // The dialog is never shown here. Event_KeyDown is called directly, so the result does not
    // depend on focus.
    winKeyCode dialog;
    dialog.Display(-1);
    EXPECT_EQ(dialog.stKey->text(), "[None]");
    EXPECT_EQ(dialog.iKeyCode, -1);
    EXPECT_TRUE(dialog.Event_KeyDown(QString(QChar(2))));
    EXPECT_EQ(dialog.iKeyCode, 2);
    // Code 2 is captured although there is no name to show for it, which leaves the label empty.
    EXPECT_EQ(dialog.stKey->text(), "");
    // Empty text is refused with false and the earlier code 2 survives.
    EXPECT_FALSE(dialog.Event_KeyDown(QString()));
    EXPECT_EQ(dialog.iKeyCode, 2);
    // A character beyond the basic plane counts as one code point.
    EXPECT_TRUE(dialog.Event_KeyDown(QString::fromUcs4(U"\U0001F600")));
    // In the string this character is the pair 0xD83D, 0xDE00. Taking the first unit alone would
    // give 0xD83D, not 0x1F600.
    EXPECT_EQ(dialog.iKeyCode, 0x1F600);
}

} // namespace
