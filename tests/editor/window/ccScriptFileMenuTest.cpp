/*
 * Drives the File page of real editor windows with mouse clicks and checks its layout, the events
 * it raises, its list of recent files, and the way QUIT and PREFERENCES behave. The fixture builds
 * the application object first and then a window whose script belongs to the fixture's own
 * manager, while files opened from the recent list land in the application's manager. Preferences,
 * recent files, the sheet and chooser handlers and the Quit action are shared by the whole
 * process, so they are set before each test and put back after it.
 */
#include "editor/window/ccScriptFileMenu.h"

#include "common/FLM_Preferences.h"
#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptList.h"
#include "scripts/clsScriptManager.h"
#include "scripts/mRecents.h"
#include "editor/window/clsEditorPictureButton.h"
#include "editor/window/winScriptEditor.h"
#include "platform/Bytes.h"
#include "platform/FileChooser.h"
#include "platform/MessageSheet.h"
#include "platform/Picture.h"
#include "preferences/winPreferences.h"
#include "support/WindowTestSupport.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Editor windows as the script manager makes them, with the application object in place;
// the File page is in front.
class FilePanel : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        mRecents::ClearRecentsMenu_Action(nullptr);
        setMessageSheetHandler([this](const MessageSheetRequest& r) {
            sheets.push_back(r.message);
            return answer;
        });
        setFileChooserHandler([this](const FileChooserRequest&) { return chosen; });
        // QUIT is only counted here; the usual action would end the event loop of the test
        // program.
        TelvaneMenuBar::Instance().Quit = [this] { ++quits; };
        app = std::make_unique<Telvane>();
        app->Register(false);
        w = open("Untitled 1");
    }
    void TearDown() override {
        // Answers Don't Save from here on, so that a script a test left modified cannot keep its
        // window open. It also replaces the handler that would go on filling `sheets`.
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        // Goes through the top-level widgets because a test may have opened editors the fixture
        // holds no pointer to, for example by double-clicking a recent file.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<winScriptEditor*>(top))
                top->close();
        // Carries out the deletions that closing left pending while the application object and the
        // manager, to which the scripts point, still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The handlers captured this fixture and must not outlive it.
        setMessageSheetHandler({});
        setFileChooserHandler({});
        TelvaneMenuBar::Instance().Quit = [] { QCoreApplication::quit(); };
        app.reset();
        mRecents::ClearRecentsMenu_Action(nullptr);
        FLM_Preferences::Clear();
    }
    // Links script, window and manager by hand: the window gets the script, the script points back
    // to the window, and the manager lists it. The script holds the plain address of `manager`, so
    // the windows have to be gone before the fixture is.
    winScriptEditor* open(const QString& title) {
        auto script = std::make_shared<clsScript>();
        script->ScriptManager = &manager;
        script->setTitle(title);
        winScriptEditor* e = winScriptEditor::Create();
        e->setScript(script);
        script->Editor = e;
        // Comes after the title and the window are set, so that a test starts with an unmodified
        // script whatever the set-up did to it.
        script->setModified(false);
        manager.AddOpenScript(script);
        EXPECT_TRUE(testsupport::showActive(e));
        e->SetTabPanel(0);
        // Lets pending layout and paint events run, so that geometry and clicks refer to the page
        // now in front.
        QApplication::processEvents();
        return e;
    }
    ccScriptFileMenu* panel() const { return w->oFileMenu; }
    FileReference write(const QString& name, const QByteArray& data) {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return FileReference(path);
    }
    // The point lies inside every label of the page, as they are at least 87 wide and 20 high.
    void press(QLabel* label) { QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 10)); }
    // The names as the list shows them, from the top down; the expected values carry no file
    // extension.
    QStringList rows() const {
        QStringList out;
        for (const auto& row : panel()->RecentRows())
            out << row.first;
        return out;
    }

    std::unique_ptr<Telvane> app;
    clsScriptManager manager;
    // Turns null when the window is deleted, which the QUIT test uses to see that it has gone.
    QPointer<winScriptEditor> w;
    QTemporaryDir dir;
    std::optional<FileReference> chosen;
    QStringList sheets;
    // What the message sheet returns: 2 is Cancel and 3 is Don't Save. A test that needs another
    // answer sets it before the click that brings up the sheet.
    int answer = 2;
    int quits = 0;
};

