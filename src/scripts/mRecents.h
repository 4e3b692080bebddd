#pragma once
// The recent files behind File > Open Recent: at most ten, newest first, each once; shown as
// the submenu's entries and on every editor's File page; stored as "Recent0" ... "Recent9"
// (the absolute path's UTF-8 in Base64, lines of 76).
#include "scripts/clsRecentMenu.h"
#include "platform/FileReference.h"

#include <vector>

class QMenu;

namespace mRecents {

// The file entries, newest first.
const std::vector<clsRecentMenu*>& aroRecents();
// The Open Recent submenu (the menu bar's "FileOpenRecent", which the bar hands over with
// SetSubmenu as it is built; before that, or once the bar is gone, one of the module's own).
// Its children are always the entries, then, with any entry, "-" and "Clear Menu".
QMenu* Submenu();
// Moves the entries to menu (the module keeps no ownership of it).
void SetSubmenu(QMenu* menu);

// Puts an existing file at the front (an equal saved reference moves; the eleventh goes);
// with refresh the editors' lists and the clear entry follow at once.
void AddRecent(const FileReference& file, bool refresh);
// Rebuilds the list from the store, oldest position first.
void LoadRecents();
// Stores the list ("" beyond its end) and runs the change broadcast.
void SaveRecents();
// Adds "-" and "Clear Menu" when there are entries and they are missing.
void AddClearMenu();
// Every editor window rebuilds its recent-files list, in window-list order.
void RefreshRecentsList();
// Hands the entry's file to the application; true.
bool RecentsMenu_Action(clsRecentMenu* entry);
// Empties the list and the submenu; true.
bool ClearRecentsMenu_Action(clsRecentMenu* entry);

// The separator and clear entry while in the submenu; null otherwise.
clsRecentMenu* MenuSeparator();
clsRecentMenu* ClearMenu();

} // namespace mRecents
