/*
 * Exercises the one application-wide menu bar: its tree, lookup by name, the enabling pass,
 * command routing and the entries that follow open windows. Window and Control are small widgets
 * with replaceable enabling hooks and handler registries, so a test can see which of them is asked
 * and in what order. A key or Dispatch depends on the front window and its focused control, so
 * showFocused comes before those checks. The bar outlives each test, so whatever a test sets on
 * it, such as handlers, the window order or Quit, is put back before the next one.
 */
#include "app/MenuItems.h"
#include "app/TelvaneMenuBar.h"
#include "app/WindowMenuItem.h"
#include "app/WindowMenuManager.h"
#include "common/WindowMenuWindow.h"
#include "support/WindowTestSupport.h"
#include "support/Waiting.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

TelvaneMenuBar& bar() { return TelvaneMenuBar::Instance(); }

// One expected item. The caption "-" stands for a separator, for which the text is not compared,
// and an empty shortcut means the action has none. autoEnable is the state an enabling pass gives
// the item before windows have their say.
struct Row {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool autoEnable;
};

// Compares by position, so a moved item fails as surely as a missing one. An ASSERT here leaves
// only this helper, and the calling test goes on to the next menu.
void expectItems(QMenu* menu, const std::vector<Row>& rows) {
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    // Has to hold before the loop, which indexes items by the number of rows and would run past
    // the end of a shorter menu.
    ASSERT_EQ(items.size(), qsizetype(rows.size())) << menu->objectName().toStdString();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        QAction* a = items[qsizetype(i)];
        EXPECT_EQ(a->objectName(), r.name);
        const bool separator = QString(r.caption) == "-";
        EXPECT_EQ(a->isSeparator(), separator) << r.name;
        if (!separator) {
            EXPECT_EQ(a->text(), r.caption) << r.name;
        }
        // PortableText gives "Ctrl+Shift+S" whatever the locale, and an action without a shortcut
        // gives the empty string of its row.
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), r.shortcut) << r.name;
        EXPECT_EQ(TelvaneMenuBar::AutoEnable(a), r.autoEnable) << r.name;
        // The lookup must lead back to this very action, so a name used twice in the bar would
        // fail for one of its two items.
        EXPECT_EQ(bar().Item(r.name), a) << r.name;
    }
}