TEST_F(FilePanel, ControlsAsDesigned) {
    ccScriptFileMenu* p = panel();
    struct Row {
        QWidget* control;
        QRect place;
        bool shown;
    };
    const Row rows[] = {
        {p->btnRevert, {41, 417, 87, 22}, false},    {p->lstRecents, {140, 1, 316, 356}, false},
        {p->btnSave, {25, 1, 24, 24}, true},         {p->btnSaveAs, {25, 37, 24, 24}, true},
        {p->btnOpen, {25, 73, 24, 24}, true},        {p->btnClose, {25, 109, 24, 24}, true},
        {p->lblRecent, {25, 145, 87, 20}, true},     {p->lblNew, {25, 177, 87, 20}, true},
        {p->lblPrint, {25, 209, 87, 20}, true},      {p->lblHelp, {25, 241, 87, 20}, true},
        {p->lblPreferences, {25, 305, 87, 20}, true}, {p->lblQuit, {25, 337, 87, 20}, true},
    };
    for (const Row& r : rows) {
        // A label is wider where its caption needs it.
        QRect place = r.place;
        // Only the width of a label may vary, and only upwards: one narrower than 87 still fails,
        // as does any shift of its left edge, top or height.
        if (qobject_cast<QLabel*>(r.control))
            place.setWidth(std::max(place.width(), r.control->width()));
        EXPECT_EQ(r.control->geometry(), place) << r.control->metaObject()->className();
        EXPECT_EQ(r.control->isVisible(), r.shown) << r.place.top();
        EXPECT_TRUE(r.control->isEnabled());
    }
    EXPECT_EQ(p->btnRevert->text(), "Revert");
    EXPECT_EQ(p->lstRecents->headerItem()->text(0), "Recent");
    EXPECT_EQ(p->lstRecents->columnCount(), 1);
    EXPECT_EQ(p->lstRecents->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(p->lstRecents->selectionMode(), QAbstractItemView::SingleSelection);
    const QStringList texts = {"RECENT", "NEW", "PRINT", "HELP", "PREFERENCES", "QUIT"};
    QLabel* labels[] = {p->lblRecent, p->lblNew, p->lblPrint, p->lblHelp, p->lblPreferences, p->lblQuit};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(labels[i]->text(), texts[i]);
        // The caption has to fit the space inside the label, or its end would be cut off.
        EXPECT_LE(labels[i]->fontMetrics().horizontalAdvance(texts[i]), labels[i]->contentsRect().width()) << i;
        EXPECT_EQ(labels[i]->palette().color(QPalette::WindowText), QColor(0x50, 0x51, 0x53)) << i;
    }
    const char* tips[] = {"Save", "Save As", "Open", "Close"};
    clsEditorPictureButton* buttons[] = {p->btnSave, p->btnSaveAs, p->btnOpen, p->btnClose};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->toolTip(), tips[i]);
        EXPECT_TRUE(buttons[i]->HasBorder);
        EXPECT_TRUE(buttons[i]->Icon()) << tips[i];
        EXPECT_TRUE(buttons[i]->PressedIcon()) << tips[i];
        // Without a focus policy a click on the button leaves the keyboard where it was.
        EXPECT_EQ(buttons[i]->focusPolicy(), Qt::NoFocus);
    }
    // The point lies within the area of the recent list, which is still hidden, so the colour read
    // is that of the page itself.
    EXPECT_EQ(testsupport::pixelOf(p, 300, 200), QColor(Qt::white)) << "white background";
    EXPECT_EQ(p->focusPolicy(), Qt::NoFocus);
}

TEST_F(FilePanel, CommandsRaiseTheirEventsAndHideTheList) {
    ccScriptFileMenu* p = panel();
    QStringList raised;
    // Assigning a handler replaces the one the window attached, so the clicks below only note a
    // name and run no real command.
    p->Save = [&] { raised << "Save"; };
    p->SaveAs = [&] { raised << "SaveAs"; };
    p->OpenFile = [&] { raised << "OpenFile"; };
    p->CloseFile = [&] { raised << "CloseFile"; };
    p->Revert = [&] { raised << "Revert"; };
    p->NewScript = [&] { raised << "NewScript"; };
    p->PrintScript = [&] { raised << "PrintScript"; };
    struct Row {
        const char* event;
        std::function<void()> use;
    };
    // Revert is hidden on this page, so it is triggered through click(), which needs the button
    // enabled but not visible.
    const Row rows[] = {
        {"Save", [&] { QTest::mouseClick(p->btnSave, Qt::LeftButton); }},
        {"SaveAs", [&] { QTest::mouseClick(p->btnSaveAs, Qt::LeftButton); }},
        {"OpenFile", [&] { QTest::mouseClick(p->btnOpen, Qt::LeftButton); }},
        {"CloseFile", [&] { QTest::mouseClick(p->btnClose, Qt::LeftButton); }},
        {"Revert", [&] { p->btnRevert->click(); }},
        {"NewScript", [&] { press(p->lblNew); }},
        {"PrintScript", [&] { press(p->lblPrint); }},
    };
    for (const Row& r : rows) {
        // Each command starts with the list shown; otherwise the check that it hides the list
        // would pass without the command doing anything.
        press(p->lblRecent);
        ASSERT_TRUE(p->lstRecents->isVisible()) << r.event;
        raised.clear();
        r.use();
        // Compares the whole list, so a command that raises its event twice, or another one
        // besides, fails.
        EXPECT_EQ(raised, QStringList{r.event});
        EXPECT_FALSE(p->lstRecents->isVisible()) << r.event;
    }
    // The Open event goes to a handler only once the owner attached one.
    ccScriptFileMenu bare;
    // Two calls to open() give one event: the second finds the event already raised.
    int opens = 0;
    bare.Open = [&] { ++opens; };
    bare.open();
    bare.open();
    EXPECT_EQ(opens, 1);
}

