/*
 * Works the editor window through the menu bar, the keyboard and its own buttons, and checks that
 * these ways reach the same script and document. SetUp builds the application object and one
 * window with an unsaved, unmodified script known to the manager. A test then sends a command and
 * reads the text, the script's modified flag or the state of the menu items. Message sheets and
 * file choosers never wait for a user: they are answered from two fields of the fixture, which
 * must therefore be set before the command that asks. Menu items show current states only after
 * the menus were updated.
 */
#include "editor/window/winScriptEditor.h"

#include "common/FLM_Preferences.h"
#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "common/FLM_Resources.h"
#include "app/winAbout.h"
#include "editor/window/ccScriptFileMenu.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/ButtonMBS.h"
#include "platform/Text.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "editor/tools/cboFontSizeComboBox.h"
#include "editor/tools/ftcScriptEditor.h"
#include "platform/FileChooser.h"
#include "platform/MessageSheet.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"
#include "support/FileOpenerCatcher.h"
#include "support/WindowTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class EditorMenus : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared here and again in TearDown, so that no preference passes from one test to
        // another.
        FLM_Preferences::Clear();
        setMessageSheetHandler([](const MessageSheetRequest&) { return answer; });
        setFileChooserHandler([this](const FileChooserRequest&) { return chosen; });
        // Printing takes the application's page setup.
        app = std::make_unique<Telvane>();
        app->Register(false);
        w = makeWindow();
        ASSERT_TRUE(testsupport::showActive(w));
    }
    // Ties script and window together in both directions: the window gets the script, and the
    // script's Editor points back to the window. The manager then lists the script as open. The
    // result has a title but no file, which is why Save is enabled although nothing has changed.
    winScriptEditor* makeWindow() {
        auto script = std::make_shared<clsScript>();
        script->ScriptManager = &manager;
        script->setTitle("Untitled 1");
        winScriptEditor* e = winScriptEditor::Create();
        e->setScript(script);
        script->Editor = e;
        // Comes after the title and the window are set, so the test starts unmodified whatever
        // those steps did to the flag.
        script->setModified(false);
        manager.AddOpenScript(script);
        return e;
    }
    void TearDown() override {
        // A test may leave 2 here, which cancels the close of a modified script; 3 lets the window
        // go. The handlers stay installed until the window is closed, because closing may ask.
        answer = 3;
        if (w)
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageSheetHandler({});
        setFileChooserHandler({});
        // The hook is static and may hold a lambda that refers to local variables of the finished
        // test.
        winScriptEditor::printDialog = nullptr;
        app.reset();
        FLM_Preferences::Clear();
    }
    // Gives the item as it was last updated. Use enabled(), or call UpdateMenus() first, when the
    // state may have changed.
    QAction* item(const char* name) { return TelvaneMenuBar::Instance().Item(name); }
    bool enabled(const char* name) {
        TelvaneMenuBar::Instance().UpdateMenus();
        return item(name)->isEnabled();
    }
    // The button that message sheets report: 2 is Cancel, 3 is Don't Save when closing, and 1 goes
    // ahead with Revert. It is static, so the handler can read it without capturing the fixture.
    static inline int answer = 3;
    std::unique_ptr<Telvane> app;
    clsScriptManager manager;
    QPointer<winScriptEditor> w;
    // What the file chooser returns; empty stands for a cancelled chooser.
    std::optional<FileReference> chosen;
};

TEST_F(EditorMenus, FileItemsFollowTheScript) {
    EXPECT_TRUE(enabled("FileSave")) << "never saved";
    EXPECT_TRUE(enabled("FileSaveAs"));
    // Revert needs both a file and a change: it is off here without a file, still off after
    // saving, and on once the saved script is modified.
    EXPECT_FALSE(enabled("FileReverttoSaved"));
    QTemporaryDir dir;
    chosen = FileReference(dir.path() + "/a.ol5s");
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FileSaveAs"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/a.ol5s"));
    EXPECT_FALSE(enabled("FileSave")) << "saved, unchanged";
    EXPECT_TRUE(enabled("FileSaveAs"));
    EXPECT_FALSE(enabled("FileReverttoSaved"));
    w->Script()->setModified(true);
    EXPECT_TRUE(enabled("FileSave"));
    EXPECT_TRUE(enabled("FileReverttoSaved"));
    EXPECT_TRUE(enabled("StyleBold"));
    EXPECT_TRUE(enabled("Size12"));
    EXPECT_TRUE(enabled("FilePrint"));
}

