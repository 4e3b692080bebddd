/*
 * Keeps the recent files twice in step: as a vector, newest first, and as actions at the top of a
 * submenu. AddRecent, removeEntry and clearAll change both together, so an index in the vector
 * matches the entry's place in the menu. The state is shared by the whole module and survives a
 * change of submenu through SetSubmenu. LoadRecents rebuilds it by replaying stored references
 * through AddRecent, and SaveRecents writes it back.
 */
#include "scripts/mRecents.h"

#include "common/FLM_Preferences.h"
#include "common/IApplicationServices.h"
#include "common/mPreferences.h"
#include "platform/Bytes.h"
#include "scripts/IScriptWindows.h"

#include <QFileInfo>
#include <QMenu>
#include <QPointer>

namespace mRecents {

namespace {

std::vector<clsRecentMenu*> gRecents;
clsRecentMenu* oMenuSeparator = nullptr;
clsRecentMenu* oClearMenu = nullptr;
// Becomes null by itself when the menu bar destroys its menu; Submenu then falls back to gOwnMenu.
QPointer<QMenu> gMenu;
QMenu* gOwnMenu = nullptr;

constexpr int kMaxRecents = 10;

void removeEntry(size_t index) {
    clsRecentMenu* entry = gRecents[index];
    QObject::disconnect(entry, nullptr, nullptr, nullptr);
    gRecents.erase(gRecents.begin() + static_cast<std::ptrdiff_t>(index));
    Submenu()->removeAction(entry);
    // Later: the entry may be the sender of the call that removes it.
    entry->deleteLater();
}

// Empties the list and the submenu.
void clearAll() {
    for (clsRecentMenu* entry : gRecents)
        QObject::disconnect(entry, nullptr, nullptr, nullptr);
    if (oClearMenu)
        QObject::disconnect(oClearMenu, nullptr, nullptr, nullptr);
    // The clear entry and separator are forgotten too, so that AddClearMenu makes new ones for the
    // next entries.
    gRecents.clear();
    oClearMenu = nullptr;
    oMenuSeparator = nullptr;
    QMenu* menu = Submenu();
    // A copy of the action list, so removing actions from the menu does not disturb the loop.
    // Deletion is deferred because "Clear Menu" may itself be the sender.
    QList<QAction*> children = menu->actions();
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        menu->removeAction(children[i]);
        children[i]->deleteLater();
    }
}

// Only the last extension goes: "Speech.v2.rtf" is shown as "Speech.v2".
QString entryText(const FileReference& file) { return QFileInfo(file.name()).completeBaseName(); }

} // namespace

const std::vector<clsRecentMenu*>& aroRecents() { return gRecents; }

QMenu* Submenu() {
    if (!gMenu) {
        if (!gOwnMenu) {
            gOwnMenu = new QMenu; // lives as long as the program's menus
            gOwnMenu->setObjectName(QStringLiteral("FileOpenRecent"));
            gOwnMenu->setTitle(QStringLiteral("Open Recent"));
        }
        gMenu = gOwnMenu;
    }
    return gMenu;
}

void SetSubmenu(QMenu* menu) {
    // Fetched before gMenu changes, as Submenu would otherwise return the new menu and the entries
    // would stay behind.
    QMenu* old = Submenu();
    const QList<QAction*> children = old->actions();
    for (QAction* a : children)
        old->removeAction(a);
    gMenu = menu;
    for (QAction* a : children) {
        // The new menu becomes the parent, so the entries do not die with the old one.
        a->setParent(menu);
        menu->addAction(a);
    }
}

clsRecentMenu* MenuSeparator() { return oMenuSeparator; }
clsRecentMenu* ClearMenu() { return oClearMenu; }

void AddRecent(const FileReference& file, bool refresh) {
    if (file.isNull() || !file.exists())
        return;
    const QByteArray reference = file.savedReference();
    for (size_t i = 0; i < gRecents.size(); ++i) {
        if (gRecents[i]->fRecent.savedReference() == reference) {
            // Removed before the size check: with ten entries, re-adding one leaves nine and no
            // other file is lost, while a new file pushes out index 9. The loop must stop here,
            // since the erase shifts the indexes.
            removeEntry(i);
            break;
        }
    }
    if (gRecents.size() >= static_cast<size_t>(kMaxRecents))
        removeEntry(kMaxRecents - 1);
    QMenu* menu = Submenu();
    auto* entry = new clsRecentMenu(entryText(file), menu);
    entry->fRecent = file;
    QObject::connect(entry, &QAction::triggered, entry, [entry] { RecentsMenu_Action(entry); });
    const QList<QAction*> children = menu->actions();
    // Inserting before the first action keeps files ahead of the separator; in an empty menu the
    // null position appends.
    menu->insertAction(children.isEmpty() ? nullptr : children.first(), entry);
    gRecents.insert(gRecents.begin(), entry);
    if (refresh) {
        RefreshRecentsList();
        AddClearMenu();
    }
}

void AddClearMenu() {
    if (gRecents.empty() || oClearMenu)
        return;
    QMenu* menu = Submenu();
    oMenuSeparator = new clsRecentMenu(QStringLiteral("-"), menu);
    oMenuSeparator->setSeparator(true);
    oMenuSeparator->setText(QString()); // a separator with text is drawn with its text beside it
    menu->addAction(oMenuSeparator);
    oClearMenu = new clsRecentMenu(QStringLiteral("Clear Menu"), menu);
    QObject::connect(oClearMenu, &QAction::triggered, oClearMenu, [] { ClearRecentsMenu_Action(oClearMenu); });
    menu->addAction(oClearMenu);
}

bool ClearRecentsMenu_Action(clsRecentMenu*) {
    clearAll();
    RefreshRecentsList();
    return true;
}

void RefreshRecentsList() {
    IScriptWindows::Get().RefreshRecents();
}

bool RecentsMenu_Action(clsRecentMenu* entry) {
    if (IApplicationServices* services = IApplicationServices::Get())
        services->OpenRecent(entry ? entry->fRecent : FileReference());
    return true;
}

void SaveRecents() {
    // Every slot is blanked first, so after the list shrinks to three, slots 3 to 9 hold no
    // leftovers.
    for (int n = 0; n < kMaxRecents; ++n)
        FLM_Preferences::SetStringValue(QStringLiteral("Recent%1").arg(n), QString());
    for (size_t n = 0; n < gRecents.size(); ++n)
        FLM_Preferences::SetStringValue(QStringLiteral("Recent%1").arg(n),
                                        base64EncodeLines(gRecents[n]->fRecent.savedReference(), 76));
    mPreferences::Update();
}

void LoadRecents() {
    clearAll();
    // Runs from 9 down to 0 because AddRecent inserts at the front, which leaves "Recent0" on top.
    // Slots that do not decode, or whose file no longer exists, are skipped and the rest close up.
    for (int n = kMaxRecents - 1; n >= 0; --n) {
        const QString stored = FLM_Preferences::StringValue(QStringLiteral("Recent%1").arg(n), QString());
        const std::optional<QByteArray> reference = base64Decode(stored);
        if (!reference || reference->isEmpty())
            continue;
        if (const std::optional<FileReference> file = FileReference::resolveSavedReference(*reference))
            AddRecent(*file, false);
    }
    AddClearMenu();
}

} // namespace mRecents
