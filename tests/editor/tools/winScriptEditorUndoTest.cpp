// Undo and Redo over every kind of step the editor records, as a user makes them in a real
// editor window: three steps, Undo back to the start, Redo forward to the end. Every state
// comes back exactly, and Redo stays offered (the control, Edit ▸ Redo, the toolbar) while a
// step waits.
#include "editor/tools/TextCommandFixture.h"

#include "app/TelvaneMenuBar.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/clsScriptEditorToolbar.h"
#include "support/DocumentPoints.h"
#include "support/DragAnswer.h"
#include "textengine/control/FTTestDragItem.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/undo/FTCUndoManager.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <functional>
#include <vector>

namespace {

class EditorUndo : public EditorWindowTest {
public:
    QWidget* canvas() { return w->ftcScriptCanvas; }
    // Where a click puts the caret at offset (after character offset - 1) of paragraph.
    QPoint at(int paragraph, int offset) {
        w->ftcScript()->updateDraw();
        const QPoint p = testsupport::pointOnCharacter(doc(), canvas()->width(), canvas()->height(),
                                                       offset - 1, paragraph);
        EXPECT_GE(p.x(), 0) << "no point before " << paragraph << "," << offset;
        return p;
    }
    // Each step clicks elsewhere, so no click counts as a double click.
    void click(QPoint p) {
        QTest::mouseClick(canvas(), Qt::LeftButton, Qt::NoModifier, p);
        QApplication::processEvents();
    }
    void keys(Qt::Key key, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(canvas(), key);
    }
    // The selection dragged with the mouse from one point to another and dropped there.
    void drag(QPoint from, QPoint to) {
        DragAnswer drags;
        drags.releaseAt(canvas(), to);
        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 4 && drags.drags == 0; ++i)
            QTest::mouseMove(canvas(), from + (to - from) * i / 4);
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, to);
        QApplication::processEvents();
    }
    bool menuRedoEnabled() {
        TelvaneMenuBar::Instance().UpdateMenus();
        return TelvaneMenuBar::Instance().Item("EditRedo")->isEnabled();
    }
    bool toolbarRedoEnabled() {
        w->UpdateUI();
        return w->tbr->tiRedo->Enabled();
    }
    bool menu(const char* item) { return TelvaneMenuBar::Instance().Dispatch(item); }
    void selectAllByKey() { QTest::keyClick(canvas(), Qt::Key_A, Qt::ControlModifier); }

    // The XML of a script's paragraphs, empty runs included.
    static std::string paragraphs(const QString& xml) { return xml.mid(xml.indexOf("<Paragraphs")).toStdString(); }
    // states[0] the start, states[i] after step i: Undo back through each, Redo forward
    // through each, with Redo offered (the control, Edit > Redo, the toolbar) while a step
    // waits.
    void undoAllRedoAll(const std::vector<QString>& states) {
        const size_t n = states.size() - 1;
        for (size_t i = n; i > 0; --i) {
            ASSERT_TRUE(menu("EditUndo"));
            EXPECT_TRUE(w->getXML() == states[i - 1])
                << "undo " << n + 1 - i << ": " << paragraphs(w->getXML()) << "\nwanted " << paragraphs(states[i - 1]);
        }
        EXPECT_FALSE(w->ftcScript()->isUndoActionAvailable()) << n << " steps, no more";
        for (size_t i = 1; i <= n; ++i) {
            ASSERT_TRUE(menu("EditRedo"));
            EXPECT_TRUE(w->getXML() == states[i])
                << "redo " << i << ": " << paragraphs(w->getXML()) << "\nwanted " << paragraphs(states[i]);
            const bool waits = i < n;
            EXPECT_EQ(w->ftcScript()->isRedoActionAvailable(), waits) << "after redo " << i;
            EXPECT_EQ(menuRedoEnabled(), waits) << "Edit > Redo after redo " << i;
            EXPECT_EQ(toolbarRedoEnabled(), waits) << "the toolbar's Redo after redo " << i;
        }
    }
};

struct KindRow {
    const char* name;
    // Step i (0, 1, 2) of the kind, made in paragraph i.
    std::function<void(EditorUndo&, int)> step;
};

