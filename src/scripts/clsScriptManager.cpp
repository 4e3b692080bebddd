#include "scripts/clsScriptManager.h"

#include "common/FileTypeSets.h"
#include "app/Telvane.h"
#include "scripts/clsScript.h"
#include "scripts/mRecents.h"
#include "editor/window/winScriptEditor.h"
#include "platform/FileChooser.h"
#include "prompter/engine/IPrompterWindow.h"
#include "prompter/engine/mPrompter.h"

#include <QFileInfo>

void clsScriptManager::Deactivate(winScriptEditor* window) {
    if (m_oCurrentEditor == window)
        m_oCurrentEditor = nullptr;
}

std::shared_ptr<clsScript> clsScriptManager::GetCurrentScript() const {
    return m_oCurrentEditor ? m_oCurrentEditor->Script() : nullptr;
}

QString clsScriptManager::GetNewDocumentName() {
    ++m_iUntitledCount;
    return QStringLiteral("Untitled %1").arg(m_iUntitledCount);
}

void clsScriptManager::FileNewAction() {
    auto script = std::make_shared<clsScript>();
    script->ScriptManager = this;
    script->setTitle(GetNewDocumentName());
    winScriptEditor* window = winScriptEditor::Create();
    window->setScript(script);
    script->Editor = window;
    script->setModified(false);
    AddOpenScript(script);
    window->Show();
    RefreshScriptList();
}

std::shared_ptr<clsScript> clsScriptManager::ScriptForFile(bool& reused) {
    std::shared_ptr<clsScript> current = GetCurrentScript();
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
    const QString canonical = QFileInfo(a.absolutePath()).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b.absolutePath()).canonicalFilePath();
}

} // namespace

std::shared_ptr<clsScript> clsScriptManager::OpenScriptFor(const FileReference& file) const {
    for (int i = 0; i < m_oScriptList.ItemCount(); ++i) {
        std::shared_ptr<clsScript> script = m_oScriptList.Item(i);
        if (script->Editor && sameFile(script->File(), file))
            return script;
    }
    return nullptr;
}

bool clsScriptManager::OpenScript(const FileReference& file) {
    // A second window on one file would let two saves overwrite each other.
    if (const std::shared_ptr<clsScript> open = OpenScriptFor(file)) {
        if (open->Editor->isMinimized())
            open->Editor->showNormal();
        open->Editor->Show();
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
    if (!OpenScript(file))
        ImportScript(file);
    RefreshScriptList();
    mRecents::AddRecent(file, true);
}

void clsScriptManager::FileOpenAction() {
    FileChooserRequest request;
    request.filter = JoinFilter(ImportFileTypes::All(), Telvane::DocumentFileType());
    const std::optional<FileReference> file = chooseFile(request);
    if (file && file->exists())
        OpenOrImport(*file);
}

void clsScriptManager::FileOpenRecentAction(const FileReference& file) {
    if (!file.isNull() && file.exists())
        OpenOrImport(file);
}

void clsScriptManager::AddOpenScript(std::shared_ptr<clsScript> script) {
    winScriptEditor* editor = script ? script->Editor.data() : nullptr;
    m_oScriptList.Add(std::move(script));
    if (editor)
        mPrompter::ShowStandBy(editor);
}

void clsScriptManager::RemoveOpenScript(const clsScript* script) {
    m_oScriptList.Remove(script);
    if (m_oScriptList.ItemCount() == 0)
        mPrompter::CloseStandBy();
    RefreshScriptList();
}

void clsScriptManager::RefreshScriptList() {
    for (int i = 0; i <= m_oScriptList.ItemCount() - 1; ++i) {
        const std::shared_ptr<clsScript> script = m_oScriptList.Item(i);
        if (script->Editor)
            script->Editor->RefreshScriptList();
    }
}

void clsScriptManager::ReOrderList(const std::vector<std::shared_ptr<clsScript>>& scripts) {
    m_oScriptList.RemoveAll();
    for (const std::shared_ptr<clsScript>& s : scripts)
        m_oScriptList.Add(s);
    RefreshScriptList();
}

bool clsScriptManager::HasNextScript(const clsScript* script) const {
    return m_oScriptList.IndexOf(script) < m_oScriptList.ItemCount() - 1;
}

bool clsScriptManager::HasPreviousScript(const clsScript* script) const {
    return m_oScriptList.IndexOf(script) > 0;
}

void clsScriptManager::PromptNeighbour(const std::shared_ptr<clsScript>& script, int step) {
    if (!script || !script->Prompter)
        return;
    const int i = m_oScriptList.IndexOf(script.get());
    const int n = m_oScriptList.ItemCount();
    if (i < 0 || i + step < 0 || i + step > n - 1)
        return;
    const std::shared_ptr<clsScript> next = m_oScriptList.Item(i + step);
    if (!next->Editor)
        return;
    // The neighbour's own window would otherwise be orphaned, and its later close would cut
    // the link of the window now showing that script.
    if (next->Prompter && next->Prompter != script->Prompter) {
        IPrompterWindow* own = next->Prompter;
        own->Close();
        next->Prompter = nullptr;
    }
    IPrompterWindow* window = script->Prompter;
    next->Prompter = window;
    window->DisplayScript(next, next->Editor->getDoc());
    script->OnPrompterClose(nullptr);
}

void clsScriptManager::PromptNextScript(const std::shared_ptr<clsScript>& script) { PromptNeighbour(script, 1); }

void clsScriptManager::PromptPreviousScript(const std::shared_ptr<clsScript>& script) {
    PromptNeighbour(script, -1);
}
