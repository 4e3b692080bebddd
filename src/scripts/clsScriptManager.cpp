/*
 * Takes files from the menu actions into scripts and keeps the list those scripts stand in. A
 * chosen file goes through OpenOrImport, which tries OpenScript and falls back to ImportScript;
 * both let ScriptForFile decide between the current script and a new one. Window work is handed to
 * IScriptWindows, since editors and prompters are only known here as pointers. The list order also
 * decides which script PromptNeighbour passes a prompter window to.
 */
#include "scripts/clsScriptManager.h"

#include "common/FileTypeSets.h"
#include "scripts/IScriptWindows.h"
#include "scripts/clsScript.h"
#include "scripts/mRecents.h"
#include "platform/FileChooser.h"

#include <QFileInfo>
#include <QWidget>

void clsScriptManager::Activate(winScriptEditor* window) { m_oCurrentEditor = IScriptWindows::Get().Watch(window); }

// When another window was activated first, a late call for the old one changes nothing, so the
// newer editor stays current.
void clsScriptManager::Deactivate(winScriptEditor* window) {
    if (GetCurrentEditor() == window)
        m_oCurrentEditor.clear();
}

winScriptEditor* clsScriptManager::GetCurrentEditor() const {
    return m_oCurrentEditor.isNull() ? nullptr : IScriptWindows::Get().Watched(m_oCurrentEditor);
}

std::shared_ptr<clsScript> clsScriptManager::GetCurrentScript() const {
    winScriptEditor* editor = GetCurrentEditor();
    return editor ? IScriptWindows::Get().ScriptOf(editor) : nullptr;
}

// Counts up before naming, so the first script is "Untitled 1"; closing a script does not give its
// number back.
QString clsScriptManager::GetNewDocumentName() {
    ++m_iUntitledCount;
    return QStringLiteral("Untitled %1").arg(m_iUntitledCount);
}

void clsScriptManager::FileNewAction() {
    auto script = std::make_shared<clsScript>();
    script->ScriptManager = this;
    script->setTitle(GetNewDocumentName());
    IScriptWindows& windows = IScriptWindows::Get();
    windows.MakeEditor(*script);
    // Cleared once title and editor are in place, so the new script counts as untouched and
    // ScriptForFile may reuse it.
    script->setModified(false);
    AddOpenScript(script);
    windows.ShowEditor(*script);
    RefreshScriptList();
}

std::shared_ptr<clsScript> clsScriptManager::ScriptForFile(bool& reused) {
    std::shared_ptr<clsScript> current = GetCurrentScript();
    // An untouched "Untitled 1" takes the file itself; once it is edited or has a file, a new
    // script is made, so no text is replaced.
    reused = current && !current->IsSaved() && !current->Modified();
    if (reused)
        return current;
    auto script = std::make_shared<clsScript>();
    script->ScriptManager = this;
    return script;
}

namespace {

// Two references to one file, through links and "..": the same script file.
bool sameFile(const FileReference& a, const FileReference& b) {
    if (a.isNull() || b.isNull())
        return false;
    if (a == b)
        return true;
    // Canonical paths are empty for files that do not exist; without the empty check two different
    // missing files would count as the same.
    const QString canonical = QFileInfo(a.absolutePath()).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b.absolutePath()).canonicalFilePath();
}

} // namespace

std::shared_ptr<clsScript> clsScriptManager::OpenScriptFor(const FileReference& file) const {
    for (int i = 0; i < m_oScriptList.ItemCount(); ++i) {
        std::shared_ptr<clsScript> script = m_oScriptList.Item(i);
        // Scripts without an editor are passed over because OpenScript goes on to raise the window
        // of the script found.
        if (!script->Editor.isNull() && sameFile(script->File(), file))
            return script;
    }
    return nullptr;
}

bool clsScriptManager::OpenScript(const FileReference& file) {
    // A second window on one file would let two saves overwrite each other.
    if (const std::shared_ptr<clsScript> open = OpenScriptFor(file)) {
        IScriptWindows& windows = IScriptWindows::Get();
        QWidget* window = windows.Window(*open);
        if (window->isMinimized())
            window->showNormal();
        windows.ShowEditor(*open);
        return true;
    }
    bool reused = false;
    const std::shared_ptr<clsScript> script = ScriptForFile(reused);
    if (reused)
        mRecents::AddRecent(file, true);
    return script->OnOpen(file);
}

