/*
 * Puts the application's menu bar, commands and windows behind the interfaces that lower layers
 * call, using two adapter objects without data of their own. Most calls forward straight to
 * TelvaneMenuBar, WindowMenuManager, Telvane or the script's own windows. Where a running Telvane
 * object is needed, App() is asked at each call, and without one the call does nothing or gives an
 * empty answer. Calls that need a script's editor pass through one private accessor that throws
 * when the script has none. Install registers both adapters.
 */
#include "app/ApplicationInterfaces.h"

#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "app/WindowMenuManager.h"
#include "app/winAbout.h"
#include "common/IApplicationServices.h"
#include "common/mPreferences.h"
#include "editor/window/winScriptEditor.h"
#include "platform/OpenGLSupport.h"
#include "platform/RuntimeException.h"
#include "platform/WindowList.h"
#include "prompter/engine/IPrompterWindow.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/winPrompter.h"
#include "prompter/windows/winPrompterDirect.h"
#include "prompter/windows/winPrompterFullScreen.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"
#include "scripts/IScriptWindows.h"
#include "scripts/clsScript.h"

#include <QPrinter>

namespace {

class TelvaneServices final : public IApplicationServices {
public:
    QMenuBar* CreateMenuBar(QWidget* window) override {
        return TelvaneMenuBar::Instance().CreateMenuBar(window);
    }
    QAction* MenuItem(const QString& name) override { return TelvaneMenuBar::Instance().Item(name); }
    QMenu* Menu(const QString& name) override { return TelvaneMenuBar::Instance().Menu(name); }
    QList<QAction*> AllMenuItems() override { return TelvaneMenuBar::Instance().AllItems(); }
    bool HandlesCommand(const QString& name) override {
        return TelvaneMenuBar::Instance().ApplicationHandlers().Has(name);
    }
    bool QuitApplication() override { return TelvaneMenuBar::Instance().QuitApplication(); }

    void AddWindowMenuEntry(WindowMenuWindow* window) override { WindowMenuManager::Add(window); }
    bool HasWindowButton(const QWidget* window, Qt::WindowType hint) override {
        return WindowMenuManager::HasWindowButton(window, hint);
    }
    void MinimizeWindow(QWidget* window) override { WindowMenuManager::Minimize(window); }
    void ZoomWindow(QWidget* window) override { WindowMenuManager::Zoom(window); }

    bool OpenRecent(const FileReference& file) override { return Telvane::HandleOpenRecent(file); }
    void EditPreferences() override { Telvane::EditPreferencesAction(); }
    void ShowAbout() override { winAbout::ShowWindow(); }
    // App() is null when no application runs or when the current one is not a Telvane; the command
    // is then dropped without a message.
    void FormatFont(const QString& fontName) override {
        if (Telvane* app = App())
            app->FormatFontAction(fontName);
    }
    void ShowHelp() override {
        if (Telvane* app = App())
            app->ShowHelp();
    }
    // Static in Telvane, so unlike ReportBug and FormatFont it also works without an application
    // object.
    void CheckForUpdates(bool userAsked) override { Telvane::HandleCheckForUpdates(userAsked); }
    void ReportBug(const std::exception& error) override {
        if (Telvane* app = App())
            app->ReportBug(error);
    }
    // The printer stays owned by the application, so the caller must not delete it. It is the same
    // object the page setup dialog edits, which is how choices made there reach the code that
    // prints.
    QPrinter* PageSetup() override {
        Telvane* app = App();
        if (!app)
            return nullptr;
        // Made at start-up; a start-up that failed there still prints with a default setup.
        if (!app->oPageSetupDialog)
            app->oPageSetupDialog = std::make_unique<QPrinter>();
        return app->oPageSetupDialog.get();
    }
    std::optional<Color> EditorBackcolor() override {
        if (Telvane* app = App())
            return app->EditorBackcolor();
        // The empty value tells the caller that there is no application to ask, as distinct from
        // any real colour.
        return std::nullopt;
    }

