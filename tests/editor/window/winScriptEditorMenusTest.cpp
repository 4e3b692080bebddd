#include "editor/window/winScriptEditor.h"

#include "app/FLM_Preferences.h"
#include "app/TelvaneMenuBar.h"
#include "app/clsScript.h"
#include "app/clsScriptManager.h"
#include "editor/tools/ftcScriptEditor.h"
#include "platform/FileChooser.h"
#include "platform/MessageSheet.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "support/WindowTestSupport.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EditorMenus : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        setMessageSheetHandler([](const MessageSheetRequest&) { return answer; });
        setFileChooserHandler([this](const FileChooserRequest&) { return chosen; });
        auto script = std::make_shared<clsScript>();
        script->ScriptManager = &manager;
        script->setTitle("Untitled 1");
        w = winScriptEditor::Create();
        w->setScript(script);
        script->Editor = w;
        script->setModified(false);
        manager.AddOpenScript(script);
        ASSERT_TRUE(testsupport::showActive(w));
    }
    void TearDown() override {
        answer = 3;
        if (w)
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageSheetHandler({});
        setFileChooserHandler({});
        winScriptEditor::printDialog = nullptr;
        FLM_Preferences::Clear();
    }
    QAction* item(const char* name) { return TelvaneMenuBar::Instance().Item(name); }
    bool enabled(const char* name) {
        TelvaneMenuBar::Instance().UpdateMenus();
        return item(name)->isEnabled();
    }
    static inline int answer = 3;
    clsScriptManager manager;
    QPointer<winScriptEditor> w;
    std::optional<FileReference> chosen;
};

TEST_F(EditorMenus, FileItemsFollowTheScript) {
    EXPECT_TRUE(enabled("FileSave")) << "never saved";
    EXPECT_TRUE(enabled("FileSaveAs"));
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
    w->getDoc()->selectAll();
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("StyleBold"));
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("Size18"));
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("AlignmentCenter"));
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
    EXPECT_FALSE(w->getDoc()->selectionBold(true));
}

TEST_F(EditorMenus, NoScriptChangesNoItem) {
    auto* bare = new winScriptEditor;
    bare->open();
    ASSERT_TRUE(testsupport::showActive(bare));
    TelvaneMenuBar::Instance().UpdateMenus();
    EXPECT_FALSE(item("FileSave")->isEnabled());
    EXPECT_FALSE(item("StyleBold")->isEnabled());
    bare->close();
}

TEST_F(EditorMenus, PrintsTheChosenPagesOrNothing) {
    QString text;
    for (int i = 0; i < 260; ++i)
        text += QStringLiteral("Line %1 of the script\n").arg(i);
    w->setText(text);
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/out.pdf";
    winScriptEditor::printDialog = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return true;
    };
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FilePrint"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_EQ(data.count("/Type /Page") - data.count("/Type /Pages"), 1) << "the chosen page only";
    QFile::remove(pdf);
    winScriptEditor::printDialog = [](QPrinter&) { return false; };
    w->FilePrintAction();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(EditorMenus, CloseFromMenuAsks) {
    w->Script()->setModified(true);
    answer = 2;
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FileClose"));
    EXPECT_TRUE(w) << "Cancel keeps the window";
    w->oFileMenu_CloseFile();
    EXPECT_TRUE(w->isVisible());
}

} // namespace
