// Character attributes over document ranges: the paragraphs between the ends whole, the
// ends by their offsets, reversed and out-of-range pairs, and the paragraph background.
#include "EditingFixture.h"

// Works on three paragraphs of three characters and compares formats as strings such as
// ".XX|XXX|XX.", so a failure shows which characters were hit.
class FTDocumentRangeFormatTest : public EditingFixture {
protected:
    // Rebuilds the text so that formats from an earlier table row cannot carry over. The selection
    // is dropped before the paragraphs it may point into.
    void load() {
        doc().deselectAll();
        doc().clearParagraphs();
        build({"abc", "def", "ghi"});
    }

    // Per paragraph one letter a character, paragraphs joined by '|'.
    template <typename Has> std::string map(Has has) {
        std::string out;
        for (size_t i = 0; i < doc().paragraphs.size(); ++i) {
            if (i > 0)
                out += '|';
            // Each item adds as many letters as it is long, so the result doesn't depend on how
            // runs were split: "a" plain and "bc" bold give ".XX".
            for (const auto& item : doc().paragraphs[i]->items)
                out += std::string(static_cast<size_t>(item->getLength()), has(*item) ? 'X' : '.');
        }
        return out;
    }
    std::string bold() {
        return map([](const FTObject& item) {
            // An item that is not a style run counts as not bold.
            const auto* run = dynamic_cast<const FTStyleRun*>(&item);
            return run && run->bold;
        });
    }
    std::string highlighted() {
        return map([](const FTObject& item) { return item.useBackgroundColor(); });
    }
};

TEST_F(FTDocumentRangeFormatTest, BoldOverRanges) {
    struct {
        const char* name;
        int sp, so, ep, eo;
        const char* result;
    } rows[] = {
        {"three paragraphs cut at both ends", 0, 1, 2, 2, ".XX|XXX|XX."},
        {"from a start to an end: whole forms", 0, 0, 2, 3, "XXX|XXX|XXX"},
        {"ending at offset 0 leaves that paragraph", 0, 1, 1, 0, ".XX|...|..."},
        {"a reversed pair", 2, 2, 0, 1, ".XX|XXX|XX."},
        {"inside one paragraph", 1, 1, 1, 2, "...|.X.|..."},
        {"an end past the last paragraph", 0, 1, 7, 0, "...|...|..."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load();
        // In the first row, (0, 1) to (2, 2) skips "a", takes "def" whole and stops after "gh". An
        // end in paragraph 7 changes nothing at all, not even from the start to the last
        // paragraph.
        doc().changeBoldStyle(at(r.sp, r.so), at(r.ep, r.eo), true);
        EXPECT_EQ(bold(), r.result);
    }
}

TEST_F(FTDocumentRangeFormatTest, PlainIgnoresItsSwitch) {
    load();
    doc().changeBoldStyle(at(0, 0), at(2, 3), true);
    // Passing false still clears the bold. The end at offset 0 leaves paragraph 1 untouched.
    doc().changePlainStyle(at(0, 0), at(1, 0), false);
    EXPECT_EQ(bold(), "...|XXX|XXX");
}

TEST_F(FTDocumentRangeFormatTest, RemovingTheHighlightNeverTakesTheWholeEndParagraphs) {
    load();
    doc().changeBackgroundColor(at(0, 0), at(2, 3), Color(255, 0, 0));
    EXPECT_EQ(highlighted(), "XXX|XXX|XXX");
    // Without a colour the call removes the highlight. "a" lies before the start and "ghi" after
    // an end at offset 0, so both keep theirs.
    doc().changeBackgroundColor(at(0, 1), at(2, 0));
    EXPECT_EQ(highlighted(), "X..|...|XXX");
}

TEST_F(FTDocumentRangeFormatTest, TheSelectionFollowsSplitRuns) {
    load();
    doc().selectSegment(0, 1, 0, 2);
    // Making only "b" italic cuts the run "abc" in pieces. Both the document's selection and the
    // paragraph's own offsets must still cover that character.
    doc().changeItalicStyle(at(0, 1), at(0, 2), true);
    EXPECT_EQ(selection(), "(0, 1, false)-(0, 2, false)");
    EXPECT_EQ(doc().paragraphs[0]->getSelectionStartOffset(), 1);
    EXPECT_EQ(doc().paragraphs[0]->getSelectionEndOffset(), 2);
}

TEST_F(FTDocumentRangeFormatTest, ParagraphBackgroundTakesWholeParagraphs) {
    load();
    const Color red(255, 0, 0);
    // Offsets don't matter here: an end at offset 0 still colours paragraph 1, whereas a character
    // format would leave it out.
    doc().changeParagraphBackgroundColor(at(0, 2), at(1, 0), red);
    EXPECT_EQ(doc().paragraphs[0]->getBackgroundColor(), red);
    EXPECT_EQ(doc().paragraphs[1]->getBackgroundColor(), red);
    EXPECT_EQ(doc().paragraphs[2]->getBackgroundColor(), Color::white());
    // Paragraphs past the end are skipped, the rest still changed.
    doc().changeParagraphBackgroundColor(at(1, 0), at(9, 0));
    // Without a colour the background goes back to white.
    EXPECT_EQ(doc().paragraphs[0]->getBackgroundColor(), red);
    EXPECT_EQ(doc().paragraphs[1]->getBackgroundColor(), Color::white());
}