    // The window's kind is found by casting: a prompter reloads, an editor takes the changes, and
    // any other window, or nullptr, is passed over.
    void TakeUpPreferences(QWidget* window) override {
        if (auto* prompter = dynamic_cast<IPrompterWindow*>(window))
            prompter->Reload();
        else if (auto* editor = dynamic_cast<winScriptEditor*>(window))
            editor->PreferencesChanged();
    }
};

class TelvaneScriptWindows final : public IScriptWindows {
public:
    // The script must already be held by a shared_ptr, or shared_from_this throws. Editor is
    // assigned before setScript, so code reached from there can already find the window through
    // the script.
    void MakeEditor(clsScript& script) override {
        script.Editor = winScriptEditor::Create();
        script.Editor->setScript(script.shared_from_this());
    }
    void ShowTitle(clsScript& script) override {
        winScriptEditor& window = editor(script);
        window.SetWindowModified(script.Modified());
        window.setTitle(script.Title());
    }
    void SetTabPanel(clsScript& script, int index) override { editor(script).SetTabPanel(index); }
    void SetXMLData(clsScript& script, const QByteArray& data) override { editor(script).setXMLData(data); }
    void ImportContent(clsScript& script, const QByteArray& data, const QString& extension) override {
        editor(script).importContent(data, extension);
    }
    void ShowEditor(clsScript& script) override { editor(script).Show(); }
    void CloseEditor(clsScript& script) override { editor(script).close(); }
    FTDocument* Document(clsScript& script) override { return editor(script).getDoc(); }
    // Reads the pointer directly and not through editor(), so a script without a window gives
    // nullptr here instead of an exception.
    QWidget* Window(clsScript& script) override { return script.Editor.data(); }
    void DonePrompting(clsScript& script) override { editor(script).DonePrompting(); }
    void ScrollToOffset(clsScript& script, const FTInsertionOffset& position) override {
        editor(script).ScrollToOffset(position);
    }
    void RefreshScriptList(clsScript& script) override { editor(script).RefreshScriptList(); }
    // Goes through all open windows, not one script's, since the recent files are shared; the cast
    // picks the editors out of the list.
    void RefreshRecents() override {
        for (int i = 0; i <= WindowList::count() - 1; ++i)
            if (auto* window = dynamic_cast<winScriptEditor*>(WindowList::at(i)))
                window->RefreshRecents();
    }

    // A QPointer turns null by itself when its window is destroyed. A caller can keep one while
    // events run and ask Watched afterwards whether the window is still there.
    QPointer<winScriptEditor> Watch(winScriptEditor* window) override { return window; }
    winScriptEditor* Watched(const QPointer<winScriptEditor>& window) override { return window.data(); }
    std::shared_ptr<clsScript> ScriptOf(winScriptEditor* window) override {
        return window ? window->Script() : nullptr;
    }

    // Two yes/no choices select one of four window classes. With OpenGL unusable and full screen
    // on, for example, the first two branches are passed over and winPrompterFullScreenDirect is
    // made. The window is returned without being shown; ShowPrompter does that. A script without
    // an editor is allowed here, so near may be null.
    IPrompterWindow* MakePrompter(clsScript& script) override {
        winScriptEditor* near = script.Editor.data();
        // Where OpenGL would draw on the CPU (or not at all) the picture path takes its place.
        const bool openGL = mPreferences::OpenGL() && OpenGLSupport::usableForPrompter();
        const bool fullScreen = mPreferences::FullScreenMode();
        if (openGL && fullScreen) {
            auto* w = new winPrompterFullScreen;
            // The full-screen window starts from the editor's top-left corner, and so on the
            // screen holding that corner; without an editor it keeps its own position.
            if (near) {
                w->setTop(near->Top());
                w->setLeft(near->Left());
            }
            return w;
        }
        if (openGL) {
            auto* w = new winPrompter;
            mPrompter::PlaceInAvailableArea(w, near);
            return w;
        }
        if (fullScreen) {
            auto* w = new winPrompterFullScreenDirect;
            if (near) {
                w->setTop(near->Top());
                w->setLeft(near->Left());
            }
            return w;
        }
        auto* w = new winPrompterDirect;
        mPrompter::PlaceInAvailableArea(w, near);
        return w;
    }
    // The controls are placed after Show, so they are laid out in a window already on its way to
    // the screen and not in a hidden one.
    void ShowPrompter(IPrompterWindow& window) override {
        window.Show();
        window.PositionControls();
    }
    void ClosePrompter(IPrompterWindow& window) override { window.Close(); }
    // The document comes from the script's editor, so script must not be null and its editor must
    // still exist; a missing editor throws NilObjectException.
    void DisplayScript(IPrompterWindow& window, const std::shared_ptr<clsScript>& script) override {
        window.DisplayScript(script, editor(*script).getDoc());
    }
    void ShowStandBy(clsScript& script) override { mPrompter::ShowStandBy(script.Editor.data()); }
    void CloseStandBy() override { mPrompter::CloseStandBy(); }

private:
    // Turns a missing editor into an exception that can be reported, where a plain dereference
    // would crash. The reference is good only while the window lives, so use it within the call
    // and do not store it.
    static winScriptEditor& editor(clsScript& script) {
        if (!script.Editor)
            throw NilObjectException(QStringLiteral("clsScript: the script has no editor window"));
        return *script.Editor;
    }
};

} // namespace

void ApplicationInterfaces::Install() {
    // Function statics are built on the first call and last until the program ends, so the
    // addresses handed to Set outlive any application object.
    static TelvaneServices services;
    static TelvaneScriptWindows windows;
    IApplicationServices::Set(&services);
    IScriptWindows::Set(&windows);
}
