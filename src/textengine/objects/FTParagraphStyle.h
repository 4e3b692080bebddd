#pragma once
// A character style that also sets paragraph attributes: spaces, alignment, indents and
// line spacing, each with its defined flag. Lengths in inches.
#include "textengine/objects/FTCharacterStyle.h"

class FTParagraph;

class FTParagraphStyle : public FTCharacterStyle {
public:
    // A named style with a new id and nothing defined.
    FTParagraphStyle(FormattedText* control, const QString& name);
    // Read from an "FTParagraphStyle" element: the character attributes, then the paragraph
    // ones. After space, alignment, before space and line spacing come out undefined.
    FTParagraphStyle(FormattedText* control, XmlElement* element);
    // A style of an RTF style sheet, with the RTF style's values and flags.
    FTParagraphStyle(FormattedText* control, const RTFParagraphStyle& rtfStyle);
    // The paragraph's seven values (undefined) and its background (defined), bound to the
    // paragraph's control and document; id 0, no name.
    explicit FTParagraphStyle(const FTParagraph& paragraph);

    double getAfterSpace() const { return afterSpace; }
    // 1 left, 2 centre, 3 right; -1 until set.
    int getAlignment() const { return alignment; }
    double getBeforeSpace() const { return beforeSpace; }
    double getFirstIndent() const { return firstIndent; }
    double getLeftMargin() const { return leftMargin; }
    // A multiple of single spacing.
    double getLineSpacing() const { return lineSpacing; }
    double getRightMargin() const { return rightMargin; }

    using FTCharacterStyle::getRTF;
    // Adds one RTF paragraph style named after this one to writer's style sheet.
    void getRTF(RTFWriter& writer);
    // The same RTF paragraph style, made the writer's default paragraph style ("\s0").
    void getDefaultRTF(RTFWriter& writer);
    // The character attributes, then "as" through "ls".
    void getXML(XmlElement* element) override;
    using FTCharacterStyle::getXML;

    bool isAfterSpaceDefined() const { return afterSpaceDefined; }
    bool isAlignmentDefined() const { return alignmentDefined; }
    bool isBeforeSpaceDefined() const { return beforeSpaceDefined; }
    bool isFirstIndentDefined() const { return firstIndentDefined; }
    bool isLeftMarginDefined() const { return leftMarginDefined; }
    bool isLineSpacingDefined() const { return lineSpacingDefined; }
    bool isRightMarginDefined() const { return rightMarginDefined; }

    // Each stores the value unchecked and marks it defined.
    void setAfterSpace(double inches);
    void setAlignment(int code);
    void setBeforeSpace(double inches);
    void setFirstIndent(double inches);
    void setLeftMargin(double inches);
    void setLineSpacing(double multiple);
    void setRightMargin(double inches);

protected:
    double afterSpace = 0;
    bool afterSpaceDefined = false;
    int alignment = -1;
    bool alignmentDefined = false;
    double beforeSpace = 0;
    bool beforeSpaceDefined = false;
    double firstIndent = 0;
    bool firstIndentDefined = false;
    double leftMargin = 0;
    bool leftMarginDefined = false;
    double lineSpacing = 1.0;
    bool lineSpacingDefined = false;
    double rightMargin = 0;
    bool rightMarginDefined = false;

private:
    void readParagraphXML(XmlElement* element);
};
