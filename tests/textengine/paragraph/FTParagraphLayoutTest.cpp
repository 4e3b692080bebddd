// Line breaking of a paragraph: break tables printed line by line, heights, non-positive
// widths, and incremental composition against full composition.
#include "LayoutFixture.h"

#include "platform/FontMetricsCache.h"
#include "platform/TextBoundaries.h"
#include "platform/TextShaper.h"

#include <QFontMetricsF>

#include <cmath>
#include <random>

using Rows = std::vector<std::string>;

namespace {
// Every line's items' selection, "s..e" or "-".
std::string selections(const FTParagraph& p) {
    std::string out;
    for (int i = 0; i < p.getLineCount(); ++i) {
        const FTLine& line = *p.getLine(i);
        for (int k = 0; k < line.getItemCount(); ++k) {
            int s = 0, e = 0;
            line.getItem(k)->getSelection(s, e);
            out += line.getItem(k)->isSelected() ? std::to_string(s) + ".." + std::to_string(e) + " " : "- ";
        }
        out += "| ";
    }
    return out;
}

// Every line's run pieces that do not read the characters at their place, or that read them
// from a longer text than their paragraph's run holds now, as "line k item i"; "" when none.
std::string stalePieces(const FTParagraph& p) {
    std::string out;
    const Text& text = p.getText(true);
    for (int k = 0; k < p.getLineCount(); ++k) {
        const FTLine& line = *p.getLine(k);
        for (int i = 0; i < line.getItemCount(); ++i) {
            const auto* piece = dynamic_cast<const FTStyleRun*>(line.getItem(i).get());
            if (!piece || piece->getLength() == 0)
                continue;
            const int position = line.getLineStart() + piece->getStartLinePosition() + 1;
            const auto* run = dynamic_cast<const FTStyleRun*>(p.getItem(p.findItem(position, false)).get());
            const bool same = Text(piece->textRef()) ==
                              text.substr(static_cast<size_t>(position - 1), static_cast<size_t>(piece->getLength()));
            // A piece cut again at a line's edge holds just its own characters.
            const bool own = piece->wholeText() != nullptr;
            if (!same || !run || !(own || piece->sharesTextWith(*run)))
                out += "line " + std::to_string(k) + " item " + std::to_string(i) + (same ? "" : " (text)") + "\n";
        }
    }
    return out;
}

std::string joined(const Rows& rows) {
    std::string out;
    for (const auto& r : rows)
        out += r + "\n";
    return out;
}
} // namespace

class FTParagraphLayoutTest : public LayoutFixture {
protected:
    void checkIncrementalAgainstFull(bool tabbed);
};

TEST_F(FTParagraphLayoutTest, FixedFontIsTwelvePixelsACharacter) {
    auto r = run("now extraordinarily");
    ASSERT_EQ(r->getWidth(1, 0), 228) << "the fixed-width premise of the break tables does not hold";
    ASSERT_EQ(r->getWidth(1, 3, 1, 0), 36);
    ASSERT_EQ(r->getWidth(2, 0), 456);
}

TEST_F(FTParagraphLayoutTest, WorkedExampleGivesThreeTypedLines) {
    auto p = paragraph({run("Hi"), tab(), run("now extraordinarily")});
    p->setRightMargin(0.5);
    p->setFirstIndent(0.5);
    ASSERT_DOUBLE_EQ(p->getFirstLineWidth(1), 108);
    ASSERT_DOUBLE_EQ(p->getWrapWidth(), 144);
    p->composeLines(0);
    EXPECT_EQ(joined(dump(*p)), joined({
                                    R"(line 0 | "Hi\tnow " | w=84 | type=1 | start=0)",
                                    R"(line 1 | "extraordinar" | w=144 | type=2 | start=7)",
                                    R"(line 2 | "ily" | w=36 | type=3 | start=19)",
                                }));
    EXPECT_EQ(p->characterInsertionPoint, -1);
    EXPECT_FALSE(p->isDirty());
}

