/*
 * Builds one tree of menus and actions at first use, then routes commands through it and keeps its
 * enabled states current. A triggered action carries only its object name into Dispatch, which
 * asks the targets found from the active window, front to back, and falls back on the
 * application's handlers. UpdateMenus walks the same targets in reverse, after putting the items
 * back to their flags. An event filter on the application runs that update ahead of modified keys,
 * and opening a menu runs it too.
 */
#include "app/TelvaneMenuBar.h"

#include "app/WindowMenuManager.h"
#include "scripts/mRecents.h"
#include "platform/MenuItemAccess.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

TelvaneMenuBar* instance = nullptr;

// "Cmd" in the item tables is the platform's menu-shortcut modifier, Ctrl here.
QKeySequence shortcutFor(const char* text) {
    // "Cmd+Shift+S" becomes "Ctrl+Shift+S"; the portable format keeps the parsing independent of
    // the user's language. An empty text gives an empty sequence, so the item has no shortcut.
    QString s = QString::fromLatin1(text);
    s.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    return QKeySequence(s, QKeySequence::PortableText);
}

IMenuCommandTarget* targetOf(QObject* o) { return dynamic_cast<IMenuCommandTarget*>(o); }

// The control of window that takes part in menu commands: its focus widget or the nearest of
// that widget's parents below the window.
IMenuCommandTarget* focusTargetOf(QWidget* window) {
    // The window's own focus widget, not the application's, so that a window that is not active
    // can be asked too. The walk stops below the window, because commandTargets adds the window
    // itself.
    QWidget* w = window ? window->focusWidget() : nullptr;
    for (; w && w != window; w = w->parentWidget())
        if (auto* t = targetOf(w))
            return t;
    return nullptr;
}

// Who takes a command, in order: the front window's focus control and the front window,
// then, when the front window stands in for another, that window's focus control and itself.
QList<IMenuCommandTarget*> commandTargets() {
    QList<IMenuCommandTarget*> targets;
    // With no active window the list stays empty, and commands go straight to the application's
    // handlers.
    QWidget* front = QApplication::activeWindow();
    for (QWidget* window = front; window;) {
        if (auto* t = focusTargetOf(window))
            targets.append(t);
        if (auto* t = targetOf(window))
            targets.append(t);
        auto* standIn = dynamic_cast<IMenuCommandStandIn*>(window);
        QWidget* next = standIn ? standIn->menuCommandWindow() : nullptr;
        window = next != front ? next : nullptr;
    }
    return targets;
}

// A bar opened from the keyboard (F10, Alt) holds the keyboard until Escape reaches it; it
// then hands the keyboard back to the widget that had it.
void leaveMenuBarKeyboardMode() {
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->hasFocus()) {
            // This event passes through eventFilter as well, but is not swallowed there: the
            // receiver is a bar, not a menu.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &escape);
        }
}

} // namespace

TelvaneMenuBar& TelvaneMenuBar::Instance() {
    // The pointer is set only after the constructor has returned, so nothing that runs during
    // construction may call Instance(): it would still find nullptr and start building a second
    // tree.
    if (!instance) {
        instance = new TelvaneMenuBar;
        // Before the application takes its widgets down.
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

TelvaneMenuBar::TelvaneMenuBar() {
    Quit = [] { QCoreApplication::quit(); };
    // The lookup holds this object's address, which is why the destructor withdraws it before the
    // menus go.
    MenuItemAccess::setLookup([this](const QString& name) { return Item(name); });
    FileMenu();
    EditMenu();
    FormatMenu();
    WindowMenu();
    HelpMenu();
    appHandlers_.Register(QStringLiteral("FileQuit"), [this] {
        QuitApplication();
        return true;
    });
    appHandlers_.Register(QStringLiteral("WindowBringalltoFront"), [] {
        WindowMenuManager::BringAllToFront();
        return true;
    });
    // Installed on the application, the filter sees the events of every widget, whichever window
    // has the keyboard.
    qApp->installEventFilter(this);
}

TelvaneMenuBar::~TelvaneMenuBar() {
    MenuItemAccess::setLookup(nullptr);
    if (qApp)
        qApp->removeEventFilter(this);
    // The top-level menus have no parent, and the window bars that show them do not own them, so
    // they are deleted here.
    for (QMenu* m : menus_)
        delete m; // submenus are their children
}

QMenu* TelvaneMenuBar::addMenu(const QString& name, const QString& caption) {
    auto* menu = new QMenu(caption);
    // The name goes on the menu's action as well, because Item compares the names of actions and
    // Menu finds a menu through its action.
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    SetAutoEnable(menu->menuAction(), true);
    menus_.append(menu);
    watch(menu);
    return menu;
}

QMenu* TelvaneMenuBar::addSubmenu(QMenu* parent, const QString& name, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    SetAutoEnable(menu->menuAction(), true);
    parent->addMenu(menu);
    watch(menu);
    return menu;
}

void TelvaneMenuBar::watch(QMenu* menu) {
    allMenus_.append(menu);
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateMenus(); });
}

