#include "DocumentCoreFixture.h"

#include "platform/RuntimeException.h"
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/objects/FTStyleRun.h"

namespace {

class FTDocumentStore : public DocumentCoreFixture {};

TEST_F(FTDocumentStore, AFreshDocumentHoldsNothingAndLookupsOutsideTheStoreAreNull) {
    EXPECT_EQ(doc().getParagraphCount(), 0);
    EXPECT_EQ(doc().getNumberOfPages(), 0);
    EXPECT_EQ(doc().getLength(), 0);
    EXPECT_EQ(doc().anchor, FTDocument::AnchorNone);
    fill({"a", "b", "c"});
    for (int index : {-1, 3})
        EXPECT_EQ(doc().getParagraph(index), nullptr) << index;
    EXPECT_EQ(doc().getNextParagraph(2), nullptr);
    EXPECT_EQ(doc().getPreviousParagraph(0), nullptr);
    EXPECT_EQ(doc().getNextParagraph(0), doc().getParagraph(1));
    EXPECT_EQ(doc().getNextAbsoluteIndex(), 3);
}

TEST_F(FTDocumentStore, AddingAfterAParagraphRenumbersTheRestAndKeepsTheirIds) {
    fill({"p0", "p1", "p2", "p3", "p4"});
    doc().getParagraph(2)->setAlignment(2);
    const std::vector<int> before = ids();
    doc().clearDirtyParagraphs();

    auto added = doc().addNewParagraph(doc().getParagraph(2));
    added->insertString(0, toText("new"));
    EXPECT_EQ(store(), "0:p0 1:p1 2:p2 3:new 4:p3 5:p4");
    EXPECT_EQ(doc().getParagraph(4)->getId(), before[3]);
    EXPECT_EQ(doc().getParagraph(5)->getId(), before[4]);
    EXPECT_EQ(added->getAlignment(), 2);
    EXPECT_EQ(doc().dirtyIndexes.count(3), 1u);
}

TEST_F(FTDocumentStore, InsertingAtTheTopRenumbersEverythingInTheDefaultStyle) {
    auto heading = std::make_shared<FTParagraphStyle>(&control, QString("Heading"));
    doc().addParagraphStyle(heading);
    fill({"a", "b", "c"});
    for (const auto& p : doc().paragraphs)
        p->setParagraphStyle(heading->getId(), false);

    auto top = doc().insertNewParagraph();
    EXPECT_EQ(store(), "0: 1:a 2:b 3:c");
    EXPECT_EQ(top->getParagraphStyle(), doc().getDefaultParagraphStyle()->getId());
    EXPECT_EQ(top->getLength(), 0);
}

TEST_F(FTDocumentStore, SplittingCutsAfterTheOffsetAndTheNewHalfTakesTheCaret) {
    fill({"first", "abcdefghij", "last"});
    auto p = doc().getParagraph(1);
    p->setLeftMargin(0.5);
    p->setPageBreak(true);

    auto second = doc().insertNewParagraph(p, 4);
    EXPECT_EQ(store(), "0:first 1:abcd 2:efghij 3:last");
    EXPECT_EQ(second, doc().getParagraph(2));
    EXPECT_EQ(second->getLeftMargin(), 0.5);
    EXPECT_TRUE(second->getPageBreak());
    EXPECT_EQ(second->getParagraphStyle(), p->getParagraphStyle());
    const FTInsertionOffset caret = doc().getInsertionOffset();
    EXPECT_EQ(caret.paragraph, 2);
    EXPECT_EQ(caret.offset, 0);
}

TEST_F(FTDocumentStore, SplittingAtTheEndContinuesInTheStyleOfTheLastRun) {
    fill({"abcdefghij"});
    auto p = doc().getParagraph(0);
    p->changeStyle(1, true);  // bold

    auto second = doc().insertNewParagraph(p, 10);
    EXPECT_EQ(store(), "0:abcdefghij 1:");
    ASSERT_EQ(second->getItemCount(), 1);
    auto* run = dynamic_cast<FTStyleRun*>(second->getItem(0).get());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->getLength(), 0);
    EXPECT_TRUE(run->bold);
}

TEST_F(FTDocumentStore, SplittingThroughAPositionPastTheEndChangesNothing) {
    fill({"ab", "cd"});
    EXPECT_EQ(doc().insertNewParagraph(FTInsertionOffset(&doc(), 2, 0, false)), nullptr);
    EXPECT_EQ(store(), "0:ab 1:cd");
    auto second = doc().insertNewParagraph(FTInsertionOffset(&doc(), 1, 1, false));
    EXPECT_EQ(store(), "0:ab 1:c 2:d");
    EXPECT_EQ(second, doc().getParagraph(2));
}

