/*
 * Adds paragraph formatting to a character style and writes both as RTF words. The setters record
 * each value with its flag, and getAttributes later turns lengths from inches into twips and
 * appends the inherited character words. It consults the flags for alignment and indents, but the
 * values themselves for spacing.
 */
#include "rtf/RTFParagraphStyle.h"

#include "rtf/RTFUtilities.h"

namespace {
QString twipsWord(const char* word, double inches) {
    return QStringLiteral("%1%2 ").arg(QLatin1String(word)).arg(RTFUtilities::inchesToTWIPS(inches));
}
} // namespace

QString RTFParagraphStyle::getAttributes(const RTFWriter& writer) const {
    QString words;
    if (alignmentDefined) {
        // The record holds the engine's codes; anything unknown reads as left.
        switch (alignment) {
        case 2:
            words += QLatin1String("\\qc ");
            break;
        case 3:
            words += QLatin1String("\\qr ");
            break;
        default:
            words += QLatin1String("\\ql ");
            break;
        }
    }
    if (firstIndentDefined)
        words += twipsWord("\\fi", firstIndent);
    // A defined spacing of 0 writes no word, while a defined indent of 0 does give \fi0, \li0 or
    // \ri0.
    if (beforeSpace != 0)
        words += twipsWord("\\sb", beforeSpace);
    if (afterSpace != 0)
        words += twipsWord("\\sa", afterSpace);
    if (leftMarginDefined)
        words += twipsWord("\\li", leftMargin);
    if (rightMarginDefined)
        words += twipsWord("\\ri", rightMargin);
    // \slmult1 tells the reader that \sl is a multiple of single spacing, not a fixed distance.
    if (lineSpacing != 0)
        words += QStringLiteral("\\sl%1 \\slmult1 ").arg(RTFUtilities::lineSpacingToTWIPS(lineSpacing));
    // The qualified call runs the base version; an unqualified one would dispatch back to this
    // override and never end.
    return words + RTFCharacterStyle::getAttributes(writer);
}

void RTFParagraphStyle::setAfterSpace(double inches) {
    afterSpace = inches;
    afterSpaceDefined = true;
}

void RTFParagraphStyle::setAlignment(int code) {
    alignment = code;
    alignmentDefined = true;
}

void RTFParagraphStyle::setBeforeSpace(double inches) {
    beforeSpace = inches;
    beforeSpaceDefined = true;
}

void RTFParagraphStyle::setFirstIndent(double inches) {
    firstIndent = inches;
    firstIndentDefined = true;
}

void RTFParagraphStyle::setLeftMargin(double inches) {
    leftMargin = inches;
    leftMarginDefined = true;
}

void RTFParagraphStyle::setLineSpacing(double multiple) {
    lineSpacing = multiple;
    lineSpacingDefined = true;
}

void RTFParagraphStyle::setParagraphBackgroundColor(const Color& value) {
    paragraphBackgroundColor = value;
    paragraphBackgroundColorDefined = true;
}

void RTFParagraphStyle::setRightMargin(double inches) {
    rightMargin = inches;
    rightMarginDefined = true;
}