TEST_F(EditorMenus, MarksFollowTheSelection) {
    w->setXML("");
    w->setText("plain words here");
    // The style commands act on the selection, so the whole text is selected first.
    w->getDoc()->selectAll();
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("StyleBold"));
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("Size18"));
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("AlignmentCenter"));
    // The marks below are read through item(), which does not update the menus itself.
    TelvaneMenuBar::Instance().UpdateMenus();
    EXPECT_TRUE(item("StyleBold")->isChecked());
    EXPECT_FALSE(item("StyleItalic")->isChecked());
    EXPECT_TRUE(item("Size18")->isChecked());
    EXPECT_FALSE(item("Size12")->isChecked());
    EXPECT_TRUE(item("AlignmentCenter")->isChecked());
    EXPECT_TRUE(item("LineSpacing_1")->isChecked());
    EXPECT_TRUE(item("EditSpellCheck")->isChecked());
    EXPECT_TRUE(w->Script()->Modified());
    // The menu bar's "StyleStrikethrough" reaches the handler named "StyleStrikeThrough".
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("StyleStrikethrough"));
    EXPECT_TRUE(w->getDoc()->selectionStrikethrough(false));
}

TEST_F(EditorMenus, CtrlBTogglesBoldOfTheSelection) {
    w->setText("some words");
    w->ftcScriptCanvas->setFocus();
    QApplication::processEvents();
    QTest::keyClick(w->ftcScriptCanvas, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->ftcScriptCanvas, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(w->getDoc()->selectionBold(false));
    QTest::keyClick(w->ftcScriptCanvas, Qt::Key_B, Qt::ControlModifier);
    // Both checks pass the opposite of the answer they expect, so a function that only handed back
    // its argument would fail them.
    EXPECT_FALSE(w->getDoc()->selectionBold(true));
}

TEST_F(EditorMenus, EditUndoFollowsHomePageCommands) {
    w->setText("some words");
    w->ftcScriptCanvas->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(w->ftcScriptCanvas, "ab");
    w->getDoc()->selectAll();
    // The size box took the focus (a size typed there), then the Home page's buttons are used.
    w->cboFontSize->setFocus();
    QApplication::processEvents();
    // Without this the test would prove little: with the canvas focused, the menu would reach the
    // script by way of the focus.
    ASSERT_NE(QApplication::focusWidget(), w->ftcScriptCanvas);
    // The Home page's Bold button and first markup colour, clicked where a hand clicks them.
    const auto clickAt = [&](QPoint p) {
        // The click goes to the native window, so Qt itself finds the control under the point, and
        // a button that is covered or moved would not get it. The points are in Content()
        // coordinates and are mapped to the window.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, w->Content()->mapTo(w, p));
        QApplication::processEvents();
    };
    clickAt(QPoint(398 + 12, 89 + 12));
    ASSERT_TRUE(w->getDoc()->selectionBold(false));
    EXPECT_TRUE(enabled("EditUndo"));
    EXPECT_EQ(item("EditUndo")->text(), "&Undo Bold");
    clickAt(QPoint(287 + 12, 90 + 12));
    EXPECT_TRUE(enabled("EditUndo"));
    // The colour step's name is not fixed here. It is kept so that the Redo text can be compared
    // with it after the undo.
    const QString colourStep = item("EditUndo")->text();
    EXPECT_NE(colourStep, "&Undo Bold");
    EXPECT_TRUE(colourStep.startsWith("&Undo ")) << colourStep.toStdString();
    // The menu's Undo reaches the script wherever the focus went.
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("EditUndo"));
    EXPECT_TRUE(enabled("EditRedo"));
    // The call to enabled() just above updated the whole menu bar, so this text and the next are
    // current.
    EXPECT_EQ(item("EditRedo")->text(), QString(colourStep).replace("&Undo", "&Redo"));
    EXPECT_EQ(item("EditUndo")->text(), "&Undo Bold");
}

TEST_F(EditorMenus, NoScriptChangesNoItem) {
    // The fixture's window is still open with a script that allows Save and Bold, so disabled
    // items show that the menus go by the active window.
    auto* bare = new winScriptEditor;
    bare->open();
    ASSERT_TRUE(testsupport::showActive(bare));
    TelvaneMenuBar::Instance().UpdateMenus();
    EXPECT_FALSE(item("FileSave")->isEnabled());
    EXPECT_FALSE(item("StyleBold")->isEnabled());
    bare->close();
}

