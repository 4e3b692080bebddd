// Seeded random edits through the control's own operations, each recorded as one step: after
// each, Undo gives the document before it and Redo the one after; undoing all gives the start.
// The mouse edits place the caret wherever a hand can: right of a line's end, with a one-pixel
// wobble, on either half of a picture, Shift-clicks on either side of the caret, drops at
// paragraph starts and ends, and drags of words, paragraphs, ranges and the picture to such
// places (one pixel on, just past the drag distance, outside the window).
#include "MouseScript.h"

#include "platform/Clipboard.h"

#include <QStyleHints>

#include <random>
#include <string>
#include <vector>

namespace {

using undotest::UndoControlTest;

class UndoPropertyTest : public UndoControlTest {
protected:
    std::mt19937 rng;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    FTInsertionOffset randomPlace() {
        const int p = pick(0, doc().getParagraphCount() - 1);
        return doc().newInsertionOffset(p, pick(0, doc().getParagraph(p)->getLength()));
    }
    // A non-empty range, start before end.
    bool randomRange(FTInsertionOffset& a, FTInsertionOffset& b) {
        a = randomPlace();
        b = randomPlace();
        if (a.operator_compare(b) > 0)
            std::swap(a, b);
        return a.operator_compare(b) != 0;
    }
    QString randomText() {
        static const QString letters = QStringLiteral("abcdef gh|\t");
        QString t;
        const int n = pick(1, 6);
        for (int i = 0; i < n; ++i)
            t += letters[pick(0, static_cast<int>(letters.size()) - 1)];
        return t;
    }

