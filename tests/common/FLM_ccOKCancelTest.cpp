/*
 * Checks the layout, captions, keys and events of a container with an OK and a Cancel button,
 * placed in a real dialog. The handlers append to one string, so a test compares both which events
 * came and in what order. Tests prepare roles and handlers before showing the dialog, because
 * opening sets the captions and roles and then runs the Open handler.
 */
#include "common/FLM_ccOKCancel.h"
#include "support/WindowTestSupport.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A dialog with a text field and the container at its lower right.
class OKCancel : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.resize(300, 120);
        field = new QLineEdit(&dialog);
        field->setGeometry(10, 10, 200, 24);
        box = new FLM_ccOKCancel(&dialog);
        box->move(300 - 172 - 10, 120 - 27 - 10);
        box->OKClicked = [this](FLM_ccOKCancel* c) {
            EXPECT_EQ(c, box);
            events += "OK ";
        };
        box->CancelClicked = [this](FLM_ccOKCancel*) { events += "Cancel "; };
    }
    void showAndFocus() {
        // A failure here leaves only this helper. The focus goes to the text field so that keys
        // reach the buttons through their roles.
        ASSERT_TRUE(testsupport::showActive(&dialog));
        field->setFocus();
    }
    // Owns the field and the container as child widgets and deletes them, so the pointers below
    // need no cleanup.
    QDialog dialog;
    QLineEdit* field = nullptr;
    FLM_ccOKCancel* box = nullptr;
    QString events;
};

TEST_F(OKCancel, LayoutCaptionsAndRoles) {
    // These three values must be overwritten when the dialog opens.
    box->CancelButton()->setText("Before");
    box->OkButton()->setDefault(false);
    box->CancelButton()->setCancel(false);
    showAndFocus();
    // Two buttons of 80 with a gap of 12 make the width of 172.
    EXPECT_EQ(box->size(), QSize(172, 27));
    EXPECT_EQ(box->CancelButton()->geometry(), QRect(0, 0, 80, 20));
    EXPECT_EQ(box->OkButton()->geometry(), QRect(92, 0, 80, 20));
    EXPECT_EQ(box->CancelButton()->text(), "Cancel");
    EXPECT_EQ(box->OkButton()->text(), "OK");
    EXPECT_TRUE(box->OkButton()->isDefault());
    EXPECT_FALSE(box->OkButton()->isCancel());
    EXPECT_TRUE(box->CancelButton()->isCancel());
    EXPECT_FALSE(box->CancelButton()->isDefault());
}

TEST_F(OKCancel, ClicksReturnAndEscape) {
    showAndFocus();
    QTest::mouseClick(box->OkButton(), Qt::LeftButton);
    QTest::mouseClick(box->CancelButton(), Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    QTest::keyClick(field, Qt::Key_Escape);
    // Escape chooses Cancel; the dialog itself is not rejected behind the host's back.
    EXPECT_TRUE(dialog.isVisible());
    // Return presses OK even while Cancel has the focus, hence the final "OK".
    box->CancelButton()->setFocus();
    QTest::keyClick(box->CancelButton(), Qt::Key_Return);
    EXPECT_EQ(events, "OK Cancel OK OK Cancel OK ");
}

TEST_F(OKCancel, RolesChangedInOpenStand) {
    // Open runs after the standard roles are set, so changes made here last and neither key
    // presses a button.
    box->Open = [](FLM_ccOKCancel* c) {
        c->OkButton()->setDefault(false);
        c->CancelButton()->setCancel(false);
    };
    showAndFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(events, "");
}

TEST_F(OKCancel, UnhandledPressDoesNothing) {
    box->OKClicked.clear();
    showAndFocus();
    QTest::mouseClick(box->OkButton(), Qt::LeftButton);
    EXPECT_EQ(events, "");
}

} // namespace
