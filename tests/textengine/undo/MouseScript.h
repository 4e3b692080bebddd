#pragma once
// Short scripts of what a person does with a text control — keys, clicks, drags, Shift-clicks,
// pastes, drops, drags of the selection — run through the real window, and checks of the exact
// document XML between them. Places are found under the pixels the mouse would use, so a click
// right of a line's end lands where a person's click lands. A drag of the selection runs to its
// drop in the same window without the platform's own event loop (DragAnswer).
#include "UndoTestSupport.h"

#include "support/DragAnswer.h"
#include "support/TestSupport.h"

#include "platform/Clipboard.h"
#include "textengine/control/FTTestDragItem.h"
#include "textengine/objects/FTPicture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <string>

namespace undotest {

class MouseScriptTest : public UndoControlTest {
public:
    void SetUp() override {
        UndoControlTest::SetUp();
        tickStep = 0; // clicks of a series share one time; each new click moves it on itself
    }

    // ---- Places and pixels ----

    // Where the mouse at (x, y) puts the caret, found as a press finds it; the caret stays.
    FTInsertionOffset placeUnder(int x, int y) {
        const FTInsertionOffset kept = doc().getInsertionOffset();
        bool bias = false;
        doc().findInsertionPoint(x, y, bias);
        const FTInsertionOffset p = doc().getInsertionOffset();
        doc().setInsertionPoint(kept, false);
        return p;
    }
    // The middle row of each laid-out line of paragraph p, top to bottom.
    std::vector<int> lineRows(int p) {
        control.updateDraw();
        std::vector<int> rows;
        int from = -1;
        // An empty line gives one place all across; any other line two.
        const bool empty = doc().getParagraph(p) && doc().getParagraph(p)->getLength() == 0;
        for (int y = 0; y <= canvas->height(); ++y) {
            // Below the last line every pixel gives the document's end: no line there.
            const bool in = y < canvas->height() && placeUnder(2, y).paragraph == p &&
                            (empty || placeUnder(2, y).operator_compare(placeUnder(canvas->width() - 60, y)) != 0);
            if (in && from < 0)
                from = y;
            if (!in && from >= 0) {
                rows.push_back((from + y - 1) / 2);
                from = -1;
            }
        }
        return rows;
    }
    // A pixel under which the mouse finds (p, o), in the middle of the span that gives it.
    QPoint pointOf(int p, int o) {
        for (int y : lineRows(p)) {
            int first = -1, last = -1;
            for (int x = 0; x < canvas->width() - 20; ++x) {
                const FTInsertionOffset at = placeUnder(x, y);
                if (at.paragraph == p && at.offset == o) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            }
            if (first >= 0)
                return QPoint((first + last) / 2, y);
        }
        std::string seen;
        for (int y : lineRows(p)) {
            seen += " row " + std::to_string(y) + ":";
            for (int x = 0; x < canvas->width() - 20; x += 4) {
                const FTInsertionOffset at = placeUnder(x, y);
                seen += " " + std::to_string(at.paragraph) + "," + std::to_string(at.offset);
            }
        }
        ADD_FAILURE() << "no pixel gives " << p << "," << o << seen;
        return QPoint(2, 2);
    }
    // Right of paragraph p's last line, where a person clicks to reach the line's end.
    QPoint pastEnd(int p) {
        const std::vector<int> rows = lineRows(p);
        if (rows.empty()) {
            ADD_FAILURE() << "paragraph " << p << " is not shown";
            return QPoint(2, 2);
        }
        return QPoint(canvas->width() - 60, rows.back());
    }
    // The shown rectangle of the document's first picture.
    QRect pictureRect() {
        control.updateDraw();
        QRect r;
        for (int y = 0; y < canvas->height(); ++y) {
            for (int x = 0; x < canvas->width(); ++x) {
                std::shared_ptr<FTParagraph> paragraph;
                std::shared_ptr<FTPicture> picture;
                if (doc().isPointInPicture(x, y, control.yDisplayPosition, control.getDisplayHeight(), paragraph,
                                           picture) &&
                    picture)
                    r |= QRect(x, y, 1, 1);
            }
        }
        EXPECT_FALSE(r.isEmpty()) << "no picture shown";
        return r;
    }
    // "P,O", "P,end" (right of the paragraph's last line), "pic,left" or "pic,right".
    QPoint where(const QString& place) {
        const QStringList fields = place.split(QLatin1Char(','));
        if (fields.value(0) == QLatin1String("pic")) {
            const QRect r = pictureRect();
            const int x = fields.value(1) == QLatin1String("left") ? r.left() + r.width() / 4
                                                                  : r.right() - r.width() / 4;
            return QPoint(x, r.center().y());
        }
        const int p = fields.value(0).toInt();
        if (fields.value(1) == QLatin1String("end"))
            return pastEnd(p);
        return pointOf(p, fields.value(1).toInt());
    }

