// The shared find and replace window and the markup colour dialog, as real windows.
#include "common/FLM_Preferences.h"
#include "common/FLM_ccOKCancel.h"
#include "app/TelvaneMenuBar.h"
#include "common/clsPictureButton.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "editor/tools/winScriptMarkupColor.h"
#include "editor/tools/winScriptSearch.h"
#include "editor/window/winScriptEditor.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/Beep.h"
#include "platform/ColorPicker.h"
#include "platform/MessageSheet.h"
#include "platform/Picture.h"
#include "support/WindowTestSupport.h"
#include "textengine/control/FormattedText.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace {

// Opens two script editors that share one manager, then drives the search window and the markup
// dialog with mouse clicks, key presses and direct action calls. Results are read back from the
// document text, selection and run colours, and from stored preferences, a beep counter and the
// window's result line. Preferences and the beep, message sheet and color picker handlers are
// shared by the whole process, so set-up and tear-down reset them around each test. Activation
// matters throughout: a search goes to the manager's current editor, and the search window
// refreshes its buttons when it becomes active.
class FindWindowTest : public ::testing::Test {
protected:
    clsScriptManager manager;
    QPointer<winScriptEditor> first, second;
    std::shared_ptr<clsScript> firstScript, secondScript;
    int beeps = 0;

    // Preferences are cleared before the editors are built, so that they start with default markup
    // colours. The first editor is activated last, which makes it the current one although the
    // second was created after it.
    void SetUp() override {
        FLM_Preferences::Clear();
        setBeepHandlerForTesting([this] { ++beeps; });
        first = makeEditor(firstScript, "a cat, a cat, a cat");
        second = makeEditor(secondScript, "one dog");
        manager.Activate(first);
    }
    // The message sheet handler has to be in place before the editors close, since a modified
    // script would otherwise bring up a question in the middle of the run. The handlers are taken
    // down after the closing and deletion are done; the beep handler captures this fixture and
    // must not outlive it.
    void TearDown() override {
        // A script changed by a test closes without asking to save it.
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        if (winScriptSearch* w = existing())
            w->close();
        // A QPointer turns null once its editor is deleted, so a test that has already closed an
        // editor itself is skipped here.
        for (winScriptEditor* e : {first.data(), second.data()})
            if (e)
                e->close();
        // Closing leaves the deletion to a posted event. Sending it now destroys the windows
        // inside this test, not during a later one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageSheetHandler({});
        setBeepHandlerForTesting(nullptr);
        setColorPickerHandler(nullptr);
        FLM_Preferences::Clear();
    }
    // The caller's shared pointer keeps the script alive for the test, and the script gets its
    // manager before the editor receives it. The caret ends at paragraph 0, offset 0, so a first
    // search starts from the beginning of the text.
    winScriptEditor* makeEditor(std::shared_ptr<clsScript>& script, const char* text) {
        auto* editor = new winScriptEditor;
        editor->open();
        script = std::make_shared<clsScript>();
        script->ScriptManager = &manager;
        editor->setScript(script);
        editor->getDoc()->setText(QString::fromUtf8(text));
        editor->getDoc()->setInsertionPoint(0, 0, false);
        return editor;
    }
    // The open find window without making one.
    winScriptSearch* existing() {
        // Walks Qt's top-level widgets and picks by type, giving null when there is no such
        // window. Tear-down relies on this to avoid creating a window just to close it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = dynamic_cast<winScriptSearch*>(w))
                return s;
        return nullptr;
    }
    // Goes through the first editor whichever one is current. The wait matters because typing,
    // focus and the button states depend on the window being active; it is an EXPECT since ASSERT
    // cannot be used in a function that returns a value.
    winScriptSearch* open(bool replace) {
        first->EditSearchAction(replace);
        winScriptSearch* w = winScriptSearch::Instance();
        EXPECT_TRUE(testsupport::waitActive(w));
        return w;
    }
    static std::string plain(winScriptEditor* e) { return toQString(e->getDoc()->getText()).toStdString(); }
    // Gives character offsets without the paragraph, which is enough for the one-paragraph texts
    // used here: "dog" in "one dog" reads as "4..7". An unset range reads as "none".
    static std::string selection(winScriptEditor* e) {
        FTDocument& d = *e->getDoc();
        FTInsertionOffset s = FTInsertionOffset::unsetOf(&d), t = FTInsertionOffset::unsetOf(&d);
        d.getSelectionRange(s, t);
        return s.isSet() ? std::to_string(s.offset) + ".." + std::to_string(t.offset) : "none";
    }
    // The first paragraph's text by colour: "a |cat|, a cat" as "000000:a |FF0000:cat|...".
    static std::string colours(winScriptEditor* e) {
        // A colour is written just where it differs from the run before, so neighbouring runs of
        // one colour read as one piece however the text is split. Empty runs are skipped, as they
        // would otherwise add a colour with no text.
        std::string out;
        QString last;
        for (const auto& item : e->getDoc()->getParagraph(0)->items) {
            const auto* run = dynamic_cast<const FTStyleRun*>(item.get());
            if (!run || run->getLength() == 0)
                continue;
            const QString hex = run->textColor.toQColor().name().mid(1).toUpper();
            if (hex != last)
                out += (out.empty() ? "" : "|") + hex.toStdString() + ":";
            out += toQString(run->getText(true)).toStdString();
            last = hex;
        }
        return out;
    }
};

