// A paragraph and a reference string with per-character attributes take the same random
// edits, splits and formats; after every step the paragraph must agree with the reference
// and keep its own invariants.
#include "ParagraphFixture.h"

#include <random>

namespace {

// Twelve fixed seeds each drive one paragraph through up to 150 random steps, with a flat vector
// of characters edited alongside it. The vector knows nothing of items, so it shows what the
// paragraph must hold however its runs are cut. After a step, check renumbers the items, flattens
// them and compares; for plain insertions the vector takes the new characters' style from the
// paragraph itself. Steps and checks draw from one generator, so an added draw changes the edits
// that follow. The first failure ends the whole test.
struct Ch {
    char32_t c;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Ch&, const Ch&) = default;
};
using Model = std::vector<Ch>;

class FTParagraphModelTest : public ParagraphFixture {
protected:
    // The paragraph's characters with the attributes this test varies.
    static Model chars(const FTParagraph& p) {
        Model out;
        for (const auto& item : p.items) {
            // Bold and italic are read from style runs alone, underline from any item. A bold run
            // ab before an underlined tab gives two bold characters and a '\t' with just underline
            // set.
            if (const auto* r = dynamic_cast<const FTStyleRun*>(item.get())) {
                for (char32_t c : r->getText(false))
                    out.push_back({c, r->bold, r->italic, r->underline});
            } else {
                out.push_back({dynamic_cast<const FTTab*>(item.get()) ? U'\t' : U'\0', false, false, item->underline});
            }
        }
        return out;
    }

    // Both bounds count from 0, and to is exclusive. A range past the end stops at the model's
    // size, and from >= to gives an empty text.
    static Text textOf(const Model& m, size_t from, size_t to, bool withPictures) {
        Text t;
        for (size_t i = from; i < to && i < m.size(); ++i)
            t.push_back(m[i].c == U'\0' && !withPictures ? U' ' : m[i].c);
        return t;
    }

    static std::string show(const Model& m) {
        std::string out;
        for (const Ch& ch : m) {
            // Flags follow their character in brackets, so a bold, underlined a shows as a[BU].
            // The narrowing to char relies on the test's letters being ASCII.
            out += ch.c == U'\t' ? '>' : ch.c == U'\0' ? '#' : static_cast<char>(ch.c);
            if (ch.bold || ch.italic || ch.underline)
                out += std::string("[") + (ch.bold ? "B" : "") + (ch.italic ? "I" : "") + (ch.underline ? "U" : "") + "]";
        }
        return out;
    }

    // Every invariant the paragraph keeps between edits, once the caller has renumbered.
    void check(FTParagraph& p, const Model& m, std::mt19937& rng, const std::string& where) {
        p.updatePositions(false);
        SCOPED_TRACE(where + "\n  items: " + describe(p) + "\n  model: " + show(m));
        // Positions count from 1 and the end is inclusive, so an empty item ends one before its
        // start: ab, an empty run and cd stand at 1..2, 3..2 and 3..4.
        int expectedStart = 1;
        int sum = 0;
        for (const auto& item : p.items) {
            ASSERT_EQ(item->getStartPosition(), expectedStart) << "positions have a gap";
            ASSERT_EQ(item->getEndPosition(), expectedStart + item->getLength() - 1);
            expectedStart += item->getLength();
            sum += item->getLength();
        }
        ASSERT_EQ(p.getLength(), sum);
        ASSERT_EQ(p.getLength(), static_cast<int>(m.size()));
        ASSERT_EQ(p.getText(true), textOf(m, 0, m.size(), true));
        ASSERT_EQ(p.getText(false), textOf(m, 0, m.size(), false));
        // Compared as strings so that a mismatch prints readable text with its flags.
        ASSERT_EQ(show(chars(p)), show(m));
        const int n = static_cast<int>(m.size());
        // The draw includes 0 and n + 1. A range starting at 0 is skipped, but one ending at n + 1
        // must be cut at the last character: with n = 5, the range 3..6 has to return characters 3
        // to 5.
        std::uniform_int_distribution<int> pos(0, n + 1);
        const int a = pos(rng);
        const int b = pos(rng);
        const int first = std::min(a, b);
        const int last = std::max(a, b);
        if (first >= 1 && first <= n) {
            ASSERT_EQ(p.getText(first, last), textOf(m, static_cast<size_t>(first - 1), static_cast<size_t>(last), false))
                << "range " << first << ".." << last;
        }
        // The model holds no selection, so after arbitrary edits just the bounds of the offsets
        // can be checked.
        if (p.hasSelection()) {
            ASSERT_GE(p.getSelectionStartOffset(), 0);
            ASSERT_LE(p.getSelectionEndOffset(), n);
        }
        // Merging a copy keeps the text and leaves no equal neighbours.
        auto merged = p.cloneParagraph();
        // The merge works on a copy so that the check does not join p's own runs; later steps
        // still meet them as the edits cut them.
        merged->optimizeParagraph();
        ASSERT_EQ(merged->getText(true), p.getText(true));
        checkMerged(*merged, where + " (merged copy)");
    }

