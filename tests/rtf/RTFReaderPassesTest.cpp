// The reader's text passes and group scanners on their own: tables of input and output bytes.
#include "rtf/RTFReader.h"

#include <gtest/gtest.h>

// Runs single steps of RTFReader on raw bytes without a whole parse. The static steps are called
// directly; header() builds a reader first, because that step leaves its result in members.
class RTFReaderTestAccess {
public:
    static QByteArray removeReturns(const QByteArray& t) { return RTFReader::removeReturns(t); }
    static QByteArray convertBinaryCommands(const QByteArray& t) { return RTFReader::convertBinaryCommands(t); }
    static QByteArray makeSubsitutions(const QByteArray& t) { return RTFReader::makeSubsitutions(t); }
    static QByteArray stripCommentGroups(const QByteArray& t) { return RTFReader::stripCommentGroups(t); }
    static QByteArray stripGroup(const QByteArray& t) { return RTFReader::stripGroup(t); }
    static bool isEscaped(const QByteArray& t, qsizetype i) { return RTFReader::isEscaped(t, i); }
    static std::vector<QByteArray> findGroups(const QByteArray& t) { return RTFReader::findGroups(t); }
    // Joins both parts with a bar, so one expected string checks where the cut falls and that the
    // bytes on either side survive: "\rtf1 Hi" has no header part and gives "|\rtf1 Hi".
    static QByteArray header(const QByteArray& t) {
        RTFReader r(false);
        r.parseHeaderAndDocument(t);
        return r.header + "|" + r.document;
    }
};

namespace {

using A = RTFReaderTestAccess;

struct Pass {
    const char* name;
    QByteArray input;
    QByteArray expected;
};

std::string show(const QByteArray& b) {
    std::string s;
    for (char c : b) {
        // Where char is signed, 0xff would widen to -1 and print as ffffffff; the cast keeps it at
        // two digits, "<ff>".
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u >= 127) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "<%02x>", u);
            s += buf;
        } else {
            s += c;
        }
    }
    return s;
}

// CR LF counts as one break. A break after a backslash that is not itself escaped uses up that
// backslash: with two before LF both stay and "\null " follows, with three the last one turns into
// "\par ".
TEST(RTFReaderPasses, RemoveReturns) {
    const Pass cases[] = {
        {"crlf", "Hello\r\nWorld", "Hello\\null World"},
        {"lf and cr", "a\nb\rc", "a\\null b\\null c"},
        {"backslash lf", "a\\\nb", "a\\par b"},
        {"backslash crlf", "a\\\r\nb", "a\\par b"},
        {"escaped backslash at end", "a\\\\\nb", "a\\\\\\null b"},
        {"three backslashes", "a\\\\\\\nb", "a\\\\\\par b"},
        {"nul byte", QByteArray("a\0b", 3), "a\\\\b"},
    };
    for (const Pass& c : cases)
        EXPECT_EQ(show(c.expected), show(A::removeReturns(c.input))) << c.name;
}

// The N raw bytes after "\binN" become hex and the count doubles, so they can't be taken for
// braces or backslashes: "\bin2 xyz" gives "\orlentabin4 7879" and leaves "z". Only a blank is
// skipped after the count; in "\bin2;" the semicolon is the first data byte, 3b. When a count too
// large drops the word, a blank stays only where a control word before it would otherwise run into
// the text.
TEST(RTFReaderPasses, ConvertBinaryCommands) {
    const Pass cases[] = {
        {"no bin", "abc", "abc"},
        {"count 0", "a\\bin0 b", "a\\bin0 b"},
        {"no digits", "a\\binary b", "a\\binary b"},
        {"escaped", "a\\\\bin2 xy", "a\\\\bin2 xy"},
        {"escaped backslash before", "a\\\\\\bin2 xyz", "a\\\\\\orlentabin4 7879z"},
        {"blank delimiter", "\\pich5 \\bin2 xyz", "\\pich5 \\orlentabin4 7879z"},
        {"no blank before", "\\pich5\\bin2 xyz", "\\pich5\\orlentabin4 7879z"},
        {"only a blank delimits", "\\p\\bin2;\x01\xff}", "\\p\\orlentabin4 3b01\xff}"},
        // A count past the end is no data: the word goes and the bytes are read as RTF.
        {"past the end", "x\\bin9 ab", "xab"},
        {"past the end after a word", "\\pngblip\\bin9 ab}", "\\pngblip ab}"},
        {"past the end, blank before", "\\pngblip \\bin999999999999 ab}", "\\pngblip ab}"},
        {"second past the end", "x\\bin1 a\\bin5 bc}", "x\\orlentabin2 61bc}"},
        {"past the end before a brace", "{\\pict\\bin999}AFTER", "{\\pict }AFTER"},
        {"reaching the end", "{\\pict\\bin2 ab", "{\\pict\\orlentabin4 6162"},
        {"two", "{\\bin1 a\\bin1 b}", "{\\orlentabin2 61\\orlentabin2 62}"},
        {"at the start", "\\bin1 a", "\\bin1 a"},
    };
    for (const Pass& c : cases)
        EXPECT_EQ(show(c.expected), show(A::convertBinaryCommands(c.input))) << c.name;
}

