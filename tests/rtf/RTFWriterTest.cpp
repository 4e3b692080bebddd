// The RTF writer: whole documents byte for byte, tables, stylesheet, escaping.
#include "platform/RuntimeException.h"
#include "rtf/RTFCharacterStyle.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFWriter.h"

#include <gtest/gtest.h>

namespace {

// The page setup of a writer whose page size and margins were left alone. body looks for exactly
// this text, closing blank included, so a test that changes the page has to look at the whole
// document instead.
const QString kSetup =
    "\\margl1440 \\margr1440 \\margt1440 \\margb1440 \\paperw12240 \\paperh15840 ";

// The words by which a run group without any attribute switches off what a style may set.
#define PLAIN "\\b0 \\i0 \\ulnone \\strike0 \\cf1 \\chcbpat0 \\cb0 \\nosupersub "

// The body of the document: what follows the page setup, less the closing brace.
QString body(const QString& rtf) {
    // A missing setup gives a marker and not an empty string, so it cannot pass for a document
    // with an empty body. The last character cut off is the brace that closes the document.
    const qsizetype at = rtf.indexOf(kSetup);
    return at < 0 ? QString("<no setup>") : rtf.mid(at + kSetup.size()).chopped(1);
}

// Returns the group that starts with the given text, up to and including its own closing brace.
// The text must begin with an opening brace, because the depth is counted from there. The result
// is empty if the group is not found.
QString between(const QString& rtf, const QString& open) {
    const qsizetype at = rtf.indexOf(open);
    if (at < 0)
        return QString();
    int depth = 0;
    for (qsizetype i = at; i < rtf.size(); ++i) {
        // The character after a backslash is passed over, so \{ and \} do not count as structure.
        // In \\} the second backslash is the one passed over, and the brace does count.
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth == 0)
            return rtf.mid(at, i - at + 1);
    }
    // Reached when the text ends before the group is closed.
    return QString();
}

// Braces of the group structure (escaped ones skipped) balance and the text is ASCII.
testing::AssertionResult wellFormed(const QString& rtf) {
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i].unicode() > 127)
            return testing::AssertionFailure() << "non-ASCII at " << i;
        // Steps over the escaped character as between does, so braces that belong to the text
        // leave the depth alone.
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++depth;
        if (rtf[i] == '}' && --depth < 0)
            return testing::AssertionFailure() << "unbalanced at " << i;
        // The depth may reach 0 at the last character but no sooner. This also catches text that
        // does not start with a brace, since the depth is then still 0 at the first position.
        if (depth == 0 && i + 1 < rtf.size())
            return testing::AssertionFailure() << "document closed early at " << i;
    }
    // Groups left open at the end show up here, whereas one brace too many is caught inside the
    // loop.
    if (depth != 0)
        return testing::AssertionFailure() << "depth " << depth << " at the end";
    return testing::AssertionSuccess();
}

std::shared_ptr<RTFParagraphStyle> paragraphStyle(const QString& name) {
    return std::make_shared<RTFParagraphStyle>(name);
}
std::shared_ptr<RTFCharacterStyle> characterStyle(const QString& name) {
    return std::make_shared<RTFCharacterStyle>(name);
}

// Writes one character group with text. Because no attribute is switched on, the expected output
// of such a run contains the PLAIN words, preceded by a font word if a font was named.
void addRun(RTFWriter& writer, const QString& text, const QString& font = QString()) {
    writer.startGroup();
    if (!font.isEmpty())
        writer.setFont(font);
    writer.setText(toText(text));
    writer.endGroup();
}

} // namespace

// The tables are written even when nothing was added. The colour table opens with an empty entry,
// the automatic colour, followed by black as number 1, which is why plain runs say \cf1.
TEST(RTFWriterTest, EmptyWriter) {
    RTFWriter writer;
    EXPECT_EQ(writer.getRTF().toStdString(),
              "{\\rtf1 \\ansi \\deff0 {\\fonttbl }{\\colortbl ;\\red0\\green0\\blue0;}\\margl1440 "
              "\\margr1440 \\margt1440 \\margb1440 \\paperw12240 \\paperh15840 }");
}