bool clsScriptManager::ImportScript(const FileReference& file) {
    bool reused = false;
    const std::shared_ptr<clsScript> script = ScriptForFile(reused);
    return script->OnImport(file);
}

void clsScriptManager::OpenOrImport(const FileReference& file) {
    // OnOpen also returns true for a marked script with broken XML, so such a file is not imported
    // as plain text after its message.
    if (!OpenScript(file))
        ImportScript(file);
    RefreshScriptList();
    mRecents::AddRecent(file, true);
}

void clsScriptManager::FileOpenAction() {
    FileChooserRequest request;
    request.filter = JoinFilter(ImportFileTypes::All(), OrlentaFileTypes::Orlenta5Script());
    const std::optional<FileReference> file = chooseFile(request);
    if (file && file->exists())
        OpenOrImport(*file);
}

void clsScriptManager::FileOpenRecentAction(const FileReference& file) {
    if (!file.isNull() && file.exists())
        OpenOrImport(file);
}

void clsScriptManager::AddOpenScript(std::shared_ptr<clsScript> script) {
    // Taken before the move below empties script; the raw pointer stays good because the list then
    // holds the object.
    clsScript* shown = script && !script->Editor.isNull() ? script.get() : nullptr;
    m_oScriptList.Add(std::move(script));
    if (shown)
        IScriptWindows::Get().ShowStandBy(*shown);
}

// The pointer is only compared; the list may drop the last reference here, so script must not be
// used after Remove.
void clsScriptManager::RemoveOpenScript(const clsScript* script) {
    m_oScriptList.Remove(script);
    if (m_oScriptList.ItemCount() == 0)
        IScriptWindows::Get().CloseStandBy();
    RefreshScriptList();
}

// Each pass holds its own shared reference, so a script stays alive while its editor rebuilds.
void clsScriptManager::RefreshScriptList() {
    for (int i = 0; i <= m_oScriptList.ItemCount() - 1; ++i) {
        const std::shared_ptr<clsScript> script = m_oScriptList.Item(i);
        if (!script->Editor.isNull())
            IScriptWindows::Get().RefreshScriptList(*script);
    }
}

void clsScriptManager::ReOrderList(const std::vector<std::shared_ptr<clsScript>>& scripts) {
    // Clearing first destroys no script that is being kept, as the caller's vector still holds
    // references to them.
    m_oScriptList.RemoveAll();
    for (const std::shared_ptr<clsScript>& s : scripts)
        m_oScriptList.Add(s);
    RefreshScriptList();
}

bool clsScriptManager::HasNextScript(const clsScript* script) const {
    return m_oScriptList.IndexOf(script) < m_oScriptList.ItemCount() - 1;
}

bool clsScriptManager::HasPreviousScript(const clsScript* script) const {
    // Index 0 has nothing before it, and an unlisted script gives -1, so both answer false.
    return m_oScriptList.IndexOf(script) > 0;
}

// Moves the window by step, 1 or -1. With three scripts, index 2 and step 1 give 3, beyond the
// last index 2, so nothing happens and the script keeps its prompter.
void clsScriptManager::PromptNeighbour(const std::shared_ptr<clsScript>& script, int step) {
    if (!script || !script->Prompter)
        return;
    const int i = m_oScriptList.IndexOf(script.get());
    const int n = m_oScriptList.ItemCount();
    if (i < 0 || i + step < 0 || i + step > n - 1)
        return;
    const std::shared_ptr<clsScript> next = m_oScriptList.Item(i + step);
    if (next->Editor.isNull())
        return;
    // The neighbour's own window would otherwise be orphaned, and its later close would cut
    // the link of the window now showing that script.
    if (next->Prompter && next->Prompter != script->Prompter) {
        IPrompterWindow* own = next->Prompter;
        IScriptWindows::Get().ClosePrompter(*own);
        next->Prompter = nullptr;
    }
    // Held in a local because OnPrompterClose makes script forget the window. That call comes
    // last, when next already owns the link, and its null position leaves the editor's caret where
    // it is.
    IPrompterWindow* window = script->Prompter;
    next->Prompter = window;
    IScriptWindows::Get().DisplayScript(*window, next);
    script->OnPrompterClose(nullptr);
}

void clsScriptManager::PromptNextScript(const std::shared_ptr<clsScript>& script) { PromptNeighbour(script, 1); }

void clsScriptManager::PromptPreviousScript(const std::shared_ptr<clsScript>& script) {
    PromptNeighbour(script, -1);
}
