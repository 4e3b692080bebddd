#include "app/Telvane.h"

#include "app/FileTypeSets.h"
#include "app/clsScriptManager.h"

#include <memory>

const FileType& Telvane::DocumentFileType() { return OrlentaFileTypes::Orlenta5Script(); }

clsScriptManager& Telvane::ScriptManager() {
    static std::unique_ptr<clsScriptManager> m_oScriptManager = std::make_unique<clsScriptManager>();
    return *m_oScriptManager;
}

bool Telvane::HandleOpenRecent(const FileReference& file) {
    ScriptManager().FileOpenRecentAction(file);
    return true;
}
