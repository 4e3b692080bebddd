/*
 * Gives each script test a fresh script manager and answers its dialogs from code. SetUp installs
 * handlers that log every message sheet and file chooser request and return the reply the test has
 * preset, so nothing waits for a user. TearDown closes the windows while those handlers are still
 * in place and only then removes them. The recent files and the preferences outlive a single
 * fixture, so they are cleared both before and after each test.
 */
#pragma once
// Shared set-up of the script tests: a manager of their own, answered dialogs, files in a
// temporary folder, and every window closed afterwards.
#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "scripts/mRecents.h"
#include "editor/window/winScriptEditor.h"
#include "platform/FileChooser.h"
#include "platform/MessageSheet.h"
#include "platform/Text.h"
#include "textengine/document/FTDocument.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        mRecents::ClearRecentsMenu_Action(nullptr);
        setMessageSheetHandler([this](const MessageSheetRequest& r) {
            messages.push_back(r);
            return answer;
        });
        setFileChooserHandler([this](const FileChooserRequest& r) {
            choosers.push_back(r);
            return chosen;
        });
    }
    // The order matters: the handlers capture this fixture, so they must outlast the windows,
    // which may still ask something while closing, but must be gone before the fixture is
    // destroyed.
    void TearDown() override {
        closeAll();
        mRecents::ClearRecentsMenu_Action(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageSheetHandler({});
        setFileChooserHandler({});
        FLM_Preferences::Clear();
    }
    // Closes every window, dropping unsaved changes without a prompt of its own.
    void closeAll() {
        // Every sheet gets 3 here, so closing changed scripts neither uses the test's `answer` nor
        // adds to `messages`.
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() || qobject_cast<winScriptEditor*>(w))
                w->close();
        // Deferred deletions otherwise wait for an event loop, so they are carried out here and
        // the closed windows are gone before the test goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageSheetHandler([this](const MessageSheetRequest& r) {
            messages.push_back(r);
            return answer;
        });
    }

    // The script knows the manager but is not in its list until something adds it.
    std::shared_ptr<clsScript> newScript() {
        auto s = std::make_shared<clsScript>();
        s->ScriptManager = &manager;
        return s;
    }
    // An existing file of that name is replaced. A failed open marks the test as failed, yet the
    // path is still returned.
    FileReference write(const QString& name, const QByteArray& data) {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        f.write(data);
        return FileReference(path);
    }
    // A missing fixture file gives empty data, not an error.
    static QByteArray fixture(const QString& name) {
        QFile f(QString(ORLENTA_TEST_DATA) + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString text(const std::shared_ptr<clsScript>& s) {
        return s && s->Editor ? toQString(s->Editor->getDoc()->getText()) : QStringLiteral("<no editor>");
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const MessageSheetRequest& r : messages)
            out.push_back(r.message.toStdString());
        return out;
    }

    clsScriptManager manager;
    QTemporaryDir dir;
    std::vector<MessageSheetRequest> messages;
    // Read through `this` when a sheet is asked, so a test can change it between two steps.
    int answer = 1;
    std::vector<FileChooserRequest> choosers;
    // Empty stands for a cancelled chooser.
    std::optional<FileReference> chosen;
};
