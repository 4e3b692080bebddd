/*
 * Checks a paragraph style along the routes by which it is made (from a name, XML, an RTF style or
 * a live paragraph) and the two by which it is written, XML and RTF. The fixture parses a string
 * into an element and builds the style on a shared control, and a helper writes a style back to a
 * string, so that many checks compare text. A paragraph value and its "defined" flag are separate
 * things: one can arrive without the other, and what becomes of the flags depends on the route
 * taken. Anyone who changes a constructor or a writer has to keep both halves in step.
 */
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFWriter.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/paragraph/FTParagraph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The caller supplies the element and getXML fills it in, so the element name given here has to
// equal the one in kFullStyle or the exact comparison fails.
QString xmlOf(FTParagraphStyle& style) {
    auto element = XmlElement::create("FTParagraphStyle");
    style.getXML(element.get());
    return writeXml(*element, false);
}

class FTParagraphStyleTest : public ::testing::Test {
protected:
    FormattedText control;
    // Holds the last parsed root, because the style is handed a bare pointer. The next fromXml
    // call replaces it, giving up this hold on the earlier root.
    std::shared_ptr<XmlElement> element;

    std::shared_ptr<FTParagraphStyle> fromXml(const QString& text) {
        element = parseXml(text);
        return std::make_shared<FTParagraphStyle>(&control, element.get());
    }
};

// Compared character by character, so attribute order, single spaces and number forms must be just
// what the writer emits: 0.0625 in full, and 2 rather than 2.0.
const char* const kFullStyle =
    R"(<FTParagraphStyle n="Heading" sid="9" bc="255 255 255" bcd="false" b="true" f="Arial" s="24" )"
    R"(i="false" mc="255 255 255" mo="false" md="false" sl="0" sld="false" st="false" tc="0 0 0" )"
    R"(tcd="true" u="false" as="0.15" a="2" bs="0.0625" fi="-0.25" fid="true" lm="0.5" lmd="true" )"
    R"(rm="1.125" rmd="false" ls="1.5"/>)";

TEST_F(FTParagraphStyleTest, XmlReadThenWrittenIsByteForByteTheSame) {
    EXPECT_EQ(xmlOf(*fromXml(kFullStyle)), kFullStyle);

    FTParagraphStyle named(&control, QString("Body"));
    // This value and 2/3 have no short decimal form. The check below sets text against text: what
    // was written must read and write again unchanged, which does not by itself prove that the
    // double survives.
    named.setAfterSpace(0.1388888888888889);
    named.setLineSpacing(2.0 / 3.0);
    const QString written = xmlOf(named);
    EXPECT_EQ(xmlOf(*fromXml(written)), written);
}

TEST_F(FTParagraphStyleTest, NameStyleStartsUndefinedWithAlignmentMinusOneAndSingleSpacing) {
    FTParagraphStyle style(&control, QString("New"));
    EXPECT_EQ(style.getAlignment(), -1);
    EXPECT_EQ(style.getLineSpacing(), 1.0);
    EXPECT_FALSE(style.isAlignmentDefined());
    EXPECT_FALSE(style.isLineSpacingDefined());
    EXPECT_GT(style.getId(), 0);
    // The comparison starts at the paragraph attributes and leaves out what is written before
    // them. Whole doubles appear without a decimal point, so the spacing of 1.0 ends as ls="1".
    EXPECT_TRUE(xmlOf(style).endsWith(
        R"(as="0" a="-1" bs="0" fi="0" fid="false" lm="0" lmd="false" rm="0" rmd="false" ls="1"/>)"));
}

// Among the paragraph attributes just the three indents have a flag of their own (fid, lmd, rmd).
// The other four values set here therefore lose theirs on the way, and the left margin, never set,
// reads back as undefined.
TEST_F(FTParagraphStyleTest, ThroughXmlOnlyTheIndentsKeepTheirFlags) {
    FTParagraphStyle style(&control, QString("S"));
    style.setAfterSpace(0.2);
    style.setAlignment(3);
    style.setBeforeSpace(0.1);
    style.setLineSpacing(2);
    style.setFirstIndent(0.25);
    style.setRightMargin(0.5);
    auto read = fromXml(xmlOf(style));
    EXPECT_FALSE(read->isAfterSpaceDefined());
    EXPECT_FALSE(read->isAlignmentDefined());
    EXPECT_FALSE(read->isBeforeSpaceDefined());
    EXPECT_FALSE(read->isLineSpacingDefined());
    EXPECT_TRUE(read->isFirstIndentDefined());
    EXPECT_FALSE(read->isLeftMarginDefined());
    EXPECT_TRUE(read->isRightMarginDefined());
    // Values come back even where the flags do not.
    EXPECT_EQ(read->getAlignment(), 3);
    EXPECT_EQ(read->getLineSpacing(), 2.0);
    EXPECT_EQ(read->getAfterSpace(), 0.2);
    EXPECT_TRUE(read->isBoldDefined());  // the character part follows its own rules
}

