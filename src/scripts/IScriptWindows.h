#pragma once
// The windows a script document is shown in, which sit above this folder: its editor window
// (clsScript::Editor) and the prompter window that plays it. The script documents make and
// reach them only through this interface; the application puts its one implementation in
// place at start-up. The editor window is only named here (QPointer<winScriptEditor> is
// copied and tested for null, never dereferenced), so every step on it is asked for below.
#include <QPointer>
#include <QString>

#include <memory>

class FTDocument;
class FTInsertionOffset;
class IPrompterWindow;
class QByteArray;
class QWidget;
class clsScript;
class winScriptEditor;

class IScriptWindows {
public:
    virtual ~IScriptWindows() = default;

    // The one in place; throws a nil-object error before the application set it.
    static IScriptWindows& Get();
    static void Set(IScriptWindows* windows);

    // The editor window of script; each step expects script.Editor to be set.
    // A new editor window showing script, put in script.Editor; hidden until shown.
    virtual void MakeEditor(clsScript& script) = 0;
    // The window's title and modified mark take the script's.
    virtual void ShowTitle(clsScript& script) = 0;
    virtual void SetTabPanel(clsScript& script, int index) = 0;
    // The editor's text becomes the engine XML file's bytes (an XmlException when they do not read).
    virtual void SetXMLData(clsScript& script, const QByteArray& data) = 0;
    // A file's content as Import reads it (a RuntimeException when it does not read).
    virtual void ImportContent(clsScript& script, const QByteArray& data, const QString& extension) = 0;
    virtual void ShowEditor(clsScript& script) = 0;
    virtual void CloseEditor(clsScript& script) = 0;
    // The editor's document (owned by its text control); the window sheets are shown on.
    virtual FTDocument* Document(clsScript& script) = 0;
    virtual QWidget* Window(clsScript& script) = 0;
    virtual void DonePrompting(clsScript& script) = 0;
    virtual void ScrollToOffset(clsScript& script, const FTInsertionOffset& position) = 0;
    virtual void RefreshScriptList(clsScript& script) = 0;
    // Every open editor window rebuilds its recent-files list.
    virtual void RefreshRecents() = 0;

    // The script manager's hold on the current editor window: a watching pointer to editor,
    // the window a pointer watches (null once closed), and the script a window shows.
    virtual QPointer<winScriptEditor> Watch(winScriptEditor* editor) = 0;
    virtual winScriptEditor* Watched(const QPointer<winScriptEditor>& editor) = 0;
    virtual std::shared_ptr<clsScript> ScriptOf(winScriptEditor* editor) = 0;

    // A new prompter window of the class the preferences choose, placed by script's editor
    // window (a window with its own lifetime).
    virtual IPrompterWindow* MakePrompter(clsScript& script) = 0;
    virtual void ShowPrompter(IPrompterWindow& window) = 0;
    virtual void ClosePrompter(IPrompterWindow& window) = 0;
    // The window prompts script, which has an editor window, from its editor's document.
    virtual void DisplayScript(IPrompterWindow& window, const std::shared_ptr<clsScript>& script) = 0;
    // The standby picture on the screen away from script's editor window, and its end.
    virtual void ShowStandBy(clsScript& script) = 0;
    virtual void CloseStandBy() = 0;
};
