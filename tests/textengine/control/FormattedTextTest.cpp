/*
 * Checks a FormattedText control without a window, through its settings, its text import and its
 * style binding. Font names are cleaned by a static function, whose effect also shows in the
 * default font setter. Import is given raw bytes in several encodings, and the document's text is
 * compared with the expected characters. The binding test hands the control different items in
 * turn and looks at what stays bound.
 */
#include "platform/TextCodec.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"

#include <gtest/gtest.h>

namespace {

TEST(FormattedTextSettings, CheckFontNameTable) {
    struct Row {
        const char* name;
        const char* expected;
    };
    // Names are trimmed, then an empty one, "System" or "SmallSystem" in either case becomes
    // Arial. Only the whole name counts, so "Systematic" stays.
    const Row rows[] = {{"", "Arial"},          {"   ", "Arial"},         {"System", "Arial"},
                        {"system", "Arial"},    {" SmallSystem ", "Arial"}, {" Courier New\t", "Courier New"},
                        {"Systematic", "Systematic"}};
    for (const Row& row : rows)
        EXPECT_EQ(FormattedText::checkFontName(row.name), row.expected) << '"' << row.name << '"';
}

TEST(FormattedTextSettings, DefaultsAndTheirSetters) {
    FormattedText control;
    EXPECT_EQ(control.DefaultFont(), "");
    EXPECT_EQ(control.DefaultFontSize(), 0);
    ASSERT_NE(control.getDoc(), nullptr);
    EXPECT_EQ(control.getDoc()->parentControl, &control);
    // A negative size is replaced by 12, not stored.
    control.setDefaultFontSize(-3);
    EXPECT_EQ(control.DefaultFontSize(), 12);
    control.setDefaultFontSize(18);
    EXPECT_EQ(control.DefaultFontSize(), 18);
    control.setDefaultFont("System");
    EXPECT_EQ(control.DefaultFont(), "Arial");
}

// A text file is read in its encoding: its byte-order mark decides; without one, UTF-8 that is
// valid, or has at most one bad byte in a thousand (each then U+FFFD); else Windows-1252.
TEST(FormattedTextImport, TextFilesReadInTheirEncoding) {
    const QString words = QString::fromUtf8("Grüße — naïve “quotes” €");
    auto utf16 = [&words](bool bigEndian) {
        QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        // Each character of the words fits one UTF-16 unit, so splitting it into a high and a low
        // byte is enough.
        for (const QChar c : words) {
            const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xFF);
            out += bigEndian ? hi : lo;
            out += bigEndian ? lo : hi;
        }
        return out;
    };
    // n bytes of UTF-8 text: the words, then "x" up to n.
    auto longUtf8 = [&words](qsizetype n) { return words.toUtf8().leftJustified(n, 'x'); };
    // The byte 0xFF never occurs in valid UTF-8. Here it is one bad byte in 1000, just within the
    // limit; the next line has one in 999, just over it.
    QByteArray oneBadIn1000 = longUtf8(999) + "\xFF";
    QByteArray oneBadIn999 = longUtf8(998) + "\xFF";
    // The words take 35 bytes in UTF-8, so 964 "x" fill them up to 999. The 999-byte row has one
    // fewer.
    const QString xs = QString(1000 - words.toUtf8().size() - 1, QLatin1Char('x'));
    struct Row {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    // Over the limit, the whole text is read as Windows-1252: the accented words come out as
    // several characters each and 0xFF becomes U+00FF. The last row has three bad bytes in 13, far
    // beyond the limit.
    const Row rows[] = {
        {"UTF-8", words.toUtf8(), words},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + words.toUtf8(), words},
        {"UTF-16 LE with its mark", utf16(false), words},
        {"UTF-16 BE with its mark", utf16(true), words},
        {"one bad byte in a thousand", oneBadIn1000, words + xs + QChar(0xFFFD)},
        {"one bad byte in 999", oneBadIn999,
         decodeWindows1252(words.toUtf8()) + xs.left(xs.size() - 1) + QChar(0xFF)},
        {"Windows-1252", "\x93quoted\x94 caf\xE9", QString::fromUtf8("“quoted” café")},
    };
    for (const Row& row : rows) {
        FormattedText control;
        control.importContent(row.bytes, QStringLiteral("txt"));
        EXPECT_EQ(toQString(control.getDoc()->getText()).toStdString(), row.expected.toStdString()) << row.name;
    }
}

TEST(FormattedTextStyleBinding, RunsBindTheirFormattingOtherItemsLeaveItNullClears) {
    FormattedText control;
    FTStyleRun run(&control, Text(U"bound"), true, -1);
    run.setFont("Courier New");
    run.italic = true;
    control.setStyleBinding(&run);
    ASSERT_TRUE(control.styleBinding);
    EXPECT_EQ(control.styleBinding->getFontName(), "Courier New");
    EXPECT_TRUE(control.styleBinding->getItalic());

    // Kept to show that a tab leaves this very binding in place, not a new one with equal values.
    // Only null clears it.
    const auto bound = control.styleBinding;
    FTTab tab(&control, true);
    control.setStyleBinding(&tab);
    EXPECT_EQ(control.styleBinding, bound);
    control.setStyleBinding(nullptr);
    EXPECT_EQ(control.styleBinding, nullptr);
}

} // namespace