TEST_F(FindWindowTest, ModesKeepTheTextsAndClosingClearsThem) {
    winScriptSearch* w = open(true);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Find"));
    EXPECT_EQ(w->size(), QSize(482, 167));
    EXPECT_TRUE(w->efReplaceWith->isVisible());
    EXPECT_TRUE(w->pbReplaceAll->isVisible());
    // The doubled ampersand is Qt's escape for a visible one; a single one would mark a keyboard
    // shortcut.
    EXPECT_EQ(w->pbReplaceAndFind->text(), QStringLiteral("Replace && Find"));
    QTest::keyClicks(w->efFind, QStringLiteral("cat"));
    QTest::keyClicks(w->efReplaceWith, QStringLiteral(" dog "));

    // Switching mode reuses the same window and hides the replace controls without clearing them,
    // which is why both texts, the spaces around "dog" included, are still there after switching
    // back.
    first->EditSearchAction(false);
    EXPECT_EQ(winScriptSearch::Instance(), w);
    EXPECT_TRUE(w->efFind->isVisible());
    EXPECT_TRUE(w->pbNext->isVisible());
    EXPECT_FALSE(w->efReplaceWith->isVisible());
    EXPECT_FALSE(w->stResult->isVisible());
    EXPECT_FALSE(w->cvColor[0]->isVisible());
    EXPECT_EQ(w->size(), QSize(482, 167));
    first->EditSearchAction(true);
    EXPECT_EQ(w->efFind->text(), QStringLiteral("cat"));
    EXPECT_EQ(w->efReplaceWith->text(), QStringLiteral(" dog "));

    // The pointer going null proves that closing destroys the window. The empty fields below
    // therefore come from a new window, not from clearing the old one.
    QPointer<winScriptSearch> gone(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    winScriptSearch* fresh = open(true);
    EXPECT_TRUE(fresh->efFind->text().isEmpty());
    EXPECT_TRUE(fresh->efReplaceWith->text().isEmpty());
}

TEST_F(FindWindowTest, TheEditorsCommandsChooseTheMode) {
    ASSERT_TRUE(testsupport::showActive(first));
    first->ftcScriptCanvas->setFocus();
    QTest::keyClick(first->ftcScriptCanvas, Qt::Key_F, Qt::ControlModifier);
    // Looks for an existing window first, so that the check itself cannot create the one it
    // expects.
    ASSERT_NE(existing(), nullptr) << "Ctrl+F opens the find window";
    winScriptSearch* w = winScriptSearch::Instance();
    ASSERT_TRUE(testsupport::waitActive(w));
    EXPECT_EQ(w->ScriptManager, &manager);
    EXPECT_FALSE(w->efReplaceWith->isVisible());
    // The menu command goes to the front window: the editor again.
    ASSERT_TRUE(testsupport::showActive(first));
    EXPECT_TRUE(TelvaneMenuBar::Instance().Dispatch("EditFindAndReplace"));
    EXPECT_TRUE(w->efReplaceWith->isVisible());
    first->btnFind_Action();
    EXPECT_FALSE(w->pbReplaceAll->isVisible());
    // The action is called directly, past the button, so the handler itself must respect the
    // disabled state. The window is in find mode at this point, so a visible Replace All would
    // show that the call got through.
    first->btnReplace->setEnabled(false);
    first->btnReplace_Action();
    EXPECT_FALSE(w->pbReplaceAll->isVisible()) << "a disabled button opens nothing";
    first->btnReplace->setEnabled(true);
    first->btnReplace_Action();
    EXPECT_TRUE(w->pbReplaceAll->isVisible());
    EXPECT_EQ(winScriptSearch::Instance(), w) << "one shared window";
}

TEST_F(FindWindowTest, ReplaceAllAndColoursReportCounts) {
    winScriptSearch* w = open(true);
    // The spaces around the search text are ignored: "  cat " matches three times, including the
    // last "cat", which has no space after it.
    w->efFind->setText(QStringLiteral("  cat "));
    // The replacement contains the search word. A count of 3 shows that replaced text is not
    // searched again, which would otherwise match the new "cat" repeatedly.
    w->efReplaceWith->setText(QStringLiteral("big cat"));
    QTest::mouseClick(w->pbReplaceAll, Qt::LeftButton);
    EXPECT_EQ(w->stResult->text(), QStringLiteral("3 replaced"));
    EXPECT_EQ(plain(first), "a big cat, a big cat, a big cat");
    EXPECT_TRUE(firstScript->Modified());

    w->efFind->setText(QStringLiteral("zebra"));
    QTest::mouseClick(w->pbReplaceAll, Qt::LeftButton);
    EXPECT_EQ(w->stResult->text(), QStringLiteral("0 replaced"));
    QTest::mouseClick(w->cvColor[1], Qt::LeftButton);
    EXPECT_EQ(w->stResult->text(), QStringLiteral("0 colored"));
    w->efFind->setText(QStringLiteral("big"));
    QTest::mouseClick(w->cvColor[1], Qt::LeftButton);
    EXPECT_EQ(w->stResult->text(), QStringLiteral("3 colored"));
    // A count of zero is an ordinary result for Replace All and for colouring, so neither beeps,
    // unlike a failed Next.
    EXPECT_EQ(beeps, 0);
    // The swatches are the editor's default colour and its four markup colours.
    ASSERT_TRUE(w->cvColor[0]->Icon());
    EXPECT_EQ(w->cvColor[0]->Icon()->image().pixel(8, 8), qRgb(0, 0, 0));
    EXPECT_EQ(w->cvColor[1]->Icon()->image().pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(w->cvColor[4]->Icon()->image().pixel(8, 8), qRgb(255, 255, 0));
}

TEST_F(FindWindowTest, NotFoundBeepsOnceAndEmptyTextSearchesNothing) {
    winScriptSearch* w = open(true);
    w->efFind->setText(QStringLiteral("zebra"));
    QTest::mouseClick(w->pbNext, Qt::LeftButton);
    EXPECT_EQ(w->stResult->text(), QStringLiteral("Not found"));
    EXPECT_EQ(beeps, 1);
    // With nothing found, Replace clears the earlier "Not found" and stays silent, so the beep
    // count remains 1.
    QTest::mouseClick(w->pbReplace, Qt::LeftButton);
    EXPECT_TRUE(w->stResult->text().isEmpty()) << "Replace reports nothing";
    EXPECT_EQ(beeps, 1);

    // Spaces alone count as an empty search. Replace All then answers "Not found" with a beep
    // instead of "0 replaced", and the text stays as it was.
    w->efFind->setText(QStringLiteral("   "));
    w->efReplaceWith->setText(QStringLiteral("x"));
    QTest::mouseClick(w->pbReplaceAll, Qt::LeftButton);
    EXPECT_EQ(w->stResult->text(), QStringLiteral("Not found"));
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(plain(first), "a cat, a cat, a cat");
}

TEST_F(FindWindowTest, ReturnInEitherFieldPressesNext) {
    winScriptSearch* w = open(true);
    w->efFind->setText(QStringLiteral("cat"));
    w->efReplaceWith->setText(QStringLiteral("dog"));
    w->efReplaceWith->setFocus();
    QTest::keyClick(w->efReplaceWith, Qt::Key_Return);
    // In "a cat, a cat, a cat" the matches start at 2, 9 and 16. The caret starts at 0, so the
    // first Return selects 2..5 and the second moves on to 9..12.
    EXPECT_EQ(selection(first), "2..5");
    EXPECT_EQ(plain(first), "a cat, a cat, a cat") << "Return is Next, not Replace";
    QTest::keyClick(w->efFind, Qt::Key_Return);
    EXPECT_EQ(selection(first), "9..12");
    // Replace & Find replaces the selected match and selects the next one.
    QTest::mouseClick(w->pbReplaceAndFind, Qt::LeftButton);
    EXPECT_EQ(plain(first), "a cat, a dog, a cat");
    EXPECT_EQ(selection(first), "16..19");
    // The replacement is one step of the editor's history.
    first->TextControl()->editUndoAction();
    EXPECT_EQ(plain(first), "a cat, a cat, a cat");
}

TEST_F(FindWindowTest, FollowsTheCurrentEditor) {
    winScriptSearch* w = open(true);
    w->efFind->setText(QStringLiteral("dog"));
    // The search window was opened from the first editor and is not reopened. It finds "dog" in
    // the second, so the target is looked up when the button is pressed.
    manager.Activate(second);
    QTest::mouseClick(w->pbNext, Qt::LeftButton);
    EXPECT_EQ(selection(second), "4..7");
    EXPECT_EQ(beeps, 0);

    // The current editor closes: the next activation disables the nine buttons.
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first editor is still open, yet the manager does not fall back to it when the current
    // one closes.
    ASSERT_EQ(manager.GetCurrentEditor(), nullptr);
    // Another window has to take activation first; the search window is already active and would
    // get no new activation event to update its buttons on.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(testsupport::waitActive(&other));
    w->activateWindow();
    ASSERT_TRUE(testsupport::waitActive(w));
    EXPECT_FALSE(w->pbNext->isEnabled());
    EXPECT_FALSE(w->pbReplaceAll->isEnabled());
    EXPECT_FALSE(w->cvColor[4]->isEnabled());
    EXPECT_TRUE(w->efFind->isEnabled());
    // Calling the action directly bypasses the disabled button. The marker text and the beep count
    // show that without a current editor it stops before reporting anything.
    w->stResult->setText(QStringLiteral("kept"));
    w->pbNext_Action();
    EXPECT_EQ(w->stResult->text(), QStringLiteral("kept"));
    EXPECT_EQ(beeps, 0);
}

// ---- The markup colour dialog ----

class MarkupDialogTest : public FindWindowTest {
protected:
    // Runs action while the modal dialog that open() shows is up, then presses OK or Cancel.
    void whileModal(const std::function<void(winScriptMarkupColor&)>& action, bool ok) {
        // Call this before the code that opens the dialog, because that call blocks until the
        // dialog closes. The zero timer fires inside the dialog's own event loop, after this
        // method has returned, so the action and the flag are captured by copy.
        QTimer::singleShot(0, [action, ok] {
            auto* dialog = dynamic_cast<winScriptMarkupColor*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            action(*dialog);
            QTest::mouseClick(ok ? dialog->FLM_ccOKCancel1->OkButton() : dialog->FLM_ccOKCancel1->CancelButton(),
                              Qt::LeftButton);
        });
    }
};

TEST_F(MarkupDialogTest, HomeSwatchesColourTheSelection) {
    ASSERT_TRUE(testsupport::showActive(first));
    first->getDoc()->setInsertionPoint(0, 3, false); // inside the first "cat"
    // With a caret and no selection the colour goes to the whole word around it, here offsets 2 to
    // 5.
    QTest::mouseClick(first->cvColor1, Qt::LeftButton);
    EXPECT_EQ(colours(first), "000000:a |FF0000:cat|000000:, a cat, a cat");
    EXPECT_EQ(first->TextControl()->getUndoManager()->getUndoName(), QStringLiteral("Text Color"));
    EXPECT_TRUE(firstScript->Modified());
    first->getDoc()->selectSegment(FTInsertionOffset(first->getDoc(), 0, 9, false),
                                   FTInsertionOffset(first->getDoc(), 0, 12, false));
    QTest::mouseClick(first->cvColor3, Qt::LeftButton);
    EXPECT_EQ(colours(first), "000000:a |FF0000:cat|000000:, a |00FF00:cat|000000:, a cat");
    // Colouring everything with the default makes the runs equal again, so the helper reports a
    // single piece.
    first->getDoc()->selectAll();
    QTest::mouseClick(first->cvColorDefault, Qt::LeftButton);
    EXPECT_EQ(colours(first), "000000:a cat, a cat, a cat");
}

TEST_F(MarkupDialogTest, OpensWithTheDefaultsAndOkStoresThem) {
    winScriptMarkupColor dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Markup Colors"));
    EXPECT_EQ(dialog.size(), QSize(420, 132));
    // Markup() counts from 0 while the swatches and preference keys count from 1: Markup(2) is the
    // green of cvColor3, and Markup(3) is stored as "Markup4".
    EXPECT_EQ(dialog.Markup(0), Color(255, 0, 0));
    EXPECT_EQ(dialog.Markup(1), Color(0, 0, 0));
    EXPECT_EQ(dialog.Markup(2), Color(0, 255, 0));
    EXPECT_EQ(dialog.Markup(3), Color(255, 255, 0));
    EXPECT_EQ(dialog.cvColor3->Icon()->image().pixel(8, 8), qRgb(0, 255, 0));
    dialog.OkAction();
    EXPECT_FALSE(dialog.Cancelled);
    // The fallback colour differs from the expected yellow, so a match proves that the value was
    // really stored.
    EXPECT_EQ(FLM_Preferences::ColorValue("Markup4", Color(1, 1, 1)), Color(255, 255, 0));
}

TEST_F(MarkupDialogTest, CancelStoresNothing) {
    FLM_Preferences::SetColorValue("Markup1", Color(10, 20, 30));
    // Stands in for the color picker: the second swatch gets blue, and any other prompt gets no
    // value, which is how a cancelled picker answers.
    setColorPickerHandler([](const QString& prompt, const Color&) -> std::optional<Color> {
        return prompt == QLatin1String("Color #2") ? std::optional<Color>(Color(0, 0, 255)) : std::nullopt;
    });
    winScriptMarkupColor dialog;
    dialog.show();
    ASSERT_TRUE(testsupport::waitExposed(&dialog));
    EXPECT_EQ(dialog.Markup(0), Color(10, 20, 30));
    QTest::mouseClick(dialog.cvColor2, Qt::LeftButton);
    EXPECT_EQ(dialog.Markup(1), Color(0, 0, 255));
    QTest::mouseClick(dialog.cvColor3, Qt::LeftButton); // the picker cancelled: no change
    EXPECT_EQ(dialog.Markup(2), Color(0, 255, 0));
    // Defaults replaces the stored colour with red inside the dialog alone; the preference must
    // still hold 10, 20, 30 after the close.
    QTest::mouseClick(dialog.pbDefaults, Qt::LeftButton);
    EXPECT_EQ(dialog.Markup(0), Color(255, 0, 0));
    // A window-manager close is Cancel.
    dialog.close();
    EXPECT_TRUE(dialog.Cancelled);
    EXPECT_EQ(FLM_Preferences::ColorValue("Markup1", Color()), Color(10, 20, 30));
    // Getting the fallback back means the key was never written, although the dialog had shown
    // blue for it.
    EXPECT_EQ(FLM_Preferences::ColorValue("Markup2", Color(1, 1, 1)), Color(1, 1, 1)) << "nothing stored";
}

TEST_F(MarkupDialogTest, OkChangesOnlyItsOwnEditorAndIsPlacedOverIt) {
    first->setGeometry(400, 120, 800, 500);
    setColorPickerHandler([](const QString&, const Color&) -> std::optional<Color> { return Color(0, 0, 255); });
    QRect placed;
    whileModal(
        [&placed](winScriptMarkupColor& dialog) {
            placed = dialog.geometry();
            QTest::mouseClick(dialog.cvColor1, Qt::LeftButton);
        },
        true);
    first->btnColorArrow_Action(0, 0);
    // The dialog is centred across the editor and set 50 below its top: 400 + (800 - 420) / 2 =
    // 590 and 120 + 50 = 170.
    EXPECT_EQ(placed.topLeft(), QPoint(590, 170));
    EXPECT_EQ(first->MarkupColors()[0], Color(0, 0, 255));
    EXPECT_EQ(second->MarkupColors()[0], Color(255, 0, 0)) << "another open editor keeps its colours";
    EXPECT_EQ(first->cvColor1->Icon()->image().pixel(8, 8), qRgb(0, 0, 255));
    EXPECT_EQ(second->cvColor1->Icon()->image().pixel(8, 8), qRgb(255, 0, 0));
    // The stored preference is blue by now, yet the second editor still colours in red: an open
    // editor works from its own colours and does not reread the preferences.
    second->getDoc()->selectAll();
    second->cvColor1_Action();
    EXPECT_EQ(colours(second), "FF0000:one dog");
    EXPECT_EQ(FLM_Preferences::ColorValue("Markup1", Color()), Color(0, 0, 255));

    // Defaults turns the dialog's first colour red before Cancel, so blue in both the editor and
    // the preferences shows that the change was dropped.
    whileModal([](winScriptMarkupColor& dialog) { QTest::mouseClick(dialog.pbDefaults, Qt::LeftButton); }, false);
    first->btnColorArrow_Action(0, 0);
    EXPECT_EQ(first->MarkupColors()[0], Color(0, 0, 255)) << "Cancel changes nothing";
    EXPECT_EQ(FLM_Preferences::ColorValue("Markup1", Color()), Color(0, 0, 255));
}

} // namespace
