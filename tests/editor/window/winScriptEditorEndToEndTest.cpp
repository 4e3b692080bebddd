// The first working editor from start-up on: type, make a word bold, save, close, reopen.
#include "common/FLM_Preferences.h"
#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptList.h"
#include "scripts/clsScriptManager.h"
#include "app/winSplash.h"
#include "editor/window/winScriptEditor.h"
#include "platform/FileChooser.h"
#include "platform/MessageDialog.h"
#include "platform/MessageSheet.h"
#include "platform/Text.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "support/WindowTestSupport.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class EditorEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        closeEditors();
        FLM_Preferences::Clear();
        QFile::remove(FLM_Preferences::FilePath());
        Telvane::showSplashHook = [](winSplash& splash) {
            QTimer::singleShot(0, &splash, [&splash] { splash.tmrClose.trigger(); });
            splash.ShowModal();
        };
        Telvane::fontFamiliesHook = [] { return QStringList{"Sans"}; };
        Telvane::quitHook = [] {};
        MessageDialog::setResponderForTesting([this](const MessageDialog& d) {
            alerts << d.message;
            return std::optional<MessageDialog::Result>(MessageDialog::Result::Action);
        });
        setMessageSheetHandler([](const MessageSheetRequest&) { return 2; });
        setFileChooserHandler([this](const FileChooserRequest&) { return chosen; });
        FLM_Preferences::TestSetup();
        FLM_Preferences::SetBooleanValue("CheckUpdatesAtStartup", false);
        FLM_Preferences::Save();
        FLM_Preferences::Clear();
        app = std::make_unique<Telvane>();
        app->AddMenuHandlers();
        app->Register(false);
    }
    void TearDown() override {
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        closeEditors();
        app.reset();
        setMessageSheetHandler({});
        setFileChooserHandler({});
        MessageDialog::setResponderForTesting(nullptr);
        Telvane::showSplashHook = [](winSplash& splash) { splash.ShowModal(); };
        Telvane::quitHook = [] { Application::Quit(false); };
        FLM_Preferences::Clear();
    }
    static void closeEditors() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<winScriptEditor*>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static winScriptEditor* newestEditor() {
        clsScriptList& list = Telvane::ScriptManager().ScriptList();
        return list.ItemCount() > 0 ? list.Item(list.ItemCount() - 1)->Editor.data() : nullptr;
    }
    static bool boldBetween(winScriptEditor* w, int start, int end) {
        w->getDoc()->selectSegment(0, start, 0, end);
        return w->getDoc()->selectionBold(false);
    }

    std::unique_ptr<Telvane> app;
    QTemporaryDir dir;
    std::optional<FileReference> chosen;
    QStringList alerts;
};

TEST_F(EditorEndToEnd, TypeBoldSaveCloseReopen) {
    app->Open();
    QPointer<winScriptEditor> w = newestEditor();
    ASSERT_TRUE(w);
    ASSERT_TRUE(testsupport::showActive(w));
    QWidget* canvas = w->ftcScriptCanvas;
    canvas->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(canvas, "Hello bold world");
    // Select "bold" from its end, then Ctrl+B.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(canvas, Qt::Key_Left);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(w->getDoc()->selectionBold(false));
    EXPECT_TRUE(w->Script()->Modified());

    const QString path = dir.path() + "/Show.ol5s";
    chosen = FileReference(path);
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FileSaveAs"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(w->Title(), "Show.ol5s");
    EXPECT_FALSE(w->Script()->Modified());
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FileClose"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << "an unchanged script closes without asking";

    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FileOpen"));
    winScriptEditor* again = newestEditor();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Title(), "Show.ol5s");
    EXPECT_FALSE(again->Script()->Modified());
    EXPECT_EQ(toQString(again->getDoc()->getText()), "Hello bold world");
    EXPECT_TRUE(boldBetween(again, 6, 10));
    EXPECT_FALSE(boldBetween(again, 0, 5));
    EXPECT_FALSE(boldBetween(again, 11, 16));
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("; ").toStdString();
}

} // namespace