// The size after \s is doubled because \fs counts half points: 10 gives \fs20. With the Symbol
// font the code is mapped to Unicode, 183 to 8226; with Arial, 65 stays 65. A code above 65535
// becomes two signed 16-bit halves: 128512 is D83D DE00, hence -10179 and -8704. Formatting words
// of an empty result go in front, while a result with text leaves the field as it was.
TEST(RTFReaderPasses, MakeSubsitutions) {
    const Pass cases[] = {
        {"symbol", "{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt\\f3\\fs20}}",
         "{\\field{\\f3 \\fs20 \\fs20 \\uc0 \\u8226 }}"},
        {"one digit code", "{\\*\\fldinst SYMBOL 9 \\\\f \"Symbol\" \\\\s 12}{\\fldrslt}", "{\\fs24 \\uc0 \\u9 }"},
        {"letter case", "{\\*\\FLDINST symbol 65 \\\\f \"symbol\" \\\\s 12} \n {\\FldRslt\\i}", "{\\i \\fs24 \\uc0 \\u913 }"},
        {"a result with text stays", "{\\*\\fldinst SYMBOL 65 \\\\f \"Symbol\"}{\\fldrslt r}",
         "{\\*\\fldinst SYMBOL 65 \\\\f \"Symbol\"}{\\fldrslt r}"},
        {"other field", "{\\*\\fldinst PAGE}{\\fldrslt 1}", "{\\*\\fldinst PAGE}{\\fldrslt 1}"},
        {"no result", "{\\*\\fldinst SYMBOL 65 \\\\f \"Symbol\" \\\\s 1}", "{\\fs2 \\uc0 \\u913 }"},
        {"un-starred", "{\\fldinst SYMBOL 65 \\\\f \"Arial\"}", "{\\uc0 \\u65 }"},
        {"cut off", "{\\*\\fldinst SYMBOL 65 \\\\f \"Symbol\"", "{\\*\\fldinst SYMBOL 65 \\\\f \"Symbol\""},
        {"beyond the Basic Multilingual Plane", "{\\fldinst SYMBOL 128512 \\\\u}", "{\\uc0 \\u-10179 \\u-8704 }"},
        {"two fields", "a{\\*\\fldinst SYMBOL 65 \\\\f \"Symbol\" \\\\s 1}{\\fldrslt}b{\\*\\fldinst SYMBOL 66 \\\\f \"Symbol\" \\\\s 1}{\\fldrslt}c",
         "a{\\fs2 \\uc0 \\u913 }b{\\fs2 \\uc0 \\u914 }c"},
    };
    for (const Pass& c : cases)
        EXPECT_EQ(show(c.expected), show(A::makeSubsitutions(c.input))) << c.name;
}