// The pages of a PDF file.
int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    // "/Type /Page" is also the beginning of "/Type /Pages", the entry of a page tree node, so the
    // first count includes those. Five pages under one node give 6 - 1 = 5.
    return static_cast<int>(data.count("/Type /Page") - data.count("/Type /Pages"));
}

TEST_F(EditorMenus, PrintsTheChosenPagesOrNothing) {
    // Five pages: each paragraph after the first starts a page.
    w->setText("one\ntwo\nthree\nfour\nfive");
    // Starts at 1 because the first paragraph opens page one anyway; four breaks give five pages.
    for (int i = 1; i < 5; ++i)
        w->getDoc()->getParagraph(i)->setPageBreak(true);
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/out.pdf";
    // The hook below captures these by reference, so changing from and to later changes what the
    // next dialog chooses. A from of 0 means all pages.
    int from = 0, to = 0, asked = 0;
    QPrinter* shown = nullptr;
    // Stands in for the user in the print dialog: it sends the output to a PDF, chooses the range
    // and returns true to print.
    winScriptEditor::printDialog = [&](QPrinter& printer) {
        ++asked;
        shown = &printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        } else {
            printer.setPrintRange(QPrinter::AllPages);
            printer.setFromTo(0, 0);
        }
        return true;
    };
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FilePrint"));
    // Compares addresses: the dialog must get the application's own printer object, not a copy
    // with equal settings.
    EXPECT_EQ(shown, app->oPageSetupDialog.get()) << "the application's page setup";
    ASSERT_EQ(pdfPages(pdf), 5);
    from = 2;
    to = 3;
    // Removed so that the pages counted next cannot come from the first print.
    QFile::remove(pdf);
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FilePrint"));
    EXPECT_EQ(pdfPages(pdf), 2) << "pages 2 to 3 only";
    // The file panel's PRINT prints the same way; a cancelled dialog prints nothing.
    QFile::remove(pdf);
    winScriptEditor::printDialog = [&](QPrinter&) {
        ++asked;
        return false;
    };
    w->oFileMenu->PrintScript();
    // Two prints and the cancelled one; this shows that the panel's command did reach the dialog
    // before nothing was written.
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(w->getDoc()->getParagraphCount(), 5) << "the document is untouched";
}

