/*
 * Runs the program from start-up to quit. Open loads preferences and recent files, opens the first
 * document and then begins watching for the last document window to close; Close writes the
 * lasting state back. Commands come in through the handlers of AddMenuHandlers or from the service
 * interfaces, and meet in the same actions. m_bInitComplete divides the run: a document asked for
 * earlier is remembered, one asked for later is opened at once. Start-up and shutdown steps run
 * under separate guards, so one failure does not stop the others.
 */
#include "app/Telvane.h"

#include "app/ApplicationInterfaces.h"
#include "common/FLM_Preferences.h"
#include "common/FLM_Resources.h"
#include "common/FileTypeSets.h"
#include "app/TelvaneMenuBar.h"
#include "app/WindowMenuManager.h"
#include "scripts/clsScriptManager.h"
#include "common/mPreferences.h"
#include "scripts/mRecents.h"
#include "app/winAbout.h"
#include "app/winSplash.h"
#include "app/winSupport.h"
#include "editor/tools/SpellCheckUtilities.h"
#include "editor/tools/cboFontComboBox.h"
#include "editor/tools/clsFontMenuItem.h"
#include "editor/window/winScriptEditor.h"
#include "platform/MessageDialog.h"
#include "platform/SystemOpener.h"
#include "platform/WindowList.h"
#include "preferences/winPreferences.h"
#include "prompter/engine/IPrompterWindow.h"
#include "services/FLM_clsBugReporter.h"
#include "services/UpdaterEngine.h"
#include "services/UpdaterSettings.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>
#include <QtDebug>
#include <algorithm>

// These hooks can be replaced to run without modal windows, installed fonts or a real quit. Only
// quitHook is tested before it is called; the others must always hold a function, since calling an
// empty one throws.
std::function<void(winSplash&)> Telvane::showSplashHook = [](winSplash& splash) { splash.ShowModal(); };
std::function<void(QPageSetupDialog&)> Telvane::pageSetupHook = [](QPageSetupDialog& dialog) { dialog.exec(); };
// The same installed fonts the font box lists, metric twins of the common three included.
std::function<QStringList()> Telvane::fontFamiliesHook = [] { return cboFontComboBox::InstalledFonts(); };
std::function<void()> Telvane::quitHook = [] { Application::Quit(false); };

// Null when there is no application and also when the current one is of another class, so callers
// have to test the result.
Telvane* App() { return dynamic_cast<Telvane*>(Application::Current()); }

