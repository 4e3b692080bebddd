// Copied stretches and the engine XML writer: the script file format, the "FTCx" clipboard
// form and the undo snapshots all come from here. The output is deterministic: attributes
// in a fixed order, styles in registry order, numbers through formatNumber.
#include "textengine/document/FTDocument.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/paragraph/FTSegment.h"

namespace {

XmlElement* appendElement(XmlElement* parent, const char* name) {
    return parent->appendChild(XmlElement::create(QLatin1String(name)));
}

void writeParagraph(XmlElement* paragraphs, FTParagraph& paragraph) {
    paragraph.getXML(appendElement(paragraphs, "FTParagraph"));
}

} // namespace

// Returns an empty segment, not null, when either end is missing or unset, its paragraph is gone,
// or start does not lie before end. Callers can therefore loop over the result without a null
// test.
std::shared_ptr<FTSegment> FTDocument::getSegment(const FTInsertionOffset* start,
                                                  const FTInsertionOffset* end) const {
    auto segment = std::make_shared<FTSegment>();
    if (!start || !end || !start->isSet() || !end->isSet() || start->operator_compare(end) >= 0)
        return segment;
    const std::shared_ptr<FTParagraph> first = getParagraph(start->paragraph);
    const std::shared_ptr<FTParagraph> last = getParagraph(end->paragraph);
    if (!first || !last)
        return segment;
    // Offsets are gaps between characters, while addParagraph takes the numbers of the first and
    // last character, counted from 1. Offsets 2 to 5 therefore become characters 3 to 5, which is
    // three characters. The + 1 belongs to the start alone.
    if (first->getId() == last->getId()) {
        segment->addParagraph(first, start->offset + 1, end->offset);
        return segment;
    }
    // A start at the paragraph's end gives a first number one above the last. The range holds no
    // characters, but the paragraph is still added and its break is kept.
    segment->addParagraph(first, start->offset + 1, first->getLength());
    // Paragraphs strictly between the two ends go in whole. The walk stops at the id of the last
    // one, which is added below with its own range.
    for (int i = first->getAbsoluteIndex() + 1; i < getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraph> middle = getParagraph(i);
        if (middle->getId() == last->getId())
            break;
        segment->addParagraph(middle);
    }
    // An end at offset 0 still adds the (empty) paragraph: it carries the paragraph break.
    segment->addParagraph(last, 1, end->offset);
    return segment;
}

// These four names are the ones xmlHandleVersion looks up, so a renamed attribute has to change on
// both sides.
void FTDocument::getXMLVersionAttributes(XmlElement* element) {
    requireObject(element, "version element");
    element->setAttribute(QStringLiteral("c"), xmlCreator);
    element->setAttribute(QStringLiteral("ft"), xmlFileType);
    element->setAttribute(QStringLiteral("fv"), xmlFileVersion);
    element->setAttribute(QStringLiteral("dt"), xmlDocumentTag);
}

void FTDocument::getXMLDocumentAttributes(XmlElement* element) {
    requireObject(element, "document element");
    // Written in alphabetical order, which keeps equal documents equal as text. On reading,
    // xmlHandleDocument passes the sizes and margins through clampPageSetup, so numbers out of
    // range may come back changed.
    element->setAttribute(QStringLiteral("bm"), formatNumber(margins.bottom));
    element->setAttribute(QStringLiteral("lm"), formatNumber(margins.left));
    element->setAttribute(QStringLiteral("pbc"), FTUtilities::colorToString(pageBackgroundColor));
    element->setAttribute(QStringLiteral("ph"), formatNumber(docMargins.pageHeight));
    element->setAttribute(QStringLiteral("pw"), formatNumber(docMargins.pageWidth));
    element->setAttribute(QStringLiteral("rm"), formatNumber(margins.right));
    element->setAttribute(QStringLiteral("tm"), formatNumber(margins.top));
}

// Starts from a blank document, so whatever xmlDocument held is dropped, and hands root back for
// the caller to append to. The order matters: readWholeXml handles the children as it meets them,
// so both style lists have been handled before it reaches Paragraphs.
void FTDocument::createXmlDocument(XmlDocument& xmlDocument, XmlElement*& root) {
    xmlDocument = XmlDocument();
    root = xmlDocument.appendChild(XmlElement::create(QStringLiteral("root")));
    getXMLVersionAttributes(appendElement(root, "version"));
    getXMLDocumentAttributes(appendElement(root, "FTDocument"));
    getXMLParagraphStyleAttributes(appendElement(root, "ParagraphStyles"));
    getXMLCharacterStyleAttributes(appendElement(root, "CharacterStyles"));
}

void FTDocument::buildWholeXml(XmlDocument& xmlDocument) {
    XmlElement* root = nullptr;
    createXmlDocument(xmlDocument, root);
    XmlElement* list = appendElement(root, "Paragraphs");
    for (const auto& paragraph : paragraphs)
        writeParagraph(list, *requireObject(paragraph, "paragraph"));
    getXMLTagData(root);
    // Runs for the whole document only. The range form of getXML leaves it out, and
    // insertXmlString reads no children of the root except Paragraphs.
    SaveXML(xmlDocument, root);
}

QString FTDocument::getXML() {
    XmlDocument xmlDocument;
    buildWholeXml(xmlDocument);
    return xmlDocument.toString();
}

bool FTDocument::writeXML(QIODevice& device) {
    XmlDocument xmlDocument;
    buildWholeXml(xmlDocument);
    return writeXml(*requireObject(xmlDocument.documentElement(), "XML root"), device);
}

// The fragment carries the same head as a full file, including both style lists. An empty segment
// leaves Paragraphs without children, but the rest is still written.
QString FTDocument::getXML(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    XmlDocument xmlDocument;
    XmlElement* root = nullptr;
    createXmlDocument(xmlDocument, root);
    XmlElement* list = appendElement(root, "Paragraphs");
    const std::shared_ptr<FTSegment> segment = getSegment(start, end);
    for (int i = 0; i < segment->getNumberOfParagraphs(); ++i)
        writeParagraph(list, *segment->getParagraph(i));
    getXMLTagData(root);
    return xmlDocument.toString();
}

QString FTDocument::getSelectedXML(FTInsertionOffset& start, FTInsertionOffset& end) {
    if (isSelected(false)) {
        getSelectionRange(start, end);
        return getXML(start, end);
    }
    // With nothing selected both outputs collapse to the caret and the text is empty, which
    // insertXmlString takes as nothing to insert.
    start = getInsertionOffset();
    end = getInsertionOffset();
    return QString();
}
