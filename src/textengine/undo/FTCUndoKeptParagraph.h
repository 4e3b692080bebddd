#pragma once
// A paragraph's items as they were before a step changed it, for Undo to give back what the
// step's own replay cannot: removing typed or restoring deleted characters gives back the
// text, but not always the empty runs around tabs or in an empty line, which set the font
// typed there.
#include "platform/Text.h"

#include <memory>
#include <vector>

class FTDocument;
class FTObject;
class FTParagraph;

class FTCUndoKeptParagraph {
public:
    // paragraph as it is now, at index: its runs copied, its other items held for their kind.
    FTCUndoKeptParagraph(const FTParagraph& paragraph, int index);

    int getIndex() const { return index; }
    // The paragraph is looked for n places further on.
    void moveIndex(int n) { index += n; }
    // Gives the paragraph at the index back its runs as kept, empty ones included, when it
    // holds the same text and the same kinds of other items in the same order; false, nothing
    // changed, otherwise. Its other items stay its own.
    bool restore(FTDocument& document) const;
    bool restore(FTParagraph& paragraph) const;

private:
    int index = -1;
    Text text;
    std::vector<std::shared_ptr<FTObject>> items;
};
