// RTF and plain-text export of the whole document or of a stretch.
#include "textengine/document/FTDocument.h"

#include "platform/XmlElement.h"
#include "rtf/RTFWriter.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/paragraph/FTSegment.h"

#include <algorithm>

namespace {

// Stylesheet and page setup, common to both RTF forms. The default paragraph style, which
// is not in the registry, is style 0: the one RTF gives paragraphs without a style word.
void writeRtfPreamble(FTDocument& document, RTFWriter& writer) {
    // The file's own strings, which RTF has no place for.
    auto version = XmlElement::create(QStringLiteral("version"));
    document.getXMLVersionAttributes(version.get());
    writer.setEngineDocument(version);
    if (const std::shared_ptr<FTParagraphStyle> style = document.getDefaultParagraphStyle())
        style->getDefaultRTF(writer);
    for (const auto& entry : document.characterStyles)
        entry.second->getRTF(writer, nullptr);
    for (const auto& entry : document.paragraphStyles)
        entry.second->getRTF(writer);
    writer.setPageSize(document.getPageWidth(), document.getPageHeight());
    writer.setDocumentMargins(document.getLeftMargin(), document.getRightMargin(), document.getTopMargin(),
                              document.getBottomMargin());
}

} // namespace

QString FTDocument::getRTF() {
    RTFWriter writer;
    writeRtfPreamble(*this, writer);
    for (const auto& paragraph : paragraphs)
        paragraph->getRTF(writer);
    return writer.getRTF();
}

QString FTDocument::getRTF(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    RTFWriter writer;
    writeRtfPreamble(*this, writer);
    const std::shared_ptr<FTSegment> segment = getSegment(start, end);
    for (int i = 0; i < segment->getNumberOfParagraphs(); ++i)
        segment->getParagraph(i)->getRTF(writer);
    return writer.getRTF();
}

Text FTDocument::getText() const {
    Text out;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out += U'\r';
        out += paragraphs[i]->getText(false);
    }
    return out;
}

Text FTDocument::getText(const FTInsertionOffset& start, const FTInsertionOffset& end) const {
    // Callers usually order the pair; a reversed one must not lose the text between.
    const bool reversed = start.operator_compare(end) > 0;
    const FTInsertionOffset& from = reversed ? end : start;
    const FTInsertionOffset& to = reversed ? start : end;
    const std::shared_ptr<FTParagraph> first = getParagraph(from.paragraph);
    const std::shared_ptr<FTParagraph> last = getParagraph(to.paragraph);
    if (!first || !last)
        return Text();
    if (first->getId() == last->getId())
        return first->getText(from.offset + 1, to.offset);
    Text out = first->getText(from.offset + 1, first->getLength());
    out += U'\r';
    for (int i = first->getAbsoluteIndex() + 1; i < getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraph> middle = getParagraph(i);
        if (middle->getId() == last->getId())
            break;
        out += middle->getText(false);
        out += U'\r';
    }
    out += last->getText(1, to.offset);
    return out;
}
