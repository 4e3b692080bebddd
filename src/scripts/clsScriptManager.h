#pragma once
// The one manager of the open scripts: makes untitled scripts, opens and imports files
// (reusing an untouched untitled script), tracks the current editor, keeps the list in the
// user's order and hands a prompter window on to the next or previous script.
#include "scripts/clsScriptList.h"
#include "platform/FileReference.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class clsScript;
class winScriptEditor;

class clsScriptManager {
public:
    clsScriptManager() = default;
    virtual ~clsScriptManager() = default;
    clsScriptManager(const clsScriptManager&) = delete;
    clsScriptManager& operator=(const clsScriptManager&) = delete;

    // The window becomes the current editor.
    virtual void Activate(winScriptEditor* window);
    // Clears the current editor when it is window.
    virtual void Deactivate(winScriptEditor* window);
    // The editor window activated last; null once it has closed.
    virtual winScriptEditor* GetCurrentEditor() const;

    // Makes, shows and lists a new script "Untitled n".
    virtual void FileNewAction();
    // Asks for a file (import types and the script type) and opens or imports it.
    virtual void FileOpenAction();
    // Opens or imports file when it exists; nothing otherwise.
    virtual void FileOpenRecentAction(const FileReference& file);
    // The listed script whose file is file (links and ".." resolved); null when none.
    std::shared_ptr<clsScript> OpenScriptFor(const FileReference& file) const;
    // Opens a script file into the reusable current script or a new one; see clsScript::OnOpen.
    // A file already open brings its window to the front instead (true).
    virtual bool OpenScript(const FileReference& file);

    virtual void AddOpenScript(std::shared_ptr<clsScript> script);
    virtual void RemoveOpenScript(const clsScript* script);
    // Every listed script's editor rebuilds its script list, in list order.
    virtual void RefreshScriptList();
    // The list takes exactly scripts' order and content.
    virtual void ReOrderList(const std::vector<std::shared_ptr<clsScript>>& scripts);
    virtual clsScriptList& ScriptList() { return m_oScriptList; }

    virtual bool HasNextScript(const clsScript* script) const;
    virtual bool HasPreviousScript(const clsScript* script) const;
    // Hands script's prompter window to the script after (before) it, when that one has an
    // editor window; a prompter window of the neighbour's own is closed first.
    virtual void PromptNextScript(const std::shared_ptr<clsScript>& script);
    virtual void PromptPreviousScript(const std::shared_ptr<clsScript>& script);

    // How many untitled scripts were named in this run.
    int UntitledCount() const { return m_iUntitledCount; }

private:
    std::shared_ptr<clsScript> GetCurrentScript() const;
    QString GetNewDocumentName();
    bool ImportScript(const FileReference& file);
    // The current script when it may take a file (no file, not modified), else a new one.
    std::shared_ptr<clsScript> ScriptForFile(bool& reused);
    void PromptNeighbour(const std::shared_ptr<clsScript>& script, int step);
    void OpenOrImport(const FileReference& file);

    int m_iUntitledCount = 0;
    QPointer<winScriptEditor> m_oCurrentEditor;
    clsScriptList m_oScriptList;
};
