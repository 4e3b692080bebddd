// The program's window list, front to back, with real windows.
#include "platform/WindowList.h"
#include "support/Waiting.h"

#include <QCloseEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Position of w in a fresh copy of the list, 0 being the front, or -1 when absent.
int indexOf(QWidget* w) {
    const std::vector<QWidget*> list = WindowList::windows();
    const auto it = std::find(list.begin(), list.end(), w);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

TEST(WindowList, ShownActivatedClosed) {
    WindowList::instance();
    QWidget a, b;
    a.setWindowTitle("A");
    b.setWindowTitle("B");
    a.show();
    b.show();
    EXPECT_EQ(indexOf(&b), 0);
    EXPECT_EQ(indexOf(&a), 1);

    a.activateWindow();
    // Activation comes from the window system and may arrive later, so the order is checked only
    // once it has.
    ASSERT_TRUE(testsupport::waitActive(&a));
    EXPECT_EQ(indexOf(&a), 0);
    EXPECT_EQ(WindowList::at(0), &a);

    b.hide(); // hidden, not closed: keeps its entry
    EXPECT_NE(indexOf(&b), -1);
    b.show();
    b.close();
    EXPECT_EQ(indexOf(&b), -1);
    EXPECT_EQ(WindowList::at(WindowList::count()), nullptr);

    QMenu menu;
    menu.popup(QPoint(10, 10));
    EXPECT_EQ(indexOf(&menu), -1);
    menu.close();
}

TEST(WindowList, RefusedCloseKeepsEntryAndDestroyedLeaves) {
    class Stubborn : public QWidget {
    protected:
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    WindowList::instance();
    Stubborn s;
    s.show();
    // The ignored event makes QWidget::close() leave the window open, so its entry has to stay.
    s.close();
    EXPECT_EQ(indexOf(&s), 0);
    auto* w = new QWidget;
    w->show();
    EXPECT_EQ(indexOf(w), 0);
    delete w;
    EXPECT_EQ(WindowList::count(), static_cast<int>(WindowList::windows().size()));
    EXPECT_EQ(indexOf(&s), 0);
}

TEST(WindowList, Override) {
    QWidget a, b;
    // The lambda holds a and b by reference, so it has to be removed before they go out of scope.
    // Neither was shown: the list is just what the lambda returns.
    WindowList::setOverride([&] { return std::vector<QWidget*>{&b, &a}; });
    EXPECT_EQ(WindowList::count(), 2);
    EXPECT_EQ(WindowList::at(0), &b);
    // An empty function brings back the real list, which lacks the unshown a.
    WindowList::setOverride({});
    EXPECT_EQ(indexOf(&a), -1);
}