namespace {

// The two settings of the update checker that live in the preferences.
void wireUpdaterSettings() {
    // Setting the same functions again changes nothing, so this may be called as often as needed.
    UpdaterSettings::checkUpdatesAtStartup = [] { return mPreferences::CheckUpdatesAtStartup(); };
    UpdaterSettings::storeSoftwareUpdateLastCheck = [](const QString& when) {
        FLM_Preferences::SetStringValue(QStringLiteral("SoftwareUpdateLastCheck"), when);
    };
}

// Calls check on the event loop after any window has been asked to close: by then a window
// that agreed has left the window list.
class CloseWatcher : public QObject {
public:
    explicit CloseWatcher(std::function<void()> check) : check_(std::move(check)) {
        // A filter on the application object sees the events of every window, so none has to be
        // registered here.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Closing a child widget does not count. The window can still refuse at this point, hence
        // the delayed check; having this as its context, the timer call is dropped if the watcher
        // is destroyed first.
        if (event->type() == QEvent::Close && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            QTimer::singleShot(0, this, [this] { Application::Guard(check_); });
        // False lets the event travel on to its window; the watcher only observes.
        return false;
    }

private:
    std::function<void()> check_;
};

} // namespace

Telvane::Telvane() {
    ApplicationInterfaces::Install();
    wireUpdaterSettings();
}

Telvane::~Telvane() = default;

QAction* Telvane::MenuItem(const QString& name) { return TelvaneMenuBar::Instance().Item(name); }

QMenu* Telvane::FormatFont() { return TelvaneMenuBar::Instance().Menu(QStringLiteral("FormatFont")); }

// The handlers capture this, so they may run only while the application object lives.
// HandlesCommand in the service interface looks in this same registry.
void Telvane::AddMenuHandlers() {
    MenuHandlerRegistry& handlers = TelvaneMenuBar::Instance().ApplicationHandlers();
    handlers.Register(QStringLiteral("EditPreferences"), [this] { return _EditPreferences_Action(); });
    handlers.Register(QStringLiteral("FileNewScript"), [this] { return _FileNewScript_Action(); });
    handlers.Register(QStringLiteral("FileOpen"), [this] { return _FileOpen_Action(); });
    handlers.Register(QStringLiteral("FilePageSetup"), [this] { return _FilePageSetup_Action(); });
    handlers.Register(QStringLiteral("HelpAbout"), [this] { return _HelpAbout_Action(); });
    handlers.Register(QStringLiteral("HelpCheckForUpdates"), [this] { return _HelpCheckForUpdates_Action(); });
    handlers.Register(QStringLiteral("HelpHelp"), [this] { return _HelpHelp_Action(); });
    handlers.Register(QStringLiteral("HelpSupport"), [this] { return _HelpSupport_Action(); });
    handlers.Register(QStringLiteral("WindowBringalltoFront"), [this] { return _WindowBringalltoFront_Action(); });
}

// The order of the steps matters: preferences are loaded before the update check reads its
// setting, and the script manager and font menu are made before the first document opens.
void Telvane::Open() {
    // There is no system help book on Linux: the program's own Help item serves.
    if (QAction* item = HelpDividerAbout())
        item->setVisible(false);
    m_bMacHelpBookRegistered = false;
    // The flag was just set to false, so this divider is hidden too.
    if (QAction* item = HelpDividerEnd())
        item->setVisible(m_bMacHelpBookRegistered);

    {
        // The inner block destroys the splash before the later steps, which may show alerts of
        // their own.
        winSplash splash;
        showSplashHook(splash);
    }

    // Each later step runs under its own guard: one failing step is reported and the rest
    // still run, so the program always ends with a window.
    Guard([this] { oPageSetupDialog = std::make_unique<QPrinter>(); });
    Guard([] {
        const QString folder = UserDataFolder();
        QDir().mkpath(folder);
        SpellCheckUtilities::setUserDictionary(FileReference(folder + QStringLiteral("/user.tlx")));
        SpellCheckUtilities::setIgnoreDictionary(FileReference(folder + QStringLiteral("/ignore.tlx")));
    });
    Guard([this] { LoadPreferences(); });
    Guard([] { mRecents::LoadRecents(); });
    // Called only for its effect: the first use builds the manager, and a failure there is
    // reported under this guard.
    Guard([] { ScriptManager(); });
    Guard([this] { BuildFontMenu(); });
    Guard([this] {
        clsScriptManager& manager = ScriptManager();
        if (m_fOpenDocument) {
            // The file is copied and the member cleared before opening, so the request is used up
            // even if opening throws.
            const FileReference file = m_fOpenDocument;
            m_fOpenDocument = FileReference();
            manager.FileOpenRecentAction(file);
        }
        // With no file asked for, or one that gave no script, the user starts with a new script.
        if (manager.ScriptList().ItemCount() == 0)
            manager.FileNewAction();
    });
    Guard([] {
        if (mPreferences::CheckUpdatesAtStartup())
            HandleCheckForUpdates(false);
    });
    // From here on OpenDocument opens files directly instead of storing them.
    m_bInitComplete = true;
    // Made last, so windows closed during start-up, the splash among them, cannot end the program.
    // The test keeps a second Open from adding another watcher.
    if (!m_oCloseWatcher)
        m_oCloseWatcher = std::make_unique<CloseWatcher>([this] { QuitWhenNoDocumentWindowIsLeft(); });
}

// About, Support or preferences windows do not keep the program alive; one editor or prompter
// does.
void Telvane::QuitWhenNoDocumentWindowIsLeft() {
    // A program without an editor or prompter window has no menu left to quit from.
    for (QWidget* window : WindowList::windows())
        if (dynamic_cast<winScriptEditor*>(window) || dynamic_cast<IPrompterWindow*>(window))
            return;
    if (quitHook)
        quitHook();
}

void Telvane::LoadPreferences() {
    try {
        FLM_Preferences::Load();
    } catch (const std::exception& error) {
        // An unreadable file is set aside, not overwritten at quit; the run goes on with the
        // defaults.
        const QString path = FLM_Preferences::FilePath();
        const QString bad = path + QStringLiteral(".bad");
        // QFile::rename does not replace an existing file, so an earlier ".bad" has to go first.
        QFile::remove(bad);
        const bool moved = QFile::rename(path, bad);
        // Set only when the unreadable file is still in its place. SavePreferences then writes
        // nothing, because saving would replace the user's file with defaults. If the file was
        // moved or is gone, saving goes on as usual.
        m_bKeepPreferencesFile = !moved && QFile::exists(path);
        // Drops whatever was read before the failure, so the run does not mix old values with
        // defaults.
        FLM_Preferences::Clear();
        MessageDialog dialog;
        dialog.kind = MessageDialog::Caution;
        dialog.message = QStringLiteral("Your preferences could not be read.");
        dialog.explanation =
            moved ? QStringLiteral("The file was renamed \"%1\" and the default settings are used.")
                        .arg(QFileInfo(bad).fileName())
                  : QStringLiteral("The default settings are used. (%1)").arg(QString::fromUtf8(error.what()));
        dialog.showModal();
    }
}

void Telvane::SavePreferences() {
    if (m_bKeepPreferencesFile)
        return;
    try {
        FLM_Preferences::Save();
    } catch (const std::exception& error) {
        // The old file stays as it was.
        MessageDialog dialog;
        dialog.kind = MessageDialog::Caution;
        dialog.message = QStringLiteral("Your preferences could not be saved.");
        dialog.explanation = QString::fromUtf8(error.what());
        dialog.showModal();
    }
}

// Only one file is remembered before start-up is complete; a second early call replaces the first.
void Telvane::OpenDocument(const FileReference& file) {
    if (m_bInitComplete)
        ScriptManager().FileOpenRecentAction(file);
    else
        m_fOpenDocument = file;
}

// With three paths, the first is stored and opened by Open in place of a new script, and the other
// two are opened afterwards. Each has its own guard, so a file that fails does not keep the next
// from opening.
void Telvane::OpenWith(const QStringList& paths) {
    if (!paths.isEmpty())
        Guard([&] { OpenDocument(FileReference(paths.front())); });
    Guard([this] { Open(); });
    for (qsizetype i = 1; i < paths.size(); ++i)
        Guard([&] { OpenDocument(FileReference(paths[i])); });
}

// Three separate guards: failing to save the recent files still lets the preferences and the user
// dictionary be written.
void Telvane::Close() {
    Guard([] { mRecents::SaveRecents(); });
    Guard([this] { SavePreferences(); });
    Guard([] { SpellCheckUtilities::writeOutUserDictionary(); });
}

// When no question may be asked, the program quits and agrees to the session's end. Otherwise the
// result of the ordinary quit command is the answer, and false means the program stays.
bool Telvane::SessionEnding(bool mayAsk) {
    if (!mayAsk) {
        Application::Quit(true);
        return true;
    }
    return TelvaneMenuBar::Instance().QuitApplication();
}

// Showing a report can let events run, so a second exception may arrive before the first report is
// finished; it is only logged. The result is true in either case.
bool Telvane::UnhandledException(const std::exception& error) {
    if (m_bReporting) {
        // A report is on the screen already; a repeating fault would stack them.
        qWarning().noquote() << "Unhandled exception while reporting:"
                             << FLM_clsBugReporter::TypeOfException(error) << error.what();
        return true;
    }
    m_bReporting = true;
    // A failure inside the report is swallowed, so that m_bReporting is always reset; left set, it
    // would silence all later reports.
    try {
        ReportBug(error);
    } catch (...) {
    }
    m_bReporting = false;
    return true;
}

// Like the other menu handlers below, returns true whatever the action itself did.
bool Telvane::_EditPreferences_Action() {
    EditPreferencesAction();
    return true;
}

bool Telvane::_FileNewScript_Action() {
    ScriptManager().FileNewAction();
    return true;
}

bool Telvane::_FileOpen_Action() {
    ScriptManager().FileOpenAction();
    return true;
}

bool Telvane::_FilePageSetup_Action() {
    if (!oPageSetupDialog)
        oPageSetupDialog = std::make_unique<QPrinter>();
    // The dialog edits the application's printer directly, so the choices last for the rest of the
    // run.
    QPageSetupDialog dialog(oPageSetupDialog.get(), nullptr);
    pageSetupHook(dialog);
    return true;
}

bool Telvane::_HelpAbout_Action() {
    winAbout::ShowWindow();
    return true;
}

bool Telvane::_HelpCheckForUpdates_Action() {
    HandleCheckForUpdates(true);
    return true;
}

bool Telvane::_HelpHelp_Action() {
    ShowHelp();
    return true;
}

bool Telvane::_HelpSupport_Action() {
    winSupport::ShowWindow();
    return true;
}

bool Telvane::_WindowBringalltoFront_Action() {
    WindowMenuManager::BringAllToFront();
    return true;
}

const FileType& Telvane::DocumentFileType() { return OrlentaFileTypes::Orlenta5Script(); }

// Built on first use and destroyed with the program's other statics, not with the Telvane object.
// If the constructor throws, the next call tries again.
clsScriptManager& Telvane::ScriptManager() {
    static std::unique_ptr<clsScriptManager> m_oScriptManager = std::make_unique<clsScriptManager>();
    return *m_oScriptManager;
}

// A recent file that no longer exists is passed over without a message, and the result is still
// true.
bool Telvane::HandleOpenRecent(const FileReference& file) {
    if (file && file.exists())
        ScriptManager().FileOpenRecentAction(file);
    return true;
}

Color Telvane::EditorBackcolor() {
    m_cEditorBackcolor = Color(0x50, 0x51, 0x53);
    return m_cEditorBackcolor;
}

// The window lives on the stack: exec returns once it is closed, and it is destroyed here.
void Telvane::EditPreferencesAction() {
    winPreferences window;
    window.Display();
    window.exec();
}

void Telvane::BuildFontMenu() {
    QMenu* menu = FormatFont();
    if (!menu)
        return;
    // Works on a copy of the list, because removeAction changes the menu's own.
    const QList<QAction*> old = menu->actions();
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        menu->removeAction(*it);
        // Only actions the menu owns are deleted; one with another parent is merely taken out and
        // stays with its owner.
        if ((*it)->parent() == menu)
            delete *it;
    }
    QStringList names = fontFamiliesHook();
    if (names.isEmpty()) {
        menu->addAction(new clsFontMenuItem(QStringLiteral("None"), menu));
        return;
    }
    // Ignoring case puts "arial" before "Brush", where plain comparison would put capitals first.
    // Names that differ only in case keep the order they came in.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : names)
        menu->addAction(new clsFontMenuItem(name, menu));
}

