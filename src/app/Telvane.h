#pragma once
// The application object's part that the script documents and recent files use: the script
// document type, the one script manager and Open Recent. The program's own start-up, menus
// and commands grow on it.
#include "platform/FileReference.h"

class FileType;
class clsScriptManager;

class Telvane {
public:
    // The script document type, "Orlenta 5 Script" (".ol5s").
    static const FileType& DocumentFileType();
    // The one script manager of the run, made at first use.
    static clsScriptManager& ScriptManager();
    // Opens or imports a recent file through the script manager; nothing for a missing file.
    static bool HandleOpenRecent(const FileReference& file);
};