// A caption of "-" makes a separator, which keeps its name for lookups but gets no text, shortcut
// or command. The name is copied into the connection, so it is what Dispatch receives even if the
// caption changes later.
QAction* TelvaneMenuBar::addItem(QMenu* menu, const QString& name, const QString& caption, const char* shortcut,
                                 bool autoEnable) {
    auto* action = new QAction(menu);
    action->setObjectName(name);
    SetAutoEnable(action, autoEnable);
    if (caption == QLatin1String("-")) {
        action->setSeparator(true);
    } else {
        action->setText(caption);
        if (shortcut)
            action->setShortcut(shortcutFor(shortcut));
        connect(action, &QAction::triggered, this, [this, name] { Dispatch(name); });
    }
    menu->addAction(action);
    return action;
}

void TelvaneMenuBar::FileMenu() {
    QMenu* m = addMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    addItem(m, "FileNewScript", "New Script", "Cmd+N", true);
    addItem(m, "FileOpen", "Open...", "Cmd+O", true);
    mRecents::SetSubmenu(addSubmenu(m, "FileOpenRecent", "Open Recent"));
    addItem(m, "FileClose", "Close", "Cmd+W", true);
    addItem(m, "UntitledSeparator2", "-", nullptr, true);
    // With the flag off, each update disables Save, and it stays so unless a target's menuEnabling
    // enables it; Open, with the flag on, needs no such help.
    addItem(m, "FileSave", "Save", "Cmd+S", false);
    addItem(m, "FileSaveAs", "Save As...", "Cmd+Shift+S", false);
    addItem(m, "FileReverttoSaved", "Revert to Saved", "", false);
    addItem(m, "UntitledSeparator7", "-", nullptr, true);
    addItem(m, "FilePageSetup", "Page Setup...", "Cmd+Shift+P", true);
    addItem(m, "FilePrint", "Print...", "Cmd+P", false);
    addItem(m, "UntitledSeparator1", "-", nullptr, true);
    addItem(m, "FileQuit", "&Quit", "Cmd+Q", true);
}

void TelvaneMenuBar::EditMenu() {
    QMenu* m = addMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    addItem(m, "EditUndo", "&Undo", "Cmd+Z", false);
    addItem(m, "EditRedo", "&Redo", "Cmd+Shift+Z", false);
    addItem(m, "UntitledMenu1", "-", nullptr, true);
    addItem(m, "EditCut", "Cu&t", "Cmd+X", true);
    addItem(m, "EditCopy", "&Copy", "Cmd+C", true);
    addItem(m, "EditPaste", "&Paste", "Cmd+V", true);
    addItem(m, "EditClear", "&Delete", "", true);
    addItem(m, "UntitledSeparator4", "-", nullptr, true);
    addItem(m, "EditSpellCheck", "Spell Check", "", true);
    addItem(m, "UntitledMenu0", "-", nullptr, true);
    addItem(m, "EditSelectAll", "Select &All", "Cmd+A", true);
    addItem(m, "UntitledSeparator3", "-", nullptr, true);
    addItem(m, "EditFind", "Find", "Cmd+F", false);
    // The doubled ampersand shows as one "&"; a single one would mark a mnemonic letter.
    addItem(m, "EditFindAndReplace", "Find && Replace", "Cmd+Shift+F", false);
    addItem(m, "EditPreferences", "Preferences...", "", true);
}