void Telvane::FormatFontAction(const QString& fontName) {
    if (winScriptEditor* editor = ScriptManager().GetCurrentEditor())
        editor->changeFont(fontName);
}

void Telvane::HandleCheckForUpdates(bool userAsked) {
    // The checker stores "SoftwareUpdateLastCheck" (the check's start) through its hook; a
    // preferences window may ask before any application object exists.
    wireUpdaterSettings();
    UpdaterEngine::HandleCheckForUpdates(userAsked);
    // Read back after the check has stored its start time, then put into any open preferences
    // window so that it shows the new time at once.
    const QString when = mPreferences::SoftwareUpdateLastCheck();
    for (QWidget* widget : WindowList::windows())
        if (auto* window = dynamic_cast<winPreferences*>(widget))
            window->lblLastThisCheck->setText(when);
}

void Telvane::ReportBug(const std::exception& error) {
    FLM_clsBugReporter reporter;
    reporter.sCompanyName = QStringLiteral("Brennick Quillworks, Inc.");
    // This text equals AppVersion::LongVersion, so a version change has to touch both places.
    reporter.sProductName = QStringLiteral("Orlenta 5.0.3");
    reporter.sEmailAddress = FLM_clsBugReporter::supportAddress();
    reporter.Report(error, QStringLiteral("UnhandledException"), QString());
}