TEST(MenuBar, TheMenuTree) {
    // Entries of windows that earlier tests closed leave at this update.
    bar().UpdateMenus();
    const QList<QMenu*> menus = bar().Menus();
    ASSERT_EQ(menus.size(), 5);
    const char* names[] = {"FileMenu", "EditMenu", "FormatMenu", "WindowMenu", "HelpMenu"};
    const char* captions[] = {"&File", "&Edit", "Format", "Window", "Help"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(menus[i]->objectName(), names[i]);
        EXPECT_EQ(menus[i]->title(), captions[i]);
        EXPECT_TRUE(TelvaneMenuBar::AutoEnable(menus[i]->menuAction()));
    }
    expectItems(menus[0], {{"FileNewScript", "New Script", "Ctrl+N", true},
                           {"FileOpen", "Open...", "Ctrl+O", true},
                           {"FileOpenRecent", "Open Recent", "", true},
                           {"FileClose", "Close", "Ctrl+W", true},
                           {"UntitledSeparator2", "-", "", true},
                           {"FileSave", "Save", "Ctrl+S", false},
                           {"FileSaveAs", "Save As...", "Ctrl+Shift+S", false},
                           {"FileReverttoSaved", "Revert to Saved", "", false},
                           {"UntitledSeparator7", "-", "", true},
                           {"FilePageSetup", "Page Setup...", "Ctrl+Shift+P", true},
                           {"FilePrint", "Print...", "Ctrl+P", false},
                           {"UntitledSeparator1", "-", "", true},
                           {"FileQuit", "&Quit", "Ctrl+Q", true}});
    // A single & marks the mnemonic letter, while && shows as one ampersand: "Find && Replace"
    // reads "Find & Replace" on screen.
    expectItems(menus[1], {{"EditUndo", "&Undo", "Ctrl+Z", false},
                           {"EditRedo", "&Redo", "Ctrl+Shift+Z", false},
                           {"UntitledMenu1", "-", "", true},
                           {"EditCut", "Cu&t", "Ctrl+X", true},
                           {"EditCopy", "&Copy", "Ctrl+C", true},
                           {"EditPaste", "&Paste", "Ctrl+V", true},
                           {"EditClear", "&Delete", "", true},
                           {"UntitledSeparator4", "-", "", true},
                           {"EditSpellCheck", "Spell Check", "", true},
                           {"UntitledMenu0", "-", "", true},
                           {"EditSelectAll", "Select &All", "Ctrl+A", true},
                           {"UntitledSeparator3", "-", "", true},
                           {"EditFind", "Find", "Ctrl+F", false},
                           {"EditFindAndReplace", "Find && Replace", "Ctrl+Shift+F", false},
                           {"EditPreferences", "Preferences...", "", true}});
    expectItems(menus[2], {{"FormatFont", "Font", "", true},
                           {"FormatSize", "Size", "", true},
                           {"FormatStyle", "Style", "", true},
                           {"FormatAlignment", "Alignment", "", true},
                           {"FormatLineSpacing", "Line Spacing", "", true}});
    // The closing separator divides the fixed items from the window entries. Five rows match only
    // while no window has an entry, hence the update at the top of the test.
    expectItems(menus[3], {{"WindowMinimize", "Minimize", "Ctrl+M", true},
                           {"WindowZoom", "Zoom Window", "", true},
                           {"UntitledSeparator", "-", "", true},
                           {"WindowBringalltoFront", "Bring All to Front", "", true},
                           {"UntitledSeparator0", "-", "", true}});
    expectItems(menus[4], {{"HelpHelp", "Orlenta Help", "Ctrl+?", true},
                           {"HelpDividerHelp", "-", "", true},
                           {"HelpAbout", "About Orlenta", "", true},
                           {"HelpDividerAbout", "-", "", true},
                           {"HelpSupport", "Support...", "", true},
                           {"HelpCheckForUpdates", "Check For Updates", "", true},
                           {"HelpDividerEnd", "-", "", true}});
    expectItems(bar().Menu("FormatSize"), {{"Size9", "9", "", false},
                                           {"Size10", "10", "", false},
                                           {"Size12", "12", "", false},
                                           {"Size14", "14", "", false},
                                           {"Size18", "18", "", false},
                                           {"Size24", "24", "", false},
                                           {"Size32", "32", "", false},
                                           {"Size48", "48", "", false},
                                           {"Size72", "72", "", false}});
    expectItems(bar().Menu("FormatStyle"), {{"StylePlain", "Plain", "Ctrl+L", false},
                                            {"StyleBold", "Bold", "Ctrl+B", false},
                                            {"StyleItalic", "Italic", "Ctrl+I", false},
                                            {"StyleUnderline", "Underline", "Ctrl+U", false},
                                            {"StyleStrikethrough", "Strikethrough", "Ctrl+J", false}});
    expectItems(bar().Menu("FormatAlignment"), {{"AlignmentLeft", "Left", "Ctrl+{", true},
                                                {"AlignmentCenter", "Center", "Ctrl+|", true},
                                                {"AlignmentRight", "Right", "Ctrl+}", true}});
    expectItems(bar().Menu("FormatLineSpacing"), {{"LineSpacing_1", "1", "", true},
                                                  {"LineSpacing_15", "1.5", "", true},
                                                  {"LineSpacing_2", "2", "", true},
                                                  {"LineSpacing_25", "2.5", "", true},
                                                  {"LineSpacing_3", "3", "", true}});
    // These two submenus get their contents at run time. The FontMenu test in TelvaneTest.cpp
    // finds the font names in the second one after Open.
    EXPECT_TRUE(bar().Menu("FileOpenRecent")->actions().isEmpty());
    EXPECT_TRUE(bar().Menu("FormatFont")->actions().isEmpty());
}