    static void checkMerged(const FTParagraph& p, const std::string& where) {
        SCOPED_TRACE(where + "\n  items: " + describe(p));
        // front() and back() below need at least one item. An ASSERT leaves this helper but not
        // its caller, which has to ask HasFatalFailure itself.
        ASSERT_FALSE(p.items.empty());
        ASSERT_FALSE(dynamic_cast<const FTPicture*>(p.items.front().get()));
        ASSERT_FALSE(dynamic_cast<const FTPicture*>(p.items.back().get()));
        for (size_t i = 1; i < p.items.size(); ++i) {
            const auto* prev = dynamic_cast<const FTStyleRun*>(p.items[i - 1].get());
            const auto* cur = dynamic_cast<const FTStyleRun*>(p.items[i].get());
            // A tab or picture makes one of the pointers null, so equal runs on both sides of it
            // are accepted.
            ASSERT_FALSE(prev && cur && prev->isSameStyle(*cur)) << "equal neighbours at " << i;
        }
    }
};

TEST_F(FTParagraphModelTest, RandomEditsAgreeWithTheReference) {
    const std::u32string letters = U"abcd ef";
    // The generator's numbers are the same everywhere, but the standard leaves the distributions'
    // algorithm open, so a seed may give other edits with another standard library.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        auto p = newParagraph();
        Model m;
        // The paragraph's one empty run is in "Body" (bold): text typed into it is bold.
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto randomText = [&] {
            Text t;
            for (int i = pick(1, 3); i > 0; --i)
                t.push_back(letters[static_cast<size_t>(pick(0, static_cast<int>(letters.size()) - 1))]);
            return t;
        };
        for (int step = 0; step < 150; ++step) {
            const int n = static_cast<int>(m.size());
            // After sorting, a and b are offsets between characters, and a + 1..b is the matching
            // range of positions. With a = 2 and b = 5 that is positions 3..5, or indexes 2 to 4
            // in the model; a == b is an empty range.
            int a = pick(0, n);
            int b = pick(0, n);
            if (a > b)
                std::swap(a, b);
            std::string op;
            // The trace text is built at once, so it keeps the items as they were before the step.
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + "\n  before: " +
                         describe(*p));
            switch (pick(0, 10)) {
            case 0:
            case 1: {
                const Text t = randomText();
                op = "insertString " + std::to_string(a);
                p->insertString(a, t);
                p->updatePositions(false);
                const Model now = chars(*p);
                // Guards the iterator arithmetic below, which would run past the end of now if
                // characters were lost.
                ASSERT_EQ(now.size(), m.size() + t.size()) << op;
                // The new characters take the style of the run that received them; every
                // other character keeps its own.
                Model expected = m;
                expected.insert(expected.begin() + a, now.begin() + a, now.begin() + a + static_cast<long>(t.size()));
                // The copied slice brings its characters along with its style, so the letters are
                // compared with t here; otherwise a wrongly inserted letter would be taken over as
                // expected.
                for (size_t i = 0; i < t.size(); ++i)
                    ASSERT_EQ(expected[static_cast<size_t>(a) + i].c, t[i]) << op;
                m = expected;
                break;
            }
            case 2:
                op = "insertTabCharacter " + std::to_string(a);
                p->insertTabCharacter(a);
                m.insert(m.begin() + a, Ch{U'\t'});
                break;
            case 3: {
                const int kind = pick(0, 2);
                op = "insertObjects " + std::to_string(a) + " kind " + std::to_string(kind);
                if (kind == 0) {
                    const Text t = randomText();
                    const bool bold = pick(0, 1), italic = pick(0, 1);
                    // Unlike insertString, an inserted run must keep the style it came with, so
                    // the model uses the drawn flags and not the paragraph's.
                    auto r = run(toQString(t).toStdString(), std::string(bold ? "B" : "") + (italic ? "I" : ""));
                    p->insertObjects(a, {r});
                    for (size_t i = 0; i < t.size(); ++i)
                        m.insert(m.begin() + a + static_cast<long>(i), Ch{t[i], bold, italic, false});
                } else {
                    p->insertObjects(a, {kind == 1 ? std::shared_ptr<FTObject>(picture())
                                                   : std::make_shared<FTTab>(&control, true)});
                    m.insert(m.begin() + a, Ch{kind == 1 ? U'\0' : U'\t'});
                }
                break;
            }
            case 4:
                // Nothing can be deleted, and continue goes to the next step without running
                // check.
                if (n == 0)
                    continue;
                // Positions start at 1, so offsets 0 and 1 both delete the first character.
                op = "deleteCharacter " + std::to_string(std::max(a, 1));
                p->deleteCharacter(std::max(a, 1));
                m.erase(m.begin() + std::max(a, 1) - 1);
                break;
            case 5:
                op = "deleteSegment " + std::to_string(a + 1) + ".." + std::to_string(b);
                // When a == b the range starts one past its end, and the paragraph must delete
                // nothing, just as the model's erase does.
                p->deleteSegment(a + 1, b);
                p->makeDirty();
                p->optimizeParagraph();
                m.erase(m.begin() + a, m.begin() + b);
                break;
            case 6:
            case 7: {
                const int code = pick(1, 3);
                const bool on = pick(0, 1);
                // The document passes 0 as the start for a selection's last paragraph.
                const int start = a == 0 && pick(0, 1) ? 0 : a + 1;
                op = "changeStyle " + std::to_string(start) + ".." + std::to_string(b) + " code " +
                     std::to_string(code) + (on ? " on" : " off");
                p->changeStyle(start, b, code, on);
                // A start of 0 changes the same characters as a start of 1. With a == b the loop
                // does not run, so the paragraph must stay as it was.
                for (int i = std::max(start, 1); i <= b; ++i) {
                    Ch& ch = m[static_cast<size_t>(i - 1)];
                    // Bold and italic pass over tabs and pictures, while underline reaches them:
                    // over a and a tab, code 1 changes just the a and code 3 changes both.
                    const bool isRun = ch.c != U'\t' && ch.c != U'\0';
                    if (code == 1 && isRun)
                        ch.bold = on;
                    if (code == 2 && isRun)
                        ch.italic = on;
                    if (code == 3)
                        ch.underline = on;
                }
                break;
            }
            case 8: {
                op = "split at " + std::to_string(a) + " and join";
                p->updatePositions(true);
                // Position a + 1 is the first to leave: with n = 5 and a = 2, p keeps two
                // characters and the rest holds three. With a at 0 or n one part has no
                // characters, and its check must still pass.
                auto rest = p->getLeftOvers(a + 1);
                auto q = std::make_shared<FTParagraph>(&control, 1, *p);
                // Clearing comes before adding, so that q holds nothing but the split-off items.
                q->clearItems(-1);
                q->addObjects(rest);
                check(*p, Model(m.begin(), m.begin() + a), rng, op + " (first part)");
                check(*q, Model(m.begin() + a, m.end()), rng, op + " (second part)");
                // A failed ASSERT inside check returns only from check, so the test has to stop
                // here before joining wrong parts.
                if (HasFatalFailure())
                    return;
                // The model is left alone: after the join, the check below expects the same
                // characters and styles as before the split.
                p->addParagraph(*q);
                break;
            }
            case 9: {
                op = "select " + std::to_string(a + 1) + ".." + std::to_string(b);
                // A selection left by an earlier step would otherwise mix with the new one and
                // shift the offsets read back.
                p->deselectAll();
                if (a < b) {
                    p->selectSegment(a + 1, b);
                    EXPECT_EQ(p->getSelectionStartOffset(), a) << op << " " << describe(*p);
                    EXPECT_EQ(p->getSelectionEndOffset(), b) << op << " " << describe(*p);
                    // Merging rebuilds runs, and the selection has to stay on the same characters:
                    // positions 3..5 read back as 2 and 5 before and after.
                    p->optimizeParagraph();
                    EXPECT_EQ(p->getSelectionStartOffset(), a) << op << " after merging " << describe(*p);
                    EXPECT_EQ(p->getSelectionEndOffset(), b) << op << " after merging " << describe(*p);
                } else {
                    p->selectAll();
                    EXPECT_EQ(p->getSelectionStartOffset(), 0) << op;
                    EXPECT_EQ(p->getSelectionEndOffset(), n) << op;
                }
                break;
            }
            case 10: {
                op = "clone " + std::to_string(a + 1) + ".." + std::to_string(b) + " and optimize";
                auto part = p->clone(a + 1, b);
                part->updatePositions(false);
                EXPECT_EQ(part->getText(true), textOf(m, static_cast<size_t>(a), static_cast<size_t>(b), true)) << op;
                // The copy is edited on purpose. If it shared items with p, the added letters or
                // the underline would show up in p and the check below would fail.
                part->insertString(0, U"zz");
                part->changeStyle(3, true);
                p->optimizeParagraph();
                checkMerged(*p, op);
                break;
            }
            }
            check(*p, m, rng, "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " + op);
            // The EXPECTs above do not stop a step, so ordinary failures count here too; going on
            // would repeat the same mismatch in later steps.
            if (HasFatalFailure() || HasNonfatalFailure())
                return;
        }
    }
}

} // namespace