    // One recorded edit; a short description for the failure message. An edit that is no key
    // goes on at the caret the last edit left one time in three, with no caret move between.
    std::string edit() {
        const int kind = pick(0, 10);
        const bool byKey = kind <= 2 || kind == 7;
        doc().deselectAll();
        if (byKey || pick(0, 2) != 0)
            control.setInsertionPoint(randomPlace(), true);
        const FTInsertionOffset at = doc().getInsertionOffset();
        FTInsertionOffset a, b;
        switch (kind) {
        case 0: {
            const QString t = randomText();
            type(t);
            return "type \"" + t.toStdString() + "\" at " + at.dump().toStdString();
        }
        case 1: {
            const int n = pick(1, 4);
            for (int i = 0; i < n; ++i)
                key(Qt::Key_Backspace);
            return std::to_string(n) + " Backspace at " + at.dump().toStdString();
        }
        case 2: {
            const int n = pick(1, 4);
            for (int i = 0; i < n; ++i)
                key(Qt::Key_Delete);
            return std::to_string(n) + " Delete at " + at.dump().toStdString();
        }
        case 3:
            if (!randomRange(a, b))
                return "";
            doc().selectSegment(a, b);
            key(Qt::Key_Backspace);
            return "delete " + a.dump().toStdString() + b.dump().toStdString();
        case 4:
            if (!randomRange(a, b))
                return "";
            doc().selectSegment(a, b);
            bold(pick(0, 1) == 1);
            return "bold " + a.dump().toStdString() + b.dump().toStdString();
        case 5:
            if (pick(0, 1) && randomRange(a, b))
                doc().selectSegment(a, b);
            align(pick(1, 3), QStringLiteral("Center Alignment"));
            return "align at " + at.dump().toStdString();
        case 6:
            if (pick(0, 1) && randomRange(a, b))
                doc().selectSegment(a, b);
            control.insertPageBreak();
            return "page break at " + at.dump().toStdString();
        case 7:
            key(Qt::Key_Backspace, Qt::AltModifier);
            return "option Backspace at " + at.dump().toStdString();
        case 8: {
            // A paste of another stretch of the document.
            if (!randomRange(a, b))
                return "";
            const QString clip = doc().getXML(a, b);
            FTInsertionOffset c, e;
            if (pick(0, 1) && randomRange(c, e))
                doc().selectSegment(c, e);
            const FTInsertionOffset start = doc().getInsertionOffset();
            Clipboard board;
            board.AddRawData(clip.toUtf8(), QStringLiteral("FTCx"));
            board.Close();
            control.editPasteAction();
            return "paste " + a.dump().toStdString() + b.dump().toStdString() + " at " + start.dump().toStdString();
        }
        case 9: {
            history().saveOriginalMargins(QStringLiteral("Margins"));
            doc().setMargins(pick(1, 8) * 0.25, pick(1, 8) * 0.25, pick(1, 8) * 0.25, pick(1, 8) * 0.25);
            history().saveNewMargins();
            control.update(true, true, 0);
            return "margins";
        }
        default: {
            // A drop of another stretch at the caret.
            if (!randomRange(a, b))
                return "";
            const QString clip = doc().getXML(a, b);
            const FTInsertionOffset dropAt = doc().getInsertionOffset();
            const auto first = doc().getParagraph(dropAt.paragraph)->getParagraphFormat();
            doc().insertXmlString(clip, false, false);
            control.keepFirstParagraphOffPage();
            const FTInsertionOffset end = doc().getInsertionOffset();
            history().saveDrop(dropAt, end, doc().getXML(dropAt, end), dropAt, dropAt, first);
            control.update(true, true, 0);
            return "drop at " + dropAt.dump().toStdString();
        }
        }
    }
};

TEST_F(UndoPropertyTest, RandomEditsUndoAndRedo) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        rng.seed(seed);
        load(QStringLiteral("one two three|four five|six seven eight nine|ten"));
        const QString start = doc().getXML();
        std::vector<std::string> states{content()};
        std::string log;
        for (int step = 0; step < 30; ++step) {
            const std::string before = content();
            const std::string what = edit();
            if (what.empty())
                continue;
            log += what + "\n";
            const std::string after = content();
            if (after == before)
                continue; // nothing changed (Backspace at the start and the like)
            states.push_back(after);
            // Undone and redone at once two times in three; else first in the walks below, after
            // the edits that followed it.
            if (pick(0, 2) == 0)
                continue;
            control.editUndoAction();
            ASSERT_EQ(content(), before) << "undo of: " << what << "\nafter:\n" << log;
            control.editRedoAction();
            ASSERT_EQ(content(), after) << "redo of: " << what << "\nafter:\n" << log;
        }
        // Undo all goes back through every state, Redo all forward through each again. A step
        // that changed nothing (bold over text already plain) is passed over.
        for (size_t i = states.size() - 1; i > 0; --i) {
            do {
                ASSERT_TRUE(control.isUndoActionAvailable()) << "undo to state " << i - 1 << "\n" << log;
                control.editUndoAction();
            } while (content() == states[i]);
            ASSERT_EQ(content(), states[i - 1]) << "undo to state " << i - 1 << "\n" << log;
        }
        while (control.isUndoActionAvailable())
            control.editUndoAction();
        EXPECT_EQ(doc().getXML().toStdString(), start.toStdString()) << "undo all, byte for byte\n" << log;
        for (size_t i = 1; i < states.size(); ++i) {
            do {
                ASSERT_TRUE(control.isRedoActionAvailable()) << "redo to state " << i << "\n" << log;
                control.editRedoAction();
            } while (content() == states[i - 1]);
            ASSERT_EQ(content(), states[i]) << "redo to state " << i << "\n" << log;
        }
    }
}

} // namespace

