// What the selection looks like (formatting state for the owner's buttons and menus), and
// paragraph formatting of the selection.
#include "../paragraph/LayoutFixture.h"

#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/paragraph/FTSegment.h"

#include <algorithm>
#include <string>
#include <vector>

// Builds paragraphs from runs with known attributes, selects stretches of them, and checks what
// the document answers about fonts, colours, alignment and spacing. Run attributes are gathered
// from the non-empty text runs the selection touches, paragraph attributes from the paragraphs it
// touches; without a selection the style binding or the run at the caret answers. A derived
// fixture reuses the helpers to check the setters that change paragraphs. Content has to be in
// place before selecting, since selections are given as paragraph index and caret offset.
class FTDocumentSelectionQueriesTest : public LayoutFixture {
protected:
    std::shared_ptr<FTStyleRun> sized(const std::string& text, int size) { return run(text, "Courier New", size); }
    std::shared_ptr<FTStyleRun> bold(const std::string& text, bool on) {
        auto r = run(text);
        r->bold = on;
        return r;
    }
    std::shared_ptr<FTStyleRun> coloured(const std::string& text, const Color& colour, bool italic) {
        auto r = run(text);
        r->textColor = colour;
        r->italic = italic; // keeps equal colours from merging into one run
        return r;
    }
    // Selects all of paragraph index (offsets 0..length).
    void selectParagraph(int index) { doc().selectSegment(index, 0, index, doc().getParagraph(index)->getLength()); }
    // A paragraph holding exactly items, unmerged (empty runs kept).
    std::shared_ptr<FTParagraph> raw(const std::vector<std::shared_ptr<FTObject>>& list) {
        // The paragraph joins the document empty and its items are then assigned directly, so
        // nothing merges neighbours or drops empty runs. Positions must be recomputed by hand
        // afterwards, because the assignment bypasses the paragraph's own bookkeeping.
        auto p = paragraph({});
        p->items.assign(list.begin(), list.end());
        p->updatePositions(true);
        p->makeDirty();
        return p;
    }
};