TEST_F(FTParagraphStyleTest, AbsentParagraphAttributesReadZero) {
    auto style = fromXml("<FTParagraphStyle/>");
    EXPECT_EQ(style->getLineSpacing(), 0.0);
    EXPECT_EQ(style->getAlignment(), 0);
    EXPECT_EQ(style->getAfterSpace(), 0.0);
    EXPECT_EQ(style->getLeftMargin(), 0.0);
    // Text that parses to NaN or infinity must give 0. 1e400 lies beyond the double range (about
    // 1.8e308), and for it the test asks for some finite value, whichever it is.
    auto odd = fromXml(R"(<FTParagraphStyle ls="nan" as="inf" lm="1e400"/>)");
    EXPECT_EQ(odd->getLineSpacing(), 0.0);
    EXPECT_EQ(odd->getAfterSpace(), 0.0);
    EXPECT_TRUE(std::isfinite(odd->getLeftMargin()));
}

TEST_F(FTParagraphStyleTest, FromAnRtfStyleTakesValuesAndFlags) {
    RTFParagraphStyle rtf(QString("Centred"));
    rtf.setAlignment(2);
    rtf.setLeftMargin(0.75);
    rtf.setBold(true);
    FTParagraphStyle style(&control, rtf);
    EXPECT_EQ(style.getStyleName(), "Centred");
    EXPECT_EQ(style.getAlignment(), 2);
    EXPECT_TRUE(style.isAlignmentDefined());
    EXPECT_EQ(style.getLeftMargin(), 0.75);
    EXPECT_TRUE(style.isLeftMarginDefined());
    EXPECT_FALSE(style.isRightMarginDefined());
    EXPECT_FALSE(style.isLineSpacingDefined());
    EXPECT_TRUE(style.isBoldDefined());
    // Strike-through counts as defined although just bold was set, whereas the untouched right
    // margin above does not: character flags do not show which setter was called.
    EXPECT_TRUE(style.isStrikeThroughDefined());
}

TEST_F(FTParagraphStyleTest, RtfIndentsOnlyWhenDefined) {
    FTParagraphStyle style(&control, QString("Script"));
    style.setBold(true);
    style.setAlignment(2);
    style.setAfterSpace(0.5);
    style.setLeftMargin(1.0);
    // Set so that the last check means something: the colour exists on the style, yet no paragraph
    // background may come out.
    style.setBackgroundColor(Color(250, 250, 0));
    RTFWriter writer;
    style.getRTF(writer);
    const QString rtf = writer.getRTF();
    // 0.5 inch after = 720 twips; left margin 1 inch = 1440 twips; no first indent; centred.
    EXPECT_TRUE(rtf.contains("\\qc ")) << rtf.toStdString();
    // The space after the number makes the match exact; without it \sa720 would also be found
    // inside \sa7200.
    EXPECT_TRUE(rtf.contains("\\sa720 ")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\li1440 ")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\fi")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("Script;}")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\additive")) << "the character part adds no character style";
    EXPECT_FALSE(rtf.contains("\\cbpat")) << "no paragraph background";
}

TEST_F(FTParagraphStyleTest, FromAParagraphCopiesItsValuesUndefined) {
    FTParagraph paragraph(&control, 0, 0);
    paragraph.setParagraphAttributes([] {
        FTUtilities::ParagraphAttributes pa;
        pa.alignment = 3;
        pa.lineSpacing = 1.5;
        pa.afterSpace = 0.2;
        pa.leftMargin = 0.4;
        pa.backgroundColor = Color(1, 2, 3);
        return pa;
    }());
    // Taken from a paragraph, the alignment arrives without its flag while the background colour
    // arrives with it. The id is 0, unlike the positive one of a style made from a name, and the
    // control comes from the paragraph.
    FTParagraphStyle style(paragraph);
    EXPECT_EQ(style.getAlignment(), 3);
    EXPECT_FALSE(style.isAlignmentDefined());
    EXPECT_EQ(style.getLineSpacing(), 1.5);
    EXPECT_EQ(style.getAfterSpace(), 0.2);
    EXPECT_EQ(style.getLeftMargin(), 0.4);
    EXPECT_EQ(style.getBackgroundColor(), Color(1, 2, 3));
    EXPECT_TRUE(style.isBackgroundColorDefined());
    EXPECT_EQ(style.getId(), 0);
    EXPECT_EQ(style.parentControl, &control);
}

} // namespace