namespace {

class UndoMousePropertyTest : public undotest::MouseScriptTest {
protected:
    std::mt19937 rng;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    // Any pixel over the text, often right of a line's end; a line's start or far end when
    // edge is set.
    QPoint randomPoint(bool edge = false) {
        const int p = pick(0, doc().getParagraphCount() - 1);
        const std::vector<int> rows = lineRows(p);
        const int y = rows.empty() ? pick(0, 120) : rows[static_cast<size_t>(pick(0, int(rows.size()) - 1))];
        if (edge)
            return QPoint(pick(0, 1) ? 1 : canvas->width() - 60, y);
        return QPoint(pick(0, 260), y + pick(-3, 3));
    }
    // A pixel over a line's text (its start on an empty line).
    QPoint textPoint() {
        const QPoint p = randomPoint();
        const FTInsertionOffset lineEnd = placeUnder(canvas->width() - 60, p.y());
        int right = 1;
        for (int x = 1; x < canvas->width() - 60; x += 4)
            if (placeUnder(x, p.y()).operator_compare(lineEnd) != 0)
                right = x;
        return QPoint(pick(1, right), p.y());
    }
    QPoint picturePoint() {
        const QRect r = pictureRect();
        return QPoint(pick(0, 1) ? r.left() + 2 : r.right() - 2, r.center().y());
    }
    QString randomText() {
        static const QString letters = QStringLiteral("ab c|\t");
        QString t;
        for (int i = pick(1, 4); i > 0; --i)
            t += letters[pick(0, static_cast<int>(letters.size()) - 1)];
        return t;
    }

    // Where a drag of the selection from p ends: anywhere over the text, a line's start or far
    // end, one pixel on, just past the drag distance, or outside the window (out set).
    QPoint dropPoint(QPoint p, bool& out) {
        out = false;
        switch (pick(0, 5)) {
        case 0:
            return randomPoint();
        case 1:
        case 2:
            return randomPoint(true);
        case 3:
            return p + QPoint(pick(-1, 1), pick(-1, 1));
        case 4:
            return p + QPoint(QGuiApplication::styleHints()->startDragDistance(), 0);
        default:
            out = true;
            return p + QPoint(0, 40);
        }
    }
    // A selection made by the mouse and then dragged from inside it; a description.
    std::string move(QPoint a) {
        const auto at = [](QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); };
        std::string what;
        QPoint from = a;
        switch (pick(0, 3)) {
        case 0:
            click(a, Qt::NoModifier, 2);
            what = "word at " + at(a);
            break;
        case 1:
            click(a, Qt::NoModifier, 3);
            what = "paragraph at " + at(a);
            break;
        case 2: {
            const QPoint b = a + QPoint(pick(12, 80), 0);
            drag(a, b);
            from = (a + b) / 2;
            what = "range " + at(a) + " " + at(b);
            break;
        }
        default: {
            if (!doc().getXML().contains(QLatin1String("<FTPicture")))
                return "no picture left";
            const QRect r = pictureRect();
            click(r.center());
            from = r.center();
            what = "picture";
            break;
        }
        }
        bool out = false;
        const QPoint to = dropPoint(from, out);
        drag(from, to, Qt::NoModifier, out);
        return "move " + what + " from " + at(from) + (out ? " out " : " to ") + at(to);
    }

    // One placement by the mouse and what follows it; a description for the failure message.
    std::string edit() {
        std::string what;
        const QPoint a = randomPoint();
        const auto at = [](QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); };
        switch (pick(0, 8)) {
        case 0:
            click(a);
            what = "click " + at(a);
            break;
        case 1: {
            const QPoint b = a + QPoint(pick(-1, 1), pick(-1, 1));
            drag(a, b);
            what = "wobble " + at(a) + " " + at(b);
            break;
        }
        case 2: {
            const QPoint b = randomPoint();
            drag(a, b);
            what = "drag " + at(a) + " " + at(b);
            break;
        }
        case 3:
            click(a, Qt::ShiftModifier);
            what = "shift-click " + at(a);
            break;
        case 4: {
            if (!doc().getXML().contains(QLatin1String("<FTPicture")))
                return "no picture left";
            const QPoint p = picturePoint();
            click(p);
            what = "picture click " + at(p);
            break;
        }
        case 5: {
            const QPoint p = randomPoint(true);
            const QString t = randomText();
            dropText(t, p);
            return "drop \"" + t.toStdString() + "\" at " + at(p);
        }
        case 6:
        case 7:
            // A move is one step of its own; what follows it is left to the next edit.
            return move(textPoint());
        default:
            click(a, Qt::NoModifier, 2);
            what = "double click " + at(a);
            break;
        }
        switch (pick(0, 5)) {
        case 0:
        case 1: {
            const QString t = randomText();
            type(t);
            control.updateDraw();
            return what + ", type \"" + t.toStdString() + "\"";
        }
        case 2:
            key(pick(0, 1) ? Qt::Key_Backspace : Qt::Key_Delete);
            return what + ", delete key";
        case 3: {
            const QString t = randomText().remove(QLatin1Char('|'));
            QGuiApplication::clipboard()->setText(t.isEmpty() ? QStringLiteral("z") : t);
            control.editPasteAction();
            return what + ", paste";
        }
        case 4:
            control.insertPageBreak();
            return what + ", page break";
        default:
            return what;
        }
    }
};

