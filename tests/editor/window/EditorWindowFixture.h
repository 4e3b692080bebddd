#pragma once
// Editor windows made as the script manager makes them, for the window tests: each with its
// script registered with one manager of type Manager; closed and the settings cleared
// afterwards. Sheets answer `answer`, the file chooser `chosen`, the print dialog counts its
// calls. EditorWindowFixture is the one over a manager that counts New and Open.
#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "editor/window/winScriptEditor.h"
#include "platform/FileChooser.h"
#include "platform/MessageSheet.h"
#include "prompter/engine/IPrompterWindow.h"
#include "support/WindowTestSupport.h"

#include <QMenuBar>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

// A manager that counts New and Open instead of opening windows.
class CountingScriptManager : public clsScriptManager {
public:
    int newCalls = 0, openCalls = 0;
    void FileNewAction() override { ++newCalls; }
    void FileOpenAction() override { ++openCalls; }
};

template <class Manager>
class BasicEditorWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        setMessageSheetHandler([this](const MessageSheetRequest& r) {
            sheets.push_back(r);
            return answer;
        });
        setFileChooserHandler([this](const FileChooserRequest&) {
            ++chooserCalls;
            return chosen;
        });
        savedPrintDialog = winScriptEditor::printDialog;
        winScriptEditor::printDialog = [this](QPrinter&) {
            ++printDialogs;
            return false;
        };
    }
    void TearDown() override {
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        // A prompter a test opened must not tick on after its manager has gone.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<IPrompterWindow*>(w) && w->isVisible())
                w->close();
        for (QPointer<winScriptEditor>& w : windows)
            if (w) {
                if (w->Script())
                    w->Script()->setModified(false);
                w->close();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageSheetHandler({});
        setFileChooserHandler({});
        winScriptEditor::printDialog = savedPrintDialog;
        FLM_Preferences::Clear();
    }
    // A new window with a new script, shown; active when asked.
    winScriptEditor* open(bool activate = true, const QString& title = QString()) {
        auto script = std::make_shared<clsScript>();
        script->ScriptManager = &manager;
        script->setTitle(title.isEmpty() ? QStringLiteral("Untitled %1").arg(windows.size() + 1) : title);
        winScriptEditor* w = winScriptEditor::Create();
        w->setScript(script);
        script->Editor = w;
        script->setModified(false);
        manager.AddOpenScript(script);
        if (refreshScriptList)
            manager.RefreshScriptList();
        scripts.push_back(script);
        windows.push_back(w);
        if (activate) {
            EXPECT_TRUE(testsupport::showActive(w));
        }
        return w;
    }
    void resizeContent(winScriptEditor* w, int width, int height) {
        w->resize(width, height + w->menuBar()->height());
        QApplication::processEvents();
    }

    Manager manager;
    // Off for tests that leave the windows' script lists to the manager.
    bool refreshScriptList = true;
    std::vector<std::shared_ptr<clsScript>> scripts;
    std::vector<QPointer<winScriptEditor>> windows;
    std::vector<MessageSheetRequest> sheets;
    int answer = 2;
    std::optional<FileReference> chosen;
    int chooserCalls = 0;
    int printDialogs = 0;
    std::function<bool(QPrinter&)> savedPrintDialog;
};

using EditorWindowFixture = BasicEditorWindowFixture<CountingScriptManager>;
