#pragma once
// The formatting record of one paragraph. A plain value: assigning it copies every field.
#include "platform/Color.h"

#include <vector>

namespace FTUtilities {

struct ParagraphAttributes {
    // A multiple of single spacing.
    double lineSpacing = 0;
    // Lengths in inches.
    double afterSpace = 0;
    double beforeSpace = 0;
    double firstIndent = 0;
    double leftMargin = 0;
    double rightMargin = 0;
    // 1 left, 2 centre, 3 right.
    int alignment = 0;
    // Id of the paragraph's paragraph style.
    int paragraphStyle = 0;
    // White means none.
    Color backgroundColor;
    // The paragraph starts a new page.
    bool pageBreak = false;

    friend bool operator==(const ParagraphAttributes&, const ParagraphAttributes&) = default;
};

// The record with the paragraph's own tab stops: everything an undone edit gives a paragraph
// back. A plain value too.
struct ParagraphFormat : ParagraphAttributes {
    struct TabStop {
        int type = 0;
        // Inches from the line's start.
        double position = 0;
        friend bool operator==(const TabStop&, const TabStop&) = default;
    };
    std::vector<TabStop> tabStops;

    friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

} // namespace FTUtilities