TEST_F(FilePanel, DisabledSaveRaisesNothing) {
    ccScriptFileMenu* p = panel();
    int saves = 0;
    p->Save = [&] { ++saves; };
    p->SaveEnabled(true);
    EXPECT_TRUE(p->btnSave->isEnabled());
    p->SaveEnabled(false);
    p->SaveAsEnabled(false);
    p->RevertEnabled(false);
    EXPECT_FALSE(p->IsSaveEnabled());
    EXPECT_FALSE(p->IsSaveAsEnabled());
    EXPECT_FALSE(p->IsRevertEnabled());
    // The three switches above must leave the other buttons alone.
    EXPECT_TRUE(p->btnOpen->isEnabled());
    QTest::mouseClick(p->btnSave, Qt::LeftButton);
    EXPECT_EQ(saves, 0);
    // The same click counts once the button is enabled again, which shows that the zero above came
    // from the disabled state and not from a handler that was never reached.
    p->SaveEnabled(true);
    QTest::mouseClick(p->btnSave, Qt::LeftButton);
    EXPECT_EQ(saves, 1);
}

TEST_F(FilePanel, RecentShowsTheSeededFilesNewestFirst) {
    ccScriptFileMenu* p = panel();
    press(p->lblRecent);
    EXPECT_TRUE(p->lstRecents->isVisible()) << "shown with its heading and no rows";
    EXPECT_EQ(p->lstRecents->topLevelItemCount(), 0);
    EXPECT_FALSE(p->lstRecents->header()->isHidden());
    // Stored as Recent0 to Recent2 with the number rising with age, so the first name has to come
    // out as the top row.
    const char* names[] = {"Newest.ol5s", "Middle.txt", "Oldest.rtf"};
    for (int i = 0; i < 3; ++i)
        FLM_Preferences::SetStringValue(QStringLiteral("Recent%1").arg(i),
                                        base64Encode(write(names[i], "x").savedReference()));
    // The settings were written directly, so the list in memory learns of them only through this
    // call.
    mRecents::LoadRecents();
    press(p->lblRecent);
    EXPECT_TRUE(p->lstRecents->isVisible());
    EXPECT_EQ(rows(), (QStringList{"Newest", "Middle", "Oldest"}));
    // The second part of a row is the file behind the name, extension included.
    EXPECT_EQ(p->RecentRows()[1].second, FileReference(dir.path() + "/Middle.txt"));
    // A change of the recent files reaches every editor's list, shown or hidden.
    winScriptEditor* other = open("Untitled 2");
    mRecents::AddRecent(write("Latest.ol5s", "x"), true);
    EXPECT_EQ(rows(), (QStringList{"Latest", "Newest", "Middle", "Oldest"}));
    EXPECT_EQ(other->RecentRows().size(), 4u);
    EXPECT_FALSE(other->oFileMenu->lstRecents->isVisible());
    // Clicking RECENT again keeps the list shown and rebuilds it.
    mRecents::ClearRecentsMenu_Action(nullptr);
    // Opening the second window took the front, so the first is made active again before it is
    // clicked.
    ASSERT_TRUE(testsupport::showActive(w));
    press(p->lblRecent);
    EXPECT_TRUE(p->lstRecents->isVisible());
    EXPECT_EQ(rows(), QStringList());
}

