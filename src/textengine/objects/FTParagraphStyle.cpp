/*
 * Carries paragraph attributes between XML, RTF styles, live paragraphs and the style object.
 * Values arriving from outside are assigned straight to the fields so that they keep the source's
 * own flags, while the setters turn the flag on with the value. On the way out, getRTF and
 * getDefaultRTF share one builder, which also attaches the style's complete XML to the RTF style.
 * The flags matter there: undefined indents are left out of the RTF, but the other values are
 * written regardless.
 */
#include "textengine/objects/FTParagraphStyle.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/XmlElement.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFWriter.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

FTParagraphStyle::FTParagraphStyle(FormattedText* control, const QString& name) : FTCharacterStyle(control, name) {}

// The base constructor has read the character attributes by the time the body runs, so both halves
// come from the same element.
FTParagraphStyle::FTParagraphStyle(FormattedText* control, XmlElement* element)
    : FTCharacterStyle(control, element) {
    readParagraphXML(element);
}

FTParagraphStyle::FTParagraphStyle(FormattedText* control, const RTFParagraphStyle& rtfStyle)
    : FTCharacterStyle(control, static_cast<const RTFCharacterStyle&>(rtfStyle)) {
    // Copied field by field rather than through the setters, which would mark each value as
    // defined even where the RTF style left it open.
    afterSpace = rtfStyle.getAfterSpace();
    afterSpaceDefined = rtfStyle.isAfterSpaceDefined();
    alignment = rtfStyle.getAlignment();
    alignmentDefined = rtfStyle.isAlignmentDefined();
    beforeSpace = rtfStyle.getBeforeSpace();
    beforeSpaceDefined = rtfStyle.isBeforeSpaceDefined();
    firstIndent = rtfStyle.getFirstIndent();
    firstIndentDefined = rtfStyle.isFirstIndentDefined();
    leftMargin = rtfStyle.getLeftMargin();
    leftMarginDefined = rtfStyle.isLeftMarginDefined();
    lineSpacing = rtfStyle.getLineSpacing();
    lineSpacingDefined = rtfStyle.isLineSpacingDefined();
    rightMargin = rtfStyle.getRightMargin();
    rightMarginDefined = rtfStyle.isRightMarginDefined();
}

// Bound to the paragraph's control so that writing it can still ask for its tag.
FTParagraphStyle::FTParagraphStyle(const FTParagraph& paragraph) {
    // The base is default-constructed here, so document and control have to be assigned by hand.
    doc = paragraph.doc;
    parentControl = paragraph.parentControl;
    afterSpace = paragraph.getAfterParagraphSpace();
    alignment = paragraph.getAlignment();
    beforeSpace = paragraph.getBeforeParagraphSpace();
    firstIndent = paragraph.getFirstIndent();
    leftMargin = paragraph.getLeftMargin();
    lineSpacing = paragraph.getLineSpacing();
    rightMargin = paragraph.getRightMargin();
    // Goes through the setter, so the background counts as defined. The values above leave their
    // flags false, and makeRTFStyle therefore omits this style's indents while still writing its
    // spaces, alignment and line spacing.
    setBackgroundColor(paragraph.getBackgroundColor());
}

void FTParagraphStyle::readParagraphXML(XmlElement* element) {
    auto text = [element](const char* name) { return element->attribute(QLatin1String(name)); };
    auto flag = [&text](const char* name) { return FTUtilities::stringToBoolean(text(name)); };
    // Only the indents carry flags in the file; the other four stay undefined.
    afterSpace = toDouble(text("as"));
    alignment = toInt(text("a"));
    beforeSpace = toDouble(text("bs"));
    firstIndent = toDouble(text("fi"));
    // Value and flag are independent: a first indent of 0.5 with a false "fid" is kept and written
    // back to XML, but does not reach the RTF paragraph values.
    firstIndentDefined = flag("fid");
    leftMargin = toDouble(text("lm"));
    leftMarginDefined = flag("lmd");
    rightMargin = toDouble(text("rm"));
    rightMarginDefined = flag("rmd");
    lineSpacing = toDouble(text("ls"));
}

