// Writer contexts: the control words of one context in their fixed order, and comparison.
#include "platform/RuntimeException.h"
#include "rtf/RTFContext.h"
#include "rtf/RTFWriter.h"

#include <gtest/gtest.h>

using RTFUtilities::RTFAlignment;

// Lengths are set in inches and written in twips, 1440 to the inch, so an indent of 0.5 gives
// \li720. Line spacing is a multiple of 240: 1.5 gives 360, and 1.0021 gives 240.504, written as
// 241. A negative first indent is written, while a negative space before and an alignment outside
// the enum write nothing.
TEST(RTFContextTest, ParagraphWords) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas that capture nothing, so a case must set up
        // everything through its context argument.
        void (*setup)(RTFContext&);
        const char* rtf;
    };
    const Case cases[] = {
        {"starting values", [](RTFContext&) {}, ""},
        {"left", [](RTFContext& c) { c.alignment = RTFAlignment::Left; }, "\\ql "},
        {"justified", [](RTFContext& c) { c.alignment = RTFAlignment::Justified; }, "\\qf "},
        {"out of range alignment", [](RTFContext& c) { c.alignment = static_cast<RTFAlignment>(7); }, ""},
        {"page break then alignment",
         [](RTFContext& c) {
             c.pageBreak = true;
             c.alignment = RTFAlignment::Center;
         },
         "\\pagebb\\qc "},
        {"negative space before", [](RTFContext& c) { c.beforeSpace = -0.25; }, ""},
        {"negative first indent", [](RTFContext& c) { c.firstIndent = -0.25; }, "\\fi-360 "},
        {"left indent", [](RTFContext& c) { c.leftMargin = 0.5; }, "\\li720 "},
        {"line spacing", [](RTFContext& c) { c.lineSpacing = 1.5; }, "\\sl360 \\slmult1 "},
        {"fractional line spacing is whole", [](RTFContext& c) { c.lineSpacing = 1.0021; },
         "\\sl241 \\slmult1 "},
        {"tab stops in the order added",
         [](RTFContext& c) {
             // The larger stop goes in first, so sorted output would fail the case.
             c.addTabStop(1.0);
             c.addTabStop(0.5);
         },
         "\\tx1440 \\tx720 "},
        {"picture wins over text",
         [](RTFContext& c) {
             c.pictData = "{\\pict}";
             c.text = "t";
         },
         "{\\pict}"},
        {"plain writes nothing", [](RTFContext& c) { c.plain = true; }, ""},
        {"huge font size does not overflow", [](RTFContext& c) { c.fontSize = 2147483647; },
         "\\fs4294967294 "},
        {"every word in order",
         [](RTFContext& c) {
             // The fields are set in the reverse of the expected order, so the order of the words
             // must come from getRTF and not from the assignments. \fs16 comes from
             // setSuperscript(8), as font sizes are written in half-points.
             c.text = "T";
             c.addTabStop(2);
             c.setSuperscript(8);
             c.strikeThrough = true;
             c.underline = true;
             c.italic = true;
             c.bold = true;
             c.firstIndent = 0.25;
             c.rightMargin = 0.75;
             c.leftMargin = 1;
             c.lineSpacing = 2;
             c.afterSpace = 0.125;
             c.beforeSpace = 0.0625;
             c.alignment = RTFAlignment::Right;
             c.pageBreak = true;
         },
         "\\pagebb\\qr \\sb90 \\sa180 \\sl480 \\slmult1 \\li1440 \\ri1080 \\fi360 \\fs16 \\b \\i \\ul "
         "\\strike \\super \\tx2880 T"},
    };
    // This writer is given no fonts or colours, and no case here needs a table number.
    RTFWriter noTables;
    for (const Case& c : cases) {
        RTFContext context;
        c.setup(context);
        EXPECT_EQ(context.getRTF(noTables).toStdString(), c.rtf) << c.name;
    }
}

