/*
 * Restores the paragraph state for \pard, which differs from a new object's in its alignment:
 * NoAlignment instead of Left.
 */
#include "rtf/RTFParagraphAttributes.h"

void RTFParagraphAttributes::reset() {
    afterspace = 0;
    alignment = RTFUtilities::RTFAlignment::NoAlignment;
    backgroundColor = Color::white();
    beforeSpace = 0;
    firstIndent = 0;
    leftMargin = 0;
    lineSpacing = 0;
    pageBreak = false;
    rightMargin = 0;
    styleNumber = 0;
    inTable = false;
    tabStops.clear();
    tabKinds.clear();
    nextTabKind = 1;
}
