#pragma once
// The RTF reader's paragraph state; lengths in twips exactly as read.
#include "platform/Color.h"
#include "rtf/RTFUtilities.h"

#include <vector>

class RTFParagraphAttributes {
public:
    double afterspace = 0;  // "\sa"
    RTFUtilities::RTFAlignment alignment = RTFUtilities::RTFAlignment::Left;
    Color backgroundColor = Color::white();  // "\cbpat"
    double beforeSpace = 0;  // "\sb"
    double firstIndent = 0;  // "\fi"
    double leftMargin = 0;   // "\li"
    double lineSpacing = 0;  // "\sl" as read
    // A "\page" or "\pagebb" in the current paragraph; cleared after each "\par".
    bool pageBreak = false;
    double rightMargin = 0;  // "\ri"
    // "\tx" positions in twips, in the order met.
    std::vector<int> tabStops;

    // The "\pard" state: lengths 0, alignment none given (4), background white, no page
    // break, tab stops emptied.
    void reset();
};
