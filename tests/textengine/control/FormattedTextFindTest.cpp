// Finding and replacing between two positions of the control's document.
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

#include "platform/Picture.h"
#include "support/DocumentText.h"
#include "support/TestSupport.h"

#include <QString>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Runs a control's search and replaceAll over small documents and compares the outcome with short
// strings. A row's text goes in through load and its positions through at; back come a found
// range, or a count, a text and a caret. The helpers share one control and one change counter,
// which gtest builds anew for each test or row. Text has to be loaded before anything is searched.
class ControlFindTest : public ::testing::Test {
protected:
    FormattedText control;
    int changes = 0;

    // The font is set before open, and TextChanged is connected after it so that nothing raised
    // while opening is counted.
    void SetUp() override {
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        control.Mode = 2;
        control.open();
        control.TextChanged = [this] { ++changes; };
    }
    FTDocument& doc() { return *control.getDoc(); }
    // Paragraphs joined by "|", a tab as ">", an object as "#".
    std::string text() { return testsupport::documentText(doc()); }
    // A bar becomes a carriage return, which setText takes as a paragraph end. The counter is
    // cleared last, so only what follows the loading counts.
    void load(const QString& t) {
        QString s = t;
        s.replace(QLatin1Char('|'), QLatin1Char('\r'));
        doc().setText(s);
        changes = 0;
    }
    FTInsertionOffset at(int paragraph, int offset) { return FTInsertionOffset(&doc(), paragraph, offset, false); }
    static std::string where(const std::optional<FTInsertionOffset>& p) {
        return p ? std::to_string(p->paragraph) + "," + std::to_string(p->offset) : "nil";
    }
    // "found a..b" or "none", searching find between the given places (-1: nil).
    std::string search(const QString& find, int sp = -1, int so = 0, int ep = -1, int eo = 0) {
        // A paragraph of -1 is raised to 0 just to build a position; the call below passes nullptr
        // instead of it.
        const FTInsertionOffset s = at(std::max(sp, 0), so), e = at(std::max(ep, 0), eo);
        std::optional<FTInsertionOffset> a, b;
        const bool found = control.search(find, sp < 0 ? nullptr : &s, ep < 0 ? nullptr : &e, a, b);
        return (found ? "found " : "none ") + where(a) + ".." + where(b);
    }
};

struct SearchRow {
    const char* name;
    const char* text;
    const char* find;
    int sp, so, ep, eo; // -1: nil
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const SearchRow& r) { return os << r.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base.
class ControlSearchTable : public ControlFindTest, public ::testing::WithParamInterface<SearchRow> {};

TEST_P(ControlSearchTable, Finds) {
    const SearchRow& r = GetParam();
    load(QString::fromUtf8(r.text));
    EXPECT_EQ(search(QString::fromUtf8(r.find), r.sp, r.so, r.ep, r.eo), r.expected);
}

// Offsets are gaps between characters: "two" in "one two" is 4..7. With the end at 0,5 a hit at
// 4..7 does not fit, with 0,7 it does. A start offset holds for its own paragraph only, so from
// 0,1 in "xx|ab" the second paragraph is searched from 0. The emoji is two UTF-16 units but one
// offset, which puts "ab" at 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, ControlSearchTable,
    ::testing::Values(
        SearchRow{"whole document, first hit", "one two|two", "two", -1, 0, -1, 0, "found 0,4..0,7"},
        SearchRow{"case is ignored", "The cat", "tHE", -1, 0, -1, 0, "found 0,0..0,3"},
        SearchRow{"hit ending at the document end", "ab|cd xy", "xy", -1, 0, -1, 0, "found 1,3..1,5"},
        SearchRow{"later paragraph searched from its start", "xx|ab", "ab", 0, 1, -1, 0, "found 1,0..1,2"},
        SearchRow{"start offset skips earlier hits", "ab ab", "ab", 0, 1, -1, 0, "found 0,3..0,5"},
        SearchRow{"only after the end in the end paragraph", "abc xyz", "xyz", 0, 0, 0, 5, "none nil..nil"},
        SearchRow{"hit ending exactly at the end", "abc xyz", "xyz", 0, 0, 0, 7, "found 0,4..0,7"},
        SearchRow{"never across a paragraph end", "ab|cd", "b\rc", -1, 0, -1, 0, "none nil..nil"},
        SearchRow{"not found at all", "abc", "q", -1, 0, -1, 0, "none nil..nil"},
        SearchRow{"empty find finds nothing", "abc", "", -1, 0, -1, 0, "none nil..nil"},
        SearchRow{"emoji counts one character", "\xF0\x9F\x98\x80 ab", "ab", -1, 0, -1, 0, "found 0,2..0,4"},
        SearchRow{"tab matches a tab item", "a\tb", "\tb", -1, 0, -1, 0, "found 0,1..0,3"}),
    testsupport::RowName());

TEST_F(ControlFindTest, SearchWithEmptyRangeLeavesResultsAlone) {
    load("abc abc");
    const FTInsertionOffset s = at(0, 3);
    std::optional<FTInsertionOffset> a = at(0, 1), b = at(0, 2);
    // Start and end coincide, so the search fails without writing to a and b.
    EXPECT_FALSE(control.search("abc", &s, &s, a, b));
    EXPECT_EQ(where(a) + " " + where(b), "0,1 0,2");
    // Neither selects nor moves the caret.
    doc().setInsertionPoint(0, 1, false);
    EXPECT_EQ(search("abc"), "found 0,0..0,3");
    EXPECT_EQ(doc().getInsertionOffset().offset, 1);
    EXPECT_FALSE(doc().isSelected(false));
}