TEST(RTFContextTest, TableReferences) {
    // Font 1 and colour 3 come from the writer's tables.
    RTFWriter writer;
    // The first paragraph puts entries in the tables ahead of the text under test: "Default" comes
    // before "Helvetica", which is why the latter is \f1, and colour (1, 1, 1) ends up as 2 and
    // (2, 2, 2) as 3.
    writer.setFont("Default");
    writer.setForegroundColor(Color(1, 1, 1));
    writer.setParagraphBackgroundColor(Color(2, 2, 2));
    writer.newParagraph();
    writer.setAlignment(1);
    writer.startGroup();
    writer.setFont("Helvetica");
    writer.setFontSize(12);
    writer.setBold();
    writer.setText(U"Hi");
    // Starting a group while one is open ends the first: the expected text has the two side by
    // side, not nested, and the second starts again with \b0 and no font.
    writer.startGroup();
    writer.setBackgroundColor(Color(2, 2, 2));
    writer.setForegroundColor(Color(1, 1, 1));
    writer.newParagraph();
    // The colour used earlier for text is found again under the same number, hence \cbpat2 in the
    // last paragraph.
    writer.setParagraphBackgroundColor(Color(1, 1, 1));
    const QString rtf = writer.getRTF();
    EXPECT_TRUE(rtf.contains("{\\pard \\qc {\\f1 \\fs24 \\b \\i0 \\ulnone \\strike0 \\cf1 \\chcbpat0 \\cb0 "
                             "\\nosupersub Hi}{\\b0 \\i0 \\ulnone \\strike0 \\cf2 \\chshdng0\\chcbpat3 \\cb3 "
                             "\\nosupersub }\\par}"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith("{\\pard \\cbpat2 \\par}}")) << rtf.toStdString();
}

// A run group states every character attribute, on or off, so that a paragraph style's words
// do not leak into it; a paragraph context writes only what is on.
TEST(RTFContextTest, GroupsStateWhatIsOff) {
    struct Case {
        const char* name;
        void (*setup)(RTFContext&);
        const char* rtf;
    };
    const Case cases[] = {
        {"nothing on", [](RTFContext&) {}, "\\b0 \\i0 \\ulnone \\strike0 \\cf \\chcbpat0 \\cb0 \\nosupersub "},
        {"all on",
         [](RTFContext& c) {
             c.bold = c.italic = c.underline = c.strikeThrough = true;
             c.setSubscript(9);
         },
         "\\fs18 \\b \\i \\ul \\strike \\cf \\chcbpat0 \\cb0 \\sub "},
        {"superscript", [](RTFContext& c) { c.setSuperscript(9); },
         "\\fs18 \\b0 \\i0 \\ulnone \\strike0 \\cf \\chcbpat0 \\cb0 \\super "},
        {"a tab keeps its text last",
         [](RTFContext& c) { c.text = "\t"; },
         "\\b0 \\i0 \\ulnone \\strike0 \\cf \\chcbpat0 \\cb0 \\nosupersub \t"},
    };
    // With no colour entries to look up, \cf is written without a number in these cases.
    RTFWriter noTables;
    for (const Case& c : cases) {
        RTFContext paragraph;
        auto group = paragraph.newSubcontext();
        c.setup(*group);
        EXPECT_EQ(group->getRTF(noTables).toStdString(), c.rtf) << c.name;
    }
    RTFContext paragraph;
    paragraph.fontSize = 12;
    EXPECT_EQ(paragraph.getRTF(noTables), "\\fs24 ") << "paragraph contexts write only what is on";
}

TEST(RTFContextTest, FontsAndColoursOfSubcontexts) {
    RTFContext paragraph;
    paragraph.font = "A";
    paragraph.useParagraphBackgroundColor = true;
    paragraph.paragraphBackgroundColor = Color(3, 3, 3);
    auto run = paragraph.newSubcontext();
    run->font = "B";
    run->useBackgroundColor = true;  // backgroundColor stays black
    run->foregroundColor = Color(9, 9, 9);  // not in use: not entered
    auto nested = run->newSubcontext();
    nested->font = "A";
    nested->useForegroundColor = true;
    nested->foregroundColor = Color(4, 4, 4);

    // Names are gathered from the paragraph down through its nested runs and kept in the order
    // found, without sorting. "A" is used by both the paragraph and the innermost run but is
    // entered once.
    RTFDictionary fonts;
    paragraph.findFontNames(fonts);
    EXPECT_EQ(fonts.keys(), QStringList({"A", "B"}));
    RTFDictionary colours;
    paragraph.findColors(colours);
    EXPECT_EQ(colours.keys(), QStringList({"3 3 3", "0 0 0", "4 4 4"}));
}

TEST(RTFContextTest, Compare) {
    RTFContext a;
    RTFContext b;
    // Margin, tab stops, text and line spacing take no part in the comparison, so these two
    // contexts still count as equal.
    a.leftMargin = 1;
    a.addTabStop(1);
    a.text = "x";
    a.lineSpacing = 2;
    EXPECT_EQ(a.Operator_Compare(&b), 0);
    EXPECT_TRUE(a == b);

    b.bold = true;
    EXPECT_EQ(a.Operator_Compare(&b), -1);
    EXPECT_TRUE(a != b);

    // A tab against a one-character text compares equal whatever else differs.
    b.text = "\t";
    b.font = "Other";
    EXPECT_EQ(a.Operator_Compare(&b), 0);
    // The shortcut needs a text that is exactly one tab; with two characters, the differing bold
    // and font count again.
    b.text = "\tx";
    EXPECT_EQ(a.Operator_Compare(&b), -1);

    EXPECT_THROW(a.Operator_Compare(nullptr), NilObjectException);
}

TEST(RTFContextTest, CopyAttributesLeavesTheRest) {
    RTFContext source;
    source.bold = true;
    source.font = "F";
    source.alignment = RTFAlignment::Center;
    source.useForegroundColor = true;
    source.foregroundColor = Color(1, 2, 3);
    source.leftMargin = 2;
    source.text = "src";
    source.addTabStop(1);

    RTFContext target;
    target.text = "own";
    target.copyAttributes(&source);
    // Equality here covers just the copied attributes: the left margin, tab stop and text of the
    // source stay behind, as the output below shows with "own" and no \li or \tx.
    EXPECT_EQ(target.Operator_Compare(&source), 0);
    RTFWriter noTables;
    EXPECT_EQ(target.getRTF(noTables), "\\qc  \\b \\cf own");
    EXPECT_THROW(target.copyAttributes(nullptr), NilObjectException);
}
