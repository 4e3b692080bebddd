/*
 * Sets the same line spacing on the document's paragraphs on redo, and on undo gives each
 * paragraph its own earlier spacing back, matched by index.
 */
#include "textengine/undo/FTCUndoLineSpacing.h"

#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

FTCUndoLineSpacing::FTCUndoLineSpacing(FTCUndoManager* manager, const QString& name, std::vector<double> before,
                                       double after)
    : FTCUndoBase(manager, name), before(std::move(before)), after(after) {}

void FTCUndoLineSpacing::redo() {
    FTDocument& d = document();
    for (int i = 0; i < d.getParagraphCount(); ++i)
        if (const std::shared_ptr<FTParagraph> p = d.getParagraph(i))
            p->setLineSpacing(after);
}

void FTCUndoLineSpacing::undo() {
    FTDocument& d = document();
    // The steps above this one are undone: the paragraphs are those the change met.
    const int count = std::min(d.getParagraphCount(), static_cast<int>(before.size()));
    // The smaller count keeps the index inside the recorded spacings: with three recorded and five
    // paragraphs present, only paragraphs 0 to 2 are set.
    for (int i = 0; i < count; ++i)
        if (const std::shared_ptr<FTParagraph> p = d.getParagraph(i))
            p->setLineSpacing(before[static_cast<size_t>(i)]);
}