    // ---- The mouse, as a hand gives it ----

    void nextClick() { ticks += 1000; }
    void press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier, bool second = false) {
        if (second)
            QTest::mouseDClick(canvas, Qt::LeftButton, m, p);
        else
            QTest::mousePress(canvas, Qt::LeftButton, m, p);
    }
    void release(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::mouseRelease(canvas, Qt::LeftButton, m, p);
        control.updateDraw();
    }
    void click(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier, int count = 1) {
        nextClick();
        for (int i = 0; i < count; ++i) {
            press(p, m, i % 2 == 1);
            release(p, m);
        }
    }
    // Answers the drags of the selection the moves start.
    DragAnswer drags;

    // Press at from, move in steps to to, release there. A drag of the selection that a move
    // starts ends there too (outside the window when out is set); from then on the platform's
    // drag has the moves.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier, bool out = false) {
        nextClick();
        drags.releaseAt(out ? nullptr : canvas, to);
        const int dragsBefore = drags.drags;
        press(from, m);
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps && drags.drags == dragsBefore; ++i)
            QTest::mouseMove(canvas, from + (to - from) * i / kSteps);
        release(to, m);
    }
    // Plain text dropped from another program at p.
    void dropText(const QString& t, QPoint p) {
        FTTestDragItem item;
        item.setText(t);
        control.callDropObjectAt(&item, 1, p.x(), p.y());
        control.updateDraw();
    }
    // The corner handle of the picture in resize mode dragged dx to the right, dx / 2 down.
    void resizePicture(int dx) {
        const QRect r = pictureRect();
        const QPoint corner(r.right() - 1, r.bottom() - 1);
        drag(corner, corner + QPoint(dx, dx / 2));
    }

    // ---- Scripts ----

    std::map<std::string, QString> saved;
    QTemporaryDir files; // the files scripts drop

    // Runs one script: commands separated by ";" (see the table rows for the words). The
    // document as it was at the start is saved as "start".
    void run(const std::string& script) {
        saved["start"] = doc().getXML();
        const QStringList commands = QString::fromStdString(script).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& raw : commands) {
            const QString command = raw.trimmed();
            SCOPED_TRACE(command.toStdString());
            step(command);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

    void step(const QString& command) {
        QStringList w = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString verb = w.value(0);
        const QString rest = command.mid(verb.size() + 1);
        Qt::KeyboardModifiers m;
        int count = 1;
        for (qsizetype i = w.size() - 1; i > 0; --i) {
            if (w[i] == QLatin1String("shift"))
                m |= Qt::ShiftModifier;
            else if (w[i] == QLatin1String("ctrl"))
                m |= Qt::ControlModifier;
            else if (w[i] == QLatin1String("alt"))
                m |= Qt::AltModifier;
            else if (w[i].startsWith(QLatin1String("x")) && w[i].size() == 2 && w[i][1].isDigit())
                count = w[i].mid(1).toInt();
            else
                continue;
            w.removeAt(i);
        }
        if (verb == QLatin1String("type")) {
            type(rest);
        } else if (verb == QLatin1String("key")) {
            static const std::map<QString, Qt::Key> keys = {
                {"Left", Qt::Key_Left},       {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
                {"Down", Qt::Key_Down},       {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
                {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete}, {"Tab", Qt::Key_Tab},
                {"Return", Qt::Key_Return}};
            ASSERT_TRUE(keys.count(w.value(1))) << "unknown key";
            key(keys.at(w.value(1)), m);
            control.updateDraw();
        } else if (verb == QLatin1String("click")) {
            click(where(w.value(1)), m, count);
        } else if (verb == QLatin1String("jiggle")) {
            // A click during which the mouse moves one pixel.
            const QPoint p = where(w.value(1));
            drag(p, p + QPoint(1, 0), m);
        } else if (verb == QLatin1String("drag") || verb == QLatin1String("dragout")) {
            drag(where(w.value(1)), where(w.value(2)), m, verb == QLatin1String("dragout"));
        } else if (verb == QLatin1String("drop")) {
            dropText(w.value(1), where(w.value(2)));
        } else if (verb == QLatin1String("dropfile")) {
            QFile file(files.filePath(QStringLiteral("dropped.txt")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(w.value(1).toUtf8());
            file.close();
            FTTestDragItem item;
            item.setFolderItem(file.fileName());
            const QPoint p = where(w.value(2));
            control.callDropObjectAt(&item, 1, p.x(), p.y());
            control.updateDraw();
        } else if (verb == QLatin1String("paste")) {
            if (w.size() > 1)
                QGuiApplication::clipboard()->setText(w.value(1));
            control.editPasteAction();
            control.updateDraw();
        } else if (verb == QLatin1String("pastefile")) {
            // A file of the test data on the clipboard alone: engine XML (.xml) or RTF (.rtf).
            QFile file(testsupport::dataPath(QStringLiteral("undo/") + w.value(1)));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << w.value(1).toStdString();
            {
                Clipboard board;
                board.AddRawData(file.readAll(), w.value(1).endsWith(QLatin1String(".rtf")) ? QStringLiteral("RTF ")
                                                                                            : QStringLiteral("FTCx"));
            }
            control.editPasteAction();
            control.updateDraw();
        } else if (verb == QLatin1String("selectall")) {
            control.selectAll();
            control.updateDraw();
        } else if (verb == QLatin1String("undoname")) {
            // The step Undo would undo now; no name: none.
            if (rest.isEmpty())
                EXPECT_FALSE(control.isUndoActionAvailable()) << history().getUndoName().toStdString();
            else
                EXPECT_EQ(history().getUndoName().toStdString(), rest.toStdString());
        } else if (verb == QLatin1String("emptyclip")) {
            QGuiApplication::clipboard()->clear();
        } else if (verb == QLatin1String("copy")) {
            control.editCopyAction();
        } else if (verb == QLatin1String("undo")) {
            control.editUndoAction();
            control.updateDraw();
        } else if (verb == QLatin1String("redo")) {
            control.editRedoAction();
            control.updateDraw();
        } else if (verb == QLatin1String("load")) {
            // A script from the test data; the start from now on.
            QFile file(testsupport::dataPath(QStringLiteral("undo/") + w.value(1)));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << w.value(1).toStdString();
            control.deleteAll(); // as the editor opens a script
            control.setXMLData(file.readAll());
            control.updateFull();
            saved["start"] = doc().getXML();
        } else if (verb == QLatin1String("strikethrough")) {
            control.changeStrikeThrough();
            control.updateDraw();
        } else if (verb == QLatin1String("pagebreak")) {
            control.insertPageBreak();
            control.updateDraw();
        } else if (verb == QLatin1String("resize")) {
            resizePicture(w.value(1).toInt());
        } else if (verb == QLatin1String("save")) {
            saved[w.value(1).toStdString()] = doc().getXML();
        } else if (verb == QLatin1String("expect")) {
            ASSERT_TRUE(saved.count(w.value(1).toStdString())) << "nothing saved as " << w.value(1).toStdString();
            const QString& want = saved[w.value(1).toStdString()];
            EXPECT_TRUE(doc().getXML() == want)
                << "now:" << readable(doc().getXML(), true) << "\nwanted:" << readable(want, true);
        } else if (verb == QLatin1String("text")) {
            EXPECT_EQ(text(), rest.toStdString());
        } else if (verb == QLatin1String("has")) {
            EXPECT_EQ(doc().getXML().count(w.value(1)), w.value(2).toInt()) << w.value(1).toStdString();
        } else {
            FAIL() << "unknown command";
        }
    }
};

} // namespace undotest