TEST_F(ControlFindTest, SearchCountsAPictureAsOneCharacter) {
    load("ab");
    doc().setInsertionPoint(0, 1, false);
    control.insertPicture(std::make_shared<Picture>(4, 4), QString());
    ASSERT_EQ(text(), "a#b");
    // The picture takes 1..2, which moves "b" to 2..3.
    EXPECT_EQ(search("b"), "found 0,2..0,3");
}

struct ReplaceRow {
    const char* name;
    const char* text;
    const char* find;
    const char* replacement;
    int sp, so, ep, eo;
    int count;
    const char* expected;
    const char* caret;
};

std::ostream& operator<<(std::ostream& os, const ReplaceRow& r) { return os << r.name; }

class ControlReplaceAllTable : public ControlFindTest, public ::testing::WithParamInterface<ReplaceRow> {};

TEST_P(ControlReplaceAllTable, Replaces) {
    const ReplaceRow& r = GetParam();
    load(QString::fromUtf8(r.text));
    doc().setInsertionPoint(0, 0, false);
    const FTInsertionOffset s = at(std::max(r.sp, 0), r.so), e = at(std::max(r.ep, 0), r.eo);
    const int count = control.replaceAll(QString::fromUtf8(r.find), QString::fromUtf8(r.replacement),
                                         r.sp < 0 ? nullptr : &s, r.ep < 0 ? nullptr : &e);
    EXPECT_EQ(count, r.count);
    EXPECT_EQ(text(), r.expected);
    const FTInsertionOffset c = doc().getInsertionOffset();
    EXPECT_EQ(std::to_string(c.paragraph) + "," + std::to_string(c.offset), r.caret);
    EXPECT_FALSE(doc().isSelected(false));
    // Replacing raises no TextChanged, however many hits there were.
    EXPECT_EQ(changes, 0);
}

// The search goes on behind each inserted text, so "a" by "aa" ends after three hits. The range
// end moves with the text: in "ab ab ab" with end 5, the first "xyz" moves it to 6, the second
// "ab" at 4..6 still fits, and the third at 8..10 lies past the new end 7. With a line end
// inserted, end 0,4 of "a;b;c;d" becomes 1,2 and then 2,0, so the last semicolon stays.
INSTANTIATE_TEST_SUITE_P(
    Rows, ControlReplaceAllTable,
    ::testing::Values(
        ReplaceRow{"a by aa in aaa", "aaa", "a", "aa", -1, 0, -1, 0, 3, "aaaaaa", "0,6"},
        ReplaceRow{"longer replacement ending with find", "xax", "a", "ba", -1, 0, -1, 0, 1, "xbax", "0,3"},
        ReplaceRow{"across paragraphs", "a b|b a", "b", "cc", -1, 0, -1, 0, 2, "a cc|cc a", "1,2"},
        ReplaceRow{"end paragraph limit shifts", "ab ab ab", "ab", "xyz", 0, 0, 0, 5, 2, "xyz xyz ab", "0,7"},
        ReplaceRow{"empty replacement deletes", "a-b-c", "-", "", -1, 0, -1, 0, 2, "abc", "0,2"},
        ReplaceRow{"nothing found keeps caret", "abc", "q", "z", -1, 0, -1, 0, 0, "abc", "0,0"},
        ReplaceRow{"empty find replaces nothing", "abc", "", "z", -1, 0, -1, 0, 0, "abc", "0,0"},
        ReplaceRow{"replacement with a line end", "a;b;c", ";", "\r", -1, 0, -1, 0, 2, "a|b|c", "2,0"},
        ReplaceRow{"line end keeps the range end", "a;b;c;d", ";", "\r", 0, 0, 0, 4, 2, "a|b|c;d", "2,0"},
        ReplaceRow{"case ignored", "Ab aB", "ab", "x", -1, 0, -1, 0, 2, "x x", "0,3"},
        ReplaceRow{"after an emoji", "\xF0\x9F\x98\x80" "aa", "a", "b", -1, 0, -1, 0, 2, "\xF0\x9F\x98\x80" "bb", "0,3"}),
    testsupport::RowName());

TEST_F(ControlFindTest, ReplaceAllReplacesAnExistingSelectionsHitOnly) {
    load("xa ya");
    doc().selectSegment(at(0, 0), at(0, 3));
    // Null ends mean the whole document even while "xa " is selected, so both hits are replaced.
    EXPECT_EQ(control.replaceAll("a", "b", nullptr, nullptr), 2);
    EXPECT_EQ(text(), "xb yb");
}

TEST_F(ControlFindTest, ReplaceAllWithEmptyRangeDoesNothing) {
    load("aaa");
    const int before = control.updateRequests;
    const FTInsertionOffset s = at(0, 2);
    EXPECT_EQ(control.replaceAll("a", "b", &s, &s), 0);
    EXPECT_EQ(text(), "aaa");
    // An empty range returns before a redraw is asked for.
    EXPECT_EQ(control.updateRequests, before);
    // A search that finds nothing still redraws.
    EXPECT_EQ(control.replaceAll("q", "b", nullptr, nullptr), 0);
    EXPECT_GT(control.updateRequests, before);
}

} // namespace
