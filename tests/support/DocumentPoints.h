#pragma once
// Where a character of a laid-out document stands in its control's display: found through
// the document's own hit-testing, so that a test can click where a user would.
#include "textengine/document/FTDocument.h"

#include <QPoint>

namespace testsupport {

// A display point on character index (0-based) of paragraph 0 (or the one given), just right
// of the character's middle, where a click puts the caret after it; searched within width ×
// height; (-1, -1) when there is none. The caret stays.
inline QPoint pointOnCharacter(FTDocument& doc, int width, int height, int index, int paragraph = 0) {
    const FTInsertionOffset caret = doc.getInsertionOffset();
    QPoint found(-1, -1);
    for (int y = 1; y < height && found.x() < 0; ++y)
        for (int x = 0; x < width; ++x) {
            bool bias = false;
            if (doc.findInsertionPoint(x, y, bias) && doc.getInsertionOffset().paragraph == paragraph &&
                doc.getInsertionOffset().offset == index + 1) {
                found = QPoint(x, y);
                break;
            }
        }
    doc.setInsertionPoint(caret, false);
    return found;
}

} // namespace testsupport