void TelvaneMenuBar::FormatMenu() {
    QMenu* m = addMenu(QStringLiteral("FormatMenu"), QStringLiteral("Format"));
    addSubmenu(m, "FormatFont", "Font");
    QMenu* size = addSubmenu(m, "FormatSize", "Size");
    // The item names are "Size" plus the number, from Size9 to Size72, and handlers must be
    // registered under exactly these.
    for (const char* s : {"9", "10", "12", "14", "18", "24", "32", "48", "72"})
        addItem(size, QStringLiteral("Size") + QLatin1String(s), QLatin1String(s), "", false);
    QMenu* style = addSubmenu(m, "FormatStyle", "Style");
    addItem(style, "StylePlain", "Plain", "Cmd+L", false);
    addItem(style, "StyleBold", "Bold", "Cmd+B", false);
    addItem(style, "StyleItalic", "Italic", "Cmd+I", false);
    addItem(style, "StyleUnderline", "Underline", "Cmd+U", false);
    addItem(style, "StyleStrikethrough", "Strikethrough", "Cmd+J", false);
    QMenu* align = addSubmenu(m, "FormatAlignment", "Alignment");
    addItem(align, "AlignmentLeft", "Left", "Cmd+{", true);
    addItem(align, "AlignmentCenter", "Center", "Cmd+|", true);
    addItem(align, "AlignmentRight", "Right", "Cmd+}", true);
    QMenu* spacing = addSubmenu(m, "FormatLineSpacing", "Line Spacing");
    addItem(spacing, "LineSpacing_1", "1", "", true);
    // The names leave out the decimal point: LineSpacing_15 is 1.5 and LineSpacing_25 is 2.5.
    addItem(spacing, "LineSpacing_15", "1.5", "", true);
    addItem(spacing, "LineSpacing_2", "2", "", true);
    addItem(spacing, "LineSpacing_25", "2.5", "", true);
    addItem(spacing, "LineSpacing_3", "3", "", true);
}

void TelvaneMenuBar::WindowMenu() {
    QMenu* m = addMenu(QStringLiteral("WindowMenu"), QStringLiteral("Window"));
    addItem(m, "WindowMinimize", "Minimize", "Cmd+M", true);
    addItem(m, "WindowZoom", "Zoom Window", "", true);
    addItem(m, "UntitledSeparator", "-", nullptr, true);
    addItem(m, "WindowBringalltoFront", "Bring All to Front", "", true);
    // Entries for open windows are appended to the end of this menu, so they follow this
    // separator.
    addItem(m, "UntitledSeparator0", "-", nullptr, true);
}

void TelvaneMenuBar::HelpMenu() {
    QMenu* m = addMenu(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    addItem(m, "HelpHelp", "Orlenta Help", "Cmd+?", true);
    addItem(m, "HelpDividerHelp", "-", nullptr, true);
    addItem(m, "HelpAbout", "About Orlenta", "", true);
    addItem(m, "HelpDividerAbout", "-", nullptr, true);
    addItem(m, "HelpSupport", "Support...", "", true);
    addItem(m, "HelpCheckForUpdates", "Check For Updates", "", true);
    addItem(m, "HelpDividerEnd", "-", nullptr, true);
}

bool TelvaneMenuBar::AutoEnable(const QAction* item) { return MenuItemAccess::autoEnable(item); }

void TelvaneMenuBar::SetAutoEnable(QAction* item, bool on) { MenuItemAccess::setAutoEnable(item, on); }

void TelvaneMenuBar::SetChecked(QAction* item, bool checked) { MenuItemAccess::setChecked(item, checked); }

// Each menu's own item comes before its contents: FileMenu, FileNewScript, FileOpen,
// FileOpenRecent, whatever that submenu holds, then FileClose. The list is gathered afresh on each
// call, so items added at run time are included.
QList<QAction*> TelvaneMenuBar::AllItems() const {
    QList<QAction*> out;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            out.append(a);
            if (QMenu* sub = a->menu())
                walk(sub);
        }
    };
    for (QMenu* m : menus_) {
        out.append(m->menuAction());
        walk(m);
    }
    return out;
}

