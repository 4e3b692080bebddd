#pragma once
// An editor window with a script of a few paragraphs, its preview made, shown and active;
// prompter windows of the picture-composing kind unless a test asks for OpenGL. Counts the
// change broadcasts (every editor's PreferencesChanged) and answers the pop-up menus, the
// colour picker and the sheets.
#include "common/FLM_Preferences.h"
#include "common/TransportableDictionary.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "editor/window/ccMiniSlider.h"
#include "editor/window/clsEditorPictureButton.h"
#include "editor/window/winScriptEditor.h"
#include "platform/ColorPicker.h"
#include "platform/MessageSheet.h"
#include "platform/PopupChoice.h"
#include "platform/SheetDialog.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/ccPrompterDirect.h"
#include "support/WindowTestSupport.h"
#include "textengine/document/FTDocument.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <optional>

// Counts the broadcasts that reach it.
class CountingEditor : public winScriptEditor {
public:
    int broadcasts = 0;
    void PreferencesChanged() override {
        ++broadcasts;
        winScriptEditor::PreferencesChanged();
    }
};

class PrompterPageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), false);
        FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), false);
        FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), false);
        winScriptEditor::showStandBy = nullptr;
        savedReport = winScriptEditor::reportBug;
        winScriptEditor::reportBug = [this](const std::exception& e) { reports << QString::fromLocal8Bit(e.what()); };
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        setPopupChoiceHandler([this](const QStringList& items, int checked) {
            menus.push_back({items, checked});
            return choice;
        });
        setColorPickerHandler([this](const QString& prompt, const Color& initial) {
            prompts << prompt;
            initials.push_back(initial);
            return picked;
        });
        editor = openEditor();
    }
    void TearDown() override {
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        for (QPointer<CountingEditor>& w : windows)
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mPrompter::CloseStandBy();
        setMessageSheetHandler({});
        setPopupChoiceHandler(nullptr);
        setColorPickerHandler(nullptr);
        setSheetHandler(nullptr);
        winScriptEditor::reportBug = savedReport;
        FLM_Preferences::Clear();
    }

    // A window made as the script manager makes one (with script s, or a new one).
    CountingEditor* openEditor(std::shared_ptr<clsScript> s = nullptr) {
        if (!s)
            s = std::make_shared<clsScript>();
        s->ScriptManager = &manager;
        s->setTitle(QStringLiteral("Evening News"));
        auto* w = new CountingEditor;
        w->open();
        w->show();
        w->setText(QStringLiteral("First line of the news.\nSecond line, read slowly.\nThird line.\nFourth."));
        w->setScript(s);
        s->Editor = w;
        s->setModified(false);
        manager.AddOpenScript(s);
        windows.push_back(w);
        script = s;
        EXPECT_TRUE(testsupport::showActive(w));
        return w;
    }
    ccPrompterDirect* preview() const { return script->MiniPrompter; }
    clsPrompter& previewEngine() const { return preview()->ccPrompter().oPrompter(); }
    void showPrompterPage() {
        editor->SetTabPanel(2);
        QApplication::processEvents();
    }

    // Which refresh the preview has had since mark(): the copy emptied and the engine's speed
    // set to a value no setting gives, so a Reload (settings again) and a DisplayScript (copy
    // again) each leave their trace.
    void mark() {
        preview()->ccPrompter().PrompterDoc()->deleteAll();
        previewEngine().Speed = 0.0123;
    }
    std::string refreshed() const {
        const bool copied = preview()->ccPrompter().PrompterDoc()->getParagraphCount() > 1;
        const bool settings = previewEngine().Speed != 0.0123;
        return copied ? "DisplayScript" : settings ? "Reload" : "none";
    }

    static bool stored(const QString& key) {
        const auto root = FLM_Preferences::Root();
        return root && root->Value(key);
    }

    struct Menu {
        QStringList items;
        int checked;
    };
    clsScriptManager manager;
    std::shared_ptr<clsScript> script;
    CountingEditor* editor = nullptr;
    std::vector<QPointer<CountingEditor>> windows;
    std::vector<Menu> menus;
    int choice = -1;
    QStringList prompts;
    std::vector<Color> initials;
    std::optional<Color> picked;
    QStringList reports;
    std::function<void(const std::exception&)> savedReport;
};
