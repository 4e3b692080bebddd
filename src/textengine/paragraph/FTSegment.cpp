/*
 * Collects copies of paragraphs, whole or cut to a range, and hands them out by index. Both adders
 * copy before they store, so the caller's paragraph is never held, but getParagraph gives out the
 * stored copy itself: a change made through it shows in the segment.
 */
#include "textengine/paragraph/FTSegment.h"

#include "platform/RuntimeException.h"
#include "textengine/paragraph/FTParagraph.h"

void FTSegment::addParagraph(const std::shared_ptr<FTParagraph>& paragraph) {
    items.push_back(requireObject(paragraph, "paragraph")->cloneParagraph());
}

void FTSegment::addParagraph(const std::shared_ptr<FTParagraph>& paragraph, int first, int last) {
    items.push_back(requireObject(paragraph, "paragraph")->clone(first, last));
}

int FTSegment::getNumberOfParagraphs() const { return static_cast<int>(items.size()); }

std::shared_ptr<FTParagraph> FTSegment::getParagraph(int n) const {
    if (n < 0 || n >= getNumberOfParagraphs())
        throw OutOfBoundsException(QStringLiteral("segment paragraph %1 of %2").arg(n).arg(items.size()));
    return items[static_cast<size_t>(n)];
}

void FTSegment::setParent(FormattedText* control) {
    for (const auto& paragraph : items)
        paragraph->setParent(control);
}