// Each row: the paragraph, its right margin (inches) and alignment, and the lines expected.
TEST_F(FTParagraphLayoutTest, BreakTable) {
    struct Case {
        const char* name;
        std::function<std::vector<std::shared_ptr<FTObject>>()> items;
        double rightMargin;
        int alignment;
        Rows lines;
    };
    const std::vector<Case> cases = {
        {"a word longer than the line is cut at the width, without hyphen",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abcdefghijklmn")}; }, 1.5, 1,
         {"abcdef", "ghijkl", "mn"}},
        {"blanks after a fitting word hang on its line",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abc    def")}; }, 1.5, 1, {"abc    ", "def"}},
        {"blanks alone up to the paragraph's end make a last line of their own",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abcdef"), run("    ", "Courier New", 10)}; }, 1.5,
         1, {"abcdef", "    "}},
        {"right alignment moves trailing blanks to the next line",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abc  de")}; }, 1.5, 3, {"abc", "  de"}},
        {"right alignment: blanks before a word too long for the line stay on one line only",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abc   defg")}; }, 1.5, 3, {"abc", "   ", "defg"}},
        {"right alignment keeps every character of a word broken mid-word",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abcdefghij")}; }, 1.5, 3, {"abcdef", "ghij"}},
        {"a tab crossing the edge ends its line (left)",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abcdefghijklm"), tab(), run("xyz")}; }, 0.25, 1,
         {"abcdefghijklm\t", "xyz"}},
        {"a tab crossing the edge ends its line (centre)",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abcdefghijklm"), tab(), run("xyz")}; }, 0.25, 2,
         {"abcdefghijklm\t", "xyz"}},
        {"a tab crossing the edge starts the next line (right)",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abcdefghijklm"), tab(), run("xyz")}; }, 0.25, 3,
         {"abcdefghijklm", "\txyz"}},
        {"a picture wider than the line stands alone; after text it starts the next line",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("ab"), picture(170, 40), run("cd")}; }, 1.0, 1,
         {"ab", " ", "cd"}},
        {"a line that reaches a picture is not pulled back to the last space",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("ab cdef"), picture(100, 10), run("g")}; }, 1.0, 1,
         {"ab cdef", " g"}},
        {"an item ending exactly at the width keeps its line",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abcdefg"), underlined("hijklmno"), run("pq")}; }, 0,
         1, {"abcdefghijklmno", "pq"}},
        {"blanks after a line ending at a run's end show on neither line",
         [&] { return std::vector<std::shared_ptr<FTObject>>{run("abcdefg"), underlined("hijklmno"), run("  bb")}; }, 0, 1,
         {"abcdefghijklmno", "bb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = paragraph(c.items());
        p->setRightMargin(c.rightMargin);
        p->setAlignment(c.alignment);
        p->composeLines(0);
        EXPECT_EQ(joined(texts(*p)), joined(c.lines)) << joined(dump(*p));
        EXPECT_EQ(p->getLineLength(0, p->getLineCount() - 1), p->getLength());
    }
}

TEST_F(FTParagraphLayoutTest, LineTypesAndHeights) {
    auto empty = paragraph({run("")});
    empty->setBeforeSpace(0.25);
    empty->setAfterSpace(0.5);
    empty->composeLines(0);
    ASSERT_EQ(empty->getLineCount(), 1);
    const std::shared_ptr<FTLine> only = empty->getLine(0);
    EXPECT_EQ(only->getLineType(), 4);
    EXPECT_EQ(only->getItemCount(), 1);
    EXPECT_TRUE(only->isEmpty(true));
    const double runHeight = run("")->getHeight(1);
    EXPECT_GT(runHeight, 0);
    EXPECT_DOUBLE_EQ(only->getHeight(1), runHeight);
    EXPECT_DOUBLE_EQ(empty->getHeight(true), runHeight + 18 + 36);
    EXPECT_DOUBLE_EQ(empty->getHeight(false), runHeight + 36);

    auto two = paragraph({run("abcdefghij klmnop")});
    two->setBeforeSpace(0.25);
    two->composeLines(0);
    ASSERT_EQ(two->getLineCount(), 2);
    EXPECT_EQ(two->getLine(0)->getLineType(), 1);
    EXPECT_EQ(two->getLine(1)->getLineType(), 3);
    // The space before is counted once, in the paragraph, not in the lines.
    EXPECT_DOUBLE_EQ(two->getLine(0)->getHeight(1), runHeight);
    EXPECT_DOUBLE_EQ(two->getHeight(true), 2 * runHeight + 18);
    EXPECT_DOUBLE_EQ(two->getHeight(true, 0, 1, 2), 2 * (2 * runHeight + 18));
    EXPECT_DOUBLE_EQ(two->getHeight(false, 1, 1, 1), runHeight);
    EXPECT_DOUBLE_EQ(two->getHeight(true, 1, 0, 1), 0);
}

TEST_F(FTParagraphLayoutTest, SingleViewLaysEveryParagraphOnOneLine) {
    control.Mode = 3;
    auto p = paragraph({run("abcdefghijklmnopqrstuvwxyz abc")});
    p->composeLines(0);
    ASSERT_EQ(p->getLineCount(), 1);
    EXPECT_EQ(p->getLine(0)->getLineType(), 4);
    EXPECT_EQ(p->getLine(0)->getLength(), 30);
}

// A width that is not positive (possible only through attributes read unchecked) still lays
// the whole paragraph out, at least one character a line.
TEST_F(FTParagraphLayoutTest, NonPositiveWidthsStillLayOutEveryCharacter) {
    auto narrow = paragraph({run("abc")});
    FTUtilities::ParagraphAttributes attributes = narrow->getParagraphAttributes();
    attributes.leftMargin = 3;
    narrow->setParagraphAttributes(attributes);
    narrow->makeDirty();
    narrow->composeLines(0);
    EXPECT_EQ(joined(texts(*narrow)), joined({"a", "b", "c"}));
    EXPECT_EQ(narrow->getLine(2)->getLineType(), 3);
    EXPECT_GT(narrow->height, 0);

    auto indented = paragraph({run("abcdef")});
    indented->setFirstIndent(3);
    indented->composeLines(0);
    EXPECT_EQ(joined(texts(*indented)), joined({"a", "bcdef"}));
}

TEST_F(FTParagraphLayoutTest, SelectionHintsReMarkLinesWithoutBreaking) {
    auto p = paragraph({run("abcdefghij klmnop")});
    p->composeLines(0);
    const int firstLineId = p->getLine(0)->getId();
    p->selectAll();
    p->makeDirty();
    p->composeLines(1);
    EXPECT_EQ(p->getLine(0)->getId(), firstLineId);
    EXPECT_TRUE(p->getLine(0)->isLineSelected());
    p->deselectAll();
    p->makeDirty();
    p->composeLines(2);
    EXPECT_EQ(p->getLine(0)->getId(), firstLineId);
    EXPECT_FALSE(p->getLine(1)->isLineSelected());
}

// After random edits, the lines a hinted composition keeps and makes equal those of breaking
// the whole paragraph again, whatever happened between two compositions.
// Random edits and selections, each composition compared with a full composition of a copy.
// tabbed: the paragraph starts as words and tabs, one run to a word, so that most runs lie
// wholly on a line.
void FTParagraphLayoutTest::checkIncrementalAgainstFull(bool tabbed) {
    std::mt19937 random(tabbed ? 9 : 8);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const std::vector<std::string> words = {"a", "ab", "abc", "word", "longerword", "x", "  ", " ", "extraordinary"};
    int compositions = 0;
    int firstLineKept = 0;
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string text;
        for (int w = pick(5, 40); w > 0; --w)
            text += words[static_cast<size_t>(pick(0, static_cast<int>(words.size()) - 1))] + " ";
        // Half the rounds in Arial, whose rounded-down widths meet the line width exactly now
        // and then.
        std::vector<std::shared_ptr<FTObject>> items;
        if (tabbed) {
            std::string word;
            for (const char c : text + " ") {
                if (c != ' ') {
                    word += c;
                    continue;
                }
                if (!word.empty())
                    items.push_back(round % 2 ? run(word, QStringLiteral("Arial"), 15) : run(word));
                word.clear();
                items.push_back(tab());
            }
        } else {
            items.push_back(round % 2 ? run(text, QStringLiteral("Arial"), 15) : run(text));
        }
        auto p = paragraph(items);
        p->setAlignment(pick(1, 3));
        p->setFirstIndent(pick(0, 2) * 0.25);
        p->setRightMargin(pick(0, 3) * 0.25);
        p->composeLines(0);
        std::string log = "alignment " + std::to_string(p->getAlignment()) + " text \"" + text + "\"\n";
        for (int step = 0; step < 8; ++step) {
            for (int edits = pick(1, 3); edits > 0; --edits) {
                const int length = p->getLength();
                const int offset = pick(0, length);
                const int kind = pick(0, 6);
                log += "edit " + std::to_string(kind) + " at " + std::to_string(offset) + "\n";
                switch (kind) {
                case 0:
                case 1:
                    p->insertString(offset, toText(QString::fromStdString(words[static_cast<size_t>(pick(0, 8))])));
                    p->updatePositions(false);
                    p->setComposeLinesHint(offset);
                    break;
                case 2:
                    p->insertTabCharacter(offset);
                    p->updatePositions(false);
                    p->setComposeLinesHint(offset);
                    break;
                case 3:
                    if (length > 2) {
                        p->deleteSegment(offset + 1, std::min(length, offset + pick(1, 5)));
                        p->makeDirty();
                        p->updatePositions(false);
                    }
                    break;
                case 4:
                    if (length > 2) {
                        p->changeSize(offset + 1, std::min(length, offset + pick(1, 5)), pick(10, 30));
                        p->updatePositions(false);
                    }
                    break;
                case 5:
                    p->selectSegment(offset + 1, std::min(length, offset + pick(0, 9)));
                    break;
                default:
                    p->insertString(offset, toText(QStringLiteral(" ")));
                    p->updatePositions(false);
                    p->setComposeLinesHint(offset);
                    break;
                }
            }
            const std::string before = joined(dump(*p));
            const int hint = p->characterInsertionPoint;
            const int firstId = p->getLine(0)->getId();
            p->composeLines(0);
            ++compositions;
            firstLineKept += p->getLine(0)->getId() == firstId ? 1 : 0;
            auto full = p->cloneParagraph();
            full->characterInsertionPoint = -1;
            full->makeDirty();
            full->composeLines(0);
            ASSERT_EQ(selections(*p), selections(*full)) << log;
            ASSERT_EQ(joined(dump(*p)), joined(dump(*full))) << log << "hint " << hint << "\nlines before:\n" << before;
            ASSERT_EQ(stalePieces(*p), "") << log;
            log += "composed\n";
        }
    }
    // The comparison means something only when lines are in fact kept.
    EXPECT_GT(firstLineKept, compositions / 4);
}

TEST_F(FTParagraphLayoutTest, IncrementalCompositionEqualsFullComposition) { checkIncrementalAgainstFull(false); }

TEST_F(FTParagraphLayoutTest, IncrementalCompositionOfWordsAndTabsEqualsFullComposition) {
    checkIncrementalAgainstFull(true);
}

TEST_F(FTParagraphLayoutTest, InsertionInTheThirdLineKeepsTheLinesBefore) {
    auto p = paragraph({run("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda")});
    p->setFirstIndent(0.5);
    p->composeLines(0);
    ASSERT_GE(p->getLineCount(), 4);
    const int keptId = p->getLine(0)->getId();
    const int offset = p->getLineLength(0, 1) + 2;
    p->insertString(offset, toText(QStringLiteral("xx")));
    p->updatePositions(false);
    p->setComposeLinesHint(offset);
    p->composeLines(0);
    EXPECT_EQ(p->getLine(0)->getId(), keptId);
    auto full = p->cloneParagraph();
    full->characterInsertionPoint = -1;
    full->composeLines(0);
    EXPECT_EQ(joined(dump(*p)), joined(dump(*full)));
}

// Lines read their runs' texts instead of copies: after an edit the lines kept from the last
// composition read the run's new text (the old one is let go), and undoing the edit through
// the document leaves no line on a text its paragraph no longer holds.
TEST_F(FTParagraphLayoutTest, KeptLinesReadTheRunsPresentText) {
    auto p = paragraph({run("alpha beta gamma "), underlined("delta epsilon"), tab(),
                        run("zeta eta theta iota kappa lambda mu nu xi omicron")});
    p->composeLines(0);
    ASSERT_GE(p->getLineCount(), 5);
    EXPECT_EQ(stalePieces(*p), "");
    const Rows before = dump(*p);
    // Typing in the last line keeps the lines before it.
    const int offset = p->getLength() - 2;
    const int keptId = p->getLine(1)->getId();
    p->insertString(offset, toText(QStringLiteral("q")));
    p->updatePositions(false);
    p->setComposeLinesHint(offset);
    p->composeLines(0);
    ASSERT_EQ(p->getLine(1)->getId(), keptId);
    EXPECT_EQ(stalePieces(*p), "");
    // The edit undone: the same lines again, each on the present text.
    p->deleteSegment(offset + 1, offset + 1);
    p->makeDirty();
    p->updatePositions(false);
    p->composeLines(0);
    EXPECT_EQ(dump(*p), before);
    EXPECT_EQ(stalePieces(*p), "");
}

// A line reads the pieces of the runs it cuts from the runs themselves; the copy is made
// only when something needs the object, and it is the piece the breaker used to cut.
TEST_F(FTParagraphLayoutTest, LinesReadCutRunsWithoutCopies) {
    auto long_ = run("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
    auto p = paragraph({long_, underlined("nu xi omicron pi rho sigma")});
    const long held = long_.use_count();
    p->composeLines(0);
    ASSERT_GE(p->getLineCount(), 5);
    const Rows laidOut = dump(*p);
    // Each line of the first run holds no copy of it; the underlined run is copied at once.
    int pieces = 0;
    for (int k = 0; k < p->getLineCount(); ++k) {
        const FTLine& line = *p->getLine(k);
        for (int i = 0; i < line.getItemCount(); ++i) {
            const bool fromFirst = line.heldItem(i) == long_.get();
            EXPECT_EQ(line.isRunPiece(i), fromFirst) << "line " << k << " item " << i;
            pieces += fromFirst ? 1 : 0;
        }
    }
    EXPECT_GE(pieces, 4);
    EXPECT_EQ(long_.use_count(), held + pieces);

    // Handed out, a piece is the copy the run cuts, as wide and on the run's text.
    FTLine& second = *p->getLine(1);
    const auto piece = std::dynamic_pointer_cast<FTStyleRun>(second.getItem(0));
    ASSERT_TRUE(piece);
    EXPECT_FALSE(second.isRunPiece(0));
    EXPECT_EQ(toQString(piece->getText(false)), toQString(second.getText()));
    EXPECT_TRUE(piece->sharesTextWith(*long_));
    EXPECT_EQ(piece->getStartLinePosition(), 0);
    EXPECT_EQ(piece->getWidth(1, 0), second.getWidth(1));
    EXPECT_EQ(dump(*p), laidOut);

    // Until the paragraph is composed again its lines show what they showed.
    p->deleteSegment(1, 6);
    p->makeDirty();
    p->updatePositions(false);
    EXPECT_EQ(dump(*p), laidOut);
    p->composeLines(0);
    EXPECT_EQ(texts(*p).front(), "beta gamma ");

    // Kept lines stay pieces of the run that holds their characters now, and say so when
    // handed out.
    const int offset = p->getLength() - 3;
    p->insertString(offset, toText(QStringLiteral("q")));
    p->updatePositions(false);
    p->setComposeLinesHint(offset);
    p->composeLines(0);
    EXPECT_TRUE(p->getLine(2)->isRunPiece(0));
    EXPECT_EQ(stalePieces(*p), "");

    // A selected run is cut into copies, as the selection marks them.
    p->selectSegment(3, 40);
    p->composeLines(0);
    for (int k = 0; k < p->getLineCount(); ++k)
        EXPECT_FALSE(p->getLine(k)->isRunPiece(0)) << "line " << k;
}

// A line holds the runs that lie wholly on it, not copies of them, and composing changes
// none of the paragraph's items: trimmed edges and the selection hints go to copies.
TEST_F(FTParagraphLayoutTest, LinesShareWholeRunsAndLeaveThemAsTheyAre) {
    auto p = paragraph({underlined("  ab"), tab(), run("cd"), tab(), underlined("ef  "), tab(),
                        run("ghijklmnopqrstuvwxyz")});
    const std::string before = p->dump().toStdString();
    p->composeLines(0);
    EXPECT_EQ(joined(texts(*p)), joined({"  ab\tcd\tef  \t", "ghijklmnopqrstu", "vwxyz"}));
    EXPECT_EQ(p->dump().toStdString(), before);
    const FTLine& first = *p->getLine(0);
    ASSERT_EQ(first.getItemCount(), 8);
    EXPECT_EQ(first.getItem(3), p->getItem(2));
    EXPECT_NE(first.getItem(1), p->getItem(0));
    EXPECT_NE(p->getLine(1)->getItem(0), p->getItem(6));

    // Selected all but for one run in the middle: the lines show it all selected, the
    // paragraph keeps its own marks.
    p->selectAll();
    p->getItem(2)->clearSelection();
    const std::string marked = p->dump().toStdString();
    p->makeDirty();
    p->composeLines(1);
    EXPECT_EQ(selections(*p), "1..2 1..2 1..1 1..2 1..1 1..2 1..2 1..1 | 1..15 | 1..5 | ");
    EXPECT_EQ(p->dump().toStdString(), marked);
}

// Blanks after a fitting word hang on its line past the width, tabs among them too: each tab
// goes to the stop after where it stands on that line, and keeps it while the line is kept.
TEST_F(FTParagraphLayoutTest, TabsHungPastTheWidthGoToTheStopsAfterThem) {
    auto p = paragraph({run("abcdefgh "), tab(), tab(), run("xyz")});
    p->setRightMargin(1.0);
    p->composeLines(0);
    ASSERT_DOUBLE_EQ(p->getWrapWidth(), 108);
    // 108 pixels of text, then the stops at 2 and 2.5 inches.
    EXPECT_EQ(joined(dump(*p)), joined({
                                    R"(line 0 | "abcdefgh \t\t" | w=180 | type=1 | start=0)",
                                    R"(line 1 | "xyz" | w=36 | type=3 | start=11)",
                                }));
    const int keptId = p->getLine(0)->getId();
    p->insertString(12, toText(QStringLiteral("q")));
    p->updatePositions(false);
    p->setComposeLinesHint(12);
    p->composeLines(0);
    ASSERT_EQ(p->getLine(0)->getId(), keptId);
    auto full = p->cloneParagraph();
    full->characterInsertionPoint = -1;
    full->makeDirty();
    full->composeLines(0);
    EXPECT_EQ(joined(dump(*p)), joined(dump(*full)));
    EXPECT_EQ(p->getLine(0)->getWidth(1), 180);
}

TEST_F(FTParagraphLayoutTest, WidthHelpers) {
    auto p = paragraph({run("ab"), tab(), run("cd")});
    p->setLeftMargin(0.5);
    p->setRightMargin(0.25);
    p->setFirstIndent(-0.25);
    EXPECT_DOUBLE_EQ(p->getWrapWidth(), (2.5 - 0.75) * 72);
    EXPECT_DOUBLE_EQ(p->getFirstLineWidth(2), (2.5 - 0.75 + 0.25) * 72 * 2);
    EXPECT_DOUBLE_EQ(p->getFirstIndentWidth(2), -36);
    EXPECT_DOUBLE_EQ(p->getLeftMarginWidth(), 36);
    EXPECT_DOUBLE_EQ(p->getRightMarginWidth(), 18);
    EXPECT_TRUE(p->hasTabs());
    p->composeLines(0);
    // The tab after "ab" reaches the first stop, 36 pixels.
    EXPECT_EQ(p->isPreviousItemTab(2), 36);
    EXPECT_EQ(p->isPreviousItemTab(1), 0);
    EXPECT_EQ(p->isPreviousItemTab(0), 0);
}

TEST_F(FTParagraphLayoutTest, LongRunsBreakAsTheSameTextInTwoRuns) {
    // At size 1000 a "W" is 943 pixels: from about 35,600 of them a run's summed advance
    // passes 2^31 sixty-fourths of a pixel.
    struct Row {
        const char* name;
        int count;
        int cut;
    };
    const Row rows[] = {{"35,000, below the edge", 35000, 17500},
                        {"36,000, past the edge", 36000, 18000},
                        {"two runs of 20,000", 40000, 20000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text(static_cast<size_t>(row.count), 'W');
        auto whole = run(text, QStringLiteral("Arial"), 1000);
        auto one = paragraph({whole});
        auto left = run(text.substr(0, static_cast<size_t>(row.cut)), QStringLiteral("Arial"), 1000);
        auto right = run(text.substr(static_cast<size_t>(row.cut)), QStringLiteral("Arial"), 1000);
        // A colour of its own keeps the second run from being merged into the first.
        right->textColor = Color(200, 0, 0);
        auto two = paragraph({left, right});
        one->composeLines(0);
        two->composeLines(0);
        EXPECT_EQ(two->getItemCount(), 2);
        ASSERT_EQ(one->getLineCount(), row.count);
        ASSERT_EQ(two->getLineCount(), one->getLineCount());
        for (int i = 0; i < one->getLineCount(); ++i) {
            ASSERT_EQ(one->getLine(i)->getLineStart(), two->getLine(i)->getLineStart()) << "line " << i;
            ASSERT_EQ(one->getLine(i)->getWidth(1), two->getLine(i)->getWidth(1)) << "line " << i;
        }
    }
}

namespace {

// The text up to its first blank, or its first character when it has no blank.
Text firstWord(const Text& text, bool wholeWord) {
    // In Chinese and Japanese the unit is what lies before the next place a line may end: a
    // character with the closing punctuation that may not start a line.
    if (!wholeWord && !text.empty() && TextBoundaries::breaksWithoutBlanks(text.front())) {
        for (int k = 1; k <= static_cast<int>(text.size()); ++k)
            if (TextBoundaries::lastLineBreak(text, k, k) == k)
                return text.substr(0, static_cast<size_t>(k));
    }
    if (!wholeWord)
        return text.substr(0, 1);
    size_t end = 0;
    while (end < text.size() && text[end] != U' ')
        ++end;
    return text.substr(0, end);
}

Text trimmedRight(Text text) {
    while (!text.empty() && text.back() == U' ')
        text.pop_back();
    return text;
}

Text trimmedLeft(Text text) {
    size_t k = 0;
    while (k < text.size() && text[k] == U' ')
        ++k;
    return text.substr(k);
}

} // namespace

// In every font and script a line holds what a full shaping of the line's text says fits, and
// one word (or, where a word is broken, one character) more would not fit.
TEST_F(FTParagraphLayoutTest, BreaksLandWhereAFullShapingSays) {
    struct Row {
        const char* name;
        const char* font;
        int size;
        const char32_t* text;
        double pageWidth = 4.5; // inches; the text is 2 inches narrower
    };
    const Row rows[] = {
        // A stretch that ends inside an Arabic word is narrower or wider than the word's share
        // of the whole, as the last letter takes another form there: the word fits in 324 pixels.
        {"words of a generated corpus", "Liberation Sans", 9,
         U" supercalifragilistic fi-fl (quote) bridge Straße seaside. مرحبا x́y "
         U"tram council مرحبا river Καλησπέρα "
         U"WAVE (quote) evening fi-fl Straße council مرحبا seaside. bridge",
         6.5},
        {"serif ligatures", "DejaVu Serif", 13,
         U"Office staff find the fluffy waffles first; affluent officials scoff at offers of flowers "
         U"and fine soufflés. Efficient fjords offer fifty-five different affinities."},
        {"chinese", "WenQuanYi Zen Hei", 14,
         U"\u4ECA\u5929\u7684\u5929\u6C14\u5F88\u597D\uFF0C\u6211\u4EEC\u4E00\u8D77\u53BB\u516C\u56ED"
         U"\u6563\u6B65\u5427\u3002\u5979\u8BF4\uFF1A\u201C\u660E\u5929\u89C1\uFF01\u201D\u5E02\u8BAE"
         U"\u4F1A\u4ECA\u665A\u518D\u6B21\u5F00\u4F1A\uFF0C\u8BA8\u8BBA\u65B0\u6865\u7684\u8BA1\u5212\u3002"},
        {"japanese in arial", "Arial", 12,
         U"\u4ECA\u591C\u306E\u30CB\u30E5\u30FC\u30B9\u3092\u304A\u4F1D\u3048\u3057\u307E\u3059\u3002"
         U"\u5E02\u8B70\u4F1A\u306F\u65B0\u3057\u3044\u6A4B\u306B\u3064\u3044\u3066\u8A71\u3057\u5408"
         U"\u3044\u307E\u3057\u305F\u3002\u5929\u6C17\u306F\u897F\u304B\u3089\u96E8\u304C\u5E83\u304C"
         U"\u308A\u3001\u671D\u307E\u3067\u306B\u6674\u308C\u308B\u3067\u3057\u3087\u3046\u3002"},
        {"arabic", "DejaVu Sans", 14,
         U"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \u0641\u064A \u0627\u0644\u0628\u0631\u0646"
         U"\u0627\u0645\u062C \u0627\u0644\u064A\u0648\u0645 \u0627\u0644\u0623\u062E\u0628\u0627\u0631 "
         U"\u0645\u0646 \u0627\u0644\u0627\u0633\u062A\u0648\u062F\u064A\u0648 \u0645\u0631\u062D\u0628"
         U"\u0627 \u0628\u0643\u0645 \u0627\u0644\u0637\u0642\u0633 \u0645\u0645\u0637\u0631"},
        {"arabic in arial", "Arial", 15,
         U"river council \u0645\u0631\u062D\u0628\u0627 x\u0301y tram council \u0645\u0631\u062D\u0628"
         U"\u0627 river \u0627\u0644\u0628\u0631\u0646\u0627\u0645\u062C bridge \u0645\u0631\u062D\u0628"
         U"\u0627 seaside \u0627\u0644\u0623\u062E\u0628\u0627\u0631 weather"},
        {"hangul with emoji", "Arial", 15,
         U"\uC548\uB155\uD558\uC138\uC694 \U0001F600 \uC624\uB298 \uB0A0\uC528\uAC00 \uC88B\uB124\uC694 "
         U"\U0001F44D\U0001F3FD \uD568\uAED8 \uACF5\uC6D0\uC5D0 \uAC00\uC694 \U0001F389 \uB0B4\uC77C "
         U"\uB610 \uB9CC\uB098\uC694 \U0001F60A \uC548\uB155\uD788 \uAC00\uC138\uC694"},
    };
    for (const Row& row : rows) {
        for (const int alignment : {1, 3}) {
            const std::string where = std::string(row.name) + (alignment == 1 ? " left" : " right");
            doc().setPageWidth(row.pageWidth);
            auto p = paragraph({run(toQString(Text(row.text)).toStdString(), QString::fromLatin1(row.font), row.size)});
            p->setAlignment(alignment);
            p->composeLines(0);
            const double width = p->getWrapWidth();
            const QFontMetricsF& m = FontMetricsCache::metrics(QString::fromLatin1(row.font), row.size, false, false);
            const auto shaped = [&](const Text& t) { return std::floor(m.horizontalAdvance(toQString(t))); };
            ASSERT_GE(p->getLineCount(), 2) << where;
            for (int i = 0; i < p->getLineCount(); ++i) {
                // Left: trailing blanks hang past the edge. Right: they start the next line.
                const Text line = p->getLine(i)->getText();
                const Text kept = alignment == 1 ? trimmedRight(line) : line;
                EXPECT_LE(shaped(kept), width) << where << " line " << i << ": " << toQString(line).toStdString();
                if (i + 1 == p->getLineCount())
                    continue;
                const Text next = p->getLine(i + 1)->getText();
                const bool atBlank = line.back() == U' ' || next.front() == U' ';
                const Text between = alignment == 1 ? Text() : next.substr(0, next.size() - trimmedLeft(next).size());
                const Text longer = (alignment == 1 ? line : kept + between) + firstWord(trimmedLeft(next), atBlank);
                EXPECT_GE(shaped(longer), width) << where << " line " << i << " could take more: "
                                                 << toQString(longer).toStdString();
            }
        }
    }
    doc().setPageWidth(4.5);
}

// Breaking a long paragraph shapes each character once, whatever the script.
TEST_F(FTParagraphLayoutTest, ALongParagraphIsShapedOnce) {
    const Text cjk(U"\u4ECA\u5929\u7684\u5929\u6C14\u5F88\u597D\uFF0C\u6211\u4EEC\u53BB\u516C\u56ED\u3002");
    const Text arabic(U"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \u0641\u064A \u0627\u0644\u0628\u0631\u0646\u0627\u0645\u062C ");
    const Text serif(U"Office staff find the fluffy waffles first. ");
    struct Row {
        const char* name;
        const char* font;
        const Text* piece;
    };
    const Row rows[] = {{"chinese", "Arial", &cjk}, {"arabic", "DejaVu Sans", &arabic}, {"serif", "DejaVu Serif", &serif}};
    for (const Row& row : rows) {
        Text text;
        while (text.size() < 6000)
            text += *row.piece;
        auto p = paragraph({run(toQString(text).toStdString(), QString::fromLatin1(row.font), 12)});
        const quint64 before = TextShaper::shapedCount();
        p->composeLines(0);
        EXPECT_GT(p->getLineCount(), 100) << row.name;
        EXPECT_LE(TextShaper::shapedCount() - before, text.size()) << row.name;
        // Laid out again after a change elsewhere, the unchanged run is not shaped again.
        p->makeDirty();
        const quint64 again = TextShaper::shapedCount();
        p->composeLines(0);
        EXPECT_EQ(TextShaper::shapedCount(), again) << row.name;
    }
}

// A paragraph of several runs holds its characters once: the runs read them from its joined
// text, the lines' pieces too, and an edit of one run leaves the others' characters as they were.
TEST_F(FTParagraphLayoutTest, RunsReadTheirCharactersFromTheJoinedText) {
    auto a = run("first words and more words ");
    auto b = run("second run", "Liberation Serif", 12);
    auto p = paragraph({a, tab(), b});
    p->setRightMargin(4.5);
    p->composeLines(0);
    EXPECT_TRUE(a->sharesTextWith(*b));
    EXPECT_EQ(p->getText(true), U"first words and more words \tsecond run");
    EXPECT_EQ(p->getText(false), p->getText(true));
    EXPECT_EQ(stalePieces(*p), "");

    b->insertText(b->getStartPosition() + 5, U"ed");
    p->updatePositions(true);
    p->makeDirty();
    p->composeLines(0);
    EXPECT_EQ(Text(a->textRef()), U"first words and more words ");
    EXPECT_EQ(p->getText(true), Text(a->textRef()) + U"\t" + Text(b->textRef()));
    EXPECT_EQ(b->getLength(), 12);
    EXPECT_EQ(stalePieces(*p), "");
}
