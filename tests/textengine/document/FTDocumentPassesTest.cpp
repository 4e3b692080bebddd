/*
 * Tests the work a document does paragraph by paragraph: keeping the set of dirty indexes,
 * checking spelling at once or in the background, and the update pass. No test waits for real
 * time; each ticks the timer by hand with trigger() and watches for it to turn itself off. The
 * control's spelling callback is replaced by one that records the texts it is given, so the order
 * and number of checks can be compared. Dirtiness is held twice, as a flag in the paragraph and as
 * an index in the document's set, and several tests turn on the two differing.
 */
#include "DocumentCoreFixture.h"

#include "platform/SpellingGeneration.h"
#include "textengine/document/FTSpellCheckTimer.h"
#include "textengine/document/FTUpdateDataTimer.h"

#include <QtGlobal>

#include <stdexcept>

namespace {

class FTDocumentPasses : public DocumentCoreFixture {
protected:
    void SetUp() override {
        // Every checked paragraph text is recorded; none is misspelled.
        control.SpellCheckParagraph = [this](const QString& text) {
            // Recorded before the throw, so a paragraph whose check fails still appears among
            // those visited.
            checked.push_back(text.toStdString());
            if (text == failOn)
                throw std::runtime_error("engine failure");
            return std::vector<FTSpellCheckWord>{};
        };
    }

    FTSpellCheckTimer& pass() { return *doc().getSpellCheckTimer(); }

    // Ticks until the pass stops; the number of ticks, or -1 when it does not stop.
    int runToEnd(int limit = 100) {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            // Ticked before the mode is read, so a pass that ends on its first tick gives 1. The
            // limit keeps a pass that does not end from hanging the test.
            pass().trigger();
            if (pass().mode() == Timer::Mode::Off)
                return ticks;
        }
        return -1;
    }

    std::vector<std::string> checked;
    // A control character that no paragraph in these tests holds, so nothing fails unless a test
    // sets another text.
    QString failOn = QStringLiteral("\x01");
};