TEST(MenuBar, FoundByNameAnywhere) {
    // For an item that carries a submenu, the accessor gives the submenu's own menuAction, which
    // is what has to be enabled or hidden.
    EXPECT_EQ(FileOpenRecent(), bar().Menu("FileOpenRecent")->menuAction());
    EXPECT_EQ(FormatFont(), bar().Menu("FormatFont")->menuAction());
    EXPECT_EQ(WindowMenu(), bar().Menus()[3]->menuAction());
    EXPECT_EQ(EditUndo()->objectName(), "EditUndo");
    EXPECT_EQ(HelpDividerEnd()->objectName(), "HelpDividerEnd");
    // An unknown name gives null, so a caller with a name that may be absent has to test the
    // result.
    EXPECT_EQ(bar().Item("NoSuchItem"), nullptr);
    EXPECT_EQ(&TelvaneMenuBar::Instance(), &bar());
    QAction* spell = bar().Item("EditSpellCheck");
    // Checkable and checked move together: true sets both, false takes both away.
    TelvaneMenuBar::SetChecked(spell, true);
    EXPECT_TRUE(spell->isCheckable() && spell->isChecked());
    TelvaneMenuBar::SetChecked(spell, false);
    EXPECT_FALSE(spell->isChecked());
    EXPECT_FALSE(spell->isCheckable()) << "no empty check box left behind";
}

// A control that takes part in menu commands.
class Control : public QWidget, public IMenuCommandTarget {
public:
    using QWidget::QWidget;
    MenuHandlerRegistry& menuHandlers() override { return handlers; }
    // Calling an empty std::function throws std::bad_function_call, so the hook is tested first
    // and a control without one takes part silently.
    void menuEnabling() override {
        if (enabling)
            enabling();
    }
    MenuHandlerRegistry handlers;
    std::function<void()> enabling;
};

// A window with one focusable control as its central widget. The control is a child of the window
// and is deleted with it, so tests must not keep the pointer longer.
class Window : public WindowMenuWindow {
public:
    explicit Window(const QString& title, Qt::WindowFlags flags = Qt::Window) : WindowMenuWindow(nullptr, flags) {
        setWindowTitle(title);
        control = new Control(this);
        control->setFocusPolicy(Qt::StrongFocus);
        setCentralWidget(control);
        resize(300, 200);
    }
    std::function<void()> enabling;
    Control* control;

protected:
    // Runs for the front window during an enabling pass, after the items have gone back to their
    // auto-enable states and before the focused control's menuEnabling.
    void EnableMenuItems() override {
        if (enabling)
            enabling();
    }
};

// Activation comes first because a widget has the focus only while its window is the active one. A
// false result lets the test stop before keys go to the wrong window.
bool showFocused(Window& w) {
    if (!testsupport::showActive(&w))
        return false;
    w.control->setFocus();
    return w.control->hasFocus();
}

class MenuCommands : public ::testing::Test {
protected:
    void SetUp() override {
        bar().ApplicationHandlers().Register("FileNewScript", [this] {
            ++newScripts;
            return true;
        });
    }
    // The handler captures the fixture, and the bar lives on. Left registered, it would count into
    // a destroyed object at the next Ctrl+N. GoogleTest calls TearDown even when an ASSERT ended
    // the test body.
    void TearDown() override { bar().ApplicationHandlers().Unregister("FileNewScript"); }
    int newScripts = 0;
};

// Each window has a menu bar widget of its own, but the actions and menus on it are shared.
// Enabling or renaming an item for one window therefore shows in the other too.
TEST_F(MenuCommands, SameActionsOnEveryWindow) {
    Window a("A"), b("B");
    ASSERT_NE(a.menuBar(), b.menuBar());
    ASSERT_EQ(a.menuBar()->actions().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.menuBar()->actions()[i], b.menuBar()->actions()[i]);
        EXPECT_EQ(a.menuBar()->actions()[i]->menu(), bar().Menus()[i]);
    }
}