QAction* TelvaneMenuBar::Item(const QString& name) const {
    // Names should be unique: of two items with the same name, only the first in this order is
    // ever found.
    for (QAction* a : AllItems())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QMenu* TelvaneMenuBar::Menu(const QString& name) const {
    QAction* a = Item(name);
    // An ordinary item has no menu, so its name gives nullptr just as an unknown one does.
    return a ? a->menu() : nullptr;
}

QMenuBar* TelvaneMenuBar::CreateMenuBar(QWidget* window) const {
    auto* bar = new QMenuBar(window);
    // The bars share the same menus, so a change of state or caption shows in every window at
    // once.
    for (QMenu* m : menus_)
        bar->addMenu(m);
    return bar;
}

bool TelvaneMenuBar::Dispatch(const QString& name) {
    // A handler that answers false passes the command on to the next target; the first true ends
    // the search.
    for (IMenuCommandTarget* t : commandTargets())
        if (t->menuHandlers().Handle(name))
            return true;
    return appHandlers_.Handle(name);
}

void TelvaneMenuBar::UpdateMenus() {
    // An update asked for during an update is dropped; it would reset the items while the targets
    // are still adjusting them.
    if (updating_)
        return;
    updating_ = true;
    for (QAction* a : AllItems())
        if (!a->isSeparator())
            a->setEnabled(AutoEnable(a));
    // Follows the loop above because entries of closed windows leave the menu here.
    WindowMenuManager::UpdateEntries();
    // The window a stand-in works for enables first; the front window and its control last.
    const QList<IMenuCommandTarget*> targets = commandTargets();
    // The last word wins: if the window disables EditPaste and its focus control then enables it,
    // the item ends up enabled.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        (*it)->menuEnabling();
    updating_ = false;
}

bool TelvaneMenuBar::QuitApplication() {
    // Visibility is tested when a window's turn comes, since closing an earlier one may have
    // hidden it. Windows closed before a refusal stay closed.
    for (QWidget* w : WindowMenuManager::WindowOrder())
        if (w && w->isVisible() && !w->close())
            return false;
    if (Quit)
        Quit();
    return true;
}

bool TelvaneMenuBar::eventFilter(QObject* watched, QEvent* event) {
    // Escape in a menu of the bar closes it and nothing more: Qt would leave the bar holding
    // the keyboard, and the next letters would go to it instead of the text.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Only the top-level menus are handled; Escape in a submenu or a context menu goes on to
        // Qt.
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && menus_.contains(menu)) {
            menu->close();
            leaveMenuBarKeyboardMode();
            return true;
        }
    }
    // Before Qt matches a key against the shortcuts: bring the enabled states up to date, so
    // that a disabled item's shortcut never fires and an enabled one always does.
    if (event->type() == QEvent::ShortcutOverride) {
        // Once per key: the event climbs the parents of the focus widget when ignored.
        QWidget* focus = QApplication::focusWidget();
        const bool first = focus ? watched == focus : watched == QApplication::activeWindow();
        auto* key = static_cast<QKeyEvent*>(event);
        // Plain typing and Shift alone skip the update, which walks the whole tree.
        if (first && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            UpdateMenus();
    }
    // The event is let through, so the shortcut is then matched against the fresh states.
    return QObject::eventFilter(watched, event);
}