TEST(RTFWriterTest, SmallDocumentWithStylesheet) {
    RTFWriter writer;
    auto normal = paragraphStyle("Normal");
    // Style alignment code 1 stands for left and is written as \ql.
    normal->setAlignment(1);
    normal->setFontName("Helvetica");
    normal->setFontSize(12);
    writer.addParagraphStyle(normal);
    writer.newParagraph();
    // The name is looked up among the added styles. The paragraph then gets \s0 together with a
    // copy of the style's own words.
    writer.setParagraphStyle("Normal");
    // The paragraph's own alignment comes after the style's words, so \ql stands twice in the
    // output; a reader lets the later word win.
    writer.setAlignment(0);
    writer.startGroup();
    writer.setFont("Helvetica");
    // Sizes are given in points and written in half points, so 12 becomes \fs24.
    writer.setFontSize(12);
    writer.setText(U"Hi");
    writer.endGroup();
    EXPECT_EQ(writer.getRTF().toStdString(),
              "{\\rtf1 \\ansi \\deff0 {\\fonttbl {\\f0\\fnil Helvetica;}}{\\colortbl ;\\red0\\green0\\blue0;}"
              "{\\stylesheet {\\s0 \\ql \\f0 \\fs24 Normal;}}\\margl1440 \\margr1440 \\margt1440 \\margb1440 "
              "\\paperw12240 \\paperh15840 {\\pard \\s0 \\ql \\f0 \\fs24 \\ql {\\f0 \\fs24 " PLAIN "Hi}\\par}}");
}

// Each paragraph is a group of its own that opens with \pard and ends with \par inside the closing
// brace.
TEST(RTFWriterTest, ParagraphsAndGroups) {
    RTFWriter one;
    one.newParagraph();
    addRun(one, "Hi");
    EXPECT_EQ(body(one.getRTF()), "{\\pard {" PLAIN "Hi}\\par}");

    RTFWriter two;
    two.newParagraph();
    addRun(two, "a");
    two.newParagraph();
    addRun(two, "b");
    EXPECT_EQ(body(two.getRTF()), "{\\pard {" PLAIN "a}\\par}{\\pard {" PLAIN "b}\\par}");

    // Two startGroup calls make siblings; newParagraph ends an open group.
    RTFWriter siblings;
    siblings.newParagraph();
    siblings.startGroup();
    siblings.setText(U"first");
    // The group before was not ended, so this call closes it and opens the next at the same level;
    // "first" and "third" end up side by side, not nested.
    siblings.startGroup();
    // Only the word for bold changes, from \b0 to \b; the other attributes are still switched off
    // one by one.
    siblings.setBold();
    siblings.setText(U"second");
    // A second text in the same group replaces the first, so "second" is missing from the output.
    siblings.setText(U"third");
    siblings.newParagraph();
    // With no group open in the new paragraph, the attribute goes to the paragraph itself: \i
    // follows \pard, without the PLAIN words.
    siblings.setItalic();
    EXPECT_EQ(body(siblings.getRTF()),
              "{\\pard {" PLAIN "first}{\\b \\i0 \\ulnone \\strike0 \\cf1 \\chcbpat0 \\cb0 \\nosupersub third}\\par}"
              "{\\pard \\i \\par}");
}

// The size passed with the subscript takes the place of the 12 set before it: 9 points give \fs18,
// and no \fs24 is left over.
TEST(RTFWriterTest, SubscriptSizeReplacesEarlierSize) {
    RTFWriter writer;
    writer.newParagraph();
    writer.startGroup();
    writer.setFontSize(12);
    writer.setSubscript(9);
    writer.setText(U"x");
    writer.startGroup();
    writer.setSuperscript(10);
    // Stops short of \nosupersub, because \sub or \super is written in that position.
    const std::string off = "\\b0 \\i0 \\ulnone \\strike0 \\cf1 \\chcbpat0 \\cb0 ";
    EXPECT_EQ(body(writer.getRTF()).toStdString(),
              "{\\pard {\\fs18 " + off + "\\sub x}{\\fs20 " + off + "\\super }\\par}");
}

// Values are inches. The first two margins are left and right, the last two top and bottom. The
// page width of 8.27 is cut to 11908 twips as in inchesToTWIPS, and the margins are written before
// the page size whatever the order of the calls.
TEST(RTFWriterTest, PageSizeAndMargins) {
    RTFWriter writer;
    writer.setPageSize(8.27, 11.69);
    writer.setDocumentMargins(1, 1, 0.5, 0.5);
    EXPECT_TRUE(writer.getRTF().endsWith(
        "\\margl1440 \\margr1440 \\margt720 \\margb720 \\paperw11908 \\paperh16833 }"));
}