TEST_F(MenuCommands, CtrlNFromEveryWindow) {
    Window a("A"), b("B"), bare("Full screen", Qt::Window | Qt::FramelessWindowHint);
    int closes = 0;
    // A handler returns true for "handled", which ends the routing. Here ++closes > 0 counts the
    // call and is true from the first one on.
    bare.menuHandlers().Register("FileClose", [&closes] { return ++closes > 0; });
    // With the bar hidden, Ctrl+N must still reach the shared action, as a full screen window
    // needs.
    bare.setMenuBarVisible(false);
    for (Window* w : {&a, &b, &bare}) {
        ASSERT_TRUE(showFocused(*w)) << w->windowTitle().toStdString();
        // Comparing with the count just before the key catches a shortcut delivered twice as well
        // as one that is lost.
        const int before = newScripts;
        QTest::keyClick(w->control, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(newScripts, before + 1) << w->windowTitle().toStdString();
    }
    EXPECT_FALSE(bare.menuBar()->isVisible());
    // The window's own items work as its shortcuts too.
    ASSERT_TRUE(showFocused(bare));
    QTest::keyClick(bare.control, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(closes, 1);
    // Disabled by the front window's enabling: the shortcut does nothing.
    a.enabling = [] { bar().Item("FileNewScript")->setEnabled(false); };
    ASSERT_TRUE(showFocused(a));
    QTest::keyClick(a.control, Qt::Key_N, Qt::ControlModifier);
    // The three come from the loop, one for each window, so the press on the disabled item added
    // none.
    EXPECT_EQ(newScripts, 3);
    a.enabling = nullptr;
    // No UpdateMenus is called between removing the hook and this press. The press itself has to
    // run the pass, which gives the item its enabled state back, and the count goes from 3 to 4.
    QTest::keyClick(a.control, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(newScripts, 4);
}

TEST_F(MenuCommands, DisabledByDefaultUntilEnabled) {
    Window w("W");
    int saves = 0;
    // Registered in lower case and reached through FileSave: handler names match without regard to
    // letter case.
    w.menuHandlers().Register("filesave", [&saves] { return ++saves > 0; });
    ASSERT_TRUE(showFocused(w));
    QTest::keyClick(w.control, Qt::Key_S, Qt::ControlModifier);
    // FileSave starts each pass disabled and nothing has enabled it yet, so a registered handler
    // alone is not enough.
    EXPECT_EQ(saves, 0);
    w.enabling = [] { bar().Item("FileSave")->setEnabled(true); };
    QTest::keyClick(w.control, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);

    // Every pass starts from the auto-enable states.
    bar().Item("FilePrint")->setEnabled(true);
    // Both items are set against their defaults. The pass turns FilePrint off and FileNewScript on
    // again, while FileSave stays enabled because the window's hook, still in place, runs after
    // the reset.
    bar().Item("FileNewScript")->setEnabled(false);
    bar().UpdateMenus();
    EXPECT_FALSE(bar().Item("FilePrint")->isEnabled());
    EXPECT_TRUE(bar().Item("FileNewScript")->isEnabled());
    EXPECT_TRUE(bar().Item("FileSave")->isEnabled());
    for (const char* off : {"FileSaveAs", "EditUndo", "Size72", "StyleBold", "EditFind"})
        EXPECT_FALSE(bar().Item(off)->isEnabled()) << off;
}

// Each handler adds its letter to asked and answers as its row says. In the second row the control
// adds "c" and declines, the window adds "w" and accepts, and the application is not asked, which
// leaves "cw".
TEST_F(MenuCommands, RoutingOrder) {
    Window w("W");
    ASSERT_TRUE(showFocused(w));
    const struct {
        const char* name;
        bool control, window, app;
        const char* asked;
        bool handled;
    } rows[] = {
        {"control handles", true, true, true, "c", true},
        {"control declines, window handles", false, true, true, "cw", true},
        {"only the application", false, false, true, "cwa", true},
        {"nobody", false, false, false, "cwa", false},
    };
    for (const auto& r : rows) {
        QString asked;
        // The comma operator adds the letter first and then returns the row's answer. Registering
        // again under the same name replaces the handler of the round before; otherwise letters
        // would appear twice.
        w.control->handlers.Register("EditCopy", [&] { return asked += "c", r.control; });
        w.menuHandlers().Register("editcopy", [&] { return asked += "w", r.window; });
        bar().ApplicationHandlers().Register("EDITCOPY", [&] { return asked += "a", r.app; });
        EXPECT_EQ(bar().Dispatch("EditCopy"), r.handled) << r.name;
        EXPECT_EQ(asked, r.asked) << r.name;
    }
    bar().ApplicationHandlers().Unregister("EditCopy");
    // The menu item itself routes the same way.
    int copies = 0;
    w.menuHandlers().Register("EditCopy", [&copies] { return ++copies > 0; });
    // The loop's handlers refer to variables that ended with it. The application's and the
    // control's are unregistered and the window's replaced before the item is triggered, so none
    // of them can run again.
    w.control->handlers.Unregister("EditCopy");
    bar().Item("EditCopy")->trigger();
    EXPECT_EQ(copies, 1);
}

// Both hooks set the same item, so its final state shows who spoke last: the window enables
// EditUndo, then the control disables it, and the control wins.
TEST_F(MenuCommands, FocusControlEnablesAfterTheWindow) {
    Window w("W");
    ASSERT_TRUE(showFocused(w));
    QString order;
    w.enabling = [&order] {
        order += "w";
        bar().Item("EditUndo")->setEnabled(true);
    };
    w.control->enabling = [&order] {
        order += "c";
        bar().Item("EditUndo")->setEnabled(false);
    };
    bar().UpdateMenus();
    EXPECT_EQ(order, "wc");
    EXPECT_FALSE(bar().Item("EditUndo")->isEnabled());
    // The menu's opening runs the pass too.
    order.clear();
    // Emitting the signal by hand stands for opening the menu, without a popup that would have to
    // be closed again.
    emit bar().Menu("EditMenu")->aboutToShow();
    EXPECT_EQ(order, "wc");
}

// The window entries after the Window menu's fixed items.
QList<WindowMenuItem*> entries() {
    bar().UpdateMenus();
    QList<WindowMenuItem*> out;
    for (QAction* a : bar().Menu("WindowMenu")->actions())
        if (auto* e = dynamic_cast<WindowMenuItem*>(a))
            out.append(e);
    return out;
}

TEST(WindowMenu, EntriesFollowTheWindows) {
    // Carries out deletions still pending from earlier tests. Windows that are left after that are
    // counted in before, and mid(before) then skips their entries.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qsizetype before = entries().size();
    // Made with new because WA_DeleteOnClose makes Qt delete the window itself, which a window on
    // the stack would not survive.
    auto* a = new Window("Alpha");
    a->setAttribute(Qt::WA_DeleteOnClose);
    // "[*]" is Qt's place for the modified mark and drops out of an unmodified window's entry.
    // "Beta[*]" and "Beta" thus give two entries of equal text, told apart by their Window().
    Window b("Beta[*]"), twin("Beta");
    a->show();
    b.show();
    twin.show();
    QList<WindowMenuItem*> list = entries();
    ASSERT_EQ(list.size(), before + 3);
    list = list.mid(before);
    EXPECT_EQ(list[0]->text(), "Alpha");
    EXPECT_EQ(list[1]->text(), "Beta");
    EXPECT_EQ(list[2]->text(), "Beta");
    EXPECT_EQ(list[1]->Window(), &b);
    EXPECT_FALSE(list[1]->isCheckable());
    EXPECT_TRUE(list[1]->isEnabled());
    EXPECT_TRUE(list[0]->shortcut().isEmpty());
    b.setWindowTitle("Beta & Co [*][*]");
    // A new title does not reach the entry by itself; the old text stays until the next pass.
    EXPECT_EQ(list[1]->text(), "Beta");
    list = entries().mid(before);
    // Two placeholders in a row are Qt's way to write a literal "[*]", so one remains. The & is
    // doubled, as it would otherwise be taken for a mnemonic.
    EXPECT_EQ(list[1]->text(), "Beta && Co [*]");

    // Choosing an entry brings its window forward, hidden or not.
    twin.hide();
    ASSERT_EQ(entries().size(), before + 3); // a hidden window keeps its entry
    // list was fetched before the latest pass, so this relies on entries of surviving windows
    // being kept and not made anew.
    list[2]->trigger();
    EXPECT_TRUE(twin.isVisible());
    EXPECT_TRUE(testsupport::waitActive(&twin));

    QPointer<Window> gone = a;
    a->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gone);
    // Closing takes the entry away even though the object lives on, unlike hide() above, after
    // which it stayed.
    twin.close(); // closed, not deleted
    list = entries().mid(before);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]->Window(), &b);
}

