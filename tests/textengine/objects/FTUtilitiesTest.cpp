/*
 * Pins down the text engine's free helper functions, largely with tables whose rows pair an input
 * with its exact result. The helpers for cleaning text, finding word ends, converting colours and
 * flags and reading files are called directly, whereas the measuring tests use a fixture that
 * calls initialize() first. Measured sizes are compared with other measurements instead of fixed
 * pixel counts, so the tests do not depend on which font the machine supplies for a name.
 */
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/objects/GUString.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace FTUtilities;

// Code points shown as U+XXXX so a failing row prints readably.
std::string show(const Text& t) {
    // Codes 32 to 126 pass unchanged and others become hex, so a carriage return reads U+000d
    // between angle brackets.
    std::string out;
    for (char32_t c : t) {
        if (c >= 32 && c < 127)
            out += static_cast<char>(c);
        else
            out += QStringLiteral("<U+%1>").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toStdString();
    }
    return out;
}

TEST(FTUtilitiesPrepareText, Table) {
    struct Row {
        const char* name;
        QByteArray input;
        Text expected;
    };
    // The length 7 is given because a C string would end at the NUL, and the literals are split
    // because \x0Bc would be one escape. Byte E9 before a blank is not valid UTF-8, so that whole
    // row is read as Windows-1252, where 93 and 94 are curly quotes.
    const Row rows[] = {
        {"plain", "one two", U"one two"},
        {"NUL, VT and FF removed", QByteArray("a\0b\x0B" "c\x0C" "d", 7), U"abcd"},
        {"tab and CR kept", "a\tb\rc", U"a\tb\rc"},
        {"LF becomes CR", "a\nb\n", U"a\rb\r"},
        {"CR LF becomes one CR", "a\r\nb\r\n\r\nc", U"a\rb\r\rc"},
        {"LF CR is two line ends", "a\n\rb", U"a\r\rb"},
        {"other controls removed", "\x01\x08x\x0E\x1F", U"x"},
        {"DEL kept", "a\x7F", U"a\x7F"},
        {"valid UTF-8 kept", "caf\xC3\xA9 \xE2\x80\x94", U"caf\u00E9 \u2014"},
        {"not UTF-8: Windows-1252", "caf\xE9 \x93q\x94", U"caf\u00E9 \u201Cq\u201D"},
        {"empty", "", U""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(show(prepareText(row.input)), show(row.expected)) << row.name;
    // Text that is already decoded takes the same line-end and control rules.
    EXPECT_EQ(show(prepareText(Text(U"x\r\n\u0007y\u00E9"))), show(U"x\ry\u00E9"));
}

TEST(FTUtilitiesWords, WordDividerTable) {
    struct Row {
        const char* name;
        Text character;
        bool divider;
    };
    // In these rows every code below 128 divides words unless it is a letter, a digit or the
    // apostrophe. Codes from 128 up do not, so a curly quote or an em dash joins words.
    const Row rows[] = {
        {"apostrophe", U"'", false},     {"hyphen", U"-", true},          {"underscore", U"_", true},
        {"e acute", U"\u00E9", false},   {"empty", U"", false},           {"blank", U" ", true},
        {"tab", U"\t", true},            {"CR", U"\r", true},             {"digit 0", U"0", false},
        {"digit 9", U"9", false},        {"colon", U":", true},           {"at", U"@", true},
        {"A", U"A", false},              {"Z", U"Z", false},              {"bracket", U"[", true},
        {"backtick", U"`", true},        {"a", U"a", false},              {"z", U"z", false},
        {"brace", U"{", true},           {"DEL", U"\x7F", true},          {"code 128", U"\x80", false},
        {"curly quote", U"\u201C", false}, {"em dash", U"\u2014", false}, {"first decides", U"a ", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(isWordDivider(row.character), row.divider) << row.name;
}

TEST(FTUtilitiesWords, FindEndOfWordTable) {
    struct Row {
        const char* name;
        Text text;
        int position;
        bool forward;
        int expected;
    };
    // Positions count from 1. Forward gives the last position before the next divider, backward
    // the first one after the previous divider: from 2 in "one two" that is 3 and 1. On the blank
    // at 4 they give 3 and 5, a start beyond the end, which means no word. Positions outside the
    // text are pulled in, 9 to 7 and 0 to 1.
    const Row rows[] = {
        {"inside first word, forward", U"one two", 2, true, 3},
        {"inside first word, backward", U"one two", 2, false, 1},
        {"on the blank, forward", U"one two", 4, true, 3},
        {"on the blank, backward", U"one two", 4, false, 5},
        {"last word runs to the end", U"one two", 6, true, 7},
        {"first word runs to the start", U"one two", 3, false, 1},
        {"past the end, forward", U"one two", 9, true, 7},
        {"below 1, backward", U"one two", 0, false, 1},
        {"apostrophe joins", U"don't go", 1, true, 5},
        {"accented letters join", U"d\u00E9j\u00E0 vu", 2, true, 4},
        {"empty text, forward", U"", 1, true, 0},
        {"empty text, backward", U"", 1, false, 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(findEndOfWord(row.text, row.position, row.forward), row.expected) << row.name;
}

TEST(FTUtilitiesTextForms, ColourTable) {
    struct Row {
        const char* text;
        Color expected;
    };
    const Color fallback(1, 2, 3);
    // In "10  20 30" the second blank makes an empty field between 10 and 20; it counts 0, and 30
    // becomes a fourth field, which is ignored. The fallback is for an empty first field alone, so
    // "abc" gives black.
    const Row rows[] = {
        {"0 255 0", Color(0, 255, 0)},
        {"10 20", Color(10, 20, 0)},         // missing field counts 0
        {"abc", Color(0, 0, 0)},             // first field present but not a number
        {"", fallback},                      // empty first field: the default
        {" 10 20 30", fallback},             // a leading blank leaves the first field empty
        {"10  20 30", Color(10, 0, 20)},     // fields split at single blanks
        {"300 -5 7", Color(255, 0, 7)},      // clamped to 0-255
        {"12.9 4x 8", Color(12, 4, 8)},      // whole leading numbers
        {"1 2 3 4", Color(1, 2, 3)},
    };
    for (const Row& row : rows) {
        const Color c = stringToColor(row.text, fallback);
        EXPECT_EQ(colorToString(c), colorToString(row.expected)) << '"' << row.text << '"';
    }
    EXPECT_EQ(colorToString(Color(0, 255, 0)), "0 255 0");
    EXPECT_EQ(colorToString(Color::white()), "255 255 255");
    EXPECT_EQ(GUString::Str(Color(255, 0, 0)), "255 0 0");
}

TEST(FTUtilitiesTextForms, BooleanTable) {
    EXPECT_EQ(booleanToString(true), "true");
    EXPECT_EQ(booleanToString(false), "false");
    EXPECT_EQ(GUString::Str(true), "true");
    EXPECT_EQ(GUString::Str(false), "false");
    struct Row {
        const char* text;
        bool expected;
    };
    // Case is ignored but the whole text has to match, so a leading blank, a trailing letter, "1"
    // and "yes" count as false and raise no error.
    const Row rows[] = {{"true", true},  {"TRUE", true},   {"True", true}, {"false", false},
                        {"", false},     {"1", false},     {"yes", false}, {" true", false},
                        {"truex", false}};
    for (const Row& row : rows)
        EXPECT_EQ(stringToBoolean(row.text), row.expected) << '"' << row.text << '"';
}

TEST(FTUtilitiesSmallHelpers, SuffixScaledLengthAndScriptLevel) {
    EXPECT_EQ(getSuffix("report.txt"), "txt");
    EXPECT_EQ(getSuffix("archive.tar.gz"), "gz");
    EXPECT_EQ(getSuffix("ends."), "");
    EXPECT_EQ(getSuffix("README"), "");

    EXPECT_DOUBLE_EQ(getScaledLength(1.5, 2.0, 72), 216.0);
    EXPECT_DOUBLE_EQ(getScaledLength(0.5, 1.0, 72), 36.0);

    struct Row {
        int level;
        bool subscript;
        int expected;
    };
    // Asking for the side the text is already on returns it to 0 from any depth shown, such as 3
    // with superscript or -2 with subscript. Otherwise the result is one level on the side asked
    // for, so 1 with subscript goes straight to -1.
    const Row rows[] = {{1, false, 0}, {1, true, -1}, {0, false, 1}, {0, true, -1},
                        {-1, true, 0}, {-1, false, 1}, {3, false, 0}, {-2, true, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(flipScriptLevel(row.level, row.subscript), row.expected)
            << "level " << row.level << (row.subscript ? " subscript" : " superscript");
}

TEST(FTUtilitiesFiles, ReadTextFileKeepsTheTextUnlessTheFileOpens) {
    QTemporaryDir dir;
    const QString path = dir.filePath("script.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("caf\xE9\r\nline");
    file.close();

    // The three failing calls share this value, so a reader that cleared its output before opening
    // the file would be caught by the check after them.
    QByteArray text = "untouched";
    EXPECT_FALSE(readTextFile(QString(), text));
    EXPECT_FALSE(readTextFile(dir.filePath("missing.txt"), text));
    EXPECT_FALSE(readTextFile(dir.path(), text));  // a folder does not open as text
    EXPECT_EQ(text, "untouched");

    EXPECT_TRUE(readTextFile(path, text));
    EXPECT_EQ(text, QByteArray("caf\xE9\r\nline"));  // bytes as stored, nothing decoded
}

TEST(FTUtilitiesDrawing, DrawBorderSetsPenAndColourAndFramesOnePixelWider) {
    Picture picture(20, 20);
    auto g = picture.graphics();
    drawBorder(*g, 2, 3, 10, 10, 2, Color(255, 0, 0), 1.5);
    // drawBorder leaves its pen and colour set on the context, so they must be asked for before
    // the context is released.
    EXPECT_EQ(g->penWidth(), 3);  // trunc(2 x 1.5)
    EXPECT_EQ(g->penHeight(), 3);
    EXPECT_EQ(g->foreColor(), Color(255, 0, 0));
    g.reset();
    const QImage image = picture.image();
    // The frame covers columns 2..12 and rows 3..13 (width + 1 by height + 1), bands 3 wide.
    EXPECT_EQ(QColor(image.pixel(2, 3)), QColor(Qt::red));
    // The far corner is 2 + 10 = 12 and 3 + 10 = 13, which makes column 13 and row 14 the first
    // ones outside. With bands of 3 the clear inside is columns 5 to 9 and rows 6 to 10.
    EXPECT_EQ(QColor(image.pixel(12, 13)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(13, 8)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(7, 14)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(7, 8)), QColor(Qt::white));  // inside stays clear
}

class FTUtilitiesMeasuring : public ::testing::Test {
protected:
    void SetUp() override { initialize(); }
};

TEST_F(FTUtilitiesMeasuring, ResultsDoNotDependOnWhatWasMeasuredBefore) {
    const int height = getStringHeight("Arial", 12, 1.0);
    const int ascent = getStringAscent("Arial", 12, 1.0);
    const double width = getStringWidth(U"Prompt", "Arial", 12, false, false);
    // Measures unlike fonts, sizes and styles in between. A font left selected, or a last result
    // handed back for a new question, would change the repeated numbers below.
    getStringWidth(U"Prompt", "Courier New", 30, true, true);
    getStringHeight("Times New Roman", 40, 3.0);
    EXPECT_EQ(getStringHeight("Arial", 12, 1.0), height);
    EXPECT_EQ(getStringAscent("Arial", 12, 1.0), ascent);
    EXPECT_EQ(getStringWidth(U"Prompt", "Arial", 12, false, false), width);
    EXPECT_GT(height, 0);
    EXPECT_GT(width, 0);
}

TEST_F(FTUtilitiesMeasuring, FontNameFormsScaleAsTheirRulesSay) {
    // The ascent form measures at the rounded scaled size; the height form scales the result.
    EXPECT_EQ(getStringAscent("Arial", 12, 2.0), getStringAscent("Arial", 24, 1.0));
    EXPECT_EQ(getStringAscent("Arial", 10, 1.25), getStringAscent("Arial", 13, 1.0));  // 12.5 rounds up
    // This height is already in whole pixels, so doubling it doubles its rounding too; hence the
    // tolerance of 2 below.
    const int single = getStringHeight("Arial", 12, 1.0);
    EXPECT_NEAR(getStringHeight("Arial", 12, 2.0), 2 * single, 2);
    // Widths are whole pixels, bold is wider.
    const double plain = getStringWidth(U"Teleprompter", "Arial", 20, false, false);
    EXPECT_EQ(plain, std::floor(plain));
    EXPECT_GT(getStringWidth(U"Teleprompter", "Arial", 20, true, false), plain);
}

TEST_F(FTUtilitiesMeasuring, RunFormsUseTheRunsFontSizeStyleAndRange) {
    FormattedText control;
    control.setDefaultFontSize(12);
    FTStyleRun run(&control, Text(U"Hello world"), true, -1);
    run.setFont("Arial");
    run.setFontSize(15);
    run.bold = true;
    // Width: the run's characters first to last at round(scale x size).
    EXPECT_EQ(getStringWidth(run, 1, 5, 2.0), getStringWidth(U"Hello", "Arial", 30, true, false));
    EXPECT_EQ(getStringWidth(run, 7, 11, 1.0), getStringWidth(U"world", "Arial", 15, true, false));
    // Ascent and height: measured unscaled, then multiplied.
    const double height = getStringHeight(run, 1.0);
    EXPECT_DOUBLE_EQ(getStringHeight(run, 1.5), 1.5 * height);
    // Asked again after its size or font changed, the run is measured in its new look, not
    // given the height asked last.
    run.bold = false;
    // The run enters at Arial 15, so the first two rows change the size alone and the last two
    // change font and size: a remembered height has to be tied to both. The first entry names
    // std::pair to fix the element type for the bare braces after it.
    for (const auto& [font, size] : {std::pair{"Arial", 40}, {"Arial", 15}, {"Courier New", 40}, {"Arial", 8}}) {
        run.setFont(QString::fromLatin1(font));
        run.setFontSize(size);
        // The name form takes no style and gives whole pixels, which is why bold is off and the
        // run's height is cut to an integer.
        EXPECT_EQ(static_cast<int>(getStringHeight(run, 1.0)), getStringHeight(font, size, 1.0)) << font << " " << size;
    }
    run.setFont("Arial");
    run.setFontSize(15);
    run.bold = true;
    run.italic = true;
    // Leaves another font as the last one measured. Of the two equal calls below, one follows
    // Courier New and the other follows the run, so an ascent taken with a leftover font would
    // differ.
    getStringAscent("Courier New", 40, 1.0);
    EXPECT_EQ(getStringAscent(run, 1.0), getStringAscent(run, 1.0));
    EXPECT_GE(getStringAscent(run, 2.0), 2 * getStringAscent(run, 1.0));
}

} // namespace