TEST_F(UndoMousePropertyTest, RandomMouseEditsUndoAndRedo) {
    QByteArray pixels(3 * 16 * 12, '\x60');
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        rng.seed(seed);
        control.setXML(QString::fromLatin1(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><version c=\"Orlenta\" ft=\"script\" fv=\"5\" "
            "dt=\"\"/><Paragraphs><FTParagraph as=\"0\" ls=\"1\" a=\"1\" ps=\"\"><FTStyleRun f=\"Arial\" "
            "s=\"12\" t=\"one two\"/></FTParagraph><FTParagraph as=\"0\" ls=\"1\" a=\"1\" ps=\"\">"
            "<FTStyleRun f=\"Arial\" s=\"12\" t=\"four \"/><FTPicture w=\"16\" h=\"12\" sw=\"30\" "
            "sh=\"22\" d=\"" +
            pixels.toBase64() +
            "\"/><FTStyleRun f=\"Arial\" s=\"12\" t=\" five\"/></FTParagraph><FTParagraph as=\"0\" "
            "ls=\"1\" a=\"1\" ps=\"\"><FTStyleRun f=\"DejaVu Sans\" s=\"18\" t=\"\"/></FTParagraph>"
            "<FTParagraph as=\"0\" ls=\"1\" a=\"1\" ps=\"\" ts=\"1:1.25 2:3\"><FTStyleRun f=\"Arial\" "
            "s=\"12\" t=\"six seven\"/></FTParagraph>"
            "</Paragraphs></root>"));
        // The start holds an empty paragraph with its own run and a line with its own tab stops:
        // every exact comparison below checks them too.
        control.updateFull();
        const QString start = doc().getXML();
        std::string log;
        for (int step = 0; step < 14; ++step) {
            const QString before = doc().getXML();
            const std::string what = edit();
            control.updateDraw();
            log += what + " -> " + text() + " / " + control.undoMenuText().toStdString() + "\n";
            const QString after = doc().getXML();
            if (after == before || !control.isUndoActionAvailable())
                continue;
            // An edit may record more than one step: typing over a selection records the
            // deletion, then the typing; a drag that moves a selection may come before them.
            // Undo goes back through each, Redo forward through each again.
            std::vector<QString> seen{after};
            control.editUndoAction();
            while (doc().getXML() != before && seen.size() < 3) {
                seen.push_back(doc().getXML());
                control.editUndoAction();
            }
            ASSERT_EQ(doc().getXML().toStdString(), before.toStdString()) << "undo of: " << what << "\n" << log;
            for (auto state = seen.rbegin(); state != seen.rend(); ++state) {
                ASSERT_TRUE(control.isRedoActionAvailable()) << "redo of: " << what << "\n" << log;
                control.editRedoAction();
                ASSERT_EQ(doc().getXML().toStdString(), state->toStdString())
                    << "redo of: " << what << "\n" << log;
            }
            ASSERT_FALSE(control.isRedoActionAvailable()) << what;
        }
        const QString end = doc().getXML();
        while (control.isUndoActionAvailable())
            control.editUndoAction();
        EXPECT_TRUE(doc().getXML() == start) << text() << "\n" << log;
        // Every step undone can be redone: the end comes back exactly.
        while (control.isRedoActionAvailable())
            control.editRedoAction();
        EXPECT_TRUE(doc().getXML() == end) << "redo all: " << text() << "\n" << log;
    }
}

} // namespace
