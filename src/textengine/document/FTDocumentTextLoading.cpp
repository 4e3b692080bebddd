// Plain text into a document: a whole replacement, one paragraph per line, and the cutting
// of inserted text at its line ends.
#include "textengine/document/FTDocument.h"

#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

namespace {

std::vector<Text> splitAtCR(const Text& text) {
    std::vector<Text> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\r') {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

} // namespace

void FTDocument::setText(const Text& text) {
    Text prepared = FTUtilities::prepareText(text);
    clearParagraphs();
    if (prepared.empty()) {
        addNewParagraph(nullptr);
    } else {
        // One paragraph takes the text itself: a long one is not copied again.
        std::vector<Text> lines;
        if (prepared.find(U'\r') == Text::npos)
            lines.push_back(std::move(prepared));
        else
            lines = splitAtCR(prepared);
        for (Text& line : lines) {
            const std::shared_ptr<FTParagraph> paragraph = addNewParagraph(nullptr);
            paragraph->addText(std::move(line), -1);
            paragraph->updatePositions(false);
        }
    }
    setInsertionPoint(0, 0, false);
}

std::vector<Text> FTDocument::segmentString(const Text& text) {
    std::vector<Text> pieces = splitAtCR(text);
    if (pieces.size() <= 1)
        return pieces;
    std::vector<Text> result;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (!pieces[i].empty())
            result.push_back(pieces[i]);
        result.push_back(Text(1, U'\r'));
    }
    if (!pieces.back().empty())
        result.push_back(pieces.back());
    return result;
}