// Numbers are given paragraph styles first, then character styles, and not in the order of adding.
// Emphasis is added before Body and still gets 1, so a number is not final while styles can still
// be added.
TEST(RTFWriterTest, StyleNumbering) {
    RTFWriter writer;
    writer.addCharacterStyle(characterStyle("Emphasis"));
    writer.addParagraphStyle(paragraphStyle("Body"));
    writer.addCharacterStyle(characterStyle("Strong"));
    EXPECT_EQ(between(writer.getRTF(), "{\\stylesheet "),
              "{\\stylesheet {\\s0 Body;}{\\*\\cs1 \\additive Emphasis;}{\\*\\cs2 \\additive Strong;}}");

    // Without paragraph styles the character styles begin at 0.
    RTFWriter onlyCharacter;
    onlyCharacter.addCharacterStyle(characterStyle("Emphasis"));
    EXPECT_TRUE(onlyCharacter.getRTF().contains("{\\stylesheet {\\*\\cs0 \\additive Emphasis;}}"));

    // The group is left out altogether when there are no styles, unlike the font and colour
    // tables.
    EXPECT_FALSE(RTFWriter().getRTF().contains("stylesheet"));

    // A null style is refused when it is added, not later when the document is written.
    EXPECT_THROW(writer.addCharacterStyle(nullptr), NilObjectException);
    EXPECT_THROW(writer.addParagraphStyle(nullptr), NilObjectException);
}

// Strong is number 1 although it was added first, since Body takes 0. Its words stand in front of
// the run's own words, and a run whose style is not found looks just like one without a style.
TEST(RTFWriterTest, StyleReferences) {
    RTFWriter writer;
    auto strong = characterStyle("Strong");
    strong->setBold(true);
    writer.addCharacterStyle(strong);
    writer.addParagraphStyle(paragraphStyle("Body"));
    writer.newParagraph();
    writer.setParagraphStyle("body");  // names compare without regard to case
    writer.startGroup();
    writer.setCharacterStyle("Strong");
    writer.setText(U"a");
    writer.startGroup();
    writer.setCharacterStyle("Missing");  // an unknown style writes nothing
    writer.setText(U"b");
    EXPECT_EQ(body(writer.getRTF()),
              "{\\pard \\s0 {\\cs1 \\b " PLAIN "a}{" PLAIN "b}\\par}");
}

// Each case builds a style called "S" and names the words expected between its number and its
// name. The setups are lambdas without captures, so they fit a plain function pointer.
TEST(RTFWriterTest, ParagraphStyleWords) {
    struct Case {
        const char* name;
        void (*setup)(RTFParagraphStyle&);
        const char* words;
    };
    const Case cases[] = {
        {"nothing defined", [](RTFParagraphStyle&) {}, ""},
        {"centre", [](RTFParagraphStyle& s) { s.setAlignment(2); }, "\\qc "},
        {"right", [](RTFParagraphStyle& s) { s.setAlignment(3); }, "\\qr "},
        {"unknown code is left", [](RTFParagraphStyle& s) { s.setAlignment(9); }, "\\ql "},
        {"zero indents still written when defined",
         [](RTFParagraphStyle& s) {
             // The defined-flag decides here: a zero indent is written because a value was given.
             s.setFirstIndent(0);
             s.setLeftMargin(0);
             s.setRightMargin(0);
         },
         "\\fi0 \\li0 \\ri0 "},
        {"spaces only when not zero",
         [](RTFParagraphStyle& s) {
             // Spaces follow another rule: zero is left out even though it was given. The other
             // value is 0.25 * 1440 = 360.
             s.setBeforeSpace(0);
             s.setAfterSpace(0.25);
         },
         "\\sa360 "},
        {"negative space before is written", [](RTFParagraphStyle& s) { s.setBeforeSpace(-0.5); },
         "\\sb-720 "},
        {"line spacing whole", [](RTFParagraphStyle& s) { s.setLineSpacing(1.0021); }, "\\sl241 \\slmult1 "},
        {"paragraph background is not written",
         [](RTFParagraphStyle& s) { s.setParagraphBackgroundColor(Color(9, 9, 9)); }, ""},
        {"all paragraph words, then character words",
         [](RTFParagraphStyle& s) {
             // The setters run roughly backwards to show that the writer fixes the order of the
             // words. Indents and spaces count 1440 to the inch, so -0.25 gives -360 and 0.2 gives
             // 288; line spacing counts 240 to the line, so 2 gives 480.
             s.setLineSpacing(2);
             s.setRightMargin(1);
             s.setLeftMargin(0.5);
             s.setAfterSpace(0.1);
             s.setBeforeSpace(0.2);
             s.setFirstIndent(-0.25);
             s.setAlignment(1);
             s.setUnderline(true);
             s.setStrikeThrough(true);
             s.setItalic(true);
             s.setBold(true);
             s.setFontSize(10);
         },
         "\\ql \\fi-360 \\sb288 \\sa144 \\li720 \\ri1440 \\sl480 \\slmult1 \\fs20 \\b \\i \\ul \\strike "},
    };
    // A new writer for each case keeps the style at number 0, which the search text relies on.
    for (const Case& c : cases) {
        RTFWriter writer;
        auto style = paragraphStyle("S");
        c.setup(*style);
        writer.addParagraphStyle(style);
        EXPECT_EQ(between(writer.getRTF(), "{\\s0 ").toStdString(), "{\\s0 " + std::string(c.words) + "S;}")
            << c.name;
    }
}