TEST_F(FTDocumentSelectionQueriesTest, BooleanQueriesAnswerAnyOrAll) {
    struct Case {
        const char* name;
        std::vector<bool> bolds;
        bool any;
        bool all;
    };
    const Case cases[] = {
        {"bold bold plain", {true, false}, true, false},
        {"all bold", {true}, true, true},
        {"none bold", {false}, false, false},
        {"plain then bold", {false, true}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc().clearParagraphs();
        std::vector<std::shared_ptr<FTObject>> runs;
        for (std::size_t i = 0; i < c.bolds.size(); ++i)
            runs.push_back(bold("ab", c.bolds[i]));
        paragraph(runs);
        selectParagraph(0);
        // The argument picks the question: true asks whether any selected run is bold, false
        // whether all are. For a bold run followed by a plain one the answers are true and false.
        EXPECT_EQ(doc().selectionBold(true), c.any);
        EXPECT_EQ(doc().selectionBold(false), c.all);
    }
}

TEST_F(FTDocumentSelectionQueriesTest, EachBooleanQueryReadsItsOwnAttribute) {
    auto r = run("abc");
    r->italic = true;
    r->underline = true;
    r->strikeThrough = true;
    r->marked = true;
    // One field drives two queries: a positive level answers as superscript, a negative one as
    // subscript. The second run carries -1 so that each query can be seen to ignore the other's
    // sign.
    r->scriptLevel = 1;
    auto sub = run("de");
    sub->scriptLevel = -1;
    paragraph({r, sub});
    // Covers the first run exactly. The run starting at offset 3 must not leak in, or
    // selectionSubscript(true) below would be true.
    doc().selectSegment(0, 0, 0, 3);
    EXPECT_TRUE(doc().selectionItalic(false));
    EXPECT_TRUE(doc().selectionUnderline(false));
    EXPECT_TRUE(doc().selectionStrikethrough(false));
    EXPECT_TRUE(doc().selectionMarked(false));
    EXPECT_TRUE(doc().selectionSuperscript(false));
    EXPECT_FALSE(doc().selectionSubscript(true));
    EXPECT_FALSE(doc().selectionBold(true));
    doc().selectSegment(0, 3, 0, 5);
    EXPECT_TRUE(doc().selectionSubscript(false));
    EXPECT_FALSE(doc().selectionSuperscript(true));
}

TEST_F(FTDocumentSelectionQueriesTest, FontSizeGivesTheCommonSizeOrTheAskedOneIfSeenFirst) {
    struct Case {
        const char* name;
        std::vector<int> sizes;
        int asked;
        int expected;
    };
    // The runs are read in order, and the asked size is compared before the sizes are compared
    // with each other. For 12 14 12 asked 14, the second run matches and 14 is returned although
    // the sizes differ. For 12 14 18 asked 18, the second run neither matches nor agrees with 12,
    // so the answer is 0 before 18 is reached. Asking for -1, which no run has, gives the plain
    // common size.
    const Case cases[] = {
        {"12 14 12, asked 14", {12, 14, 12}, 14, 14},
        {"12 14 18, asked 18: 14 differs first", {12, 14, 18}, 18, 0},
        {"12 12, asked -1", {12, 12}, -1, 12},
        {"12 14, asked -1", {12, 14}, -1, 0},
        {"asked first", {18, 12}, 18, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc().clearParagraphs();
        std::vector<std::shared_ptr<FTObject>> runs;
        for (int size : c.sizes)
            runs.push_back(sized("ab", size));
        // Built raw so that two neighbouring runs of size 12 stay two runs and the comparison
        // between them really takes place.
        raw(runs);
        selectParagraph(0);
        EXPECT_EQ(doc().selectionFontSize(c.asked), c.expected);
    }
}

TEST_F(FTDocumentSelectionQueriesTest, EmptyRunsTabsAndPicturesTakeNoPart) {
    // Size 30 and not bold: if this empty run were read, the common size would be 0 and the
    // all-bold answer false.
    auto empty = sized("", 30);
    raw({bold("ab", true), empty, tab(), picture(4, 4), bold("cd", true)});
    selectParagraph(0);
    EXPECT_EQ(doc().selectionFontSize(-1), kFixedSize);
    EXPECT_TRUE(doc().selectionBold(false));
    EXPECT_EQ(doc().selectionFontName(QString()), kFixedFont);

    // Only a tab and a picture selected: no run at all.
    doc().selectSegment(0, 2, 0, 4);
    // With no run to read, "any" is false and "all" is true, as for an empty set. The name comes
    // back empty, the size 0, and both colours black and uniform.
    EXPECT_FALSE(doc().selectionBold(true));
    EXPECT_TRUE(doc().selectionBold(false));
    EXPECT_EQ(doc().selectionFontName(QString()), "");
    EXPECT_EQ(doc().selectionFontSize(-1), 0);
    // Preset to the opposite of the expected answer, here and before the next colour query, so
    // that a call that never writes it would fail.
    bool uniform = false;
    EXPECT_EQ(doc().selectionFontColor(uniform), Color::black());
    EXPECT_TRUE(uniform);
    uniform = false;
    EXPECT_EQ(doc().selectionBackgroundColor(uniform), Color::black());
    EXPECT_TRUE(uniform);
    // Alignment belongs to the paragraph, so it is still answered when the selection holds no text
    // run.
    doc().getParagraph(0)->setAlignment(3);
    EXPECT_EQ(doc().selectionAlignment(-1), 3);
}

TEST_F(FTDocumentSelectionQueriesTest, ColourQueriesGiveTheFirstColourAndWhetherAllAgree) {
    const Color red(255, 0, 0);
    const Color blue(0, 0, 255);
    // The two red runs differ in italic and stay separate, so the uniform answer over offsets 0 to
    // 4 comes from comparing colours, not from there being a single run.
    paragraph({coloured("ab", red, false), coloured("cd", red, true), coloured("ef", blue, false)});
    bool uniform = true;
    doc().selectSegment(0, 0, 0, 6);
    EXPECT_EQ(doc().selectionFontColor(uniform), red);
    EXPECT_FALSE(uniform);
    doc().selectSegment(0, 0, 0, 4);
    EXPECT_EQ(doc().selectionFontColor(uniform), red);
    EXPECT_TRUE(uniform);

    // Characters are counted from 1 with both ends included, so 5 to 6 is exactly "ef". The first
    // four keep white, which makes white the first colour and the selection mixed.
    doc().getParagraph(0)->changeBackgroundColor(5, 6, blue);
    doc().selectSegment(0, 0, 0, 6);
    EXPECT_EQ(doc().selectionBackgroundColor(uniform), Color::white());
    EXPECT_FALSE(uniform);
}

// Which runs a selection touches at the edges of runs and paragraphs: the first colour
// names the first run read, uniform says whether a second one was read.
TEST_F(FTDocumentSelectionQueriesTest, RunsAtTheSelectionEdges) {
    const Color red(255, 0, 0);
    const Color green(0, 255, 0);
    const Color blue(0, 0, 255);
    struct Case {
        const char* name;
        int startParagraph, startOffset, endParagraph, endOffset;
        Color first;
        bool uniform;
    };
    // A run is read only if at least one of its characters lies between the two offsets; touching
    // its edge is not enough. Offsets 2 to 4 skip "ab" although it ends at 2, while 1 to 4 include
    // it for its "b". Likewise an end at (1, 0) leaves out "ef" and an end at (1, 1) brings it in.
    const Case cases[] = {
        {"start at a run's end", 0, 2, 0, 4, green, true},
        {"start before a run's last", 0, 1, 0, 4, red, false},
        {"end after a run's first", 0, 0, 0, 3, red, false},
        {"end at a run's end", 0, 0, 0, 2, red, true},
        {"end at the next paragraph's start", 0, 3, 1, 0, green, true},
        {"end after its first character", 0, 3, 1, 1, green, false},
        {"only the paragraph break", 0, 4, 1, 0, Color::black(), true},
        {"start at a paragraph's start", 1, 0, 1, 2, blue, true},
    };
    // The two paragraphs get different alignments so that the checks after the loop can tell which
    // of them were asked.
    paragraph({coloured("ab", red, false), coloured("cd", green, false)})->setAlignment(2);
    paragraph({coloured("ef", blue, false)})->setAlignment(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc().selectSegment(c.startParagraph, c.startOffset, c.endParagraph, c.endOffset);
        ASSERT_TRUE(doc().isSelected(false));
        // Starts out as the wrong answer, so the check below passes only if the query wrote the
        // flag.
        bool uniform = !c.uniform;
        EXPECT_EQ(doc().selectionFontColor(uniform), c.first);
        EXPECT_EQ(uniform, c.uniform);
    }
    // A paragraph whose break alone is selected still answers for its alignment.
    doc().selectSegment(0, 4, 1, 0);
    // The selection reaches from the end of paragraph 0 to the start of paragraph 1, and both
    // count for alignment: 2 and 3 differ, which gives 0. Asking for 3 finds it in the second
    // paragraph. The runs follow a stricter rule, since the same selection reads no run at all.
    EXPECT_EQ(doc().selectionAlignment(-1), 0);
    EXPECT_EQ(doc().selectionAlignment(3), 3);
    doc().selectSegment(0, 0, 0, 4);
    EXPECT_EQ(doc().selectionAlignment(-1), 2);
}

// Every selection of a small mixed script answers as a copy of the selected stretch would.
TEST_F(FTDocumentSelectionQueriesTest, EverySelectionAnswersAsItsCopy) {
    const Color red(255, 0, 0);
    const Color green(0, 255, 0);
    auto boldColoured = [&](const std::string& text, const Color& colour, int size) {
        auto r = coloured(text, colour, false);
        r->bold = true;
        r->setFontSize(size);
        return r;
    };
    // The script mixes the awkward items: an empty run in a size of its own, tabs, a picture
    // between text runs, an empty paragraph, and a paragraph that opens with a tab. The attributes
    // vary so that a wrongly included or skipped run tends to change at least one answer.
    raw({boldColoured("ab", red, 20), sized("", 30), tab(), coloured("cd", green, false), picture(4, 4),
         boldColoured("e", Color::black(), 14)})
        ->setAlignment(2);
    raw({coloured("fg", red, true)});
    raw({sized("", 20)})->setAlignment(3);
    raw({tab(), boldColoured("hi", green, 20)});
    int checked = 0;
    // Visits each pair of offsets with the start before the end. Within one paragraph the end
    // begins at so + 1, which leaves out empty selections; in a later paragraph it begins at 0.
    // The paragraph lengths 7, 2, 0 and 3 give 16 offsets and so 16 * 15 / 2 = 120 selections.
    for (int sp = 0; sp < doc().getParagraphCount(); ++sp)
        for (int so = 0; so <= doc().getParagraph(sp)->getLength(); ++so)
            for (int ep = sp; ep < doc().getParagraphCount(); ++ep)
                for (int eo = ep == sp ? so + 1 : 0; eo <= doc().getParagraph(ep)->getLength(); ++eo) {
                    SCOPED_TRACE(testing::Message() << sp << "," << so << " - " << ep << "," << eo);
                    doc().selectSegment(sp, so, ep, eo);
                    FTInsertionOffset start, end;
                    doc().getSelectionRange(start, end);
                    // The expected answers are computed from this copy by plain loops,
                    // independently of how the queries walk the selection. The pointers collected
                    // below point into the copy, so it has to live until the last comparison.
                    const std::shared_ptr<FTSegment> copy = doc().getSegment(start, end);
                    std::vector<FTStyleRun*> runs;
                    std::vector<int> alignments;
                    for (int i = 0; i < copy->getNumberOfParagraphs(); ++i) {
                        FTParagraph& p = *copy->getParagraph(i);
                        alignments.push_back(p.getAlignment());
                        // Applies the same filter as the queries are expected to use: tabs,
                        // pictures and empty runs are left out.
                        for (const auto& item : p.items)
                            if (auto* r = dynamic_cast<FTStyleRun*>(item.get()); r && r->getLength() > 0)
                                runs.push_back(r);
                    }
                    // Zero stands both for no values and for differing ones, matching what the
                    // size and alignment queries return when asked for -1.
                    auto common = [](const std::vector<int>& values) {
                        const bool same = std::all_of(values.begin(), values.end(),
                                                      [&](int v) { return v == values.front(); });
                        return values.empty() || !same ? 0 : values.front();
                    };
                    std::vector<int> sizes;
                    // These starting values are also the expected answers when no run is selected:
                    // nothing is bold, yet all are, and the colour counts as uniform.
                    bool any = false, all = true, uniform = true;
                    for (FTStyleRun* r : runs) {
                        sizes.push_back(r->getFontSize());
                        any = any || r->bold;
                        all = all && r->bold;
                        uniform = uniform && r->textColor == runs.front()->textColor;
                    }
                    EXPECT_EQ(doc().selectionBold(true), any);
                    EXPECT_EQ(doc().selectionBold(false), all);
                    EXPECT_EQ(doc().selectionFontSize(-1), common(sizes));
                    EXPECT_EQ(doc().selectionAlignment(-1), common(alignments));
                    bool answered = !uniform;
                    EXPECT_EQ(doc().selectionFontColor(answered), runs.empty() ? Color::black() : runs[0]->textColor);
                    EXPECT_EQ(answered, uniform);
                    ++checked;
                }
    // Guards against the loops running dry: if the paragraphs came out shorter than intended, the
    // comparisons would pass without testing much.
    EXPECT_GT(checked, 100);
}

TEST_F(FTDocumentSelectionQueriesTest, ParagraphQueriesWalkTheSelectedParagraphs) {
    struct Case {
        const char* name;
        std::vector<int> alignments;
        std::vector<double> spacings;
        int alignment;
        double spacing;
    };
    const Case cases[] = {
        {"left left centre", {1, 1, 2}, {1.0, 1.0, 1.5}, 0, 0.0},
        {"all centred", {2, 2, 2}, {1.5, 1.5, 1.5}, 2, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc().clearParagraphs();
        for (std::size_t i = 0; i < c.alignments.size(); ++i) {
            auto p = paragraph({run("abc")});
            p->setAlignment(c.alignments[i]);
            p->setLineSpacing(c.spacings[i]);
        }
        // Starts and ends inside the outer paragraphs, so all three count although two are
        // selected only in part.
        doc().selectSegment(0, 1, 2, 2);
        // Differing values give 0. In the first case 1, 1, 2 disagree, and so do 1.0, 1.0, 1.5; in
        // the second all three agree and the shared value is returned.
        EXPECT_EQ(doc().selectionAlignment(-1), c.alignment);
        EXPECT_EQ(doc().selectionLineSpacing(-1.0), c.spacing);
        // The asked value, met first, wins.
        EXPECT_EQ(doc().selectionAlignment(1), c.alignments[0] == 1 ? 1 : c.alignment);
    }
}

TEST_F(FTDocumentSelectionQueriesTest, WithoutASelectionTheTypingStyleOrTheCaretRunAnswers) {
    auto italic = run("abc");
    italic->italic = true;
    italic->marked = true;
    auto p = paragraph({italic});
    p->setLineSpacing(2.0);
    // A caret inside the run and no selection, so the answers come from that run. Any and all then
    // mean the same, and the asked size of 99 has no effect on the result.
    doc().setInsertionPoint(0, 2, false);
    EXPECT_TRUE(doc().selectionItalic(true));
    EXPECT_FALSE(doc().selectionBold(false));
    EXPECT_EQ(doc().selectionFontSize(99), kFixedSize);
    // Spacing is read from the caret's paragraph, not from a run.
    EXPECT_EQ(doc().selectionLineSpacing(-1), 2.0);
    bool uniform = false;
    EXPECT_EQ(doc().selectionFontColor(uniform), Color::black());
    EXPECT_TRUE(uniform);

    // A binding decides alone: bold defined true; italic undefined gives false.
    auto binding = std::make_shared<FTCharacterStyle>(&control, QString());
    binding->setBold(true);
    // Set only after the run's own answers were checked. From here on italic is false even though
    // the caret still stands in an italic run.
    control.styleBinding = binding;
    EXPECT_TRUE(doc().selectionBold(true));
    EXPECT_FALSE(doc().selectionItalic(true));
    // The mark is not taken from the binding: the run at the caret still answers, and it is
    // marked.
    EXPECT_TRUE(doc().selectionMarked(true));
}

TEST_F(FTDocumentSelectionQueriesTest, WithoutASelectionOrARunAtTheCaretTheAnswersAreNone) {
    raw({tab(), picture(4, 4)});
    doc().setInsertionPoint(0, 2, false);
    // The rest of the test depends on this: with neither a tab nor a picture offering a style, the
    // queries have no source at all.
    ASSERT_EQ(doc().getCurrentStyleRun(), nullptr);
    bool uniform = true;
    // This differs from a selection without runs: there the colours count as uniform and the
    // background is black, here uniform is false and the background is white.
    EXPECT_EQ(doc().selectionFontColor(uniform), Color::black());
    EXPECT_FALSE(uniform);
    uniform = true;
    EXPECT_EQ(doc().selectionBackgroundColor(uniform), Color::white());
    EXPECT_FALSE(uniform);
    EXPECT_EQ(doc().selectionFontName(QString()), "");
    EXPECT_EQ(doc().selectionFontSize(-1), 0);
    // Even the "all" form is false here, whereas a selection holding no run answers true.
    EXPECT_FALSE(doc().selectionBold(false));
    EXPECT_FALSE(doc().selectionMarked(false));
    EXPECT_FALSE(doc().selectionSubscript(false));
}

TEST_F(FTDocumentSelectionQueriesTest, QueriesChangeNothing) {
    paragraph({bold("ab", true), run("cd")});
    paragraph({run("ef")});
    // Both ends fall inside runs, "ab" and "ef". A query that split runs at the selection's ends
    // would leave three items in the first paragraph instead of two.
    doc().selectSegment(0, 1, 1, 1);
    const QString before = doc().getXML();
    doc().selectionBold(true);
    doc().selectionFontSize(-1);
    doc().selectionAlignment(-1);
    bool uniform = false;
    doc().selectionFontColor(uniform);
    EXPECT_EQ(doc().getXML(), before);
    EXPECT_EQ(doc().getParagraph(0)->getItemCount(), 2);
    // The range is compared as well, since the document's XML alone need not reveal a moved
    // selection.
    FTInsertionOffset start, end;
    doc().getSelectionRange(start, end);
    EXPECT_EQ(start.dump() + end.dump(), "(0, 1, false)(1, 1, false)");
}

// ---- Paragraph formatting of the selection ----

class FTDocumentParagraphFormatTest : public FTDocumentSelectionQueriesTest {
protected:
    // Five paragraphs "p0" .. "p4", left aligned, single spaced.
    void SetUp() override {
        FTDocumentSelectionQueriesTest::SetUp();
        // Each paragraph holds four characters, "p0xx" for example, so offset 4 is its end. The
        // tests below rely on that length.
        for (int i = 0; i < 5; ++i)
            paragraph({run("p" + std::to_string(i) + "xx")});
    }
    // One digit per paragraph in document order, so a single comparison shows both what changed
    // and what did not.
    std::string alignments() {
        std::string out;
        for (const auto& p : doc().paragraphs)
            out += std::to_string(p->getAlignment());
        return out;
    }
};

TEST_F(FTDocumentParagraphFormatTest, OutOfRangeValuesBecomeTheDefaults) {
    struct Case {
        int alignment;
        double spacing;
        int expectedAlignment;
        double expectedSpacing;
    };
    // Alignments 1 to 3 are kept and 0 and 4 become 1. Spacing has to be above zero: 0.0 and -2.0
    // become 1.0, while 0.25 is kept. The last case leaves alignment 2 behind, which the check
    // after the loop expects.
    const Case cases[] = {{0, 0.0, 1, 1.0}, {4, -2.0, 1, 1.0}, {3, 1.5, 3, 1.5}, {2, 0.25, 2, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        doc().setInsertionPoint(2, 1, false);
        doc().setParagraphAlignment(c.alignment);
        doc().setLineSpacing(c.spacing);
        EXPECT_EQ(doc().getParagraph(2)->getAlignment(), c.expectedAlignment);
        EXPECT_EQ(doc().getParagraph(2)->getLineSpacing(), c.expectedSpacing);
    }
    // Only the caret's paragraph changed.
    EXPECT_EQ(alignments(), "11211");
}

TEST_F(FTDocumentParagraphFormatTest, ASelectionEndingAtAParagraphStartIncludesThatParagraph) {
    // No character of paragraph 3 is selected, yet the setters change it too, giving "13331".
    // Paragraph 4 marks where the change stops.
    doc().selectSegment(1, 2, 3, 0);
    doc().setParagraphAlignment(3);
    doc().setLineSpacing(2.0);
    EXPECT_EQ(alignments(), "13331");
    EXPECT_EQ(doc().getParagraph(3)->getLineSpacing(), 2.0);
    EXPECT_EQ(doc().getParagraph(4)->getLineSpacing(), 1.0);
    EXPECT_TRUE(doc().getParagraph(3)->isDirty());
}

TEST_F(FTDocumentParagraphFormatTest, StyleGoesToSelectedParagraphs) {
    auto style = std::make_shared<FTParagraphStyle>(&control, QString("Centred"));
    style->setId(4242);
    style->setAlignment(2);
    style->setBold(true);
    // Paragraphs refer to a style by its id, so the style has to be registered with the document
    // before setParagraphStyle can find 4242.
    doc().addParagraphStyle(style);
    doc().selectSegment(1, 1, 2, 2);
    doc().setParagraphStyle(4242);
    EXPECT_EQ(alignments(), "12211");
    EXPECT_EQ(doc().getParagraph(1)->getParagraphStyle(), 4242);
    EXPECT_NE(doc().getParagraph(3)->getParagraphStyle(), 4242);
    // The style's character attributes must reach the runs already in the paragraph, not just its
    // alignment.
    EXPECT_TRUE(dynamic_cast<FTStyleRun*>(doc().getParagraph(2)->getItem(0).get())->bold);
    FTInsertionOffset start, end;
    doc().getSelectionRange(start, end);
    // Applying a style must keep the selection, both the recorded range and the marks on the
    // paragraphs.
    EXPECT_EQ(start.dump() + end.dump(), "(1, 1, false)(2, 2, false)");
    EXPECT_TRUE(doc().getParagraph(2)->hasSelection());

    // Nothing selected: the caret's paragraph alone; an unknown id gives the default style.
    doc().deselectAll();
    doc().setInsertionPoint(4, 0, false);
    doc().setParagraphStyle(999999);
    EXPECT_EQ(doc().getParagraph(4)->getAlignment(), 1);
    // Paragraphs 1 and 2 keep the alignment from the earlier style, so nothing of the dropped
    // selection was still used as a target.
    EXPECT_EQ(alignments(), "12211");
}

TEST_F(FTDocumentParagraphFormatTest, UpdateWithStyleAppliesTheDefinedAttributesInTheRange) {
    auto style = std::make_shared<FTCharacterStyle>(&control, QString("Loud"));
    style->setBold(true);
    // Reads one character, counted from 1. Positions are refreshed first because styling part of a
    // run splits it and shifts the items. The position must fall in a text run, as the cast's
    // result is used directly.
    auto boldAt = [this](int paragraph, int position) {
        auto p = doc().getParagraph(paragraph);
        p->updatePositions(true);
        int item = 0, index = 0;
        p->findRunItem(position, item, index);
        return dynamic_cast<FTStyleRun*>(p->getItem(item).get())->bold;
    };
    // Start at a paragraph's start, end at another's end: all three whole.
    doc().updateWithStyle(doc().newInsertionOffset(0, 0), doc().newInsertionOffset(2, 4), style.get());
    // Checks the first and last character of each paragraph, which shows that the range reached
    // both edges.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(boldAt(i, 1) && boldAt(i, 4)) << "paragraph " << i;
    EXPECT_FALSE(boldAt(3, 1));

    // Inside one paragraph only the characters between the offsets.
    doc().updateWithStyle(doc().newInsertionOffset(3, 1), doc().newInsertionOffset(3, 3), style.get());
    // Offsets 1 and 3 lie between characters, so they enclose the second and third: "p3xx" turns
    // bold in "3x" alone.
    EXPECT_FALSE(boldAt(3, 1));
    EXPECT_TRUE(boldAt(3, 2) && boldAt(3, 3));
    EXPECT_FALSE(boldAt(3, 4));
    // A position past the document changes nothing.
    doc().updateWithStyle(doc().newInsertionOffset(4, 0), doc().newInsertionOffset(9, 0), style.get());
    // The start (4, 0) is a valid place, but the end names a paragraph beyond the five, so even
    // the valid part stays unstyled.
    EXPECT_FALSE(boldAt(4, 1));
}
