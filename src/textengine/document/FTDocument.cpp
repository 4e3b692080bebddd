/*
 * Brings a document into its default state, takes it apart again, and copies, compares, audits and
 * dumps its paragraphs. Construction ends by making the two background passes, and both dispose
 * and the destructor drop them. Disposal, auditing and dumping tolerate a null paragraph, while
 * cloning and comparing insist on a real one.
 */
#include "textengine/document/FTDocument.h"

#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/document/FTSpellCheckTimer.h"
#include "textengine/document/FTUpdateDataTimer.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/paragraph/FTTabStop.h"

#include <QStringList>

// doc is the document the control held before this one; the document never reads it.
FTDocument::FTDocument(FormattedText* control, const Color& backgroundColor)
    : FTBase(requireObject(control, "control"), nullptr) {
    // The null check sits in the base initialiser, so a null control throws before the caret
    // member is built from parentControl and before this line reads it.
    doc = control->getDoc();
    defaultParagraphStyle = buildDefaultParagraphStyle();
    computeBorderColors(backgroundColor);
    setResolution(72);
    // At 72 pixels an inch this page is 612 by 792 pixels.
    setPageSize(8.5, 11.0);
    margins = {1.0, 1.0, 1.0, 1.0};
    setPageSpace(10);
    setPageBackgroundColor(Color::white());
    startThreads();
}

// Checked here as well, because BackgroundColor is read before the constructor delegated to can
// make its own check.
FTDocument::FTDocument(FormattedText* control)
    : FTDocument(control, requireObject(control, "control")->BackgroundColor) {}

FTDocument::~FTDocument() {
    // The passes must not tick into a document that is gone.
    releaseThreads();
}

void FTDocument::dispose() {
    // Pages and paragraphs are cleared while parentControl is still set and both lists are whole;
    // the lists themselves are emptied last.
    for (const auto& page : pages) {
        if (page)
            page->clear();
    }
    for (const auto& paragraph : paragraphs) {
        if (paragraph)
            paragraph->clear();
    }
    characterStyles.clear();
    clippingPage.reset();
    defaultParagraphStyle.reset();
    dirtyIndexes.clear();
    paragraphStyles.clear();
    // The caret object stays (it is never null for its users); it and the range are reset.
    if (insertionPoint)
        insertionPoint->reset();
    selectStart.clear();
    selectEnd.clear();
    spellCheckTimer.reset();
    updateDataTimer.reset();
    parentControl = nullptr;
    defaultTabStops.clear();
    pages.clear();
    paragraphs.clear();
}

std::unique_ptr<FTDocument> FTDocument::clone(FormattedText* control) const {
    requireObject(control, "control");
    auto copyOf = std::make_unique<FTDocument>(control, control->BackgroundColor);
    copyOf->clearParagraphs();
    for (const auto& paragraph : paragraphs)
        copyOf->paragraphs.push_back(requireObject(paragraph, "paragraph")->cloneParagraph());
    // The copies were pushed straight into the list, so this restores the rule that a paragraph's
    // index equals its position.
    copyOf->updateParagraphIndexes(0);
    return copyOf;
}

int FTDocument::operator_compare(FTDocument* other) {
    // Equal counts also keep the indexing of other's list below in range. -1 means only
    // "different"; it gives no order.
    if (!other || other->getParagraphCount() != getParagraphCount())
        return -1;
    for (int i = 0; i < getParagraphCount(); ++i) {
        FTParagraph& mine = *requireObject(paragraphs[static_cast<size_t>(i)], "paragraph");
        if (mine.operator_compare(*requireObject(other->paragraphs[static_cast<size_t>(i)], "paragraph")) != 0)
            return -1;
    }
    return 0;
}

void FTDocument::audit() {
    for (const auto& paragraph : paragraphs) {
        if (!paragraph)
            continue;
        paragraph->audit();
        const int slices = paragraph->getProxyItemCount();
        if (slices > 0) {
            paragraph->getProxyItem(0)->audit();
            // With a single slice this is the same one again, audited twice.
            paragraph->getProxyItem(slices - 1)->audit();
        }
    }
    for (const auto& page : pages) {
        if (page)
            page->audit();
    }
}

QString FTDocument::dump() const {
    QStringList parts;
    for (const auto& paragraph : paragraphs) {
        // The empty part puts a blank line between dumps: paragraphs A and B give "A", an empty
        // line, "B" and a final line break. A null paragraph still takes its place as an empty
        // dump.
        parts << (paragraph ? paragraph->dump() : QString()) << QString();
    }
    return parts.join(QLatin1Char('\n'));
}

std::shared_ptr<FTPage> FTDocument::getPage(int index) const {
    // Tested before the cast below, which would turn a negative index into a huge one.
    if (index < 0 || index >= getNumberOfPages())
        return nullptr;
    return pages[static_cast<size_t>(index)];
}
