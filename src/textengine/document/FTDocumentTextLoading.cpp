// Plain text into a document: a whole replacement, one paragraph per line, and the cutting
// of inserted text at its line ends.
#include "textengine/document/FTDocument.h"

#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>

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
        auto addLine = [this](Text&& line) {
            const std::shared_ptr<FTParagraph> paragraph = addNewParagraph(nullptr);
            paragraph->addText(std::move(line), -1);
            paragraph->updatePositions(false);
        };
        // Lines are cut out one at a time, and the list grows once: a file of a million empty
        // lines is not held again as a million texts.
        const auto breaks = std::count(prepared.begin(), prepared.end(), U'\r');
        paragraphs.reserve(paragraphs.size() + 1 + static_cast<std::size_t>(breaks));
        std::size_t start = 0;
        for (std::size_t end = prepared.find(U'\r'); end != Text::npos; end = prepared.find(U'\r', start)) {
            addLine(prepared.substr(start, end - start));
            start = end + 1;
        }
        // The last (or only) line takes the text itself: a long one is not copied again.
        if (start == 0)
            addLine(std::move(prepared));
        else
            addLine(prepared.substr(start));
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
