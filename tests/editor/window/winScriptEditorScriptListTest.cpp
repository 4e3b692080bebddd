/*
 * Checks the panel that lists the open scripts beside the editor pages. The tests compare three
 * views of one order: the titles in each window's list box, the script tags behind the rows, and
 * the script manager's own list. A drag changes only the list box at first; a short timer then
 * passes the new order to the manager, and the other windows' lists follow. Further tests cover
 * the layout with the panel open and closed, the pixels of the rows, and renaming through a save.
 */
#include "EditorWindowFixture.h"

#include "scripts/clsScriptList.h"
#include "editor/window/cCustomTabs.h"
#include "platform/ButtonMBS.h"
#include "editor/window/ccScriptList.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/PagePanel.h"
#include "textengine/control/FormattedTextCanvas.h"

#include <QListWidget>
#include <algorithm>
#include <QTemporaryDir>

namespace {

class ScriptListPanel : public EditorWindowFixture {
protected:
    static QStringList rowTitles(winScriptEditor* w) {
        QStringList titles;
        for (int i = 0; i < w->oScriptList->lst()->count(); ++i)
            titles << w->oScriptList->lst()->item(i)->text();
        return titles;
    }
    QStringList managerTitles() {
        QStringList titles;
        for (int i = 0; i < manager.ScriptList().ItemCount(); ++i)
            titles << manager.ScriptList().Item(i)->Title();
        return titles;
    }
};

TEST_F(ScriptListPanel, ListsTheOpenScriptsInOrder) {
    winScriptEditor* a = open(false, "Opening");
    EXPECT_EQ(rowTitles(a), QStringList{"Opening"});
    winScriptEditor* b = open(false, "News");
    winScriptEditor* c = open(false, "Weather");
    const QStringList all = {"Opening", "News", "Weather"};
    for (winScriptEditor* w : {a, b, c}) {
        EXPECT_EQ(rowTitles(w), all);
        // ASSERT stops the test here, because the loop below indexes rows 0 to 2 and would run
        // past a shorter vector.
        ASSERT_EQ(w->ScriptListRows().size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w->ScriptListRows()[static_cast<size_t>(i)], scripts[static_cast<size_t>(i)]) << "row tag " << i;
        EXPECT_EQ(w->oScriptList->lst()->currentRow(), -1) << "no row selected";
    }
}

TEST_F(ScriptListPanel, DraggedRowReordersEveryList) {
    winScriptEditor* a = open(false, "One");
    winScriptEditor* b = open(false, "Two");
    open(false, "Three");
    QListWidget* lst = a->oScriptList->lst();
    // The list box moves the dragged row itself, through its model.
    ASSERT_TRUE(lst->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    EXPECT_EQ(rowTitles(a), (QStringList{"Three", "One", "Two"}));
    // The move has only armed the timer, one shot after 50 ms. The test fires it by hand, so the
    // manager's order can be checked before and after without waiting.
    Timer& timer = a->oScriptList->trmReorder();
    EXPECT_EQ(timer.mode(), Timer::Mode::Single);
    EXPECT_EQ(timer.period(), 50);
    EXPECT_EQ(managerTitles(), (QStringList{"One", "Two", "Three"})) << "not before the timer";
    timer.trigger();
    EXPECT_EQ(timer.mode(), Timer::Mode::Off);
    EXPECT_EQ(managerTitles(), (QStringList{"Three", "One", "Two"}));
    for (winScriptEditor* w : windows)
        EXPECT_EQ(rowTitles(w), (QStringList{"Three", "One", "Two"}));
    // Next-script prompting follows the new order.
    EXPECT_FALSE(manager.HasPreviousScript(scripts[2].get()));
    // The scripts vector keeps the order of opening, so scripts[2] is Three, now first with One
    // after it, and scripts[1] is Two, now last.
    EXPECT_TRUE(manager.HasNextScript(scripts[2].get()));
    EXPECT_FALSE(manager.HasNextScript(scripts[1].get()));
    EXPECT_EQ(b->oScriptList->RowScript(0), scripts[2]);
}

TEST_F(ScriptListPanel, ScriptClosedBeforeTheTimerStaysClosed) {
    winScriptEditor* a = open(false, "One");
    winScriptEditor* b = open(false, "Two");
    open(false, "Three");
    ASSERT_TRUE(a->oScriptList->lst()->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    // Two closes while the dragged order is still waiting for the timer. The rows are reloaded in
    // the manager's order, so the drag is lost and the later trigger changes nothing.
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(managerTitles(), (QStringList{"One", "Three"}));
    a->oScriptList->trmReorder().trigger();
    EXPECT_EQ(managerTitles(), (QStringList{"One", "Three"}));
    // Rows that did not reload (a panel loaded before the close) still give no closed script.
    ccScriptList loose;
    loose.Load(scripts[0]);
    ASSERT_EQ(loose.RowCount(), 2);
    // The loose list still has rows for One and Three, but only One remains in the manager, so
    // Reorder has to pass over the stale row.
    manager.RemoveOpenScript(scripts[2].get());
    loose.Reorder();
    EXPECT_EQ(managerTitles(), QStringList{"One"});
    // A script opened since the rows were loaded is never dropped.
    open(false, "Four");
    // The rows are still One and Three while the manager holds One and Four. Four has no row to
    // give it a place, yet it must stay, after One.
    loose.Reorder();
    EXPECT_EQ(managerTitles(), (QStringList{"One", "Four"}));
    ccScriptList empty;
    empty.Reorder(); // before any Load: nothing
    EXPECT_EQ(managerTitles(), (QStringList{"One", "Four"}));
}

TEST_F(ScriptListPanel, ShowAndHideGeometry) {
    winScriptEditor* w = open();
    EXPECT_FALSE(w->oScriptList->isVisible());
    EXPECT_EQ(w->PlaceOf(w->oScriptList), QRect(1103, 73, 253, 453));
    const QRect text = w->PlaceOf(w->ftcScriptCanvas);
    const QRect help = w->PlaceOf(w->btnHelp);
    w->btnScriptList_Action();
    EXPECT_TRUE(w->m_bScriptListOpened);
    EXPECT_TRUE(w->oScriptList->isVisible());
    // Opening takes 263 from the page width, the panel's 253 plus 10 more: 1045 - 263 = 782. The
    // panel ends where the button begins: 1060 - 253 = 807.
    EXPECT_EQ(w->PlaceOf(w->ppMain), QRect(10, 73, 782, 453)) << "x 10 to 792";
    EXPECT_EQ(w->PlaceOf(w->ccTabMain), QRect(10, 41, 782, 32));
    EXPECT_EQ(w->PlaceOf(w->oScriptList), QRect(807, 73, 253, 453)) << "x 807 to 1060, y 73 to 526";
    EXPECT_EQ(w->PlaceOf(w->btnScriptList), QRect(1060, 73, 24, 72)) << "the button keeps its place";
    EXPECT_EQ(w->PlaceOf(w->ftcScriptCanvas), text.adjusted(0, 0, -263, 0)) << "the text control narrows with its page";
    EXPECT_EQ(w->PlaceOf(w->btnHelp), help.translated(-263, 0));
    w->btnScriptList_Action();
    EXPECT_FALSE(w->m_bScriptListOpened);
    EXPECT_FALSE(w->oScriptList->isVisible());
    EXPECT_EQ(w->PlaceOf(w->ppMain), QRect(10, 73, 1045, 453));
    EXPECT_EQ(w->PlaceOf(w->ccTabMain), QRect(10, 41, 1045, 32));
    EXPECT_EQ(w->PlaceOf(w->ftcScriptCanvas), text);
    EXPECT_EQ(w->PlaceOf(w->btnHelp), help);
}

TEST_F(ScriptListPanel, OpenedAfterWideningAndResizedOpen) {
    winScriptEditor* w = open();
    // The window grows by 100 and 30 before the panel opens, so the button moves from 1060 to
    // 1160. The panel must use that new place, 1160 - 253 = 907, and the new height, 453 + 30 =
    // 483.
    resizeContent(w, 1091 + 100, 547 + 30);
    ASSERT_EQ(w->PlaceOf(w->btnScriptList).left(), 1160);
    w->btnScriptList_Action();
    EXPECT_EQ(w->PlaceOf(w->ppMain), QRect(10, 73, 1145 - 263, 483));
    EXPECT_EQ(w->PlaceOf(w->oScriptList), QRect(907, 73, 253, 483)) << "at the button's new place";
    // Resized while open: the panel stays beside the button, the widths keep their difference.
    resizeContent(w, 1091, 547);
    EXPECT_EQ(w->PlaceOf(w->ppMain), QRect(10, 73, 782, 453));
    EXPECT_EQ(w->PlaceOf(w->oScriptList), QRect(807, 73, 253, 453));
    EXPECT_EQ(w->PlaceOf(w->ftcScriptCanvas).width(), 1025 - 263);
    w->btnScriptList_Action();
    EXPECT_EQ(w->PlaceOf(w->ppMain), QRect(10, 73, 1045, 453));
    EXPECT_EQ(w->PlaceOf(w->ftcScriptCanvas), QRect(20, 150, 1025, 364));
    // Both the panel and the toolbar: each gives back exactly what it took.
    w->btnScriptList_Action();
    // The toolbar is toggled once with the panel open and once with it closed. If either restored
    // a remembered size instead of giving back its own share, the places below would be off.
    w->ToggleToolbar();
    w->btnScriptList_Action();
    w->ToggleToolbar();
    EXPECT_EQ(w->PlaceOf(w->ppMain), QRect(10, 73, 1045, 453));
    EXPECT_EQ(w->PlaceOf(w->oScriptList), QRect(807, 73, 253, 453));
}

TEST_F(ScriptListPanel, RowsGreyWithoutHighlight) {
    winScriptEditor* w = open(true, "Morning show");
    open(false, "A title far too long to fit into the panel beside the page panel at all");
    ASSERT_TRUE(testsupport::showActive(w));
    w->btnScriptList_Action();
    QApplication::processEvents();
    QListWidget* lst = w->oScriptList->lst();
    const QRect row0 = lst->visualItemRect(lst->item(0));
    ASSERT_GT(row0.height(), 0);
    const QImage plain = lst->viewport()->grab().toImage();
    EXPECT_EQ(plain.pixelColor(row0.right() - 2, row0.center().y()), QColor(0x7D, 0x7D, 0x7D));
    EXPECT_EQ(plain.pixelColor(1, row0.top()), QColor(0x7D, 0x7D, 0x7D));
    // Light grey text: antialiased, so its brightest pixels reach #CDCDCD and none goes past.
    int light = 0, brightest = 0, coloured = 0;
    for (int x = 0; x < row0.width(); ++x)
        for (int y = row0.top(); y <= row0.bottom(); ++y) {
            const QColor c = plain.pixelColor(x, y);
            // A grey pixel has equal red, green and blue, so a difference in either comparison
            // counts as coloured. With none of those, red alone can stand for brightness.
            coloured += c.red() != c.blue() || c.green() != c.blue();
            brightest = std::max(brightest, c.red());
            if (c.red() > 0xA0)
                ++light;
        }
    EXPECT_GT(light, 10);
    EXPECT_EQ(coloured, 0) << "grey only";
    EXPECT_GE(brightest, 0xC0);
    EXPECT_LE(brightest, 0xCD);
    // A click selects the row and shows no highlight; nothing else happens.
    QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_EQ(lst->currentRow(), 0);
    // The whole image is compared, so a highlight or a focus frame anywhere in the list would show
    // up as a difference.
    EXPECT_EQ(lst->viewport()->grab().toImage(), plain);
    EXPECT_EQ(manager.ScriptList().Item(0), scripts[0]);
    // The long title is cut short, never wrapped: the row keeps one line's height.
    EXPECT_EQ(lst->visualItemRect(lst->item(1)).height(), row0.height());
}

TEST_F(ScriptListPanel, SaveAsRenamesTheRowEverywhere) {
    QTemporaryDir dir;
    winScriptEditor* a = open(false, "Untitled 1");
    winScriptEditor* b = open(false, "Untitled 2");
    scripts[0]->setModified(true);
    EXPECT_EQ(rowTitles(b), (QStringList{"Untitled 1", "Untitled 2"})) << "a modified mark changes no row";
    // SaveAs gets this file as the chooser's answer. The row then takes the file name as its title
    // in both windows.
    chosen = FileReference(dir.path() + "/Evening.ol5s");
    ASSERT_TRUE(scripts[0]->SaveAs());
    for (winScriptEditor* w : {a, b})
        EXPECT_EQ(rowTitles(w), (QStringList{"Evening.ol5s", "Untitled 2"}));
}

} // namespace
