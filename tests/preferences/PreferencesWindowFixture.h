/*
 * Runs each preferences test on a cleared store and lets no message, color or file dialog wait for
 * a user. The handlers installed by SetUp record what they were asked and answer from fields: a
 * test sets pickedColor or chosenPath before it clicks and reads messages, prompts or
 * chooserFilters afterwards. Windows made by open() are tracked, so that TearDown can delete those
 * still alive before it removes the handlers, which point into the fixture.
 */
#pragma once
// A preferences window on an empty store, with every dialog seam answered by the test.
#include "common/FLM_Preferences.h"
#include "common/FLM_ccOKCancel.h"
#include "common/TransportableDictionary.h"
#include "platform/ColorPicker.h"
#include "platform/FileChooser.h"
#include "platform/MessageDialog.h"
#include "platform/WindowList.h"
#include "preferences/winPreferences.h"
#include "support/WindowTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

class PreferencesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        MessageDialog::setResponderForTesting([this](const MessageDialog& d) -> std::optional<MessageDialog::Result> {
            messages << d.message;
            return MessageDialog::Result::Action;
        });
        setColorPickerHandler([this](const QString& prompt, const Color&) {
            prompts << prompt;
            return pickedColor;
        });
        // An empty chosenPath plays the user who cancels the chooser: no file is returned.
        setFileChooserHandler([this](const FileChooserRequest& r) -> std::optional<FileReference> {
            chooserFilters << r.filter;
            if (chosenPath.isEmpty())
                return std::nullopt;
            return FileReference(chosenPath);
        });
    }
    void TearDown() override {
        // A window that is already gone reads as null through its QPointer, and deleting null does
        // nothing.
        for (QPointer<winPreferences>& w : windows)
            delete w.data();
        MessageDialog::setResponderForTesting(nullptr);
        setColorPickerHandler(nullptr);
        setFileChooserHandler(nullptr);
        // A test may have put in its own window list; the next one must start without it.
        WindowList::setOverride(nullptr);
        FLM_Preferences::Clear();
    }

    // A new window filled by Display, shown and active.
    winPreferences* open() {
        auto* w = new winPreferences;
        windows << w;
        w->Display();
        EXPECT_TRUE(testsupport::showActive(w));
        return w;
    }
    static void showTab(winPreferences* w, int index) {
        w->tbPrefs->setCurrentIndex(index);
        QApplication::processEvents();
    }
    // Replaces what an editable box shows as the user does: select all, type.
    static void type(QComboBox* box, const QString& text) {
        box->setFocus();
        box->lineEdit()->selectAll();
        // The separate Delete makes an empty text work too: keyClicks then sends nothing, and the
        // box is still cleared.
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(box->lineEdit(), text);
    }
    static void clickOK(winPreferences* w) { QTest::mouseClick(w->FLM_ccOKCancel1->OkButton(), Qt::LeftButton); }
    static void clickCancel(winPreferences* w) {
        QTest::mouseClick(w->FLM_ccOKCancel1->CancelButton(), Qt::LeftButton);
    }
    static int storedKeys() {
        auto root = FLM_Preferences::Root();
        return root ? root->Count() : 0;
    }
    // Gives 0 both when there is no store and when the key is missing.
    static int storedType(const QString& key) {
        auto root = FLM_Preferences::Root();
        auto node = root ? root->Value(key) : nullptr;
        return node ? node->Type() : 0;
    }

    QList<QPointer<winPreferences>> windows;
    QStringList messages, prompts, chooserFilters;
    std::optional<Color> pickedColor;
    QString chosenPath;
};
