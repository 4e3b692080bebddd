// The engine XML ("FTParagraph") and the RTF form of a paragraph.
#include "textengine/paragraph/FTParagraph.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/XmlCursor.h"
#include "platform/XmlElement.h"
#include "rtf/RTFWriter.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTTabStop.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Far more stops than any page can use; a file with more is cut here so that reading stays
// linear in practice (each stop is inserted by a walk over the list).
constexpr int kMaxTabStopsRead = 1000;

// "type:position" of each stop, joined by blanks: the "ts" attribute.
template <typename Stops> QString tabStopsText(const Stops& stops) {
    QStringList pieces;
    for (const auto& stop : stops)
        pieces << formatNumber(stop->getTabType()) + QLatin1Char(':') + formatNumber(stop->getTabStop());
    return pieces.join(QLatin1Char(' '));
}

} // namespace

void FTParagraph::getXML(XmlElement* element) {
    requireObject(element, "paragraph element");
    optimizeParagraph();
    if (pa.afterSpace != 0)
        element->setAttribute(QStringLiteral("as"), formatNumber(pa.afterSpace));
    if (pa.beforeSpace != 0)
        element->setAttribute(QStringLiteral("bs"), formatNumber(pa.beforeSpace));
    element->setAttribute(QStringLiteral("ls"), formatNumber(pa.lineSpacing));
    element->setAttribute(QStringLiteral("a"), formatNumber(pa.alignment));
    if (pa.leftMargin != 0)
        element->setAttribute(QStringLiteral("lm"), formatNumber(pa.leftMargin));
    if (pa.rightMargin != 0)
        element->setAttribute(QStringLiteral("rm"), formatNumber(pa.rightMargin));
    if (!(pa.backgroundColor == Color::white()))
        element->setAttribute(QStringLiteral("bc"), FTUtilities::colorToString(pa.backgroundColor));
    if (pa.firstIndent != 0)
        element->setAttribute(QStringLiteral("fi"), formatNumber(pa.firstIndent));
    if (pa.pageBreak)
        element->setAttribute(QStringLiteral("pb"), FTUtilities::booleanToString(true));
    if (const std::shared_ptr<FTParagraphStyle> style = document().getParagraphStyle(pa.paragraphStyle))
        element->setAttribute(QStringLiteral("ps"), style->getStyleName());
    if (!tabStops.empty())
        element->setAttribute(QStringLiteral("ts"), tabStopsText(tabStops));
    for (size_t i = 0; i < items.size(); ++i) {
        // Runs that only the spelling check cut apart are written whole: the file keeps no
        // spelling marks, and a save must not depend on what the check found.
        const auto* run = dynamic_cast<const FTStyleRun*>(items[i].get());
        const auto* next = i + 1 < items.size() ? dynamic_cast<const FTStyleRun*>(items[i + 1].get()) : nullptr;
        if (!run || !next || !next->isSameStyle(*run, false)) {
            items[i]->getXML(element);
            continue;
        }
        const auto whole = std::static_pointer_cast<FTStyleRun>(run->clone());
        while (next && next->isSameStyle(*run, false)) {
            whole->appendText(next->getText(false));
            ++i;
            next = i + 1 < items.size() ? dynamic_cast<const FTStyleRun*>(items[i + 1].get()) : nullptr;
        }
        whole->getXML(element);
    }
    getXMLTagData(element);
}

FTParagraph::ItemList FTParagraph::readXmlItems(XmlCursor& cursor) {
    ItemList list;
    FormattedText& owner = control();
    const int level = cursor.depth();
    while (cursor.nextChild(level)) {
        XmlElement* child = cursor.element();
        const QString name = child->name();
        std::shared_ptr<FTObject> item;
        // The engine's own items read their attributes only; anything else is handed over
        // whole.
        std::shared_ptr<XmlElement> whole;
        if (name == QLatin1String("FTStyleRun"))
            item = FTStyleRun::fromXml(parentControl, child, true);
        else if (name == QLatin1String("FTTab"))
            item = FTTab::fromXml(parentControl, child, true);
        else if (name == QLatin1String("FTPicture"))
            item = FTPicture::fromXml(parentControl, child, true);
        else {
            whole = cursor.readElement();
            child = whole.get();
            item = owner.callXmlObjectCreate(child);
        }
        if (item)
            list.push_back(item);
        else
            owner.callUnrecognizedXmlObject(child);
    }
    return list;
}

void FTParagraph::addXmlNode(XmlElement* element) {
    requireObject(element, "paragraph element");
    XmlCursor cursor(*element);
    cursor.nextChild(0);
    addXmlNode(cursor);
}

void FTParagraph::addXmlNode(XmlCursor& cursor) {
    XmlElement* element = cursor.element();
    addXMLParagraphAttributes(element);
    control().callXmlDecodeTag(element->attribute(QStringLiteral("tg")), this);
    addXMLTabstops(element);
    ItemList list = readXmlItems(cursor);
    // A new paragraph's own empty run stands in until the file gives a first run: that run
    // takes its place whole, so a save writes the run as it was read.
    const FTStyleRun* own = items.size() == 1 ? ftitem::asRun(items.front()) : nullptr;
    std::size_t first = 0;
    if (own && own->getLength() == 0 && !own->isSaved() && !list.empty()) {
        if (FTStyleRun* run = ftitem::asRun(list.front())) {
            run->removeLineEndings();
            items.clear();
            items.push_back(list.front());
            first = 1;
        }
    }
    // Marked once for the whole list: marking it for every item walks all items each time.
    appendItems(std::move(list), first);
    length = -1;
    makeDirty();
    makeSpellingDirty();
}

