#pragma once
// A named RTF paragraph style: the character attributes of RTFCharacterStyle plus the
// paragraph values, each with its defined-flag. Lengths in inches; alignment in the text
// engine's codes (1 left, 2 centre, 3 right), not RTFUtilities::RTFAlignment.
#include "rtf/RTFCharacterStyle.h"

class RTFParagraphStyle : public RTFCharacterStyle {
public:
    using RTFCharacterStyle::RTFCharacterStyle;

    // Paragraph words, then the character words of the same record.
    QString getAttributes(const RTFWriter& writer) const override;

    double getAfterSpace() const { return afterSpace; }
    int getAlignment() const { return alignment; }
    double getBeforeSpace() const { return beforeSpace; }
    double getFirstIndent() const { return firstIndent; }
    double getLeftMargin() const { return leftMargin; }
    // A multiple of single spacing.
    double getLineSpacing() const { return lineSpacing; }
    Color getParagraphBackgroundColor() const { return paragraphBackgroundColor; }
    double getRightMargin() const { return rightMargin; }

    bool isAfterSpaceDefined() const { return afterSpaceDefined; }
    bool isAlignmentDefined() const { return alignmentDefined; }
    bool isBeforeSpaceDefined() const { return beforeSpaceDefined; }
    bool isFirstIndentDefined() const { return firstIndentDefined; }
    bool isLeftMarginDefined() const { return leftMarginDefined; }
    bool isLineSpacingDefined() const { return lineSpacingDefined; }
    bool isParagraphBackgroundColorDefined() const { return paragraphBackgroundColorDefined; }
    bool isRightMarginDefined() const { return rightMarginDefined; }

    void setAfterSpace(double inches);
    void setAlignment(int code);
    void setBeforeSpace(double inches);
    void setFirstIndent(double inches);
    void setLeftMargin(double inches);
    void setLineSpacing(double multiple);
    void setParagraphBackgroundColor(const Color& value);
    void setRightMargin(double inches);

private:
    double afterSpace = 0;
    bool afterSpaceDefined = false;
    int alignment = 0;
    bool alignmentDefined = false;
    double beforeSpace = 0;
    bool beforeSpaceDefined = false;
    double firstIndent = 0;
    bool firstIndentDefined = false;
    double leftMargin = 0;
    bool leftMarginDefined = false;
    double lineSpacing = 0;
    bool lineSpacingDefined = false;
    Color paragraphBackgroundColor;
    bool paragraphBackgroundColorDefined = false;
    double rightMargin = 0;
    bool rightMarginDefined = false;
};
