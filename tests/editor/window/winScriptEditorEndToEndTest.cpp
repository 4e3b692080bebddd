// The first working editor from start-up on: type, make a word bold, save, close, reopen.
#include "app/TelvaneMenuBar.h"
#include "platform/Text.h"
#include "support/ProgramFixture.h"
#include "support/WindowTestSupport.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EditorEndToEnd : public ProgramFixture {
protected:
    // Puts the selection on characters start to end of the first paragraph before asking, so each
    // call replaces the selection the document had.
    static bool boldBetween(winScriptEditor* w, int start, int end) {
        w->getDoc()->selectSegment(0, start, 0, end);
        return w->getDoc()->selectionBold(false);
    }

    QTemporaryDir dir;
};

TEST_F(EditorEndToEnd, TypeBoldSaveCloseReopen) {
    app->Open();
    QPointer<winScriptEditor> w = newestEditor();
    ASSERT_TRUE(w);
    ASSERT_TRUE(testsupport::showActive(w));
    QWidget* canvas = w->ftcScriptCanvas;
    canvas->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(canvas, "Hello bold world");
    // Select "bold" from its end, then Ctrl+B.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(canvas, Qt::Key_Left);
    // The text has 16 characters: the six plain steps took the caret from 16 to 10, and four with
    // Shift go on to 6. The selection is then 6 to 10, the range asked about again after
    // reopening.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(w->getDoc()->selectionBold(false));
    EXPECT_TRUE(w->Script()->Modified());

    const QString path = dir.path() + "/Show.ol5s";
    // Must be set before the command runs. It stays in place, and FileOpen below is expected to
    // come up with the same file.
    chosen = FileReference(path);
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FileSaveAs"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(w->Title(), "Show.ol5s");
    EXPECT_FALSE(w->Script()->Modified());
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FileClose"));
    // Delivers the pending deletion at once; until then the QPointer would still hold the closed
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << "an unchanged script closes without asking";

    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FileOpen"));
    winScriptEditor* again = newestEditor();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Title(), "Show.ol5s");
    EXPECT_FALSE(again->Script()->Modified());
    EXPECT_EQ(toQString(again->getDoc()->getText()), "Hello bold world");
    EXPECT_TRUE(boldBetween(again, 6, 10));
    // The words on both sides, without the spaces at 5 and 10, must have stayed plain.
    EXPECT_FALSE(boldBetween(again, 0, 5));
    EXPECT_FALSE(boldBetween(again, 11, 16));
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("; ").toStdString();
}

} // namespace