int FTParagraph::insertXmlNode(XmlElement* element, int offset, bool withAttributes) {
    requireObject(element, "paragraph element");
    XmlCursor cursor(*element);
    cursor.nextChild(0);
    return insertXmlNode(cursor, offset, withAttributes);
}

int FTParagraph::insertXmlNode(XmlCursor& cursor, int offset, bool withAttributes) {
    XmlElement* element = cursor.element();
    if (withAttributes)
        addXMLParagraphAttributes(element);
    if (getLength() == 0)
        clearItems(-1);
    control().callXmlDecodeTag(element->attribute(QStringLiteral("tg")), this);
    addXMLTabstops(element);
    ItemList list = readXmlItems(cursor);
    // Pictures that the paragraph will not take must not count as inserted characters, or
    // the caller's offset would run past the text.
    if (!control().AllowPictures) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const auto& item) { return ftitem::asPicture(item.get()) != nullptr; }),
                   list.end());
    }
    int inserted = 0;
    for (const auto& item : list)
        inserted += item->getLength();
    insertObjects(offset, std::move(list));
    return inserted;
}

void FTParagraph::addXMLParagraphAttributes(XmlElement* element) {
    requireObject(element, "paragraph element");
    auto number = [element](const char* name) { return toDouble(element->attribute(QLatin1String(name))); };
    // Read as the editing setters store them, so layout never meets values editing cannot make.
    pa.afterSpace = boundedSpace(number("as"));
    pa.beforeSpace = boundedSpace(number("bs"));
    pa.lineSpacing = boundedLineSpacing(number("ls"));
    setAlignment(toInt(element->attribute(QStringLiteral("a"))));
    pa.leftMargin = boundedIndent(number("lm"), false);
    pa.rightMargin = boundedIndent(number("rm"), false);
    pa.firstIndent = boundedIndent(number("fi"), true);
    if (const std::shared_ptr<FTParagraphStyle> style =
            document().getParagraphStyle(element->attribute(QStringLiteral("ps"))))
        pa.paragraphStyle = style->getId();
    pa.backgroundColor = FTUtilities::stringToColor(element->attribute(QStringLiteral("bc")), Color::white());
    pa.pageBreak = FTUtilities::stringToBoolean(element->attribute(QStringLiteral("pb")));
    wrapWidthCache = -1.0;
    verifyAttibutes();
}

void FTParagraph::addXMLTabstops(const XmlElement* element) {
    requireObject(element, "paragraph element");
    tabStops.clear();
    // Without stops of its own the paragraph takes the document's defaults again.
    addDefaultTabStops = true;
    ++tabStopGeneration;
    const QString text = element->attribute(QStringLiteral("ts")).trimmed();
    if (text.isEmpty())
        return;
    const QStringList pieces = text.split(QLatin1Char(' '));
    const int count = std::min(static_cast<int>(pieces.size()), kMaxTabStopsRead);
    for (int i = 0; i < count; ++i) {
        const QString& piece = pieces[i];
        const qsizetype colon = piece.indexOf(QLatin1Char(':'));
        const int type = toInt(colon < 0 ? QStringView(piece) : QStringView(piece).left(colon));
        const double position = colon < 0 ? 0.0 : toDouble(QStringView(piece).mid(colon + 1));
        if (std::isnan(position))
            continue;  // no place on the line: a damaged stop
        addTabStop(type, position);
    }
}

void FTParagraph::getRTF(RTFWriter& writer) {
    writer.newParagraph();
    if (pa.pageBreak)
        writer.setPageBreak();
    if (pa.paragraphStyle > 0) {
        // An id the registry no longer holds gives the default style, which needs no word.
        const std::shared_ptr<FTParagraphStyle> style = document().getParagraphStyle(pa.paragraphStyle);
        if (style && style != document().getDefaultParagraphStyle())
            writer.setParagraphStyle(style->getStyleName());
    }
    switch (pa.alignment) {
    case 1:
        writer.setAlignment(0);
        break;
    case 2:
        writer.setAlignment(1);
        break;
    case 3:
        writer.setAlignment(2);
        break;
    default:
        break;
    }
    writer.setBeforeSpace(pa.beforeSpace);
    writer.setAfterSpace(pa.afterSpace);
    writer.setLineSpacing(pa.lineSpacing);
    writer.setLeftMargin(pa.leftMargin);
    writer.setRightMargin(pa.rightMargin);
    writer.setFirstIndent(pa.firstIndent);
    writer.setParagraphBackgroundColor(pa.backgroundColor);
    auto data = XmlElement::create(QStringLiteral("FTParagraph"));
    bool otherKinds = false;
    for (const auto& stop : tabStops) {
        writer.addTabStop(stop->getTabStop(), stop->getTabType());
        otherKinds = otherKinds || stop->getTabType() < 1 || stop->getTabType() > 4;
    }
    // RTF has four kinds of stop; the engine keeps any code.
    if (otherKinds)
        data->setAttribute(QStringLiteral("ts"), tabStopsText(tabStops));
    if (getLength() == 0 && !items.empty()) {
        // The empty line keeps the look of its run, which the paragraph's mark carries.
        if (const auto* run = ftitem::asRun(items.front())) {
            writer.setWholeLook();
            auto look = XmlElement::create(QStringLiteral("FTStyleRun"));
            run->writeLook(writer, *look, true);
            data->appendChild(look);
        }
    }
    writer.setEngineData(*data);
    for (const auto& item : items)
        item->getRTF(writer);
}