TEST(RTFWriterTest, ColourTable) {
    RTFWriter writer;
    writer.newParagraph();
    writer.startGroup();
    writer.setForegroundColor(Color(255, 0, 0));
    writer.setText(U"red");
    writer.endGroup();
    writer.startGroup();
    // Black is already entry 1, so this run refers to \cf1 and adds nothing to the table. Red is
    // the first new colour and becomes 2.
    writer.setForegroundColor(Color::black());
    writer.setText(U"black");
    const QString rtf = writer.getRTF();
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"));
    const QString off = "\\b0 \\i0 \\ulnone \\strike0 ";
    const QString rest = "\\chcbpat0 \\cb0 \\nosupersub ";
    EXPECT_EQ(body(rtf), "{\\pard {" + off + "\\cf2 " + rest + "red}{" + off + "\\cf1 " + rest + "black}\\par}");
}

// A style's background enters the table ahead of its text colour, whichever was set first: yellow
// is 2, giving \cb2, and green is 3, giving \cf3.
TEST(RTFWriterTest, StyleColoursEnterTheTable) {
    RTFWriter writer;
    auto accent = characterStyle("Accent");
    accent->setTextColor(Color(0, 128, 0));
    accent->setBackgroundColor(Color(255, 255, 0));
    writer.addCharacterStyle(accent);
    writer.newParagraph();
    writer.startGroup();
    // The run repeats the colour words of the style after \cs0, and the run's own words follow
    // them.
    writer.setCharacterStyle("Accent");
    const QString rtf = writer.getRTF();
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green255\\blue0;\\red0\\green128\\blue0;}"));
    EXPECT_TRUE(rtf.contains("{\\*\\cs0 \\additive \\cf3 \\cb2 Accent;}"));
    EXPECT_EQ(body(rtf), "{\\pard {\\cs0 \\cf3 \\cb2 " PLAIN "}\\par}");
}

TEST(RTFWriterTest, FontTable) {
    // The default context's font is font 0, shared by a run that uses it.
    RTFWriter withDefault;
    // Called before any paragraph exists, so it sets the font of the document as a whole. That
    // font takes number 0 ahead of the fonts used in runs.
    withDefault.setFont("Times");
    withDefault.newParagraph();
    addRun(withDefault, "a", "Helvetica");
    addRun(withDefault, "b", "Times");
    QString rtf = withDefault.getRTF();
    EXPECT_TRUE(rtf.contains("{\\fonttbl {\\f0\\fnil Times;}{\\f1\\fnil Helvetica;}}"));
    EXPECT_EQ(body(rtf), "{\\pard {\\f1 " PLAIN "a}{\\f0 " PLAIN "b}\\par}");

    // A paragraph style and a run share one entry.
    RTFWriter shared;
    // The style is added before any run, and yet Arial gets 0 and Courier 1: fonts of the body are
    // collected before those of the styles. The style's \f1 can therefore be settled only once the
    // body is known.
    auto style = paragraphStyle("Body");
    style->setFontName("Courier");
    shared.addParagraphStyle(style);
    shared.newParagraph();
    addRun(shared, "x", "Arial");
    addRun(shared, "y", "Courier");
    rtf = shared.getRTF();
    EXPECT_TRUE(rtf.contains("{\\fonttbl {\\f0\\fnil Arial;}{\\f1\\fnil Courier;}}"));
    EXPECT_TRUE(rtf.contains("{\\s0 \\f1 Body;}"));
    EXPECT_EQ(body(rtf), "{\\pard {\\f0 " PLAIN "x}{\\f1 " PLAIN "y}\\par}");
}

