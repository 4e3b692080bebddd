#pragma once
// The one application object: start-up (splash, settings, recent files, Font menu, first
// script), the hand-over of documents, quitting (recent files and settings written), the
// last-chance report of an unhandled error, and the commands that belong to no window.
#include "platform/Application.h"
#include "platform/Color.h"
#include "platform/FileReference.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

class FileType;
class QAction;
class QMenu;
class QObject;
class QPrinter;
class QPageSetupDialog;
class clsScriptManager;
class winPreferences;
class winSplash;

class Telvane : public Application {
public:
    Telvane();
    ~Telvane() override;

    void Open() override;
    void OpenDocument(const FileReference& file) override;
    // Starts with the documents of the command line: start-up holds one document, so the
    // first is held and the others are handed over once the program runs. A desktop hands
    // several at once when the user opens several scripts.
    void OpenWith(const QStringList& paths);
    void Close() override;
    bool UnhandledException(const std::exception& error) override;
    // Asks about modified scripts as Quit does; a Cancel keeps the program and the session.
    // Without leave to ask, quits without questions.
    bool SessionEnding(bool mayAsk) override;

    // Menu-command handlers; each answers true.
    bool _EditPreferences_Action();
    bool _FileNewScript_Action();
    bool _FileOpen_Action();
    bool _FilePageSetup_Action();
    bool _HelpAbout_Action();
    bool _HelpCheckForUpdates_Action();
    bool _HelpHelp_Action();
    bool _HelpSupport_Action();
    bool _WindowBringalltoFront_Action();
    // Registers the handlers above with the menu bar under their items' names.
    void AddMenuHandlers();

    // The script document type, "Orlenta 5 Script" (".ol5s").
    static const FileType& DocumentFileType();
    // The one script manager of the run, made at first use.
    static clsScriptManager& ScriptManager();
    // Opens or imports a recent file through the script manager; nothing for a missing file.
    static bool HandleOpenRecent(const FileReference& file);

    Color EditorBackcolor();
    // Edit > Preferences: a preferences window filled from the store, shown modally.
    static void EditPreferencesAction();
    void FormatFontAction(const QString& fontName);
    // An update check (userAsked: the user's request, which always reports its outcome); its
    // start is stored as "SoftwareUpdateLastCheck" and shown in every open preferences window.
    static void HandleCheckForUpdates(bool userAsked);
    void ReportBug(const std::exception& error);
    // Copies the help document to the cache folder and opens it with the system's viewer.
    void ShowHelp();
    // "Telvane4" in the per-user data folder.
    static QString UserDataFolder();

    bool InitComplete() const { return m_bInitComplete; }
    bool HelpBookRegistered() const { return m_bMacHelpBookRegistered; }
    FileReference HeldDocument() const { return m_fOpenDocument; }

    // Menu items by name, anywhere in the menu bar; nullptr when missing.
    static QAction* MenuItem(const QString& name);
    static QAction* HelpDividerEnd() { return MenuItem(QStringLiteral("HelpDividerEnd")); }
    static QAction* HelpDividerAbout() { return MenuItem(QStringLiteral("HelpDividerAbout")); }
    static QAction* HelpDividerHelp() { return MenuItem(QStringLiteral("HelpDividerHelp")); }
    static QAction* HelpHelp() { return MenuItem(QStringLiteral("HelpHelp")); }
    static QAction* WindowMenu() { return MenuItem(QStringLiteral("WindowMenu")); }
    static QAction* WindowZoom() { return MenuItem(QStringLiteral("WindowZoom")); }
    static QAction* WindowMinimize() { return MenuItem(QStringLiteral("WindowMinimize")); }
    static QMenu* FormatFont();
    static QAction* EditClear() { return MenuItem(QStringLiteral("EditClear")); }
    static QAction* EditPaste() { return MenuItem(QStringLiteral("EditPaste")); }
    static QAction* EditCopy() { return MenuItem(QStringLiteral("EditCopy")); }
    static QAction* EditCut() { return MenuItem(QStringLiteral("EditCut")); }
    static QAction* EditRedo() { return MenuItem(QStringLiteral("EditRedo")); }
    static QAction* EditUndo() { return MenuItem(QStringLiteral("EditUndo")); }
    static QAction* FileOpenRecent() { return MenuItem(QStringLiteral("FileOpenRecent")); }

    // The page setup shared by Page Setup and printing; made at start-up.
    std::unique_ptr<QPrinter> oPageSetupDialog;

    // Seams for tests: the splash's modal show, the page setup dialog and the installed font
    // families.
    static std::function<void(winSplash& splash)> showSplashHook;
    static std::function<void(QPageSetupDialog& dialog)> pageSetupHook;
    static std::function<QStringList()> fontFamiliesHook;
    // What closing the last editor or prompter window after start-up does: the program quits
    // (the windows left close, then Close runs).
    static std::function<void()> quitHook;

private:
    void BuildFontMenu();
    void LoadPreferences();
    void SavePreferences();
    // Quits when no editor or prompter window is left open.
    void QuitWhenNoDocumentWindowIsLeft();

    bool m_bInitComplete = false;
    bool m_bMacHelpBookRegistered = false;
    Color m_cEditorBackcolor;
    FileReference m_fOpenDocument;
    bool m_bReporting = false;
    // An unreadable preferences file that could not be set aside is not written over.
    bool m_bKeepPreferencesFile = false;
    std::unique_ptr<QObject> m_oCloseWatcher;
};

// The running application object; nullptr before one is registered.
Telvane* App();
