// Copied stretches of paragraphs.
#include "ParagraphFixture.h"

#include "platform/RuntimeException.h"
#include "textengine/paragraph/FTSegment.h"

namespace {

// Builds segments from fixture paragraphs and checks that they hold their own copies, cut to a
// range, independent of the source in both directions and movable to another control.
class FTSegmentTest : public ParagraphFixture {};

TEST_F(FTSegmentTest, HoldsCopiesCutToTheRange) {
    FTSegment segment;
    EXPECT_EQ(segment.getNumberOfParagraphs(), 0);
    auto first = make("abcd");
    auto middle = make("ef | TAB | PIC");
    auto last = make("ghij:I");
    // Ranges count from 1 and include both ends: 2 to 4 of "abcd" gives "bcd".
    segment.addParagraph(first, 2, 4);
    segment.addParagraph(middle);
    segment.addParagraph(last, 1, 2);
    ASSERT_EQ(segment.getNumberOfParagraphs(), 3);
    EXPECT_EQ(segment.getParagraph(0)->getText(false), U"bcd");
    // The picture takes one position and reads as a space here.
    EXPECT_EQ(segment.getParagraph(1)->getText(false), U"ef\t ");
    EXPECT_EQ(segment.getParagraph(2)->getText(false), U"gh");
    EXPECT_EQ(segment.getParagraph(1), segment.getParagraph(1)) << "the stored copy itself";
    EXPECT_EQ(segment.getParagraph(0)->getAbsoluteIndex(), -1);
    EXPECT_EQ(text(*first), "abcd");
    EXPECT_THROW(segment.getParagraph(3), OutOfBoundsException);
    EXPECT_THROW(segment.getParagraph(-1), OutOfBoundsException);
    EXPECT_THROW(segment.addParagraph(nullptr), NilObjectException);
    EXPECT_THROW(segment.addParagraph(nullptr, 1, 2), NilObjectException);
}

TEST_F(FTSegmentTest, SharesNothingWithTheDocument) {
    auto source = make("ab | TAB | PIC | cd");
    FTSegment segment;
    segment.addParagraph(source);
    auto copyOf = segment.getParagraph(0);

    source->insertString(2, U"x");
    // With "x" in, 1 to 5 spans "abx", the tab and the picture, so the underline (style 3) stops
    // before "cd".
    source->updatePositions(false);
    source->changeStyle(1, 5, 3, true);
    source->items[0]->changeMark(Color(1, 2, 3));
    EXPECT_EQ(text(*copyOf), "ab\t cd");
    EXPECT_EQ(describe(*copyOf), "ab | TAB | PIC | cd");

    copyOf->deleteSegment(1, 3);
    copyOf->changeStyle(2, true);
    EXPECT_EQ(text(*source), "abx\t cd");
    EXPECT_EQ(describe(*source), "abx:U | TAB:U | PIC:U | cd");
    // describe() prints no marks, so a shared item could go unnoticed above; comparing pointers
    // pairwise rules that out.
    for (const auto& item : copyOf->items)
        for (const auto& original : source->items)
            EXPECT_NE(item, original);
}

TEST_F(FTSegmentTest, SetParentRebindsEveryParagraphAndItem) {
    // Declared before the segment, so it is destroyed after the paragraphs bound to it.
    FormattedText other;
    FTSegment segment;
    segment.addParagraph(make("ab | TAB | PIC"));
    segment.addParagraph(make("cd"));
    segment.setParent(&other);
    for (int i = 0; i < segment.getNumberOfParagraphs(); ++i) {
        auto p = segment.getParagraph(i);
        EXPECT_EQ(p->parentControl, &other);
        EXPECT_EQ(p->doc, other.getDoc());
        // Items carry their own control and document pointers, set to the fixture's control when
        // made, so rebinding the paragraph alone would not do.
        for (const auto& item : p->items) {
            EXPECT_EQ(item->parentControl, &other);
            EXPECT_EQ(item->doc, other.getDoc());
        }
    }
}

} // namespace
