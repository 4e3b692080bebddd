#include "app/Telvane.h"

#include "app/FileTypeSets.h"
#include "app/FLM_Preferences.h"
#include "app/clsScriptManager.h"
#include "platform/WindowList.h"
#include "preferences/winPreferences.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>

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

void Telvane::EditPreferencesAction() {
    winPreferences window;
    window.Display();
    window.exec();
}

void Telvane::HandleCheckForUpdates(bool) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString started = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    FLM_Preferences::SetStringValue(QStringLiteral("SoftwareUpdateLastCheck"), started);
    for (QWidget* window : WindowList::windows())
        if (auto* preferences = dynamic_cast<winPreferences*>(window))
            preferences->lblLastThisCheck->setText(started);
    QApplication::restoreOverrideCursor();
}
