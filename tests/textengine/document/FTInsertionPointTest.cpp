// The caret: clamping of its moves, the change report, slices, reset.
#include "PositionFixture.h"

#include "platform/Numbers.h"
#include "textengine/document/FTParagraphProxy.h"

// Moves a document's caret by paragraph and offset, then checks where it lands, which slice it
// names and when the control is told. SetUp builds paragraphs 0 to 2 with 5, 0 and 3 characters,
// so a paragraph added by a test gets index 3. It also hooks the control's callback, which appends
// each reported change to reports as "previous -> current". Tests that expect a slice must first
// make one, by hand or by composing the document, because wrapped() only breaks the text into
// lines.
class FTInsertionPointTest : public PositionFixture {
protected:
    void SetUp() override {
        PositionFixture::SetUp();
        // The paragraphs are built before the callback is set, so nothing reported during building
        // can enter reports.
        fiveZeroThree();
        control.InsertionPointChanged = [this](const FTInsertionOffset& previous, const FTInsertionOffset& current) {
            reports.push_back(show(previous) + " -> " + show(current));
        };
    }
    std::vector<std::string> reports;
};

TEST_F(FTInsertionPointTest, MovesAreClampedToTheDocument) {
    struct Case {
        int paragraph, offset;
        bool bias;
        const char* expected;
    };
    // Offset 0 comes out with bias true even where false was passed, and a paragraph past the last
    // gives the end of the last one with bias false. Offset 40 is cut to 6, one more than the five
    // characters of "abcde".
    for (const Case& c : std::vector<Case>{{-1, 7, false, "(0, 0, true)"},
                                           {0, 0, false, "(0, 0, true)"},
                                           {9, 2, true, "(2, 3, false)"},
                                           {0, -4, false, "(0, 0, true)"},
                                           {0, 3, true, "(0, 3, true)"},
                                           {0, 40, true, "(0, 6, true)"}}) {
        SCOPED_TRACE(std::to_string(c.paragraph) + ", " + std::to_string(c.offset));
        // Starting each case from (2, 1), which no case expects, keeps a result of the case before
        // from passing as this one's.
        caret().setInsertionPoint(2, 1, false, false);
        caret().setInsertionPoint(c.paragraph, c.offset, false, c.bias);
        EXPECT_EQ(show(caret().getOffset()), c.expected);
    }
}

TEST_F(FTInsertionPointTest, OnlyAChangeOfPlaceIsReported) {
    caret().setInsertionPoint(0, 3, false, false);
    caret().setInsertionPoint(0, 3, false, false);
    // A bias change alone is a move but not a change of place.
    caret().setInsertionPoint(0, 3, false, true);
    caret().setInsertionPoint(nullptr, false);
    // The second report starts from bias true, which proves that the unreported bias move did take
    // effect.
    EXPECT_EQ(reports, (std::vector<std::string>{"(0, 0, false) -> (0, 3, false)", "(0, 3, true) -> (0, 0, true)"}));
}

TEST_F(FTInsertionPointTest, ACaretThatDoesNotTrackNeverReports) {
    FTInsertionPoint scratch(&control, &doc(), false);
    scratch.setInsertionPoint(2, 2, false, false);
    EXPECT_EQ(show(scratch.getOffset()), "(2, 2, false)");
    EXPECT_TRUE(reports.empty());
}

TEST_F(FTInsertionPointTest, ResetLeavesTheCaretUnsetWithoutASlice) {
    caret().setInsertionPoint(0, 2, false, false);
    caret().setCaretState(true);
    caret().reset();
    EXPECT_FALSE(caret().getOffset().isSet());
    EXPECT_EQ(caret().getCurrentParagraph(), nullptr);
    EXPECT_EQ(caret().getCurrentProxyParagraph(), nullptr);
    EXPECT_EQ(caret().getHeightToOffset(), 0);
    EXPECT_FALSE(caret().getCaretState());
    // The same place as before the reset is a move again, but not a change of place.
    reports.clear();
    caret().setInsertionPoint(0, 2, false, false);
    EXPECT_EQ(show(caret().getOffset()), "(0, 2, false)");
    EXPECT_TRUE(reports.empty());
}

