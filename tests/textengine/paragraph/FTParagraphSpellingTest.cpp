// Spelling marks: the owner's words flag exactly their characters.
#include "ParagraphFixture.h"

#include "textengine/paragraph/FTSpellCheckWord.h"

namespace {

class FTParagraphSpellingTest : public ParagraphFixture {
protected:
    void SetUp() override {
        // The base runs first, so nothing it sets up can undo the two settings below.
        ParagraphFixture::SetUp();
        control.SpellCheckWhileTyping = true;
        // The words are copied at the time of the call, so a test can change them between two
        // checks.
        control.SpellCheckParagraph = [this](const QString& text) {
            ++calls;
            lastText = text;
            return words;
        };
    }

    // First and last positions, counted from 1 and both inclusive: {4, 6} in "ab cdx ef" is cdx.
    std::vector<FTSpellCheckWord> words;
    int calls = 0;
    QString lastText;
};

TEST_F(FTParagraphSpellingTest, WordsAreFlaggedExactly) {
    struct Case {
        const char* name;
        const char* notation;
        std::vector<FTSpellCheckWord> words;
        const char* after;
    } cases[] = {
        {"a word inside one run", "ab cdx ef", {{4, 6}}, "ab  | cdx:M |  ef"},
        {"a word over two runs", "ab cd | ef gh:B", {{4, 7}}, "ab  | cd:M | ef:BM |  gh:B"},
        {"a word at the start over a tab", "ab | TAB | cd", {{1, 2}, {4, 5}}, "ab:M | TAB | cd:M"},
        // The owner's words are untrusted: out of range, unordered, overlapping.
        {"words clamped and sorted", "abc def ghi", {{9, 40}, {-3, 3}, {2, 2}, {12, 15}, {6, 5}},
         "abc:M |  def  | ghi:M"},
    };
    // In the last row the text has 11 characters, so {9, 40} becomes 9..11 and {-3, 3} becomes
    // 1..3. {2, 2} adds nothing to that, while {12, 15} lies past the end and {6, 5} is reversed,
    // so both leave no mark.
    for (const auto& c : cases) {
        auto p = make(c.notation);
        words = c.words;
        p->spellCheckParagraph(false);
        EXPECT_TRUE(p->isDirty()) << c.name;
        // Merging shows which characters carry the mark, however the runs were cut.
        p->optimizeParagraph();
        EXPECT_EQ(describe(*p), c.after) << c.name;
        EXPECT_FALSE(p->isSpellingDirty()) << c.name;
    }
}

TEST_F(FTParagraphSpellingTest, TheOwnerGetsThePlainText) {
    auto p = make("ab | TAB | PIC | cd");
    p->spellCheckParagraph(false);
    // The tab and the picture each take one character, the picture as a space, so positions in
    // this text match those in the paragraph.
    EXPECT_EQ(lastText, QStringLiteral("ab\t cd"));
}

TEST_F(FTParagraphSpellingTest, ACheckReplacesTheMarks) {
    auto p = make("ab cdx ef");
    words = {{4, 6}};
    p->spellCheckParagraph(true);
    EXPECT_EQ(control.updateRequests, 1);
    // The old marks are replaced, not added to, and the runs are not cut further.
    p->spellCheckParagraph(true);
    EXPECT_EQ(describe(*p), "ab  | cdx:M |  ef") << "checking twice gives the same marks";

    words.clear();
    p->dirty = false;
    p->spellCheckParagraph(true);
    // The mark is gone but the cuts remain until optimizeParagraph joins the runs.
    EXPECT_EQ(describe(*p), "ab  | cdx |  ef");
    EXPECT_TRUE(p->isDirty()) << "marks taken away leave the screen too";
    // Three checks have asked for an update so far, each with marks before or after it. The next
    // has neither and asks for none.
    EXPECT_EQ(control.updateRequests, 3);
    p->dirty = false;
    p->spellCheckParagraph(true);
    EXPECT_FALSE(p->isDirty()) << "no mark before or after: not redrawn";
    EXPECT_EQ(control.updateRequests, 3);
    p->optimizeParagraph();
    EXPECT_EQ(describe(*p), "ab cdx ef");
}

TEST_F(FTParagraphSpellingTest, EmptyAndBlankParagraphs) {
    auto p = make("\"\"");
    p->insertString(0, U"");
    p->makeSpellingDirty();
    // Without characters there is nothing to check, so the flag stays clear even when asked for.
    EXPECT_FALSE(p->isSpellingDirty());
    p->spellCheckParagraph(true);
    EXPECT_EQ(calls, 0);

    auto blanks = make("");
    blanks->addObjectFast(run("   ", "M"));
    blanks->updatePositions(true);
    // Set directly, so that the check below starts from a dirty paragraph of blanks. It must clear
    // the flag without asking the owner.
    blanks->spellingDirty = true;
    blanks->spellCheckParagraph(true);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(describe(*blanks), "   :M") << "the marks stay";
    EXPECT_FALSE(blanks->isSpellingDirty());
    EXPECT_EQ(control.updateRequests, 0);
}

TEST_F(FTParagraphSpellingTest, SpellingDirtyFollowsTheSetting) {
    auto p = make("ab");
    p->insertTabCharacter(1);
    EXPECT_TRUE(p->isSpellingDirty());
    p->spellCheckParagraph(false);
    EXPECT_FALSE(p->isSpellingDirty());
    control.SpellCheckWhileTyping = false;
    // With the setting off, an edit leaves the flag clear, unlike the tab inserted above.
    p->deleteCharacter(1);
    EXPECT_FALSE(p->isSpellingDirty());
}

TEST_F(FTParagraphSpellingTest, ChangeAndClearMarks) {
    auto p = make("abcdef");
    p->changeMisspelledWord(3, 4, true);
    EXPECT_EQ(describe(*p), "ab | cd:M | ef");
    p->dirty = false;
    // Marking the same range again must not cut the runs a second time.
    p->changeMisspelledWord(3, 4, true);
    EXPECT_EQ(describe(*p), "ab | cd:M | ef");
    // The paragraph has six characters, so this range touches none of them.
    p->changeMisspelledWord(40, 44, true);
    EXPECT_EQ(describe(*p), "ab | cd:M | ef");
    p->clearMisspelledIndicators();
    // Clearing removes the mark but does not merge the three runs.
    EXPECT_EQ(describe(*p), "ab | cd | ef");
    EXPECT_TRUE(p->isDirty());
}

} // namespace