TEST_F(EditorUndo, EveryStepKindUndoneAndRedoneExactly) {
    using T = EditorUndo;
    const KindRow rows[] = {
        {"typing at a click",
         [](T& t, int i) {
             t.click(t.at(i, 3));
             QTest::keyClicks(t.canvas(), "xy");
         }},
        {"Delete",
         [](T& t, int i) {
             t.click(t.at(i, 1));
             t.keys(Qt::Key_Delete, 2);
         }},
        {"Backspace",
         [](T& t, int i) {
             t.click(t.at(i, 4));
             t.keys(Qt::Key_Backspace, 2);
         }},
        {"paste",
         [](T& t, int i) {
             QGuiApplication::clipboard()->setText(QStringLiteral("pq"));
             t.click(t.at(i, 2));
             ASSERT_TRUE(t.menu("EditPaste"));
         }},
        {"drop",
         [](T& t, int i) {
             FTTestDragItem item;
             item.setText(QStringLiteral("dr"));
             const QPoint p = t.at(i, 2);
             t.w->ftcScript()->callDropObjectAt(&item, 1, p.x(), p.y());
         }},
        {"move",
         [](T& t, int i) {
             t.select(i, 0, i, 3);
             t.drag(t.at(i, 2), t.at(i, 9));
         }},
        {"Bold",
         [](T& t, int i) {
             t.select(i, 0, i, 3);
             t.w->btnBold_Action();
         }},
        {"size",
         [](T& t, int i) {
             t.select(i, 1, i, 4);
             ASSERT_TRUE(t.menu("Size24"));
         }},
        {"font",
         [](T& t, int i) {
             t.select(i, 2, i, 6);
             t.w->changeFont(QStringLiteral("DejaVu Sans"));
         }},
        {"Change Case",
         [](T& t, int i) {
             FLM_Preferences::SetIntegerValue("ChangeCase", 1);
             t.select(i, 0, i, 5);
             t.w->btnChangeCase_Action();
         }},
        {"cue mark",
         [](T& t, int i) {
             t.click(t.at(i, 3));
             t.w->btnCuePoint_Action();
         }},
        {"Replace All",
         [](T& t, int i) {
             const char* words[] = {"one", "five", "nine"};
             EXPECT_EQ(t.w->ReplaceAll(QString::fromLatin1(words[i]), QStringLiteral("#")), 1);
         }},
    };
    for (const KindRow& row : rows) {
        SCOPED_TRACE(row.name);
        load(QStringLiteral("one two three\rfour five six\rseven eight nine"));
        std::vector<QString> states{w->getXML()};
        for (int i = 0; i < 3; ++i) {
            row.step(*this, i);
            states.push_back(w->getXML());
            ASSERT_NE(states.back(), states[states.size() - 2]) << "step " << i << " changed nothing";
        }
        undoAllRedoAll(states);
    }
}

// Each kind of step made right after typing, with no caret move between, three times: Redo
// gives the typed text back as it was typed, not as the step after it left it.
TEST_F(EditorUndo, StepsRightAfterTypingUndoneAndRedoneExactly) {
    using T = EditorUndo;
    const KindRow rows[] = {
        {"Bold on the word being typed", [](T& t, int) { t.w->btnBold_Action(); }},
        {"size of the word being typed", [](T& t, int) { ASSERT_TRUE(t.menu("Size24")); }},
        {"font of everything",
         [](T& t, int i) {
             const char* fonts[] = {"DejaVu Sans", "Liberation Serif", "DejaVu Serif"};
             t.selectAllByKey();
             t.w->changeFont(QString::fromLatin1(fonts[i]));
         }},
        {"Change Case of everything",
         [](T& t, int) {
             FLM_Preferences::SetIntegerValue("ChangeCase", 1);
             t.selectAllByKey();
             t.w->btnChangeCase_Action();
         }},
        {"paste over everything",
         [](T& t, int i) {
             QGuiApplication::clipboard()->setText(QStringLiteral("p%1q").arg(i));
             t.selectAllByKey();
             ASSERT_TRUE(t.menu("EditPaste"));
         }},
        {"cue mark over everything",
         [](T& t, int) {
             t.selectAllByKey();
             t.w->btnCuePoint_Action();
         }},
        {"Replace All of what was typed",
         [](T& t, int) { EXPECT_EQ(t.w->ReplaceAll(QStringLiteral("xy"), QStringLiteral("#")), 1); }},
        {"a drop before it",
         [](T& t, int) {
             FTTestDragItem item;
             item.setText(QStringLiteral("dr"));
             const int p = t.doc().getInsertionOffset().paragraph;
             const QPoint at = t.at(p, 1);
             t.w->ftcScript()->callDropObjectAt(&item, 1, at.x(), at.y());
         }},
    };
    // Clicks a second apart: a step over everything leaves one paragraph, clicked at the
    // same place each time, and no click may count as a double click.
    qint64 ticks = 0;
    w->ftcScript()->tickCount = [&ticks] { return ticks += 1000; };
    for (const KindRow& row : rows) {
        SCOPED_TRACE(row.name);
        load(QStringLiteral("one two three\rfour five six\rseven eight nine"));
        std::vector<QString> states{w->getXML()};
        for (int i = 0; i < 3; ++i) {
            // Inside a word, in paragraph i while there is one.
            const int p = std::min(i, doc().getParagraphCount() - 1);
            click(at(p, std::min(2, doc().getParagraph(p)->getLength())));
            QTest::keyClicks(canvas(), "xy");
            states.push_back(w->getXML());
            row.step(*this, i);
            states.push_back(w->getXML());
            ASSERT_NE(states.back(), states[states.size() - 2]) << "step " << i << " changed nothing";
        }
        undoAllRedoAll(states);
    }
}

// A cue mark set in an empty line: Undo gives the line back in its own font, not the
// paragraph style's, so that what is typed there next keeps it.
TEST_F(EditorUndo, CueMarkInAnEmptyLineUndoneExactly) {
    load(QStringLiteral("one\r\rthree"));
    canvas()->setFocus();
    selectAllByKey();
    w->changeFont(QStringLiteral("DejaVu Sans"));
    w->ftcScript()->getUndoManager()->clear();
    QTest::keyClick(canvas(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(canvas(), Qt::Key_Down);
    ASSERT_EQ(state(), "caret 1,0");
    const QString start = w->getXML();
    ASSERT_TRUE(start.contains(QLatin1String("<FTStyleRun f=\"DejaVu Sans\" s=\"12\" os=\"0\" te=\"true\" t=\"\"/>")))
        << "the empty line in DejaVu Sans";
    w->btnCuePoint_Action();
    EXPECT_EQ(saved(), "[ls=1] one{f=DejaVu Sans}|[ls=1] *{f=DejaVu Sans}|[ls=1] three{f=DejaVu Sans}");
    undoAllRedoAll({start, w->getXML()});
}

} // namespace