TEST(RTFWriterTest, TextEscaping) {
    struct Case {
        const char* name;
        Text text;
        const char* rtf;
    };
    const Case cases[] = {
        {"group characters", U"a{b}\\c", "a\\{b\\}\\\\c"},
        {"tab and line end as they are", U"a\tb\rc", "a\tb\rc"},
        {"Latin-1 as hex", U"\u00e9", "\\'e9"},
        {"no-break space as hex", U"\u00a0", "\\'a0"},
        {"C1 control 0x80 is no euro", U"\u0080", "\\uc0\\u128 "},
        {"C1 control 0x9f is no Y diaeresis", U"\u009f", "\\uc0\\u159 "},
        {"top of Latin-1", U"\u00ff", "\\'ff"},
        {"euro", U"\u20ac", "\\uc0\\u8364 "},
        {"largest positive", U"\u7fff", "\\uc0\\u32767 "},
        {"first negative", U"\u8000", "\\uc0\\u-32768 "},
        {"fullwidth exclamation", U"\uff01", "\\uc0\\u-255 "},
        {"beyond 16 bits as a surrogate pair", U"\U0001F600", "\\uc0\\u-10179 \\uc0\\u-8704 "},
    };
    for (const Case& c : cases) {
        RTFWriter writer;
        writer.newParagraph();
        writer.startGroup();
        writer.setText(c.text);
        EXPECT_EQ(body(writer.getRTF()).toStdString(), "{\\pard {" PLAIN + std::string(c.rtf) + "}\\par}") << c.name;
    }
}

TEST(RTFWriterTest, HostileNamesCannotBreakTheGroups) {
    const QString font = QString::fromUtf8("Evil}{\\rtf1 ;x\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\n");
    const QString style = QString::fromUtf8("St}yle;{\\b \xc3\xbc");
    RTFWriter writer;
    auto paragraph = paragraphStyle(style);
    paragraph->setFontName(font);
    writer.addParagraphStyle(paragraph);
    writer.addCharacterStyle(characterStyle(style));
    writer.newParagraph();
    writer.setParagraphStyle(style);
    addRun(writer, "x", font);
    const QString rtf = writer.getRTF();
    // Checked on the whole document: a brace let through from a name would upset the depth
    // somewhere, even if the entries compared below looked right.
    EXPECT_TRUE(wellFormed(rtf)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil Evil\\}\\{\\\\rtf1 \\'3bx\\uc0\\u233 \\uc0\\u8364 "
                             "\\uc0\\u-10179 \\uc0\\u-8704 \\'0a;}"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\s0 \\f0 St\\}yle\\'3b\\{\\\\b \\uc0\\u252 ;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\*\\cs1 \\additive St\\}yle\\'3b\\{\\\\b \\uc0\\u252 ;}")) << rtf.toStdString();
    // The references resolve against the unescaped names.
    EXPECT_EQ(body(rtf), "{\\pard \\s0 \\f0 {\\f0 " PLAIN "x}\\par}");
}

// The picture group goes out as it is, without escaping its braces or backslashes. A run holding a
// picture drops its text, even text set afterwards.
TEST(RTFWriterTest, PictureGroupIsWrittenUnchanged) {
    RTFWriter writer;
    writer.newParagraph();
    writer.startGroup();
    writer.setPicture("{\\pict \\pngblip \\picw1 \\pich1 00ff}");
    writer.setText(U"ignored");
    EXPECT_EQ(body(writer.getRTF()), "{\\pard {" PLAIN "{\\pict \\pngblip \\picw1 \\pich1 00ff}}\\par}");
}

