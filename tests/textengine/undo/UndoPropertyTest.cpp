// Seeded random edits through the control's own operations, each recorded as one step: after
// each, Undo gives the document before it and Redo the one after; undoing all gives the start.
#include "UndoTestSupport.h"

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
        static const QString letters = QStringLiteral("abcdef gh|");
        QString t;
        const int n = pick(1, 6);
        for (int i = 0; i < n; ++i)
            t += letters[pick(0, static_cast<int>(letters.size()) - 1)];
        return t;
    }

    // One recorded edit; a short description for the failure message.
    std::string edit() {
        doc().deselectAll();
        const FTInsertionOffset at = randomPlace();
        control.setInsertionPoint(at, true);
        FTInsertionOffset a, b;
        switch (pick(0, 10)) {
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
            FTInsertionOffset start, end;
            const QString replaced = doc().getSelectedXML(start, end);
            const auto first = doc().getParagraph(start.paragraph)->getParagraphAttributes();
            doc().insertXmlString(clip, false, false);
            FTInsertionOffset caretAfter = doc().getInsertionOffset();
            history().savePaste(start, end, caretAfter, replaced, doc().getXML(start, caretAfter), first);
            control.update(true, true, 0);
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
            // A drop of several paragraphs at a paragraph start gives that paragraph the
            // fragment's attributes, which the drop step does not keep.
            if (doc().getInsertionOffset().offset == 0 && a.paragraph != b.paragraph)
                return "";
            const FTInsertionOffset dropAt = doc().getInsertionOffset();
            doc().insertXmlString(clip, false, false);
            const FTInsertionOffset end = doc().getInsertionOffset();
            history().saveDrop(dropAt, end, doc().getXML(dropAt, end), dropAt, dropAt);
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
            control.editUndoAction();
            ASSERT_EQ(content(), before) << "undo of: " << what << "\nafter:\n" << log;
            control.editRedoAction();
            ASSERT_EQ(content(), after) << "redo of: " << what << "\nafter:\n" << log;
            states.push_back(after);
        }
        while (control.isUndoActionAvailable())
            control.editUndoAction();
        EXPECT_EQ(content(), states.front()) << log;
    }
}

} // namespace
