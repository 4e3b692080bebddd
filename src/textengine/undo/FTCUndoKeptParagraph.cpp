/*
 * Copies a paragraph's runs into a snapshot and later puts copies of them back among the
 * paragraph's own other items, as long as the text and the kinds of those items still match. The
 * new item list is built in full before the paragraph is touched, so a mismatch found halfway
 * leaves it as it was. Runs are cloned again on the way back, so the snapshot shares no run with
 * the paragraph and can be used again.
 */
#include "textengine/undo/FTCUndoKeptParagraph.h"

#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTParagraph.h"

#include <typeinfo>

FTCUndoKeptParagraph::FTCUndoKeptParagraph(const FTParagraph& paragraph, int index_)
    : index(index_), text(paragraph.getText(true)) {
    for (int i = 0; i < paragraph.getItemCount(); ++i) {
        const std::shared_ptr<FTObject> item = paragraph.getItem(i);
        if (const FTStyleRun* run = ftitem::asRun(item))
            items.push_back(run->cloneRun());
        else
            items.push_back(item);
    }
}

bool FTCUndoKeptParagraph::restore(FTDocument& document) const {
    const std::shared_ptr<FTParagraph> paragraph = document.getParagraph(index);
    return paragraph && restore(*paragraph);
}

bool FTCUndoKeptParagraph::restore(FTParagraph& paragraph) const {
    if (items.empty() || paragraph.getText(true) != text)
        return false;
    std::vector<std::shared_ptr<FTObject>> others;
    for (int i = 0; i < paragraph.getItemCount(); ++i)
        if (const std::shared_ptr<FTObject> item = paragraph.getItem(i); !ftitem::asRun(item))
            others.push_back(item);
    std::vector<std::shared_ptr<FTObject>> restored;
    size_t next = 0;
    for (const std::shared_ptr<FTObject>& kept : items) {
        if (const FTStyleRun* run = ftitem::asRun(kept)) {
            restored.push_back(run->cloneRun());
            continue;
        }
        // Kept items run, tab, run against a paragraph now holding run, tab give kept run, present
        // tab, kept run: the empty run after the tab is back.
        if (next >= others.size())
            return false;
        // Same class, custom objects apart.
        const FTObject& other = *others[next];
        const FTObject& wanted = *kept;
        if (typeid(other) != typeid(wanted))
            return false;
        restored.push_back(others[next++]);
    }
    // An item left over here would be lost when the paragraph is cleared below, so it counts as a
    // mismatch.
    if (next != others.size())
        return false;
    paragraph.clearItems(-1);
    for (const std::shared_ptr<FTObject>& item : restored)
        paragraph.addObjectFast(item);
    paragraph.updatePositions(true);
    paragraph.makeDirty();
    return true;
}
