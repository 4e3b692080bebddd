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
    // The "\s" style number; "\pard" gives style 0.
    int styleNumber = 0;
    // "\intbl": the paragraph is part of a table row.
    bool inTable = false;
    // "\tx" positions in twips, in the order met, each with its kind: 1 left, 2 centre,
    // 3 right, 4 decimal (the engine's tab types).
    std::vector<int> tabStops;
    std::vector<int> tabKinds;
    // The kind that "\tqc", "\tqr" or "\tqdec" gave the next "\tx".
    int nextTabKind = 1;

    // The "\pard" state: lengths 0, alignment none given (4), background white, no page
    // break, tab stops emptied.
    void reset();
};
