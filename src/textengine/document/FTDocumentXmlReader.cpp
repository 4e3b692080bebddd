// Reading engine XML into a document: the whole load of a script file and the insertion of
// copied or stored content at the caret (paste, drops, undo). The text is untrusted: the
// platform parser refuses DTDs and oversized input, and every value goes through the items'
// and paragraphs' own checks.
#include "textengine/document/FTDocument.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/XmlCursor.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QBuffer>

#include <algorithm>

namespace {

bool isBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

QString attr(const XmlElement* element, const char* name) { return element->attribute(QLatin1String(name)); }

} // namespace

void FTDocument::setXML(const QString& text) {
    clearParagraphs();
    if (isBlank(text)) {
        addNewParagraph(nullptr);
        return;
    }
    readWholeXml([&text] { return std::make_unique<XmlCursor>(text); });
}

void FTDocument::setXMLData(const QByteArray& data) {
    if (!readsAsUtf8Xml(data)) {
        const bool bom = data.startsWith("\xEF\xBB\xBF");
        setXML(QString::fromUtf8(data.constData() + (bom ? 3 : 0), data.size() - (bom ? 3 : 0)));
        return;
    }
    clearParagraphs();
    QBuffer device;
    device.setData(data);
    device.open(QIODevice::ReadOnly);
    readWholeXml([&device] { return std::make_unique<XmlCursor>(device); });
}

void FTDocument::readWholeXml(const std::function<std::unique_ptr<XmlCursor>()>& open) {
    try {
        // Streamed: the paragraphs are read straight into the model. Malformed text is met
        // where it lies and undoes the whole load below.
        const std::unique_ptr<XmlCursor> reading = open();
        XmlCursor& cursor = *reading;
        if (!cursor.nextChild(0))
            cursor.finish();  // throws: no root element
        requireObject(parentControl, "control")->callXmlDecodeTag(attr(cursor.element(), "tg"), this);
        while (cursor.nextChild(1)) {
            const QString name = cursor.element()->name();
            if (name == QLatin1String("Paragraphs")) {
                xmlHandleAddParagraphs(cursor);
                continue;
            }
            const std::shared_ptr<XmlElement> child = cursor.readElement();
            if (name == QLatin1String("version"))
                xmlHandleVersion(child.get());
            else if (name == QLatin1String("FTDocument"))
                xmlHandleDocument(child.get());
            else if (name == QLatin1String("ParagraphStyles"))
                xmlHandleParagraphStyle(child.get());
            else if (name == QLatin1String("CharacterStyles"))
                xmlHandleCharacterStyle(child.get());
            else
                LoadXMLItem(child.get());
        }
        cursor.finish();
    } catch (...) {
        // Never leave half a document: one empty paragraph, and the caller hears why.
        clearParagraphs();
        addNewParagraph(nullptr);
        throw;
    }
    if (paragraphs.empty())
        addNewParagraph(nullptr);
    EndXMLLoad();
    setInsertionPoint(0, 0, false);
}

void FTDocument::xmlHandleVersion(XmlElement* element) {
    requireObject(element, "version element");
    setXMLCreator(attr(element, "c"));
    setXMLFileType(attr(element, "ft"));
    setXMLFileVersion(attr(element, "fv"));
    setXMLDocumentTag(attr(element, "dt"));
}

void FTDocument::xmlHandleDocument(XmlElement* element) {
    requireObject(element, "document element");
    FTUtilities::DocumentMargins page{toDouble(attr(element, "pw")), toDouble(attr(element, "ph"))};
    FTUtilities::DisplayMargins sides;
    sides.top = toDouble(attr(element, "tm"));
    sides.bottom = toDouble(attr(element, "bm"));
    sides.left = toDouble(attr(element, "lm"));
    sides.right = toDouble(attr(element, "rm"));
    // A file may hold any numbers; layout must never meet a page without a text area.
    FTUtilities::clampPageSetup(page, sides);
    docMargins = page;
    margins = sides;
    pageBackgroundColor = FTUtilities::stringToColor(attr(element, "pbc"), Color::white());
}

void FTDocument::xmlHandleAddParagraphs(XmlCursor& cursor) {
    const int level = cursor.depth();
    while (cursor.nextChild(level)) {
        const std::shared_ptr<FTParagraph> paragraph = addNewParagraph(nullptr);
        paragraph->addXmlNode(cursor);
        // The new paragraph's own empty run would stand before the file's first run and give
        // typing at the start the wrong style.
        paragraph->optimizeParagraph();
    }
}

void FTDocument::insertXmlString(const QString& text, bool applySingleParagraphFormat,
                                 bool applyFirstParagraphFormat) {
    if (text.isEmpty())
        return;
    if (insertionPoint->getCurrentParagraph()) {
        // Parsed before anything changes, so a malformed paste cannot cost the selection.
        const std::shared_ptr<XmlElement> root = parseXml(text);
        if (isSelected(false))
            deleteSelected();
        requireObject(parentControl, "control")->callXmlDecodeTag(attr(root.get(), "tg"), this);
        for (XmlElement* child = root->firstChild(); child; child = child->nextSibling()) {
            if (child->name() == QLatin1String("Paragraphs"))
                xmlHandleInsertParagraphs(child, applySingleParagraphFormat, applyFirstParagraphFormat);
        }
    }
    markDirtyParagraphsForSpellCheck();
}

void FTDocument::xmlHandleInsertParagraphs(XmlElement* element, bool applySingleParagraphFormat,
                                           bool applyFirstParagraphFormat) {
    requireObject(element, "paragraphs element");
    XmlCursor cursor(*element);
    cursor.nextChild(0);
    if (!cursor.nextChild(1))
        return;
    std::shared_ptr<FTParagraph> paragraph = insertionPoint->getCurrentParagraph();
    if (!paragraph)
        return;
    // A caret past the paragraph's end inserts at the end.
    int offset = std::clamp(insertionPoint->getOffset().offset, 0, paragraph->getLength());
    bool withAttributes = applySingleParagraphFormat;
    if (applyFirstParagraphFormat)
        withAttributes = true;
    else if (element->childCount() >= 2)
        withAttributes = offset == 0;

    const int first = paragraph->getAbsoluteIndex();
    offset += paragraph->insertXmlNode(cursor, offset, withAttributes);
    paragraph->updatePositions(false);
    setInsertionPoint(paragraph.get(), offset, false);
    while (cursor.nextChild(1)) {
        paragraph = insertNewParagraph(paragraph, offset);
        offset = paragraph->insertXmlNode(cursor, 0, true);
        paragraph->updatePositions(false);
        setInsertionPoint(paragraph.get(), offset, false);
    }
    // An empty paragraph of the fragment that stays empty comes out with its own runs (the
    // font typed there), not with what splitting the caret's paragraph left it.
    if (element->childCount() < 2)
        return;
    int index = first;
    for (XmlElement* child = element->firstChild(); child; child = child->nextSibling(), ++index) {
        const std::shared_ptr<FTParagraph> target = getParagraph(index);
        if (!target || target->getLength() != 0)
            continue;
        FTParagraph own(parentControl, -1, target->getParagraphStyle());
        own.addXmlNode(child);
        target->restoreEmptyRuns(own.copyEmptyRuns());
    }
}
