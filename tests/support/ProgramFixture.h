#pragma once
// The program as its entry starts it, without the event loop: the one application object
// with its menu handlers; Open() is the test's. The splash closes at once, there is no
// update check, alerts are collected and answered, sheets answer Cancel (Don't Save while
// tearing down), the file chooser answers `chosen`. Every editor and the Find window close
// afterwards.
#include "app/Telvane.h"
#include "app/winSplash.h"
#include "common/FLM_Preferences.h"
#include "editor/tools/winScriptSearch.h"
#include "editor/window/winScriptEditor.h"
#include "platform/FileChooser.h"
#include "platform/MessageDialog.h"
#include "platform/MessageSheet.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptList.h"
#include "scripts/clsScriptManager.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace testsupport {

// Writes a settings file without the update check at start-up, then makes and registers the
// application object with its menu handlers, as the program's entry does.
inline std::unique_ptr<Telvane> makeProgram() {
    FLM_Preferences::Clear();
    FLM_Preferences::TestSetup();
    FLM_Preferences::SetBooleanValue("CheckUpdatesAtStartup", false);
    FLM_Preferences::Save();
    FLM_Preferences::Clear();
    auto app = std::make_unique<Telvane>();
    app->AddMenuHandlers();
    app->Register(false);
    return app;
}

} // namespace testsupport

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        closeWindows();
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
        app = testsupport::makeProgram();
    }
    void TearDown() override {
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        closeWindows();
        app.reset();
        setMessageSheetHandler({});
        setFileChooserHandler({});
        MessageDialog::setResponderForTesting(nullptr);
        Telvane::showSplashHook = [](winSplash& splash) { splash.ShowModal(); };
        Telvane::quitHook = [] { Application::Quit(false); };
        FLM_Preferences::Clear();
    }
    static void closeWindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<winScriptEditor*>(w) || dynamic_cast<winScriptSearch*>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The editor of the script opened last; nullptr when none is open.
    static winScriptEditor* newestEditor() {
        clsScriptList& list = Telvane::ScriptManager().ScriptList();
        return list.ItemCount() > 0 ? list.Item(list.ItemCount() - 1)->Editor.data() : nullptr;
    }

    std::unique_ptr<Telvane> app;
    std::optional<FileReference> chosen;
    QStringList alerts;
};