// A starred group goes together with its nested groups, but one that doesn't close stays whole.
// \shppict loses just its starred word and keeps its braces and content; the whole word has to
// match, so \shppictx is removed.
TEST(RTFReaderPasses, StripCommentGroups) {
    const Pass cases[] = {
        {"bookmark", "A{\\*\\bkmkstart a}B", "AB"},
        {"nested", "A{\\*\\x {a{b}} {\\*\\y}}B", "AB"},
        {"escaped brace ends it", "A{\\*\\x \\} C}D", "A C}D"},
        {"never closes", "A{\\*\\x B{\\*\\y}", "A{\\*\\x B{\\*\\y}"},
        {"picture group kept", "{\\*\\shppict{\\pict{\\*\\picprop x}\\pngblip 00}}", "{{\\pict\\pngblip 00}}"},
        {"other starred word", "{\\*\\shppictx a}b", "b"},
    };
    for (const Pass& c : cases)
        EXPECT_EQ(show(c.expected), show(A::stripCommentGroups(c.input))) << c.name;
}

// The cut falls after the group of the preferred header word, not after the last header group: a
// colour table behind the stylesheet lands in the body. A generator group wins over the font and
// colour tables. If the chosen group doesn't close, everything is header.
TEST(RTFReaderPasses, HeaderAndBody) {
    const Pass cases[] = {
        {"font table", "\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0 Hi", "\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}|\\f0 Hi"},
        {"stylesheet preferred", "{\\fonttbl{\\f0 T;}}{\\stylesheet{\\s0 N;}}{\\colortbl;} x",
         "{\\fonttbl{\\f0 T;}}{\\stylesheet{\\s0 N;}}|{\\colortbl;} x"},
        {"no header word", "\\rtf1 Hi", "|\\rtf1 Hi"},
        {"generator preferred though it comes last", "{\\fonttbl{\\f0 T;}}{\\colortbl;}{\\*\\generator W;}{\\info} x",
         "{\\fonttbl{\\f0 T;}}{\\colortbl;}{\\*\\generator W;}|{\\info} x"},
        {"backslashes without a header word", "\\rtf1\\\\\\b x\\", "|\\rtf1\\\\\\b x\\"},
        {"never closes", "{\\fonttbl{\\f0 T;} x", "{\\fonttbl{\\f0 T;} x|"},
    };
    for (const Pass& c : cases)
        EXPECT_EQ(show(c.expected), show(A::header(c.input))) << c.name;
}

TEST(RTFReaderPasses, FindGroups) {
    struct Case {
        const char* name;
        QByteArray input;
        std::vector<QByteArray> pieces;
    };
    // Starred groups yield no piece, an empty input yields one empty piece, and an unclosed group
    // runs to the end of the input.
    const Case cases[] = {
        {"loose and groups", "x{g1}y{\\*\\c}z", {"x", "{g1}", "y", "z"}},
        {"no groups", "abc", {"abc"}},
        {"empty", "", {""}},
        {"escaped braces", "a\\{b{c\\}}d", {"a\\{b", "{c\\}}", "d"}},
        {"unclosed", "a{b{c}", {"a", "{b{c}"}},
    };
    for (const Case& c : cases) {
        const std::vector<QByteArray> got = A::findGroups(c.input);
        std::string joined;
        // Brackets keep the borders between pieces visible, so one string comparison checks both
        // their number and their content.
        for (const QByteArray& p : got)
            joined += "[" + show(p) + "]";
        std::string expected;
        for (const QByteArray& p : c.pieces)
            expected += "[" + show(p) + "]";
        EXPECT_EQ(expected, joined) << c.name;
    }
}

TEST(RTFReaderPasses, StripGroupAndEscapes) {
    EXPECT_EQ("\\info x", A::stripGroup(" {\\upr{\\info x}} ").toStdString());
    EXPECT_EQ("\\f0 T;", A::stripGroup("{ \\f0 T; }").toStdString());
    EXPECT_EQ("a", A::stripGroup("{\\upr {\\upr a}}").toStdString());
    // A character is escaped when an odd number of backslashes stands right before it: two are a
    // pair of their own, the third one escapes the brace.
    EXPECT_FALSE(A::isEscaped("\\\\{", 2));
    EXPECT_TRUE(A::isEscaped("\\\\\\{", 3));
    EXPECT_FALSE(A::isEscaped("{", 0));
}

} // namespace