TEST_F(EditorMenus, CloseFromMenuAndPanelAsks) {
    w->Script()->setModified(true);
    answer = 2;
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FileClose"));
    EXPECT_TRUE(w) << "Cancel keeps the window";
    // The Close button lies on the File page, which has to be showing for the click to reach it.
    w->SetTabPanel(0);
    QApplication::processEvents();
    QTest::mouseClick(w->oFileMenu->btnClose, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    answer = 3;
    QTest::mouseClick(w->oFileMenu->btnClose, Qt::LeftButton);
    // Makes the deletion happen now, so that the QPointer can show it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << "Don't Save closes it";
}


TEST_F(EditorMenus, SaveSaveAsAndRevertFromMenuAndPanel) {
    QTemporaryDir dir;
    // One way of giving the three commands. The loop below runs the same steps for the menu and
    // for the panel.
    struct Way {
        const char* name;
        std::function<void()> save, saveAs, revert;
    };
    const Way ways[] = {
        {"menu", [] { TelvaneMenuBar::Instance().Dispatch("FileSave"); },
         [] { TelvaneMenuBar::Instance().Dispatch("FileSaveAs"); },
         [] { TelvaneMenuBar::Instance().Dispatch("FileReverttoSaved"); }},
        {"panel", [this] { QTest::mouseClick(w->oFileMenu->btnSave, Qt::LeftButton); },
         [this] { QTest::mouseClick(w->oFileMenu->btnSaveAs, Qt::LeftButton); },
         [this] { w->oFileMenu->btnRevert->click(); }},
    };
    for (const Way& way : ways) {
        // The first way leaves its script saved, but the steps start with one that never was, so
        // the second way gets a new window. The old script was last saved by Save As and is
        // unmodified.
        if (w->Script()->IsSaved()) {
            w->close();
            // The panel's lambdas read w when they are called, so they click in this new window.
            w = makeWindow();
            ASSERT_TRUE(testsupport::showActive(w));
        }
        w->SetTabPanel(0);
        QApplication::processEvents();
        std::shared_ptr<clsScript> s = w->Script();
        const QString first = dir.path() + "/" + way.name + "1.ol5s";
        const QString second = dir.path() + "/" + way.name + "2.ol5s";
        // Never saved: Save asks for a file; a cancelled chooser writes nothing.
        w->setText("first text");
        s->setModified(true);
        // With no file chosen, Save must give up and leave the script marked as modified.
        chosen.reset();
        way.save();
        EXPECT_TRUE(s->Modified()) << way.name;
        chosen = FileReference(first);
        way.save();
        ASSERT_TRUE(QFile::exists(first)) << way.name;
        EXPECT_FALSE(s->Modified());
        EXPECT_EQ(s->Title(), QString(way.name) + "1.ol5s");
        // Saved and changed: Revert asks; Cancel keeps text and flag.
        w->setText("changed text");
        s->setModified(true);
        // With 2 the changed text stays; with 1 below the file is read again, which brings back
        // "first text" and clears the flag.
        answer = 2;
        way.revert();
        EXPECT_EQ(toQString(w->getDoc()->getText()), "changed text") << way.name;
        EXPECT_TRUE(s->Modified());
        answer = 1;
        way.revert();
        EXPECT_EQ(toQString(w->getDoc()->getText()), "first text") << way.name;
        EXPECT_FALSE(s->Modified());
        // Unchanged: Revert asks nothing and changes nothing.
        answer = 2;
        way.revert();
        EXPECT_EQ(toQString(w->getDoc()->getText()), "first text");
        // Save As writes a new file and the script belongs to it.
        chosen = FileReference(second);
        way.saveAs();
        EXPECT_TRUE(QFile::exists(second)) << way.name;
        EXPECT_EQ(s->Title(), QString(way.name) + "2.ol5s");
    }
}

TEST_F(EditorMenus, HelpAndInfoButtons) {
    // Collects the addresses of documents to be opened, so the test can count and inspect them.
    FileOpenerCatcher catcher;
    w->SetTabPanel(0);
    QApplication::processEvents();
    QTest::mouseClick(w->btnHelp, Qt::LeftButton);
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_TRUE(catcher.urls[0].toLocalFile().endsWith("/Help.pdf"));
    // The panel's HELP does the same.
    QTest::mouseClick(w->oFileMenu->lblHelp, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(catcher.urls.size(), 2);
    // Without the help document nothing happens.
    QTemporaryDir empty;
    // An empty folder has no Help.pdf. The root is put back right after the click, before the
    // about window opens.
    FLM_Resources::SetRootForTesting(empty.path());
    QTest::mouseClick(w->btnHelp, Qt::LeftButton);
    FLM_Resources::SetRootForTesting(QString());
    EXPECT_EQ(catcher.urls.size(), 2);
    catcher.release();

    QTest::mouseClick(w->btnInfo, Qt::LeftButton);
    winAbout* about = nullptr;
    // The button hands back no window, so the about window is looked for among the top-level ones.
    // Hidden ones are passed over.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* a = dynamic_cast<winAbout*>(top); a && a->isVisible())
            about = a;
    ASSERT_TRUE(about);
    about->close();
}

TEST_F(EditorMenus, HomeEditButtonsRunTheControlsCommands) {
    w->setText("alpha beta");
    w->ftcScriptCanvas->setFocus();
    QApplication::processEvents();
    FTDocument* doc = w->getDoc();
    auto text = [doc] { return toQString(doc->getText()); };
    auto click = [](clsEditorPictureButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
    // Emptied so that the text found after Copy cannot be left over from before.
    QApplication::clipboard()->clear();
    doc->selectSegment(0, 0, 0, 5);
    click(w->btnCopy);
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha");
    EXPECT_EQ(text(), "alpha beta");
    doc->selectSegment(0, 6, 0, 10);
    click(w->btnCut);
    EXPECT_EQ(text(), "alpha ");
    EXPECT_EQ(QApplication::clipboard()->text(), "beta");
    click(w->btnPaste);
    // The second paste makes "alpha betabeta". One Undo must take back only that paste, giving
    // "alpha beta", and Redo must bring it back.
    click(w->btnPaste);
    EXPECT_EQ(text(), "alpha betabeta");
    click(w->btnUndo);
    EXPECT_EQ(text(), "alpha beta");
    click(w->btnRedo);
    EXPECT_EQ(text(), "alpha betabeta");
    // A disabled button does nothing, also when its handler is reached.
    w->btnUndo->setEnabled(false);
    // A click would never get past the disabled button, so the handler is called directly to show
    // that it checks the state itself.
    w->btnUndo_Action();
    EXPECT_EQ(text(), "alpha betabeta");
    w->btnUndo->setEnabled(true);
}

} // namespace
