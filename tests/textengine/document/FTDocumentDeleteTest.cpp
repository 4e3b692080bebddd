// Deleting a range and the selection.
#include "../paragraph/LayoutFixture.h"

#include <string>

// Each test starts with "abcd|efgh|ijkl", the form in which texts() writes the paragraphs.
class FTDocumentDeleteTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        paragraph({run("abcd")});
        paragraph({run("efgh")});
        paragraph({run("ijkl")});
    }
    std::string texts() {
        std::string out;
        for (int i = 0; i < doc().getParagraphCount(); ++i)
            out += (i ? "|" : "") + toQString(doc().getParagraph(i)->getText(false)).toStdString();
        return out;
    }
    FTInsertionOffset at(int paragraph, int offset) { return doc().newInsertionOffset(paragraph, offset); }
};

TEST_F(FTDocumentDeleteTest, DeleteSegmentJoinsTheEndsAndTakesEitherOrder) {
    struct Case {
        const char* name;
        int sp, so, ep, eo;
        const char* texts;
    };
    // "Across three" keeps "ab" and "jkl" and joins them. From 1:0 to 2:0 the middle paragraph
    // goes with its end, so "ijkl" stays whole. Paragraph 7 does not exist, and then nothing is
    // deleted.
    const Case cases[] = {
        {"inside one paragraph", 1, 1, 1, 3, "abcd|eh|ijkl"},
        {"across three", 0, 2, 2, 1, "abjkl"},
        {"reversed", 2, 1, 0, 2, "abjkl"},
        {"whole middle paragraph with its end", 1, 0, 2, 0, "abcd|ijkl"},
        {"missing paragraph", 0, 1, 7, 0, "abcd|efgh|ijkl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so the paragraphs are cleared before it adds
        // its three again.
        doc().clearParagraphs();
        SetUp();
        doc().deleteSegment(at(c.sp, c.so), at(c.ep, c.eo));
        EXPECT_EQ(texts(), c.texts);
        // Paragraphs after a removed one must be renumbered without gaps.
        for (int i = 0; i < doc().getParagraphCount(); ++i)
            EXPECT_EQ(doc().getParagraph(i)->getAbsoluteIndex(), i);
    }
}

TEST_F(FTDocumentDeleteTest, DeleteSelectedLeavesTheCaretAtTheFormerStart) {
    // Without a selection nothing is deleted.
    doc().deleteSelected();
    EXPECT_EQ(texts(), "abcd|efgh|ijkl");
    // The selection covers "d" and "ef", so "abc" and "gh" join and the caret stands between them
    // at 0:3.
    doc().selectSegment(0, 3, 1, 2);
    doc().deleteSelected();
    EXPECT_EQ(texts(), "abcgh|ijkl");
    EXPECT_FALSE(doc().isSelected(true));
    const FTInsertionOffset caret = doc().getInsertionOffset();
    EXPECT_EQ(caret.paragraph, 0);
    EXPECT_EQ(caret.offset, 3);
}