TEST_F(FTInsertionPointTest, WithoutSlicesLookupsDoNothing) {
    auto p = wrapped();
    caret().setInsertionPoint(3, 9, true, false);
    EXPECT_EQ(caret().getCurrentProxyParagraph(), nullptr);
    EXPECT_EQ(caret().getHeightToOffset(), 0);
    EXPECT_EQ(static_cast<int>(caret().getCaretOffset(false)), 2 * 12);
}

TEST_F(FTInsertionPointTest, ACaretSetThroughASliceKeepsIt) {
    auto p = wrapped();
    p->addPartialProxy(0, 0, 0, 0);
    p->addPartialProxy(1, 1, 2, 0);
    const auto first = p->getProxyItem(0);
    const auto second = p->getProxyItem(1);

    // Offset 7 with bias false lies on line 0, so a search would pick the first slice.
    caret().setInsertionPoint(*second, 0, false, false);
    EXPECT_EQ(show(caret().getOffset()), "(3, 7, false)");
    EXPECT_EQ(caret().getCurrentProxyParagraph(), second);

    // Moving to 8 and back by plain offset gives up the slice set above, so the choice falls to
    // bias: false takes the line that ends at 7, true the line that starts there.
    caret().setInsertionPoint(3, 8, false, false);
    caret().setInsertionPoint(3, 7, false, false);
    EXPECT_EQ(caret().getCurrentProxyParagraph(), first);
    caret().setInsertionPoint(3, 7, false, true);
    EXPECT_EQ(caret().getCurrentProxyParagraph(), second);
}

TEST_F(FTInsertionPointTest, EndOfParagraphIsThePlacePastItsLastCharacter) {
    caret().setInsertionPoint(0, 6, false, false);
    EXPECT_TRUE(caret().isAtEndOfParagraph());
    caret().setInsertionPoint(0, 5, false, false);
    EXPECT_FALSE(caret().isAtEndOfParagraph());
}

TEST_F(FTInsertionPointTest, ALostSliceIsFoundAgainAfterComposing) {
    auto p = wrapped();
    doc().compose(0);
    caret().setInsertionPoint(3, 9, false, false);
    const auto before = caret().getCurrentProxyParagraph();
    ASSERT_NE(before, nullptr);

    // Slices rebuilt behind the caret's back: the stale id must lead to the new slice.
    doc().clearParagraphProxies();
    doc().clearPages();
    doc().markAllParagraphsDirty();
    // The test does not compose again, so this lookup itself has to end with a new slice for
    // offset 9.
    const auto after = caret().getCurrentProxyParagraph();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->getProxyId(), before->getProxyId());
    EXPECT_EQ(p->getProxyById(after->getProxyId()), after);
}

TEST_F(FTInsertionPointTest, HeightToOffsetLeavesOutTheSpaces) {
    auto p = paragraph({run("abc")});
    p->setAfterSpace(0.5);
    p->setBeforeSpace(0.25);
    doc().compose(0);
    caret().setInsertionPoint(3, 3, false, false);
    ASSERT_NE(caret().getCurrentProxyParagraph(), nullptr);
    const int line = truncateToInt(p->getLine(0)->getHeight(1));
    // At 72 pixels an inch the spaces are 18 before and 36 after, so counting either would show
    // against the bare line height.
    EXPECT_EQ(caret().getHeightToOffset(), line);

    auto two = wrapped();
    doc().compose(0);
    caret().setInsertionPoint(4, 8, false, false);
    EXPECT_EQ(caret().getHeightToOffset(), truncateToInt(two->getLine(0)->getHeight(1) + two->getLine(1)->getHeight(1)));
}