namespace {
// Builds a fresh RTF style on each call and leaves it to the caller whether it joins the style
// sheet or becomes the default. The source is not const because its getXML and getRTF are not.
std::shared_ptr<RTFParagraphStyle> makeRTFStyle(FTParagraphStyle& source, RTFWriter& writer) {
    auto style = std::make_shared<RTFParagraphStyle>(source.getStyleName());
    // The id is the style's number in the RTF, so that a reader keeps it.
    style->setStyleNumber(source.getId());
    // The attached element holds all values and the indent flags, including an undefined indent
    // that the RTF values below leave out.
    auto element = XmlElement::create(QStringLiteral("FTParagraphStyle"));
    source.getXML(element.get());
    style->setEngineElement(element);
    source.FTCharacterStyle::getRTF(writer, style.get());
    // Spaces, alignment and line spacing are passed on without testing their flags: a style read
    // from XML has them undefined although their values are real, so a test would lose them. An
    // alignment never set goes out as -1.
    style->setAfterSpace(source.getAfterSpace());
    style->setAlignment(source.getAlignment());
    style->setBeforeSpace(source.getBeforeSpace());
    if (source.isFirstIndentDefined())
        style->setFirstIndent(source.getFirstIndent());
    if (source.isLeftMarginDefined())
        style->setLeftMargin(source.getLeftMargin());
    if (source.isRightMarginDefined())
        style->setRightMargin(source.getRightMargin());
    style->setLineSpacing(source.getLineSpacing());
    return style;
}
} // namespace

void FTParagraphStyle::getRTF(RTFWriter& writer) { writer.addParagraphStyle(makeRTFStyle(*this, writer)); }

void FTParagraphStyle::getDefaultRTF(RTFWriter& writer) {
    writer.setDefaultParagraphStyle(makeRTFStyle(*this, writer));
}

void FTParagraphStyle::getXML(XmlElement* element) {
    FTCharacterStyle::getXML(element);
    using FTUtilities::booleanToString;
    // Writes only what readParagraphXML reads. After setAfterSpace(0.5), a write and a read return
    // 0.5 with isAfterSpaceDefined false, since "as" has no flag attribute.
    auto set = [element](const char* name, const QString& value) {
        element->setAttribute(QLatin1String(name), value);
    };
    set("as", formatNumber(afterSpace));
    set("a", formatNumber(alignment));
    set("bs", formatNumber(beforeSpace));
    set("fi", formatNumber(firstIndent));
    set("fid", booleanToString(firstIndentDefined));
    set("lm", formatNumber(leftMargin));
    set("lmd", booleanToString(leftMarginDefined));
    set("rm", formatNumber(rightMargin));
    set("rmd", booleanToString(rightMarginDefined));
    set("ls", formatNumber(lineSpacing));
}

void FTParagraphStyle::setAfterSpace(double inches) {
    afterSpace = inches;
    afterSpaceDefined = true;
}

void FTParagraphStyle::setAlignment(int code) {
    alignment = code;
    alignmentDefined = true;
}

void FTParagraphStyle::setBeforeSpace(double inches) {
    beforeSpace = inches;
    beforeSpaceDefined = true;
}

// Setting the value already held still matters: setFirstIndent(0) on a new style leaves 0 but
// turns the flag on, and makeRTFStyle then writes the indent. The same holds for the two margins.
void FTParagraphStyle::setFirstIndent(double inches) {
    firstIndent = inches;
    firstIndentDefined = true;
}

void FTParagraphStyle::setLeftMargin(double inches) {
    leftMargin = inches;
    leftMarginDefined = true;
}

void FTParagraphStyle::setLineSpacing(double multiple) {
    lineSpacing = multiple;
    lineSpacingDefined = true;
}

void FTParagraphStyle::setRightMargin(double inches) {
    rightMargin = inches;
    rightMarginDefined = true;
}