TEST_F(FTDocumentStore, APageBreakOnTheFirstParagraphGetsAnEmptyParagraphBeforeIt) {
    fill({"a", "b"});
    doc().getParagraph(0)->setPageBreak(true);
    doc().clearDirtyParagraphs();
    doc().checkFirstParagraph();
    EXPECT_EQ(store(), "0: 1:a 2:b");
    EXPECT_TRUE(doc().getParagraph(1)->getPageBreak());
    EXPECT_EQ(dirtyKeys(), (std::vector<int>{0, 1, 2}));

    doc().clearDirtyParagraphs();
    doc().checkFirstParagraph();  // paragraph 0 now opens no page
    EXPECT_EQ(doc().getParagraphCount(), 3);
    EXPECT_FALSE(doc().hasDirtyParagraphs());
}

TEST_F(FTDocumentStore, OffsetsCountParagraphCharactersOnly) {
    fill({"ab", "cde"});
    auto second = doc().getParagraph(1);
    EXPECT_EQ(doc().getLength(), 5);
    EXPECT_EQ(doc().getParagraphStart(0), 0);
    EXPECT_EQ(doc().getParagraphStart(-3), 0);
    EXPECT_EQ(doc().getParagraphStart(1), 2);
    EXPECT_EQ(doc().getParagraphStart(2), 5);
    EXPECT_EQ(doc().getParagraphStart(second), 2);
    EXPECT_EQ(doc().findParagraphOffset(second->getId()), 2);
    EXPECT_EQ(doc().findParagraphIndex(second->getId()), 1);

    auto stranger = std::make_shared<FTParagraph>(&control, -1, 0);
    EXPECT_EQ(doc().getParagraphStart(stranger), 5);
    EXPECT_EQ(doc().findParagraphOffset(stranger->getId()), -1);
    EXPECT_EQ(doc().findParagraphIndex(stranger->getId()), -1);
    EXPECT_EQ(doc().getWordCount(), 2);
}

TEST_F(FTDocumentStore, CallsOutsideTheStoreFailWithoutDamage) {
    fill({"ab"});
    EXPECT_THROW(doc().getParagraphStart(2), OutOfBoundsException);
    EXPECT_THROW(doc().removeParagraph(1), OutOfBoundsException);
    EXPECT_THROW(doc().removeParagraph(-1), OutOfBoundsException);
    EXPECT_THROW(doc().updateParagraphIndexes(-1), OutOfBoundsException);
    EXPECT_THROW(doc().insertNewParagraph(nullptr, 0), NilObjectException);
    EXPECT_NO_THROW(doc().updateParagraphIndexes(5));
    EXPECT_EQ(store(), "0:ab");
}

TEST_F(FTDocumentStore, RemovingLeavesTheRenumberingToTheCaller) {
    fill({"a", "b", "c"});
    auto removed = doc().getParagraph(0);
    doc().removeParagraph(0);
    EXPECT_EQ(removed->getItemCount(), 0);
    EXPECT_EQ(store(), "1:b 2:c");
    doc().updateParagraphIndexes(0);
    EXPECT_EQ(store(), "0:b 1:c");
    doc().clearParagraphs();
    EXPECT_EQ(doc().getParagraphCount(), 0);
}

TEST_F(FTDocumentStore, ComparisonIsZeroOnlyForEqualParagraphs) {
    fill({"ab", "cd"});
    EXPECT_EQ(doc().operator_compare(&doc()), 0);
    EXPECT_EQ(doc().operator_compare(nullptr), -1);

    FormattedText other;
    auto copy = doc().clone(&other);
    EXPECT_EQ(doc().operator_compare(copy.get()), 0);
    copy->paragraphs.back()->insertString(2, toText("x"));
    EXPECT_EQ(doc().operator_compare(copy.get()), -1);
    EXPECT_EQ(text(*doc().getParagraph(1)), "cd");
}

TEST_F(FTDocumentStore, ACloneIsRenumberedAndStartsFromDefaults) {
    fill({"a", "b", "c"});
    doc().setPageSize(4, 5);
    FormattedText other;
    auto copy = doc().clone(&other);
    ASSERT_EQ(copy->getParagraphCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->getParagraph(i)->getAbsoluteIndex(), i);
        EXPECT_NE(copy->getParagraph(i), doc().getParagraph(i));
    }
    EXPECT_EQ(copy->parentControl, &other);
    EXPECT_EQ(copy->getPageWidth(), 8.5);
    copy->removeParagraph(0);
    EXPECT_EQ(store(), "0:a 1:b 2:c");
}

TEST_F(FTDocumentStore, DisposeEmptiesTheListsAndDropsTheControl) {
    fill({"a", "b"});
    doc().addDefaultTabStops(1, 0.5);
    auto first = doc().getParagraph(0);
    doc().releaseThreads();
    doc().dispose();
    EXPECT_EQ(doc().getParagraphCount(), 0);
    EXPECT_EQ(doc().getNumberOfPages(), 0);
    EXPECT_TRUE(doc().getDefaultTabStops().empty());
    EXPECT_EQ(doc().parentControl, nullptr);
    EXPECT_EQ(doc().getDefaultParagraphStyle(), nullptr);
    EXPECT_EQ(first->getItemCount(), 0);
    EXPECT_NO_THROW(doc().restartUpdateData());
}

} // namespace
