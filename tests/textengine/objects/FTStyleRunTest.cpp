#include "ItemFixture.h"

#include "platform/Bytes.h"
#include "platform/FontMetricsCache.h"
#include "platform/RuntimeException.h"
#include "platform/TextShaper.h"
#include "platform/TextCodec.h"
#include "platform/XmlElement.h"
#include "rtf/RTFCharacterStyle.h"
#include "rtf/RTFStyleAttributes.h"
#include "rtf/RTFWriter.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"

#include <QFontMetricsF>

#include <cmath>
#include <random>

namespace {

std::string str(const Text& t) { return toQString(t).toStdString(); }

class FTStyleRunTest : public ItemFixture {
protected:
    std::shared_ptr<FTStyleRun> run(const char32_t* text, int length = -1) {
        return std::make_shared<FTStyleRun>(&control, Text(text), true, length);
    }
    // Widths from a fake font: every character 10 pixels, 'i' 2 and 'W' 20, at any scale.
    static void useFakeWidths(FTStyleRun& r) {
        r.hooks().PartialWidth = [&r](int first, int last, double, double) {
            double w = 0;
            const Text t = r.getText(first, last);
            for (char32_t c : t)
                w += c == U'i' ? 2 : c == U'W' ? 20 : 10;
            return w;
        };
    }
    std::shared_ptr<XmlElement> xmlOf(FTStyleRun& r) {
        auto paragraph = XmlElement::create(QStringLiteral("FTParagraph"));
        r.getXML(paragraph.get());
        return paragraph->childPointer(0);
    }
    static QString attributesOf(const XmlElement& e) {
        QStringList parts;
        for (const auto& [name, value] : e.attributes())
            parts << name + QLatin1Char('=') + value;
        return parts.join(QLatin1Char(' '));
    }
};

TEST_F(FTStyleRunTest, EmptyRunReadsArialAtTheControlsSizeAndKeepsThem) {
    FTStyleRun r(&control, true);
    EXPECT_EQ(r.getLength(), 0);
    EXPECT_TRUE(r.isEmpty(true));
    EXPECT_EQ(r.font(), QStringLiteral("Arial"));
    EXPECT_EQ(r.fontSize(), 12);
    control.setDefaultFontSize(30);
    EXPECT_EQ(r.fontSize(), 12);
    EXPECT_FALSE(r.isMonolithic());

    r.setFont(QStringLiteral("  System "));
    EXPECT_EQ(r.font(), QStringLiteral("Arial"));
    r.setFont(QStringLiteral(" Courier New "));
    EXPECT_EQ(r.font(), QStringLiteral("Courier New"));
}

TEST_F(FTStyleRunTest, TextLengthAndRanges) {
    EXPECT_EQ(run(U"abc", 10)->getLength(), 10);  // the caller vouches for it
    EXPECT_EQ(run(U"abc", -5)->getLength(), 3);
    auto r = run(U"h\u00e9llo \U0001F600!");
    EXPECT_EQ(r->getLength(), 8);  // one character per code point
    EXPECT_EQ(str(r->getText(2, 3)), "\u00e9l");
    EXPECT_EQ(str(r->getText(7, 99)), "\U0001F600!");
    EXPECT_EQ(str(r->getText(4, 3)), "");
    EXPECT_EQ(str(r->getCharacter(7)), "\U0001F600");
    EXPECT_EQ(str(r->getCharacter(9)), "");
    EXPECT_TRUE(run(U"  \t ")->isEmpty(false));
    EXPECT_FALSE(run(U"  \t ")->isEmpty(true));
}

TEST_F(FTStyleRunTest, DeletionTable) {
    enum Op { Left, Mid, Right, AtPosition, LineEnds };
    struct Row {
        const char* name;
        const char32_t* text;
        Op op;
        int a, b;
        const char* result;
        bool keepsSavedFlag;
    };
    // The run starts at paragraph position 5.
    const Row rows[] = {
        {"right 0 empties", U"abcdef", Right, 0, 0, "", false},
        {"right past the length changes nothing", U"abcdef", Right, 7, 0, "abcdef", true},
        {"right keeps the head", U"abcdef", Right, 2, 0, "ab", false},
        {"left 1 keeps everything but goes through setText", U"abcdef", Left, 1, 0, "abcdef", false},
        {"left removes the head", U"abcdef", Left, 3, 0, "cdef", false},
        {"left 0 changes nothing", U"abcdef", Left, 0, 0, "abcdef", true},
        {"mid removes the middle", U"abcdef", Mid, 2, 3, "adef", false},
        {"mid past the end cuts what is there", U"abcdef", Mid, 5, 40, "abcd", false},
        {"paragraph position 6 is the run's second character", U"abcdef", AtPosition, 6, 0, "acdef", false},
        {"a paragraph position outside the run changes nothing", U"abcdef", AtPosition, 20, 0, "abcdef", true},
        {"line ends of every kind go", U"a\r\nb\nc\rd", LineEnds, 0, 0, "abcd", false},
    };
    for (const Row& r : rows) {
        auto item = run(r.text);
        item->setPosition(5);
        item->setSaveState(true);
        item->getWidth(1, 0);
        ASSERT_EQ(item->widthCacheSize(), 1) << r.name;
        switch (r.op) {
        case Left: item->deleteLeft(r.a); break;
        case Mid: item->deleteMid(r.a, r.b); break;
        case Right: item->deleteRight(r.a); break;
        case AtPosition: item->deleteText(r.a); break;
        case LineEnds: item->removeLineEndings(); break;
        }
        EXPECT_EQ(str(item->getText(false)), r.result) << r.name;
        EXPECT_EQ(item->getLength(), static_cast<int>(item->getText(false).size())) << r.name;
        EXPECT_EQ(item->isSaved(), r.keepsSavedFlag) << r.name;
        if (!r.keepsSavedFlag) {
            EXPECT_EQ(item->widthCacheSize(), 0) << r.name;  // every text change resets
        }
    }
}

TEST_F(FTStyleRunTest, TypingInsertsAtParagraphOffsets) {
    auto r = run(U"world");
    r->setPosition(4);  // characters 4..8 of the paragraph
    r->insertText(3, Text(U">"));  // offset start - 1: before the first character
    EXPECT_EQ(str(r->getText(false)), ">world");
    r->setSaveState(true);

    auto one = run(U"abcd");
    auto two = run(U"abcd");
    one->setPosition(1);
    two->setPosition(1);
    one->insertText(2, Text(U"XY"));
    two->insertText(2, Text(U"X"));
    two->insertText(3, Text(U"Y"));
    EXPECT_EQ(str(one->getText(false)), "abXYcd");
    EXPECT_EQ(str(two->getText(false)), "abXYcd");
    EXPECT_EQ(two->getLength(), 6);
    const double before = r->getWidth(1, 0);
    r->insertText(9, Text(U"!!!"));
    EXPECT_TRUE(r->isSaved());  // insertion keeps the saved flag
    // ...but no width measured before it answers for the longer text.
    EXPECT_GT(r->getWidth(1, 0), before);
    EXPECT_EQ(r->getWidth(1, 0), FTUtilities::getStringWidth(*r, 1, r->getLength(), 1));
}

// Random edits agree with a plain string: guards the typing cache against dropped or repeated
// characters, also when the run moves in its paragraph between insertions.
TEST_F(FTStyleRunTest, RandomEditsAgreeWithAPlainString) {
    std::mt19937 random(20240517);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 20; ++round) {
        Text model = U"seed";
        auto r = run(model.c_str());
        int start = 1;
        r->setPosition(start);
        for (int step = 0; step < 300; ++step) {
            const int size = static_cast<int>(model.size());
            const int op = pick(0, 9);
            if (op <= 4) {  // typing, mostly at the previous place
                const int k = pick(0, size);
                const Text added(static_cast<size_t>(pick(1, 2)), static_cast<char32_t>(U'a' + pick(0, 25)));
                r->insertText(start - 1 + k, added);
                model.insert(static_cast<size_t>(k), added);
                if (pick(0, 1)) {  // keep typing right after it
                    r->insertText(start - 1 + k + static_cast<int>(added.size()), Text(U"_"));
                    model.insert(static_cast<size_t>(k) + added.size(), U"_");
                }
            } else if (op == 5 && size > 0) {
                const int k = pick(1, size);
                r->deleteText(start - 1 + k);
                model.erase(static_cast<size_t>(k - 1), 1);
            } else if (op == 6 && size > 1) {
                const int first = pick(1, size);
                const int last = pick(first, size);
                r->deleteMid(first, last);
                model.erase(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
            } else if (op == 7) {  // an edit elsewhere in the paragraph moves the run
                start = pick(1, 40);
                r->setPosition(start);
            } else if (op == 8) {
                r->appendText(Text(U"z"));
                model += U"z";
            } else {
                const int keep = pick(0, size);
                r->deleteRight(keep);
                model.resize(static_cast<size_t>(keep));
            }
            ASSERT_EQ(str(r->getText(false)), str(model)) << "round " << round << " step " << step;
            ASSERT_EQ(r->getLength(), static_cast<int>(model.size())) << "round " << round << " step " << step;
        }
    }
}

TEST_F(FTStyleRunTest, SuperscriptAndSubscriptReduceAndRestoreTheSize) {
    auto r = run(U"x");
    r->changeSize(12);
    r->bold = true;
    r->underline = true;
    r->textColor = Color(1, 2, 3);

    r->changeStyle(5, true);
    EXPECT_EQ(r->fontSize(), 7);  // 12 x 0.66 = 7.92, fraction dropped
    EXPECT_EQ(r->getOriginalFontSize(), 12);
    EXPECT_EQ(r->scriptLevel, 1);

    r->changeStyle(6, true);
    EXPECT_EQ(r->fontSize(), 7);
    EXPECT_EQ(r->scriptLevel, -1);

    r->changeStyle(0, false);
    EXPECT_EQ(r->fontSize(), 12);
    EXPECT_EQ(r->scriptLevel, 0);
    EXPECT_FALSE(r->bold || r->italic || r->underline || r->strikeThrough);
    EXPECT_EQ(r->textColor, Color::black());

    r->changeStyle(5, false);  // off on a normal run
    EXPECT_EQ(r->fontSize(), 12);
    // A 1-point run stays at least 1 point when raised, rather than falling back to the default.
    r->changeSize(1);
    r->changeStyle(5, true);
    EXPECT_EQ(r->fontSize(), 1);
}

TEST_F(FTStyleRunTest, NamedCharacterStyleIsAppliedAndTakenOffAgain) {
    auto style = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Loud"));
    style->setId(3);
    style->setBold(true);
    style->setItalic(true);
    style->setFontSize(20);
    style->setTextColor(Color(200, 0, 0));
    style->setBackgroundColor(Color(0, 0, 90));
    control.getDoc()->addCharacterStyle(style);

    auto r = run(U"text");
    r->changeSize(11);
    r->setFont(QStringLiteral("Times New Roman"));
    r->textColor = Color(0, 100, 0);
    r->changeCharacterStyle(3);
    EXPECT_EQ(r->getCharacterStyle(), 3);
    EXPECT_TRUE(r->bold && r->italic);
    EXPECT_EQ(r->fontSize(), 20);
    EXPECT_EQ(r->textColor, Color(200, 0, 0));
    EXPECT_EQ(r->getBackgroundColor(), Color(0, 0, 90));
    EXPECT_TRUE(r->isSameCharacterStyle(*style));

    r->changeCharacterStyle(0);
    EXPECT_EQ(r->getCharacterStyle(), 0);
    EXPECT_FALSE(r->bold || r->italic);
    EXPECT_EQ(r->fontSize(), 11);
    EXPECT_EQ(r->font(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(r->textColor, Color(0, 100, 0));
    EXPECT_TRUE(r->useBackgroundColor());  // the background the style set stays

    // An id the document does not hold is recorded but changes nothing.
    r->changeCharacterStyle(77);
    EXPECT_EQ(r->getCharacterStyle(), 77);
    EXPECT_EQ(r->fontSize(), 11);

    // A style defining only bold makes the run bold and its text black.
    auto boldOnly = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("B"));
    boldOnly->setBold(true);
    r->textColor = Color(5, 5, 5);
    r->italic = true;
    r->updateWithStyle(boldOnly.get());
    EXPECT_TRUE(r->bold && r->italic);
    EXPECT_EQ(r->textColor, Color::black());
    EXPECT_EQ(r->fontSize(), 11);
    r->updateWithStyle(static_cast<const FTCharacterStyle*>(nullptr));
    EXPECT_TRUE(r->bold);
}

TEST_F(FTStyleRunTest, SameStyleTable) {
    struct Row {
        const char* name;
        bool marked;  // both runs marked in (1, 2, 3) before the change
        std::function<void(FTStyleRun&)> change;
        bool same;
    };
    const std::vector<Row> rows = {
        // Merging would lose one of the references.
        {"named style reference differs", true, [](FTStyleRun& r) { r.changeCharacterStyle(55); }, false},
        {"original size differs", true, [](FTStyleRun& r) { r.changeStyle(5, true); r.changeStyle(5, false); }, true},
        {"font name differs in case only", true, [](FTStyleRun& r) { r.setFont(QStringLiteral("ARIAL")); }, true},
        {"mark colour of unmarked runs differs", false, [](FTStyleRun& r) { r.markColor = Color(9, 9, 9); }, true},
        {"mark colour of marked runs differs", true, [](FTStyleRun& r) { r.changeMark(Color(9, 9, 9)); }, false},
        {"bold differs", true, [](FTStyleRun& r) { r.bold = true; }, false},
        {"size differs", true, [](FTStyleRun& r) { r.changeSize(13); }, false},
        {"misspelling differs", true, [](FTStyleRun& r) { r.changeMisspelledWord(true); }, false},
        {"stored background differs though unused", true,
         [](FTStyleRun& r) { r.changeBackgroundColor(Color(1, 1, 1)); r.changeBackgroundColor(); }, false},
    };
    for (const Row& row : rows) {
        auto a = run(U"same");
        auto b = run(U"SAME");
        if (row.marked) {
            a->changeMark(Color(1, 2, 3));
            b->changeMark(Color(1, 2, 3));
        }
        row.change(*b);
        EXPECT_EQ(a->isSameStyle(*b), row.same) << row.name;
        EXPECT_EQ(a->isSame(b.get()), row.same) << row.name;  // texts equal but for case
    }
    auto a = run(U"one");
    EXPECT_FALSE(a->isSame(run(U"two").get()));
    FTTab tab(&control, true);
    EXPECT_FALSE(a->isSame(&tab));
    EXPECT_FALSE(a->isSame(nullptr));

    FTCharacterStyle nothing(&control, QStringLiteral("none"));
    EXPECT_TRUE(a->isSameCharacterStyle(nothing));
    FTCharacterStyle background(&control, QStringLiteral("bg"));
    background.setBackgroundColor(Color::white());
    EXPECT_TRUE(a->isSameCharacterStyle(background));
    background.setBackgroundColor(Color(0, 0, 1));
    EXPECT_FALSE(a->isSameCharacterStyle(background));
}

TEST_F(FTStyleRunTest, SplitOnTabsTable) {
    struct Row {
        const char32_t* text;
        const char* pieces;  // runs as their text in quotes, tabs as T
    };
    const Row rows[] = {
        {U"a\tb\t", "'a' T 'b' T ''"},
        {U"", "''"},
        {U"\t\tx", "'' T '' T 'x'"},
        {U"plain", "'plain'"},
    };
    for (const Row& r : rows) {
        auto source = run(r.text);
        source->bold = true;
        QStringList parts;
        for (const auto& item : source->splitOnTabs()) {
            if (auto piece = std::dynamic_pointer_cast<FTStyleRun>(item)) {
                parts << QStringLiteral("'%1'").arg(toQString(piece->getText(false)));
                EXPECT_EQ(piece->getId(), source->getId());
                EXPECT_TRUE(piece->bold);
            } else {
                EXPECT_TRUE(std::dynamic_pointer_cast<FTTab>(item));
                EXPECT_NE(item->getId(), source->getId());
                parts << QStringLiteral("T");
            }
        }
        EXPECT_EQ(parts.join(QLatin1Char(' ')).toStdString(), r.pieces) << str(r.text);
    }
}

TEST_F(FTStyleRunTest, CloneKeepsIdentityLookAndMetricsButNotTheSavedFlag) {
    auto r = run(U"clone me");
    r->setSaveState(true);
    r->italic = true;
    r->changeStyle(6, true);
    r->changeCharacterStyle(9);
    r->getAscent(2);
    r->getWidth(1, 0);
    auto c = r->cloneRun();
    EXPECT_EQ(c->getId(), r->getId());
    EXPECT_FALSE(c->isSaved());
    EXPECT_EQ(str(c->getText(false)), "clone me");
    EXPECT_TRUE(c->italic);
    EXPECT_EQ(c->scriptLevel, -1);
    EXPECT_EQ(c->fontSize(), r->fontSize());
    EXPECT_EQ(c->getOriginalFontSize(), 12);
    EXPECT_EQ(c->getCharacterStyle(), 9);
    EXPECT_EQ(c->textCacheScale, 2);
    EXPECT_EQ(c->widthCacheSize(), 0);
    EXPECT_TRUE(c->isSameStyle(*r));
}

// Every stretch of a text is as wide as Qt's own shaping of the stretch where nothing shapes
// across its ends: anywhere in a text whose characters shape alone, and between blanks in any
// text, so long as the stretch does not end inside a kerned pair (the pair's kerning moves its
// first letter); the whole is always exactly Qt's width.
TEST_F(FTStyleRunTest, StretchWidthsEqualQtsShaping) {
    struct Row {
        const char* name;
        const char32_t* text;
        bool alone; // every character shapes alone: any stretch
    };
    const Row rows[] = {
        {"latin", U"Good evening, and welcome (42 %)!", true},
        {"latin-1 and extended", U"na\u00EFve caf\u00E9 \u0141\u00F3d\u017A \u00A0\u00BF", true},
        {"greek and cyrillic", U"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 \u041F\u0440\u0438\u0432\u0435\u0442", true},
        {"dashes and quotes", U"\u201Cso\u201D \u2014 a \u2026 \u20AC5", true},
        {"ligature letters", U"office fluffy fjord affix ffi ffl", false},
        {"combining marks", U"e\u0301te\u0301 o\u0308", false},
        {"arabic", U"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645", false},
        {"hebrew", U"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", false},
        {"cjk", U"\u4ECA\u65E5\u306F\u4E16\u754C", false},
        {"soft hyphen", U"pro\u00ADgram", false},
    };
    struct Look {
        const char* font;
        int size;
        bool bold;
        bool italic;
    };
    const Look looks[] = {{"Arial", 12, false, false}, {"Arial", 37, true, false}, {"Times New Roman", 9, false, true},
                          {"Courier New", 15, true, true}, {"DejaVu Serif", 14, false, false}};
    for (const Row& row : rows) {
        const Text text(row.text);
        const int n = static_cast<int>(text.size());
        // Whether a stretch may end after position p (1-based), or start at p + 1.
        const auto edge = [&](int p) { return p <= 0 || p >= n || text[p] == U' ' || text[p - 1] == U' '; };
        for (const Look& look : looks) {
            for (const double scale : {1.0, 2.0, 0.75}) {
                auto r = run(row.text);
                r->setFont(QString::fromLatin1(look.font));
                r->setFontSize(look.size);
                r->bold = look.bold;
                r->italic = look.italic;
                const std::string where =
                    std::string(row.name) + " " + look.font + " " + std::to_string(look.size) + " @" + std::to_string(scale);
                const QFontMetricsF& m =
                    FontMetricsCache::metrics(r->font(), std::round(scale * look.size), look.bold, look.italic);
                // Whether characters p and p + 1 (1-based) shape to their two advances.
                const auto unkerned = [&](int p) {
                    if (p <= 0 || p >= n)
                        return true;
                    const auto one = [&](int k, int count) {
                        return m.horizontalAdvance(QString::fromStdU32String(text.substr(size_t(k - 1), size_t(count))));
                    };
                    return one(p, 2) == one(p, 1) + one(p + 1, 1);
                };
                for (int first = 1; first <= n; ++first) {
                    for (int last = first - 1; last <= n; ++last) {
                        if (!row.alone && !(edge(first - 1) && edge(last)))
                            continue;
                        if (last >= first && !unkerned(last))
                            continue;
                        ASSERT_EQ(r->getWidth(first, last, scale, 0), FTUtilities::getStringWidth(*r, first, last, scale))
                            << where << " " << first << ".." << last;
                    }
                }
                EXPECT_EQ(r->getWidth(scale, 0), FTUtilities::getStringWidth(*r, 1, n, scale)) << where;
            }
        }
    }
}

// A run in any font and script is shaped once per scale: its width is the shaped width of the
// whole text, its stretches add up, and asking for every stretch shapes nothing more.
TEST_F(FTStyleRunTest, WidthsInEveryScriptComeFromOneShaping) {
    struct Row {
        const char* name;
        const char* font;
        int size;
        const char32_t* text;
        int passes = 1; // how many times each character may be shaped
    };
    const Row rows[] = {
        {"serif ligatures", "DejaVu Serif", 13, U"Office staff find fluffy waffles first; affluent officials."},
        {"serif italic", "DejaVu Serif", 17, U"AVAST! To wAVe, Ty Jo fjord."},
        {"a long stretch of ligatures", "DejaVu Serif", 12, U"offfffffffffffffffffffffffffffffffffffffffffffice fi"},
        {"chinese", "WenQuanYi Zen Hei", 14, U"\u4ECA\u5929\u7684\u5929\u6C14\u5F88\u597D\uFF0C\u6211\u4EEC\u53BB\u516C\u56ED\u3002"},
        {"japanese in arial", "Arial", 12, U"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u3001\u30AB\u30BF\u30AB\u30CA\u3002"},
        {"hangul with emoji", "Arial", 15, U"\uC548\uB155\uD558\uC138\uC694 \U0001F600 \uC624\uB298 \U0001F44D\U0001F3FD \uB0A0\uC528"},
        {"arabic", "DejaVu Sans", 14, U"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \u0641\u064A \u0627\u0644\u0628\u0631\u0646\u0627\u0645\u062C"},
        {"arabic in arial", "Arial", 12, U"\u0627\u0644\u0623\u062E\u0628\u0627\u0631 \u0645\u0646 \u0627\u0644\u0627\u0633\u062A\u0648\u062F\u064A\u0648"},
        {"marks and replacement", "Arial", 12, U"e\u0301te\u0301 \uFFFD\uFFFD x\u0308"},
        {"a mark first", "DejaVu Sans", 12, U"\u0301ab \u0308\u0645\u0631 \u0301"},
        {"scripts mixed", "Arial", 13,
         U"Tokyo \u6771\u4EAC\u3001\u30BD\u30A6\u30EB\uC11C\uC6B8 (\u0645\u0631\u062D\u0628\u0627) "
         U"x\u0301y\u4E00 \U0001F600\U0001F44D\U0001F3FD\uFF46\uFF55\uFF4C\uFF4C\uFF0C\u3002 fi"},
        // No font here has Devanagari: its blanks are shaped with it, wider than Arial's, so its
        // words are shaped again with the whole text.
        {"a script no font has", "Arial", 12, U"\u0928\u092E\u0938\u094D\u0924\u0947 office \u0926\u0941 \U0001F600", 2},
        {"ideographs beyond the BMP, variations", "WenQuanYi Zen Hei", 14,
         U"\U00020B9F\u8FBB\uFE00\u845B\U000E0100\u5B57\u3005\u30FC\uFF01\u1100\u1161\u11A8\uAC01\u11A8"},
    };
    for (const Row& row : rows) {
        for (const double scale : {1.0, 2.0}) {
            const std::string where = std::string(row.name) + " @" + std::to_string(scale);
            auto r = run(row.text);
            r->setFont(QString::fromLatin1(row.font));
            r->setFontSize(row.size);
            const int n = r->getLength();
            const QFontMetricsF& m =
                FontMetricsCache::metrics(QString::fromLatin1(row.font), row.size * scale, false, false);
            const double shaped = m.horizontalAdvance(QString::fromStdU32String(row.text));
            const quint64 before = TextShaper::shapedCount();
            const double whole = r->getWidth(scale, 0);
            // Widths are whole pixels, rounded down.
            EXPECT_EQ(whole, std::floor(shaped)) << where;
            double previous = 0;
            for (int k = 1; k <= n; ++k) {
                const double head = r->getWidth(1, k, scale, 0);
                EXPECT_GE(head, previous) << where << " prefix " << k;
                previous = head;
                const double sum = head + r->getWidth(k + 1, n, scale, 0);
                EXPECT_TRUE(sum == whole || sum + 1 == whole) << where << " cut after " << k << ": " << sum;
                for (int first = 1; first <= k; ++first)
                    r->getWidth(first, k, scale, 0);
            }
            EXPECT_LE(TextShaper::shapedCount() - before, static_cast<quint64>(n * row.passes)) << where;
        }
    }
}

// Words kept from earlier runs give their widths to later runs until the font's store of
// words fills and starts again: runs met before and after that, and words that come back, are
// measured as one shaping of their text measures them.
TEST_F(FTStyleRunTest, KeptWordsStayRightWhenTheStoreFillsAgain) {
    // 700 runs of 100 distinct Arabic words: more words than the store keeps.
    constexpr int kRuns = 700;
    constexpr int kWords = 100;
    const auto textOf = [](int runIndex) {
        Text text;
        for (int w = 0; w < kWords; ++w) {
            int n = runIndex * kWords + w;
            for (int k = 0; k < 4; ++k, n /= 30) {
                const int letter = n % 30; // alef to ghain, feh to yeh
                text += static_cast<char32_t>(letter < 20 ? 0x0627 + letter : 0x0641 + letter - 20);
            }
            text += w % 9 == 8 ? U"، " : U" ";
        }
        return text;
    };
    const QString family = QStringLiteral("DejaVu Sans");
    const QFontMetricsF& m = FontMetricsCache::metrics(family, 13, false, false);
    const auto check = [&](int runIndex, const char* when) {
        const Text text = textOf(runIndex);
        auto r = run(text.c_str());
        r->setFont(family);
        r->setFontSize(13);
        const std::string where = std::string(when) + " run " + std::to_string(runIndex);
        ASSERT_EQ(r->getWidth(1.0, 0), std::floor(m.horizontalAdvance(toQString(text)))) << where;
        // The first words alone, as a shaping of just them measures them.
        const size_t cut = text.find(U' ', 40);
        ASSERT_EQ(r->getWidth(1, static_cast<int>(cut), 1.0, 0),
                  std::floor(m.horizontalAdvance(toQString(text.substr(0, cut)))))
            << where;
    };
    for (int i = 0; i < kRuns; ++i)
        check(i, "first");
    for (const int i : {0, 1, 350, kRuns - 2, kRuns - 1})
        check(i, "again");
}

// The Liberation faces kern some letters with a blank after them ("A ", "T "): a word that is
// shaped between blanks but stands at the end of its run, or before a letter or an ideograph,
// takes the advance one shaping of its run gives it, wherever the same word was met before.
TEST_F(FTStyleRunTest, AdvancesAreOneShapingOfTheRunAtItsEnds) {
    struct Row {
        const char* name;
        const char* family;
        const char32_t* text;
    };
    // In order: each font's store of words carries what one row shapes to the rows after it.
    const Row rows[] = {
        {"a word at the run's end", "Liberation Sans", U"voila\u0300 e\u0301A"},
        {"met before a blank, then at the end", "Liberation Sans", U"e\u0301A e\u0301A"},
        {"kept, then at the end", "Liberation Sans", U"x e\u0301A"},
        {"kept, then before a letter", "Liberation Sans", U"e\u0301Ab"},
        {"before an ideograph", "Liberation Sans", U"e\u0301Y\u4E16 x"},
        {"another pair, serif", "Liberation Serif", U"Gra\u0308T"},
        {"greek", "Liberation Serif", U"\u03B1\u0301\u0391 \u03BF\u0301\u03A5"},
        {"the end, then before a blank", "Liberation Serif", U"a\u0308T a\u0308T."},
        // Two runs of a line: the first ends in the kerned letter, the next begins with a blank.
        {"a run's end before another run", "Liberation Sans", U"Go\u0301 e\u0301A"},
        {"the other run", "Liberation Sans", U" To\u0301 e\u0301Y"},
    };
    std::vector<qint64> prefix;
    for (const Row& row : rows) {
        for (const int size : {40, 13}) {
            const std::string where = std::string(row.name) + " @" + std::to_string(size);
            auto r = run(row.text);
            r->setFont(QString::fromLatin1(row.family));
            r->setFontSize(size);
            FTUtilities::getPrefixAdvances(*r, 1.0, prefix);
            std::vector<qint32> expected;
            const QFont font = FontMetricsCache::makeFont(r->font(), size, false, false);
            TextShaper::advances(font, row.text, expected);
            std::vector<qint32> measured;
            for (size_t k = 1; k < prefix.size(); ++k)
                measured.push_back(static_cast<qint32>(prefix[k] - prefix[k - 1]));
            EXPECT_EQ(measured, expected) << where;
        }
    }
}

// A long run of words never met before is shaped in pieces that end on blanks, and one of new
// ideographs in pieces of any length: each piece takes the direct path, nothing is shaped twice,
// and its width and the widths of its first words, past where a piece ends, are those of one
// shaping of the text.
TEST_F(FTStyleRunTest, LongRunsOfNewWordsMeasureAsOneShaping) {
    struct Row {
        const char* name;
        const char* family;
        int size;
        // The i-th letter of a word.
        char32_t (*letter)(int i);
    };
    const Row rows[] = {
        {"arabic", "DejaVu Sans", 19,
         [](int i) -> char32_t { return i % 30 < 20 ? 0x0627 + i % 30 : 0x0641 + i % 30 - 20; }},
        {"kerned latin", "DejaVu Sans", 19,
         [](int i) -> char32_t { return U"AVTWYoaery.,"[i % 12]; }},
        {"hangul", "WenQuanYi Zen Hei", 19,
         [](int i) -> char32_t { return 0xAC00 + static_cast<char32_t>(i) * 7919 % 11172; }},
    };
    for (const Row& row : rows) {
        Text text;
        for (int w = 0; text.size() < 3000; ++w) {
            int n = 500000 + w;
            for (int k = 0; k < 5; ++k, n = n / 11 + 131 * w)
                text += row.letter(n + k);
            text += U' ';
        }
        const QString family = QString::fromLatin1(row.family);
        const QFontMetricsF& m = FontMetricsCache::metrics(family, row.size, false, false);
        auto r = run(text.c_str());
        r->setFont(family);
        r->setFontSize(row.size);
        const quint64 direct = TextShaper::directPasses();
        const quint64 shaped = TextShaper::shapedCount();
        EXPECT_EQ(r->getWidth(1.0, 0), std::floor(m.horizontalAdvance(toQString(text)))) << row.name;
        // A pass of more than 2,047 characters is never direct.
        EXPECT_GE(TextShaper::directPasses() - direct, text.size() / 1024 + 1) << row.name;
        EXPECT_LE(TextShaper::shapedCount() - shaped, text.size()) << row.name;
        for (const size_t from : {size_t(900), size_t(1100), size_t(2100), size_t(2990)}) {
            const size_t cut = text.find(U' ', from);
            ASSERT_NE(cut, Text::npos) << row.name;
            EXPECT_EQ(r->getWidth(1, static_cast<int>(cut), 1.0, 0),
                      std::floor(m.horizontalAdvance(toQString(text.substr(0, cut)))))
                << row.name << " to " << cut;
        }
    }
}

// A line's piece of a run is the run cut as deleteRight and deleteLeft cut a clone: text,
// length, selection, flags and widths.
TEST_F(FTStyleRunTest, ClonePartCutsAsTheDeletesDo) {
    struct Row {
        int start;
        int end;
        int selectFirst;
        int selectLast;
    };
    const Row rows[] = {{0, 5, -1, -1}, {3, -1, 2, 6}, {3, 8, 1, 12}, {1, 12, 4, 4}, {5, 5, 5, 9}, {0, 0, 1, 3},
                        {13, -1, 1, 12}, {4, 9, 10, 12}, {2, 40, 3, 30}};
    for (const Row& row : rows) {
        auto r = run(U"abcdef ghijk");
        r->setPosition(7);
        r->misspelled = true;
        if (row.selectFirst > 0)
            r->selectSegment(row.selectFirst, row.selectLast);
        r->getAscent(1);
        const double whole = r->getWidth(1, 0);
        ASSERT_GT(whole, 0);
        // Measured at a second scale too: the piece reads both of the run's tables.
        r->getWidth(2, 0);
        auto expected = r->cloneRun();
        if (row.end >= 0)
            expected->deleteRight(row.end);
        if (row.start >= 1)
            expected->deleteLeft(row.start);
        auto piece = r->clonePart(row.start, row.end);
        const std::string where = std::to_string(row.start) + "," + std::to_string(row.end);
        EXPECT_EQ(str(piece->getText(false)), str(expected->getText(false))) << where;
        EXPECT_EQ(piece->getLength(), expected->getLength()) << where;
        int a = 0, b = 0, c = 0, d = 0;
        piece->getSelection(a, b);
        expected->getSelection(c, d);
        EXPECT_EQ(a, c) << where;
        EXPECT_EQ(b, d) << where;
        EXPECT_EQ(piece->isSelected(), expected->isSelected()) << where;
        EXPECT_EQ(piece->misspelled, expected->misspelled) << where;
        EXPECT_EQ(piece->getId(), expected->getId()) << where;
        EXPECT_EQ(piece->getStartPosition(), expected->getStartPosition()) << where;
        EXPECT_TRUE(piece->isSameStyle(*expected)) << where;
        for (int first = 1; first <= piece->getLength(); ++first) {
            EXPECT_EQ(piece->getWidth(first, piece->getLength(), 1, 0),
                      FTUtilities::getStringWidth(*expected, first, expected->getLength(), 1))
                << where;
            EXPECT_EQ(piece->getWidth(1, first, 2, 0), FTUtilities::getStringWidth(*expected, 1, first, 2)) << where;
        }
        EXPECT_EQ(piece->getAscent(1), expected->getAscent(1)) << where;
    }
}

// A piece reads its run's characters and measured widths; a change of the run leaves the
// piece on the characters it was cut from, and shareFrom moves it onto the same characters only.
TEST_F(FTStyleRunTest, PiecesShareTheRunsTextUntilItChanges) {
    auto r = run(U"abcdef ghijk");
    const double whole = r->getWidth(1, 0);
    ASSERT_EQ(r->widthCacheSize(), 1);
    auto piece = r->clonePart(3, 9);
    ASSERT_EQ(str(piece->getText(false)), "cdef gh");
    EXPECT_TRUE(piece->sharesTextWith(*r));
    const double width = piece->getWidth(1, 0);
    EXPECT_EQ(width, FTUtilities::getStringWidth(*piece, 1, piece->getLength(), 1));
    r->setText(U"zzzzzzzzzzzzzzzz", -1);
    EXPECT_EQ(str(piece->getText(false)), "cdef gh");
    EXPECT_EQ(piece->getWidth(1, 0), width);
    EXPECT_FALSE(piece->shareFrom(*r, 2));
    EXPECT_FALSE(piece->sharesTextWith(*r));
    r->setText(U"abcdef ghijk", -1);
    EXPECT_EQ(r->getWidth(1, 0), whole);
    EXPECT_FALSE(piece->shareFrom(*r, 1));
    EXPECT_FALSE(piece->shareFrom(*r, 7));
    EXPECT_TRUE(piece->shareFrom(*r, 2));
    EXPECT_TRUE(piece->sharesTextWith(*r));
    EXPECT_EQ(str(piece->getText(false)), "cdef gh");
    for (int last = 1; last <= piece->getLength(); ++last)
        EXPECT_EQ(piece->getWidth(1, last, 1, 0), FTUtilities::getStringWidth(*piece, 1, last, 1)) << last;
    // A piece's own edit makes its own text; the run keeps its characters.
    piece->deleteRight(3);
    EXPECT_EQ(str(piece->getText(false)), "cde");
    EXPECT_EQ(str(r->getText(false)), "abcdef ghijk");
}

// Runs of one short text in one look read one table of widths: each answers exactly as its own
// measuring would, in its own look and at its own scale, and a cut keeps its stretch's widths.
TEST_F(FTStyleRunTest, ShortRunsOfOneLookShareExactWidths) {
    std::vector<qint64> prefix;
    const auto expectWidths = [&prefix](FTStyleRun& r, double scale, int shift, const char* where) {
        for (int first = 1; first <= r.getLength(); ++first)
            for (int last = first; last <= r.getLength(); ++last)
                EXPECT_EQ(r.getWidth(first, last, scale, 0),
                          std::floor((prefix[size_t(last + shift)] - prefix[size_t(first + shift - 1)]) / 64.0))
                    << where << " " << first << ".." << last;
    };
    auto a = run(U"AVoid");
    auto b = run(U"AVoid");
    FTUtilities::getPrefixAdvances(*a, 1, prefix);
    expectWidths(*a, 1, 0, "first");
    expectWidths(*b, 1, 0, "second");
    EXPECT_EQ(b->widthCacheSize(), 1);
    auto piece = a->clonePart(2, 4);
    ASSERT_EQ(str(piece->getText(false)), "Voi");
    expectWidths(*piece, 1, 1, "cut");
    // Another look is measured for itself; the other run keeps its widths.
    b->changeStyle(1, true);
    b->changeSize(30);
    std::vector<qint64> plain = prefix;
    FTUtilities::getPrefixAdvances(*b, 1, prefix);
    ASSERT_NE(prefix, plain);
    expectWidths(*b, 1, 0, "bold");
    prefix = plain;
    expectWidths(*a, 1, 0, "plain again");
    FTUtilities::getPrefixAdvances(*a, 2, prefix);
    expectWidths(*a, 2, 0, "scale 2");
    // A new text forgets the table of the old one.
    a->setText(U"WWi", -1);
    EXPECT_EQ(a->widthCacheSize(), 0);
    FTUtilities::getPrefixAdvances(*a, 1, prefix);
    expectWidths(*a, 1, 0, "new text");
}

TEST_F(FTStyleRunTest, WidthsAnswerOnlyForTheScaleTheyWereMeasuredAt) {
    auto r = run(U"Zoomed text");
    r->getAscent(1);
    const double atOne = r->getWidth(1, 0);
    const double atTwo = r->getWidth(2, 0);
    EXPECT_EQ(atTwo, FTUtilities::getStringWidth(*r, 1, r->getLength(), 2));
    EXPECT_GT(atTwo, atOne * 1.8);
    EXPECT_EQ(r->getWidth(1, 0), atOne);
    EXPECT_EQ(r->getWidth(2, 4, 2, 0), FTUtilities::getStringWidth(*r, 2, 4, 2));

    // An ascent query at another scale empties every cache; the scale is remembered.
    EXPECT_GT(r->widthCacheSize(), 0);
    r->getAscent(3);
    EXPECT_EQ(r->widthCacheSize(), 0);
    EXPECT_EQ(r->textCacheScale, 3);
    r->getWidth(1, 0);
    r->callScaleChanged();
    EXPECT_EQ(r->widthCacheSize(), 0);
}

// The widths a run keeps give back its prefix advances exactly, however they are held: a
// word's few in the run itself, a line's in 16-bit steps, a huge size's in full entries; so
// do the pieces cut from it at any offset, and the table made again after it was let go.
TEST_F(FTStyleRunTest, KeptWidthsGiveBackThePrefixAdvancesExactly) {
    struct Row {
        const char* name;
        Text text;
        int size;
        double scale;
        // Tables a run keeps once it let go of its widths: a short text's stay in place.
        int keptAfterRelease;
    };
    Text line;
    for (int i = 0; i < 12; ++i)
        line += U"Good evening, and welcome \u00E9t\u00E9 ";
    const Row rows[] = {
        {"word", U"word", 12, 1, 1},
        {"ten characters", U"abcdefghij", 12, 1, 0},
        {"line", line, 12, 1, 0},
        {"cjk", U"\u4ECA\u65E5\u306F\u4E16\u754C\u4ECA\u65E5\u306F\u4E16\u754C\u4ECA\u65E5\u306F\u4E16\u754C\u4E16\u754C", 12, 1.5, 0},
        {"huge size", line, 1000, 2, 0},
        {"beyond 32 bits", Text(3000, U'W'), 1000, 16, 0},
    };
    std::vector<qint64> prefix;
    for (const Row& row : rows) {
        auto r = std::make_shared<FTStyleRun>(&control, row.text, true, -1);
        r->setFontSize(row.size);
        FTUtilities::getPrefixAdvances(*r, row.scale, prefix);
        const int n = r->getLength();
        ASSERT_EQ(prefix.size(), static_cast<size_t>(n) + 1) << row.name;
        const auto expected = [&](int first, int last) {
            return std::floor((prefix[size_t(last)] - prefix[size_t(first - 1)]) / 64.0);
        };
        const int step = n > 200 ? 97 : 1;
        for (int first = 1; first <= n; first += step) {
            for (int last = first; last <= n; last += step)
                ASSERT_EQ(r->getWidth(first, last, row.scale, 0), expected(first, last))
                    << row.name << " " << first << ".." << last;
        }
        // Let go of (a run never drawn keeps nothing of it), the table is made again the same
        // for the run and the pieces cut from it.
        r->releaseWidths();
        EXPECT_EQ(r->widthCacheSize(), row.keptAfterRelease) << row.name;
        for (int last = 1; last <= n; last += step)
            ASSERT_EQ(r->getWidth(1, last, row.scale, 0), expected(1, last)) << row.name << " again " << last;
        r->releaseWidths();
        for (const int start : {2, 16, 17, n / 2}) {
            if (start > n)
                continue;
            auto piece = r->clonePart(start, n - 1);
            for (int last = 1; last <= piece->getLength(); last += step)
                ASSERT_EQ(piece->getWidth(1, last, row.scale, 0), expected(start, start + last - 1))
                    << row.name << " piece from " << start << " to " << last;
        }
    }
}

TEST_F(FTStyleRunTest, AscentAndHeightAreMeasuredAlsoForAnEmptyRun) {
    FTStyleRun empty(&control, true);
    EXPECT_GT(empty.getAscent(1), 0);
    EXPECT_GT(empty.getHeight(1), empty.getAscent(1));
    EXPECT_EQ(empty.getWidth(1, 0), 0);
    auto p = render(40, 40, [&](Graphics& g) {
        empty.selectAll();
        empty.drawBackground(g, 5, 5, 0, 40, 0, 40, false, 1);
        empty.drawForeground(g, 0, 5, 30, 0, 40, 0, 0, false, 1);
    });
    EXPECT_FALSE(anyInk(*p, 0, 0, 39, 39));
}

TEST_F(FTStyleRunTest, SeekEndPositionTable) {
    struct Row {
        const char* name;
        const char32_t* text;
        int first;
        double width;
        int end;
    };
    // Fake widths: 10 pixels a character, 'i' 2, 'W' 20.
    const Row rows[] = {
        {"no width gives the first character", U"abcdef", 1, 0, 1},
        {"a first character wider than the width still comes", U"Wiii", 1, 5, 1},
        {"an exact fit reached by the guess is included", U"abcd efgh", 1, 80, 8},
        {"an exact fit reached walking up is not", U"iiiiWWWW", 1, 28, 4},
        {"walking up stops before the first that is too wide", U"iiiiWWWW", 1, 29, 5},
        {"walking down takes the first that fits, then the blanks", U"ab   cd", 1, 25, 5},
        {"counting from a later character", U"abcdefgh", 3, 25, 4},
        {"blanks that follow stay however wide", U"abcd efgh", 1, 40, 5},
    };
    for (const Row& r : rows) {
        auto item = run(r.text);
        useFakeWidths(*item);
        EXPECT_EQ(item->seekEndPosition(r.first, r.width), r.end) << r.name;
    }
}

TEST_F(FTStyleRunTest, SuperscriptXmlRoundTrip) {
    auto r = run(U"E=mc\u00b2 \U0001F600");
    r->changeSize(12);
    r->changeStyle(5, true);
    r->bold = true;
    r->changeCharacterStyle(4);
    auto e = xmlOf(*r);
    EXPECT_EQ(e->name(), QStringLiteral("FTStyleRun"));
    EXPECT_EQ(attributesOf(*e).toStdString(),
              "cs=4 b=true sps=true f=Arial s=7 os=12 te=true t=" +
                  base64Encode(toUtf8(QStringLiteral("E=mc\u00b2 \U0001F600"))).toStdString());

    auto back = FTStyleRun::fromXml(&control, e.get(), true);
    EXPECT_EQ(back->fontSize(), 7);
    EXPECT_EQ(back->scriptLevel, 1);
    EXPECT_TRUE(back->bold);
    EXPECT_EQ(back->getCharacterStyle(), 4);
    EXPECT_EQ(str(back->getText(false)), "E=mc\u00b2 \U0001F600");
    back->changeStyle(5, false);
    EXPECT_EQ(back->fontSize(), 12);

    auto sub = run(U"2");
    sub->changeStyle(6, true);
    EXPECT_TRUE(xmlOf(*sub)->hasAttribute(QStringLiteral("sbs")));
    EXPECT_EQ(FTStyleRun::fromXml(&control, xmlOf(*sub).get(), true)->scriptLevel, -1);
}

TEST_F(FTStyleRunTest, XmlReadingTable) {
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, QString>> attributes;
        const char* text;
        int size;
        int scriptLevel;
        double originalSize;
    };
    const QString bad = base64Encode(QByteArray("ok\xff\xfe", 4));
    const std::vector<Row> rows = {
        {"no attributes: empty Arial run at the default size", {}, "", 12, 0, 0},
        {"plain t without te", {{"t", QStringLiteral("as it stands")}}, "as it stands", 12, 0, 0},
        {"both script flags read as superscript", {{"sps", "true"}, {"sbs", "true"}}, "", 12, 1, 0},
        {"invalid UTF-8 becomes U+FFFD", {{"te", "true"}, {"t", bad}}, "ok\uFFFD\uFFFD", 12, 0, 0},
        {"damaged Base64 does not fail", {{"te", "true"}, {"t", QStringLiteral("!!!*")}}, "", 12, 0, 0},
        {"line ends and control characters are removed",
         {{"te", "true"}, {"t", base64Encode(QByteArray("a\r\nb\nc\x01" "d\x0b"))}}, "abcd", 12, 0, 0},
        {"the same for plain text", {{"t", QStringLiteral("x\ny\u0002z")}}, "xyz", 12, 0, 0},
        {"huge sizes are clamped", {{"s", "99999"}, {"os", "1e9"}}, "", 1000, 0, 1000},
        {"negative size takes the default", {{"s", "-5"}, {"os", "-3"}}, "", 12, 0, 0},
        {"numbers are read from their leading digits", {{"s", "14.7pt"}, {"os", "21.5x"}}, "", 14, 0, 21.5},
        {"not a number reads 0", {{"s", "nan"}, {"os", "nan"}}, "", 12, 0, 0},
    };
    for (const Row& r : rows) {
        auto e = XmlElement::create(QStringLiteral("FTStyleRun"));
        for (const auto& [name, value] : r.attributes)
            e->setAttribute(QLatin1String(name), value);
        FTStyleRun item(&control, e.get(), true);
        EXPECT_EQ(str(item.getText(false)), r.text) << r.name;
        EXPECT_EQ(item.getLength(), static_cast<int>(item.getText(false).size())) << r.name;
        EXPECT_EQ(item.fontSize(), r.size) << r.name;
        EXPECT_EQ(item.scriptLevel, r.scriptLevel) << r.name;
        EXPECT_EQ(item.getOriginalFontSize(), r.originalSize) << r.name;
        EXPECT_EQ(item.font(), QStringLiteral("Arial")) << r.name;
        EXPECT_EQ(item.getCharacterStyle(), 0) << r.name;
        EXPECT_FALSE(item.bold || item.italic) << r.name;
    }
    EXPECT_THROW(FTStyleRun(&control, static_cast<XmlElement*>(nullptr), true), NilObjectException);
}

// U+FEFF is a character of the run wherever it stands, at its start too.
TEST_F(FTStyleRunTest, LeadingFeffIsKeptByTheXml) {
    const struct {
        Text text;
        QByteArray utf8;
    } rows[] = {
        {U"\uFEFF", "\xEF\xBB\xBF"},
        {U"\uFEFF\uFEFFab", "\xEF\xBB\xBF\xEF\xBB\xBF\x61\x62"},
        {U"\uFEFF\U0001F600", "\xEF\xBB\xBF\xF0\x9F\x98\x80"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.utf8.toHex().toStdString());
        FTStyleRun run(&control, row.text, true, -1);
        const std::shared_ptr<XmlElement> e = xmlOf(run);
        EXPECT_EQ(QByteArray::fromBase64(e->attribute(QStringLiteral("t")).toLatin1()), row.utf8);
        EXPECT_TRUE(FTStyleRun::fromXml(&control, e.get(), true)->getText(false) == row.text);
    }
}

TEST_F(FTStyleRunTest, FromXmlDecodesTheTag) {
    QByteArray seen;
    control.XmlDecodeTag = [&](const QByteArray& data, FTBase*) { seen = data; };
    auto e = XmlElement::create(QStringLiteral("FTStyleRun"));
    e->setAttribute(QStringLiteral("tg"), base64Encode(QByteArray("owner data")));
    FTStyleRun::fromXml(&control, e.get(), true);
    EXPECT_EQ(seen, QByteArray("owner data"));
}

TEST_F(FTStyleRunTest, RtfCarriesTheLookAndTheUnreducedSizeOfARaisedRun) {
    RTFWriter writer;
    writer.addCharacterStyle(std::make_shared<RTFCharacterStyle>(QStringLiteral("Emphasis")));
    writer.newParagraph();
    auto style = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Emphasis"));
    style->setId(6);
    control.getDoc()->addCharacterStyle(style);

    auto r = run(U"{raised}");
    r->changeSize(12);
    r->changeStyle(5, true);
    r->bold = true;
    r->italic = true;
    r->underline = true;
    r->strikeThrough = true;
    r->textColor = Color(200, 0, 0);
    r->changeCharacterStyle(6);
    r->textColor = Color(200, 0, 0);
    r->getRTF(writer);
    const std::string out = writer.getRTF().toStdString();
    for (const char* word : {"\\cs", "\\fs24 ", "\\super ", "\\b ", "\\i ", "\\ul ", "\\strike ", "\\cf", "\\{raised\\}"})
        EXPECT_NE(out.find(word), std::string::npos) << word << " in " << out;

    // A style id the document does not hold gives no character style.
    RTFWriter plainWriter;
    plainWriter.addCharacterStyle(std::make_shared<RTFCharacterStyle>(QStringLiteral("Emphasis")));
    plainWriter.newParagraph();
    auto unknown = run(U"x");
    unknown->changeCharacterStyle(404);
    unknown->getRTF(plainWriter);
    const std::string plain = plainWriter.getRTF().toStdString();
    EXPECT_EQ(plain.find("\\cs"), plain.rfind("\\cs")) << plain;  // only the stylesheet entry
    EXPECT_NE(plain.find("\\fs24 "), std::string::npos) << plain;
}

TEST_F(FTStyleRunTest, MisspellingLineLiesOneBelowTheBaselineInLightRed) {
    const Color pink(255, 127, 127);
    struct Row {
        const char* name;
        int scriptLevel;
        bool printing;
        double displayScale;
    };
    const Row rows[] = {
        {"normal run on the screen", 0, false, 1},
        {"zoomed display", 0, false, 2},
        {"superscript draws higher", 1, false, 1},
        {"subscript draws lower", -1, false, 1},
        {"printing never shows it", 0, true, 1},
    };
    for (const Row& row : rows) {
        control.setDisplayScale(row.displayScale);
        auto r = run(U"wrod");
        r->changeSize(12);
        if (row.scriptLevel != 0)
            r->changeStyle(row.scriptLevel > 0 ? 5 : 6, true);
        r->changeMisspelledWord(true);

        // The baseline the run draws at, from the size before any reduction.
        auto probe = run(U"wrod");
        probe->changeSize(12);
        int baseline = 40;
        if (row.scriptLevel > 0)
            baseline = static_cast<int>(40 - FTUtilities::getStringAscent(*probe, row.displayScale) * 0.3);
        if (row.scriptLevel < 0)
            baseline = static_cast<int>(40 + static_cast<int>(FTUtilities::getStringHeight(*probe, row.displayScale) -
                                                              FTUtilities::getStringAscent(*probe, row.displayScale)) *
                                                 0.7);
        const int w = static_cast<int>(std::lround(r->getWidth(row.displayScale, 0)));

        auto p = render(200, 80, [&](Graphics& g) { r->drawForeground(g, 0, 10, 40, 0, 200, 0, 0, row.printing, 1); });
        if (row.printing) {
            EXPECT_EQ(rowsOf(*p, 12, pink), "none") << row.name;
            continue;
        }
        EXPECT_EQ(rowsOf(*p, 12, pink), std::to_string(baseline + 1) + ".." + std::to_string(baseline + 2)) << row.name;
        EXPECT_EQ(columnsOf(*p, baseline + 2, pink), "10.." + std::to_string(10 + w)) << row.name;
    }
    control.setDisplayScale(1);

    auto correct = run(U"word");
    auto p = render(200, 80, [&](Graphics& g) { correct->drawForeground(g, 0, 10, 40, 0, 200, 0, 0, false, 1); });
    EXPECT_EQ(rowsOf(*p, 12, pink), "none");
}

TEST_F(FTStyleRunTest, PaintsTextInItsColourWithItsLines) {
    const Color ink(0, 0, 255);
    auto r = run(U"HHHH");
    r->changeSize(20);
    r->textColor = ink;
    r->underline = true;
    const int w = static_cast<int>(r->getWidth(1, 0));
    auto p = render(200, 60, [&](Graphics& g) { r->drawForeground(g, 0, 10, 40, 0, 200, 0, 0, false, 1); });
    EXPECT_EQ(columnsOf(*p, 41, ink), "10.." + std::to_string(10 + w));  // the underline
    EXPECT_TRUE(anyInk(*p, 10, 25, 10 + w, 39));                          // the letters above it

    // A selected run paints its highlight behind the text.
    r->selectAll();
    auto q = render(200, 60, [&](Graphics& g) { r->drawBackground(g, 10, 0, 0, 200, 20, 30, false, 1); });
    EXPECT_EQ(columnsOf(*q, 30, Color(218, 218, 218)), "10.." + std::to_string(10 + w - 1));
}

// A run is shaped for drawing once: drawn again, at the same scale and in the same look, it
// shapes nothing and gives the same pixels as the string drawn by the graphics context; a
// new look or scale, or new text, is shaped again.
TEST_F(FTStyleRunTest, DrawingAgainReusesTheShapedText) {
    struct Row {
        const char* font;
        int size;
        const char32_t* text;
        int scriptLevel;
    };
    const Row rows[] = {
        {"DejaVu Serif", 14, U"Office fluffy waffles", 0},
        {"WenQuanYi Zen Hei", 16, U"\u4ECA\u5929\u7684\u5929\u6C14\u5F88\u597D\uFF0C", 0},
        {"Arial", 15, U"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \U0001F600 \uD55C\uAD6D", 0},
        {"Arial", 18, U"x\u0301y superscript", 1},
    };
    for (const Row& row : rows) {
        for (const double scale : {1.0, 2.0}) {
            control.setDisplayScale(scale);
            auto r = run(row.text);
            r->setFont(QString::fromLatin1(row.font));
            r->changeSize(row.size);
            if (row.scriptLevel > 0)
                r->changeStyle(5, true);
            const auto draw = [&] {
                return render(500, 100, [&](Graphics& g) { r->drawForeground(g, 0, 10, 70, 0, 500, 0, 0, false, 1); });
            };
            const std::string where = std::string(row.font) + " @" + std::to_string(scale);
            const auto first = draw();
            const quint64 before = TextShaper::shapedCount();
            const auto second = draw();
            EXPECT_EQ(TextShaper::shapedCount(), before) << where;
            EXPECT_TRUE(second->image() == first->image()) << where;

            // The string drawn by the context itself (a raised run measures its lift at the size
            // before the reduction, and so resets its caches while it paints).
            if (row.scriptLevel == 0) {
                const auto plain = render(500, 100, [&](Graphics& g) {
                    g.setTextFont(r->font());
                    g.setTextSize(std::lround(scale * r->fontSize()));
                    g.drawString(toQString(Text(row.text)), 10, 70);
                });
                EXPECT_TRUE(first->image() == plain->image()) << where;
            }

            r->changeStyle(1, true);
            draw();
            EXPECT_GT(TextShaper::shapedCount(), before) << where << " in bold";
            const quint64 bold = TextShaper::shapedCount();
            r->insertText(r->getEndPosition(), Text(U"!"));
            draw();
            EXPECT_GT(TextShaper::shapedCount(), bold) << where << " with new text";
        }
    }
    control.setDisplayScale(1);
}

TEST_F(FTStyleRunTest, CopyStyleDataForms) {
    auto source = run(U"s");
    source->bold = true;
    source->setFont(QStringLiteral("Courier New"));
    source->changeSize(18);
    source->changeStyle(6, true);
    source->changeMisspelledWord(true);
    source->changeBackgroundColor(Color(3, 3, 3));

    auto target = run(U"t");
    source->copyStyleData(*target);
    EXPECT_TRUE(target->isSameStyle(*source) == false);  // background is not copied
    target->changeBackgroundColor(Color(3, 3, 3));
    target->changeBackgroundColor();
    EXPECT_TRUE(target->isSameStyle(*source));
    EXPECT_EQ(target->getOriginalFontSize(), 18);

    FTCharacterStyle style(&control, QStringLiteral("snap"));
    source->copyStyleData(style);
    EXPECT_TRUE(style.isBoldDefined() && style.getBold());
    EXPECT_EQ(style.getFontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(style.getFontSize(), 11);
    EXPECT_EQ(style.getScriptLevel(), -1);
    EXPECT_FALSE(style.isBackgroundColorDefined());

    RTFStyleAttributes a;
    a.bold = true;
    a.font.font = QStringLiteral("Times New Roman");
    a.fontSize = 24;
    a.scriptLevel = 1;
    a.characterStyle = 2;
    a.useForegroundColor = true;
    a.textColor = Color(9, 0, 0);
    auto fromRtf = run(U"r");
    fromRtf->copyStyleData(a);
    EXPECT_TRUE(fromRtf->bold);
    EXPECT_EQ(fromRtf->font(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(fromRtf->fontSize(), 15);
    EXPECT_EQ(fromRtf->getOriginalFontSize(), 24);
    EXPECT_EQ(fromRtf->scriptLevel, 1);
    EXPECT_EQ(fromRtf->getCharacterStyle(), 2);
    EXPECT_EQ(fromRtf->textColor, Color(9, 0, 0));
    EXPECT_FALSE(fromRtf->useBackgroundColor());
}

TEST_F(FTStyleRunTest, DiagnosticText) {
    auto a = run(U"a");
    auto b = run(U"b");
    a->bold = true;
    b->changeSize(14);
    const QStringList lines = a->findDifference(*b).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0].toStdString(), "bold: true false");
    EXPECT_EQ(lines[1].toStdString(), "font: Arial Arial");
    EXPECT_EQ(lines[3].toStdString(), "fontSize: 12 14");
    EXPECT_EQ(lines[9].toStdString(), "backgroundColor: 255 255 255 255 255 255");

    QStringList dump;
    a->dump(dump);
    ASSERT_EQ(dump.size(), 18);
    EXPECT_EQ(dump[0].toStdString(), "Style Run");
    EXPECT_EQ(dump[2].toStdString(), "Start Position: 0");
    EXPECT_EQ(dump[6].toStdString(), "text: \"a\"");
    EXPECT_EQ(dump[7].toStdString(), "bold: true");
    EXPECT_EQ(dump[17].toStdString(), "");
}

} // namespace
