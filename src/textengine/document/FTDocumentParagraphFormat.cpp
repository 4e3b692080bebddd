// Paragraph formatting where the user works: the selection's paragraphs, or the caret's.
// The model only; the control records the undo step, raises its event and redraws.
#include "textengine/document/FTDocument.h"

#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/paragraph/FTParagraph.h"

#include <functional>

namespace {

// Every paragraph whose index lies between the selection's ends (both included), or the
// caret's paragraph without a selection.
void forTargetParagraphs(FTDocument& doc, const std::function<void(FTParagraph&)>& change) {
    if (doc.isSelected(false)) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        doc.getSelectionRange(start, end);
        for (int i = start.paragraph; i <= end.paragraph; ++i)
            if (const std::shared_ptr<FTParagraph> paragraph = doc.getParagraph(i))
                change(*paragraph);
        return;
    }
    if (const std::shared_ptr<FTParagraph> paragraph = doc.getInsertionPoint()->getCurrentParagraph())
        change(*paragraph);
}

} // namespace

void FTDocument::setLineSpacing(double spacing) {
    forTargetParagraphs(*this, [spacing](FTParagraph& paragraph) { paragraph.setLineSpacing(spacing); });
}

void FTDocument::setParagraphAlignment(int alignment) {
    forTargetParagraphs(*this, [alignment](FTParagraph& paragraph) { paragraph.setAlignment(alignment); });
}

void FTDocument::setParagraphStyle(int styleId) {
    const bool selected = isSelected(false);
    FTInsertionOffset start;
    FTInsertionOffset end;
    if (selected)
        getSelectionRange(start, end);
    for (const auto& paragraph : getSelectedParagraphs())
        paragraph->setParagraphStyle(styleId, true);
    // Restyling splits and merges runs; selecting the range again renews their marks.
    if (selected)
        selectSegment(start, end);
}

void FTDocument::updateWithStyle(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                 const FTCharacterStyle* style) {
    const std::shared_ptr<FTParagraph> first = getParagraph(start.paragraph);
    const std::shared_ptr<FTParagraph> last = getParagraph(end.paragraph);
    if (!first || !last || !style)
        return;
    if (first->getId() == last->getId()) {
        first->updateWithStyle(start.offset + 1, end.offset, style);
        return;
    }
    for (int i = last->getAbsoluteIndex() - 1; i >= 0; --i) {
        const std::shared_ptr<FTParagraph> middle = getParagraph(i);
        if (!middle || middle->getId() == first->getId())
            break;
        middle->updateWithStyle(style);
    }
    if (start.offset != 0)
        first->updateWithStyle(start.offset + 1, first->getLength(), style);
    else
        first->updateWithStyle(style);
    if (end.offset < last->getLength())
        last->updateWithStyle(0, end.offset, style);
    else
        last->updateWithStyle(style);
}