TEST(WindowMenu, MinimizeAndZoomFollowTheFrontWindow) {
    Window normal("Normal"), frameless("Frameless", Qt::Window | Qt::FramelessWindowHint);
    QWidget plain;
    plain.resize(100, 100);
    ASSERT_TRUE(showFocused(frameless));
    bar().UpdateMenus();
    EXPECT_TRUE(WindowMinimize()->isEnabled());
    // Zoom is off for a window without a frame, while Minimize stays on in the same pass.
    EXPECT_FALSE(WindowZoom()->isEnabled());
    ASSERT_TRUE(showFocused(normal));
    bar().UpdateMenus();
    EXPECT_TRUE(WindowMinimize()->isEnabled());
    EXPECT_TRUE(WindowZoom()->isEnabled());

    WindowZoom()->trigger();
    EXPECT_TRUE(normal.isMaximized());
    // Zoom toggles: the first trigger maximises, this one restores.
    WindowZoom()->trigger();
    EXPECT_FALSE(normal.isMaximized());
    EXPECT_FALSE(bar().Dispatch("WindowZoom")); // acts, then reports the item not handled

    frameless.showNormal();
    WindowMenuManager::Minimize(&frameless); // no minimise button: left alone
    EXPECT_FALSE(frameless.isMinimized());
    WindowMenuManager::Minimize(&normal);
    EXPECT_TRUE(normal.isMinimized());
}