TEST_F(FilePanel, DoubleClickOpensTheSelectedRecentFile) {
    ccScriptFileMenu* p = panel();
    const FileReference notes = write("Notes.txt", "recent notes");
    const FileReference gone = write("Gone.txt", "soon gone");
    // The file added last goes to the top: "Gone" first and "Notes" second gives Notes in row 0
    // and Gone in row 1.
    mRecents::AddRecent(gone, false);
    mRecents::AddRecent(notes, false);
    press(p->lblRecent);
    ASSERT_EQ(rows(), (QStringList{"Notes", "Gone"}));
    // Files opened from the list are counted in the application's manager, not in the fixture's,
    // and relative to the number already there.
    clsScriptList& scripts = Telvane::ScriptManager().ScriptList();
    const int before = scripts.ItemCount();
    // Item rectangles and click positions are both in the coordinates of the viewport, so the
    // clicks go there and not to the list widget. The point (100, 300) is below the two rows.
    QWidget* viewport = p->lstRecents->viewport();
    // No row selected: nothing happens.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_EQ(scripts.ItemCount(), before);
    // A file that has gone: nothing, no message; its row stays.
    QFile::remove(gone.absolutePath());
    const QRect goneRow = p->lstRecents->visualItemRect(p->lstRecents->topLevelItem(1));
    // The single click selects the row first, because the double-click opens the selected file.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, goneRow.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, goneRow.center());
    EXPECT_EQ(scripts.ItemCount(), before);
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_EQ(rows().size(), 2);
    const QRect notesRow = p->lstRecents->visualItemRect(p->lstRecents->topLevelItem(0));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, notesRow.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, notesRow.center());
    ASSERT_EQ(scripts.ItemCount(), before + 1);
    // Positions count from 0, so the script added last stands at the former count.
    EXPECT_EQ(scripts.Item(before)->Title(), "Notes");
    EXPECT_TRUE(p->lstRecents->isVisible()) << "the list stays shown";
}

TEST_F(FilePanel, DoubleClickLeavesNoRowSelected) {
    // Added oldest first, so that the newest ends up in row 0.
    ccScriptFileMenu* p = panel();
    for (const char* name : {"Oldest.txt", "Middle.txt", "Newest.txt"})
        mRecents::AddRecent(write(name, "words"), false);
    press(p->lblRecent);
    ASSERT_EQ(rows(), (QStringList{"Newest", "Middle", "Oldest"}));
    // The opened file moves to the top: "Middle" comes to stand under the pointer.
    const QRect last = p->lstRecents->visualItemRect(p->lstRecents->topLevelItem(2));
    // The rectangle of row 2 was taken before the click. Opening "Oldest" reorders the rows to
    // Oldest, Newest, Middle, so the rest of the double-click lands on "Middle".
    QTest::mouseClick(p->lstRecents->viewport(), Qt::LeftButton, {}, last.center());
    QTest::mouseDClick(p->lstRecents->viewport(), Qt::LeftButton, {}, last.center());
    ASSERT_EQ(rows(), (QStringList{"Oldest", "Newest", "Middle"}));
    // A selection left on "Middle" would make the next double-click open a file the user had not
    // picked.
    EXPECT_TRUE(p->lstRecents->selectedItems().isEmpty());
}

TEST_F(FilePanel, QuitAsksEveryWindowAndCancelKeepsThem) {
    winScriptEditor* front = open("Untitled 2");
    w->Script()->setModified(true);
    front->Script()->setModified(true);
    // Shows the list by calling the label's handler directly, so that the later check can tell
    // whether QUIT hides it.
    front->oFileMenu->lblRecent_MouseDown();
    answer = 2; // Cancel: the first window asked refuses
    press(front->oFileMenu->lblQuit);
    // One sheet for two modified scripts: the first Cancel ends the round, so the other window is
    // not asked and neither closes.
    EXPECT_EQ(sheets.size(), 1);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(w && w->isVisible());
    EXPECT_TRUE(front->isVisible());
    EXPECT_TRUE(front->oFileMenu->lstRecents->isVisible()) << "QUIT does not hide the list";
    answer = 3; // Don't Save
    // `front` may not be used once its window is deleted; this pointer turns null instead and can
    // still be tested.
    QPointer<winScriptEditor> alive(front);
    press(front->oFileMenu->lblQuit);
    // The closed windows are deleted only when their pending delete events are delivered, so both
    // pointers are checked after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(w);
    // One sheet from the cancelled round and two from this one, as both scripts are still
    // modified.
    EXPECT_EQ(sheets.size(), 3) << "each window asked with its own prompt";
    EXPECT_EQ(quits, 1);
}

TEST_F(FilePanel, PreferencesOpensTheModalWindow) {
    ccScriptFileMenu* p = panel();
    p->lblRecent_MouseDown();
    bool seen = false;
    // Has to be set up before the click: the modal window runs its own loop inside press(), which
    // returns only after this callback has closed it.
    testsupport::whenModalShown([&](QWidget* modal) {
        seen = dynamic_cast<winPreferences*>(modal) != nullptr;
        modal->close();
    });
    press(p->lblPreferences);
    EXPECT_TRUE(seen);
    // Unlike QUIT, PREFERENCES hides the list that was shown at the start.
    EXPECT_FALSE(p->lstRecents->isVisible());
}

} // namespace