// The goal size is put in directly after \pict, in twips and rounded: 100 points are 100 / 72 *
// 1440 = 2000, where cutting off could give 1999. The second case comes to 720.7 and is written as
// 721.
TEST(RTFWriterTest, PictureGoalSize) {
    struct Case {
        const char* name;
        double width, height;  // inches
        const char* group;
    };
    const Case cases[] = {
        {"whole points, no twip lost", 100 / 72.0, 37 / 72.0,
         "{\\pict\\picwgoal2000\\pichgoal740 \\pngblip \\picw1 \\pich1 00ff}"},
        {"fraction of a twip rounds", 0.5 + 0.7 / 1440, 1, "{\\pict\\picwgoal721\\pichgoal1440 \\pngblip \\picw1 \\pich1 00ff}"},
        {"no size given", 0, 0, "{\\pict \\pngblip \\picw1 \\pich1 00ff}"},
    };
    for (const Case& c : cases) {
        RTFWriter writer;
        writer.newParagraph();
        writer.startGroup();
        writer.setPicture("{\\pict \\pngblip \\picw1 \\pich1 00ff}");
        // Zero in the table means that the setter is not called, and the group must then have no
        // goal words.
        if (c.width > 0)
            writer.setPictureGoalSize(c.width, c.height);
        EXPECT_EQ(body(writer.getRTF()).toStdString(), "{\\pard {" PLAIN + std::string(c.group) + "}\\par}") << c.name;
    }
}

// The default takes number 0 and moves the others up: Heading is 1 and Emphasis 2. Its empty name
// is written as "Normal", and its space after is 0.15 * 1440 = 216 twips.
TEST(RTFWriterTest, DefaultParagraphStyleIsStyleZero) {
    RTFWriter writer;
    auto normal = paragraphStyle("");
    normal->setFontName("Arial");
    normal->setFontSize(12);
    normal->setAfterSpace(0.15);
    writer.setDefaultParagraphStyle(normal);
    auto heading = paragraphStyle("Heading");
    heading->setAlignment(2);
    heading->setBold(true);
    writer.addParagraphStyle(heading);
    writer.addCharacterStyle(characterStyle("Emphasis"));
    writer.newParagraph();  // in the default style: no style word, \pard gives style 0
    addRun(writer, "body");
    writer.newParagraph();
    writer.setParagraphStyle("Heading");
    addRun(writer, "title");
    writer.newParagraph();
    writer.setParagraphStyle("Normal");  // the default is never found by name
    const QString rtf = writer.getRTF();
    EXPECT_EQ(between(rtf, "{\\stylesheet ").toStdString(),
              "{\\stylesheet {\\s0 \\sa216 \\f0 \\fs24 Normal;}{\\s1 \\qc \\b Heading;}"
              "{\\*\\cs2 \\additive Emphasis;}}");
    // The last paragraph asked for "Normal" by name and stays bare. The first one carries no style
    // words either, since the default's settings appear in the stylesheet alone.
    EXPECT_EQ(body(rtf).toStdString(), "{\\pard {" PLAIN "body}\\par}{\\pard \\s1 \\qc \\b {" PLAIN "title}\\par}{\\pard \\par}");

    // A named default keeps its name; the default's font and colours enter the tables.
    RTFWriter named;
    // No paragraph is written here, so the font and the colour can have come from the default
    // style alone. The colour is number 2 because black holds 1.
    auto plain = paragraphStyle("Body Text");
    plain->setTextColor(Color(10, 20, 30));
    plain->setFontName("Courier");
    named.setDefaultParagraphStyle(plain);
    const QString other = named.getRTF();
    EXPECT_TRUE(other.contains("{\\fonttbl {\\f0\\fnil Courier;}}")) << other.toStdString();
    EXPECT_TRUE(other.contains("\\red10\\green20\\blue30;")) << other.toStdString();
    EXPECT_TRUE(other.contains("{\\stylesheet {\\s0 \\f0 \\cf2 Body Text;}}")) << other.toStdString();
}

// Writing out must not change the writer. If fonts, colours or style numbers were collected on top
// of those from the first call, the second text would differ.
TEST(RTFWriterTest, GetRTFTwiceGivesTheSameText) {
    RTFWriter writer;
    writer.addParagraphStyle(paragraphStyle("Body"));
    writer.setFont("Times");
    writer.newParagraph();
    writer.setParagraphStyle("Body");
    addRun(writer, "a", "Arial");
    const QString first = writer.getRTF();
    EXPECT_EQ(writer.getRTF(), first);
}