QString Telvane::UserDataFolder() {
    // The generic location has no application name in it, so the folder stays the same whatever
    // name Qt is given. Open creates the folder; this only builds the path.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Telvane4");
}

void Telvane::ShowHelp() {
    const QString resource = FLM_Resources::GetResource(QStringLiteral("HelpBook/Help.pdf"));
    if (resource.isEmpty() || !QFile::exists(resource))
        return;
    // The viewer needs a real file: the copy in the cache folder is refreshed each time.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    const QString copy = folder + QStringLiteral("/Help.pdf");
    // QFile::copy does not overwrite, so an old copy left here would make the next step fail.
    QFile::remove(copy);
    if (!QFile::copy(resource, copy))
        return;
    // Copying carries the source's permissions over, which may be read-only; the owner gets write
    // access to the cached file.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    // The opener reports a failure only once it has ended: the alert comes then.
    SystemOpener::open(copy, [copy] {
        // Runs after ShowHelp has returned, which is why the path is captured by value.
        MessageDialog dialog;
        dialog.kind = MessageDialog::Caution;
        dialog.message = QStringLiteral("The help could not be shown.");
        dialog.explanation = QStringLiteral("No program to show PDF files was found. The help file is %1")
                                 .arg(QDir::toNativeSeparators(copy));
        dialog.showModal();
    });
}