TEST_F(FTDocumentPasses, TheDirtySetHoldsEachExistingIndexOnce) {
    fill({"a", "b", "c", "d", "e"});
    doc().clearDirtyParagraphs();
    doc().setDirtyParagraph(3);
    doc().setDirtyParagraph(3);
    // -1 and 5 lie outside the five paragraphs and are ignored, as is cleaning 4 below, which is
    // not in the set.
    doc().setDirtyParagraph(-1);
    doc().setDirtyParagraph(5);
    EXPECT_EQ(dirtyKeys(), (std::vector<int>{3}));
    doc().setCleanParagraph(3);
    doc().setCleanParagraph(4);
    EXPECT_FALSE(doc().hasDirtyParagraphs());

    doc().markAllParagraphsDirty();
    EXPECT_EQ(dirtyKeys(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(FTDocumentPasses, ScanningRebuildsTheSetFromTheParagraphsOwnFlagsAtTheirNewPlaces) {
    fill({"a", "b", "c", "d"});
    for (const auto& p : doc().paragraphs)
        p->composeLines(0);
    doc().clearDirtyParagraphs();
    // Sets the paragraph's own flag and also puts key 3 into the set. Removing paragraph 0 then
    // moves this paragraph to place 2, but the key stays 3 until a scan reads the flags again.
    doc().getParagraph(3)->makeDirty();
    doc().removeParagraph(0);
    doc().updateParagraphIndexes(0);
    EXPECT_EQ(dirtyKeys(), (std::vector<int>{3}));  // stale: keys are not shifted
    doc().scanForDirtyParagraphs();
    EXPECT_EQ(dirtyKeys(), (std::vector<int>{2}));
}

// Deleting reads again only the flags it must; what it leaves is what a full scan gives.
TEST_F(FTDocumentPasses, ADeletionLeavesTheSetAFullScanWouldMake) {
    struct Case {
        const char* name;
        bool completeBefore;
        int fromParagraph, fromOffset, toParagraph, toOffset;
        std::vector<int> dirty;  // made dirty before the deletion
        std::vector<int> keyOnly;  // in the set without their own flag
    };
    // In the four-paragraph case 3, 4 and 5 go: the flag on 7 must end up as key 4, the flag on 4
    // vanishes with its paragraph, and key 6 must be dropped because no flag stands behind it.
    const std::vector<Case> cases = {
        {"within one paragraph", true, 2, 0, 2, 1, {5}, {1}},
        {"across two paragraphs", true, 2, 2, 3, 2, {0, 6}, {}},
        {"across four paragraphs", true, 2, 1, 5, 1, {1, 4, 7}, {6}},
        {"a set not known complete", false, 2, 2, 3, 2, {6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc().clearParagraphs();
        fill({"aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh"});
        for (const auto& p : doc().paragraphs)
            p->composeLines(0);
        // After a scan the set is known to be complete. Clearing it takes that away, for the case
        // where the deletion cannot build on the set.
        doc().scanForDirtyParagraphs();
        if (!c.completeBefore)
            doc().clearDirtyParagraphs();
        for (int i : c.dirty)
            doc().getParagraph(i)->makeDirty();
        for (int i : c.keyOnly)
            doc().setDirtyParagraph(i);
        doc().deleteSegment(FTInsertionOffset(&doc(), c.fromParagraph, c.fromOffset, true),
                            FTInsertionOffset(&doc(), c.toParagraph, c.toOffset, true));
        const std::vector<int> left = dirtyKeys();
        for (int i = 0; i < doc().getParagraphCount(); ++i)
            EXPECT_EQ(doc().getParagraph(i)->getAbsoluteIndex(), i);
        doc().scanForDirtyParagraphs();
        EXPECT_EQ(left, dirtyKeys());
    }
}

TEST_F(FTDocumentPasses, LiveSpellingMarksOnlyDirtyParagraphsWithCharacters) {
    fill({"word", ""});
    // With checking while typing off, this call marks nothing.
    doc().markDirtyParagraphsForSpellCheck();
    EXPECT_FALSE(doc().getParagraph(0)->isSpellingDirty());

    control.SpellCheckWhileTyping = true;
    doc().markAllParagraphsDirty();
    doc().markDirtyParagraphsForSpellCheck();
    EXPECT_TRUE(doc().getParagraph(0)->isSpellingDirty());
    EXPECT_FALSE(doc().getParagraph(1)->isSpellingDirty());
}

TEST_F(FTDocumentPasses, CheckingAtOnceVisitsEveryParagraphWithText) {
    fill({"one", "", "  ", "two"});
    doc().checkSpelling(false);
    // The paragraph of two spaces is passed over like the empty one. The timer stays off, as false
    // asks for the whole check within the call.
    EXPECT_EQ(checked, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(pass().mode(), Timer::Mode::Off);
}

TEST_F(FTDocumentPasses, ABackgroundPassOverNParagraphsTakesNPlusOneTicksAndStops) {
    fill({"p0", "p1", "p2"});
    EXPECT_EQ(pass().mode(), Timer::Mode::Off);
    EXPECT_EQ(pass().period(), 1);
    EXPECT_EQ(doc().getUpdateDataTimer()->period(), 25);

    doc().checkSpelling(true);
    EXPECT_EQ(pass().mode(), Timer::Mode::Multiple);
    // Three ticks check one paragraph each; the fourth finds none left, puts the index back to 0
    // and turns the timer off.
    EXPECT_EQ(runToEnd(), 4);
    EXPECT_EQ(checked, (std::vector<std::string>{"p0", "p1", "p2"}));
    EXPECT_EQ(pass().index, 0);
    EXPECT_FALSE(pass().needsRestart);
}

TEST_F(FTDocumentPasses, ARestartDuringAPassGivesOneMoreFullPass) {
    fill({"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"});
    doc().checkSpelling(true);
    for (int i = 0; i < 5; ++i)
        pass().trigger();
    ASSERT_EQ(pass().index, 5);
    SpellingGeneration::raise(); // the dictionaries changed: every paragraph is due again
    // The running pass is not sent back to the start: it goes on with p5, and a further pass
    // follows once it is through.
    doc().checkSpelling(true);
    doc().checkSpelling(true);  // several restarts still give one more pass
    // The rest of this pass, then one more for the five checked before the change.
    EXPECT_EQ(runToEnd(), 6 + 6);
    // Five before the change, five after it and five repeated. p5 to p9 were checked after the
    // change, so the extra pass skips them without spending ticks on them.
    ASSERT_EQ(checked.size(), 15u);
    EXPECT_EQ(checked[5], "p5");
    EXPECT_EQ(checked[10], "p0");
    EXPECT_EQ(checked[14], "p4");
}

TEST_F(FTDocumentPasses, ASettledDocumentsPassEndsAtOnce) {
    fill({"p0", "p1", "p2"});
    doc().checkSpelling(true);
    ASSERT_EQ(runToEnd(), 4);
    checked.clear();
    doc().checkSpelling(true);
    EXPECT_EQ(runToEnd(), 1) << "nothing changed";
    EXPECT_TRUE(checked.empty());
    // An edited paragraph is checked again, alone.
    doc().getParagraph(1)->insertString(0, toText(QStringLiteral("x")));
    doc().checkSpelling(true);
    // Settled paragraphs cost no ticks: one tick goes to "xp1" and one to finding the end.
    EXPECT_EQ(runToEnd(), 2);
    EXPECT_EQ(checked, (std::vector<std::string>{"xp1"}));
    // So is everything once the checker answers differently.
    checked.clear();
    SpellingGeneration::raise();
    doc().checkSpelling(true);
    EXPECT_EQ(runToEnd(), 4);
    EXPECT_EQ(checked, (std::vector<std::string>{"p0", "xp1", "p2"}));
    // Marks cleared away are made again.
    checked.clear();
    doc().clearMisspelledIndicators();
    doc().checkSpelling(true);
    EXPECT_EQ(runToEnd(), 4);
    EXPECT_EQ(checked.size(), 3u);
}

// Paragraphs moved to other places by an insertion or a removal keep their checks; a new
// paragraph where a removed one stood is checked.
TEST_F(FTDocumentPasses, ShiftedParagraphsAreNotCheckedAgain) {
    fill({"p0", "p1", "p2"});
    doc().checkSpelling(true);
    ASSERT_EQ(runToEnd(), 4);
    checked.clear();
    // Goes in at place 0 and moves the other three up by one, so their checks have to travel with
    // them.
    doc().insertNewParagraph()->insertString(0, toText(QStringLiteral("new")));
    doc().checkSpelling(true);
    EXPECT_EQ(runToEnd(), 2);
    EXPECT_EQ(checked, (std::vector<std::string>{"new"}));
    checked.clear();
    doc().removeParagraph(0);
    doc().updateParagraphIndexes(0);
    doc().checkSpelling(true);
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_TRUE(checked.empty()) << "back at their first places";
    doc().removeParagraph(1);
    doc().updateParagraphIndexes(0);
    // Takes place 1, where a checked paragraph stood, so being checked must belong to the
    // paragraph and not to its index.
    doc().addNewParagraph(doc().getParagraph(0))->insertString(0, toText(QStringLiteral("other")));
    doc().checkSpelling(true);
    EXPECT_EQ(runToEnd(), 2);
    EXPECT_EQ(checked, (std::vector<std::string>{"other"}));
}

TEST_F(FTDocumentPasses, AStoreShorterThanThePassPositionEndsThePass) {
    fill({"p0", "p1", "p2", "p3"});
    doc().checkSpelling(true);
    pass().trigger();
    pass().trigger();
    // Removed from the back, so the smaller indexes still name the same paragraphs. The pass
    // stands at 2 with one paragraph left, so its end test has to cover a position beyond the
    // count, not just one equal to it.
    doc().removeParagraph(3);
    doc().removeParagraph(2);
    doc().removeParagraph(1);
    EXPECT_EQ(runToEnd(), 1);
    EXPECT_EQ(pass().index, 0);
}

// At namespace scope because Qt takes a plain function pointer as message handler, which cannot
// carry a test's own state.
int warnings = 0;
void countWarnings(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtWarningMsg)
        ++warnings;
}

TEST_F(FTDocumentPasses, AParagraphWhoseCheckFailsIsSkippedWithOneDiagnostic) {
    fill({"p0", "bad", "p2"});
    failOn = QStringLiteral("bad");
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    doc().checkSpelling(true);
    const int ticks = runToEnd();
    // Put back as soon as the pass is over, since the handler serves the whole process and this
    // one prints nothing.
    qInstallMessageHandler(previous);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(checked, (std::vector<std::string>{"p0", "bad", "p2"}));
    EXPECT_EQ(warnings, 1);
}

TEST_F(FTDocumentPasses, TheUpdatePassRunsOnRequestAndNotAfterRelease) {
    fill({"a"});
    doc().restartUpdateData();
    FTUpdateDataTimer& update = *doc().getUpdateDataTimer();
    EXPECT_EQ(update.mode(), Timer::Mode::Multiple);
    update.trigger();
    update.trigger();
    EXPECT_EQ(update.mode(), Timer::Mode::Off);

    // Both getters give null from here on, so the reference taken above is not used again, and
    // later requests for a pass must return quietly.
    doc().releaseThreads();
    EXPECT_EQ(doc().getUpdateDataTimer(), nullptr);
    EXPECT_EQ(doc().getSpellCheckTimer(), nullptr);
    EXPECT_NO_THROW(doc().restartUpdateData());
    EXPECT_NO_THROW(doc().checkSpelling(true));
}

TEST_F(FTDocumentPasses, AKilledPassDoesNothingWhenTicked) {
    fill({"a"});
    doc().checkSpelling(true);
    pass().kill();
    EXPECT_EQ(pass().doc, nullptr);
    // kill has cut the timer off from its document, so a tick that still arrives finds nothing to
    // check.
    pass().trigger();
    EXPECT_TRUE(checked.empty());
    EXPECT_EQ(pass().mode(), Timer::Mode::Off);
}

} // namespace