TEST(WindowMenu, BringAllToFrontBackmostFirst) {
    QWidget a, b, c;
    QList<QWidget*> order = {&a, &b, &c}; // front to back
    QString shown;
    // Plays the part of the window system's stacking: a shown widget moves to the front of order.
    // From A, B, C, showing C gives C, A, B, showing B gives B, C, A, and showing A gives A, B, C
    // again. Going front to back would end in C, B, A.
    struct Raise : QObject {
        QList<QWidget*>* order;
        QString* shown;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show) {
                auto* w = static_cast<QWidget*>(o);
                order->removeAll(w);
                order->prepend(w);
                *shown += w->objectName();
            }
            // False lets the event go on to the widget, so the filter only watches.
            return false;
        }
    } raise;
    raise.order = &order;
    raise.shown = &shown;
    a.setObjectName("A");
    b.setObjectName("B");
    c.setObjectName("C");
    for (QWidget* w : {&a, &b, &c})
        w->installEventFilter(&raise);
    WindowMenuManager::SetWindowOrder([&order] { return order; });
    bar().Item("WindowBringalltoFront")->trigger();
    // The function refers to the local list and must be gone from the manager before the test
    // returns.
    WindowMenuManager::SetWindowOrder(nullptr);
    EXPECT_EQ(shown, "CBA");
    EXPECT_EQ(order, (QList<QWidget*>{&a, &b, &c}));
}

TEST(WindowMenu, QuitClosesFrontToBackAndStopsAtARefusal) {
    struct Refusing : QWidget {
        bool refuse = true;
        // Ignoring the close event is how a Qt window refuses to close, as an editor does when the
        // user cancels.
        void closeEvent(QCloseEvent* e) override {
            if (refuse)
                e->ignore();
        }
    };
    QWidget front;
    Refusing back;
    front.show();
    back.show();
    int quits = 0;
    // Counts in place of ending the event loop the tests run in.
    bar().Quit = [&quits] { ++quits; };
    WindowMenuManager::SetWindowOrder([&] { return QList<QWidget*>{&front, &back}; });
    // The command counts as handled even when a window refuses. The front window, closed before
    // the refusal, stays closed.
    EXPECT_TRUE(bar().Dispatch("FileQuit"));
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(front.isVisible());
    EXPECT_TRUE(back.isVisible());
    back.refuse = false;
    bar().QuitApplication();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(back.isVisible());
    WindowMenuManager::SetWindowOrder(nullptr);
    // Puts a plain quit back in place of the lambda that refers to the local counter.
    bar().Quit = [] { QCoreApplication::quit(); };
}

} // namespace
