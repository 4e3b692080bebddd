/*
 * Keeps the document's character and paragraph styles, looks them up and moves them to and from
 * XML. Character styles are keyed by id, paragraph styles by case-folded name, so a search by the
 * other property walks the whole collection. The default paragraph style is held apart from the
 * named ones and answers paragraph lookups that find nothing. In XML only its position marks it:
 * it is written first, and the first child read becomes the default.
 */
#include "textengine/document/FTDocument.h"

#include "platform/RuntimeException.h"
#include "platform/Text.h"
#include "platform/XmlElement.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTParagraphStyle.h"

namespace {
// Storing, finding and testing must all go through this key, so that "Heading" and "HEADING" reach
// the same style.
QString nameKey(const QString& name) { return name.toCaseFolded(); }
} // namespace

void FTDocument::addCharacterStyle(const std::shared_ptr<FTCharacterStyle>& style) {
    characterStyles.set(requireObject(style, "character style")->getId(), style);
}

// The key is taken from the name at this moment; a style renamed later stays under its old key
// until it is added again.
void FTDocument::addParagraphStyle(const std::shared_ptr<FTParagraphStyle>& style) {
    paragraphStyles.set(nameKey(requireObject(style, "paragraph style")->getStyleName()), style);
}

std::shared_ptr<FTCharacterStyle> FTDocument::getCharacterStyle(int id) const { return characterStyles.find(id); }

// Returns the first style whose name matches, or null, since character styles have no default to
// fall back on.
std::shared_ptr<FTCharacterStyle> FTDocument::getCharacterStyle(const QString& name) const {
    for (const auto& entry : characterStyles) {
        if (textEquals(entry.second->getStyleName(), name))
            return entry.second;
    }
    return nullptr;
}

// An unknown id gives the default style, so the result alone does not tell a caller whether the id
// was found.
std::shared_ptr<FTParagraphStyle> FTDocument::getParagraphStyle(int id) const {
    for (const auto& entry : paragraphStyles) {
        if (entry.second->getId() == id)
            return entry.second;
    }
    return defaultParagraphStyle;
}

std::shared_ptr<FTParagraphStyle> FTDocument::getParagraphStyle(const QString& name) const {
    std::shared_ptr<FTParagraphStyle> style = paragraphStyles.find(nameKey(name));
    return style ? style : defaultParagraphStyle;
}

// Looks at the named styles only: the default's name is not found unless a style of that name was
// added too.
bool FTDocument::hasParagraphStyle(const QString& name) const { return paragraphStyles.contains(nameKey(name)); }

void FTDocument::clearCharacterStyles() { characterStyles.clear(); }

// The default style stays, so paragraph lookups go on answering with it.
void FTDocument::clearParagraphStyles() { paragraphStyles.clear(); }

// Prefers the style the control supplies and builds one only if it gives none. The result is
// returned but not installed; setDefaultParagraphStyle does that.
std::shared_ptr<FTParagraphStyle> FTDocument::createDefaultParagraphStyle() {
    std::shared_ptr<FTParagraphStyle> style = requireObject(parentControl, "control")->callDefaultParagraphStyle();
    if (!style)
        style = buildDefaultParagraphStyle();
    // The id is set on the very object the control handed over, not on a copy.
    style->setId(0);
    return style;
}

// Needs a non-null parentControl, which createDefaultParagraphStyle checks before calling.
std::shared_ptr<FTParagraphStyle> FTDocument::buildDefaultParagraphStyle() {
    // FTBase(control) would ask the control for a document it does not hold yet.
    auto style = std::make_shared<FTParagraphStyle>(parentControl, QString());
    style->doc = this;
    style->setFontName(parentControl->DefaultFont());
    style->setFontSize(parentControl->DefaultFontSize());
    style->setTextColor(parentControl->DefaultTextColor);
    style->setAfterSpace(0.15);
    style->setId(0);
    return style;
}

void FTDocument::setDefaultParagraphStyle(const std::shared_ptr<FTParagraphStyle>& style) {
    defaultParagraphStyle = style;
}

void FTDocument::getXMLCharacterStyleAttributes(XmlElement* element) {
    requireObject(element, "element");
    for (const auto& entry : characterStyles) {
        XmlElement* child = element->appendChild(XmlElement::create(QStringLiteral("FTCharacterStyle")));
        entry.second->getXML(child);
        entry.second->getXMLTagData(child);
    }
}

void FTDocument::getXMLParagraphStyleAttributes(XmlElement* element) {
    requireObject(element, "element");
    auto write = [element](FTParagraphStyle& style) {
        XmlElement* child = element->appendChild(XmlElement::create(QStringLiteral("FTParagraphStyle")));
        style.getXML(child);
        style.getXMLTagData(child);
    };
    // Must come before the named styles, because xmlHandleParagraphStyle takes the first child as
    // the default.
    if (defaultParagraphStyle)
        write(*defaultParagraphStyle);
    for (const auto& entry : paragraphStyles)
        write(*entry.second);
}

void FTDocument::xmlHandleCharacterStyle(XmlElement* element) {
    requireObject(element, "element");
    // The styles read replace the present ones instead of merging with them.
    characterStyles.clear();
    for (XmlElement* child = element->firstChild(); child; child = child->nextSibling()) {
        auto style = std::make_shared<FTCharacterStyle>(parentControl, child);
        characterStyles.set(style->getId(), style);
        parentControl->callXmlDecodeTag(child->attribute(QStringLiteral("tg")), style.get());
    }
}

// With three children, the first becomes the default and the other two go in by name. An element
// without children throws after the named styles have been cleared, while the previous default
// stays.
void FTDocument::xmlHandleParagraphStyle(XmlElement* element) {
    requireObject(element, "element");
    paragraphStyles.clear();
    bool first = true;
    for (XmlElement* child = element->firstChild(); child; child = child->nextSibling()) {
        auto style = std::make_shared<FTParagraphStyle>(parentControl, child);
        if (first) {
            defaultParagraphStyle = style;
            first = false;
        } else {
            addParagraphStyle(style);
        }
        parentControl->callXmlDecodeTag(child->attribute(QStringLiteral("tg")), style.get());
    }
    // A document always has a default paragraph style; a file without one is broken.
    if (first)
        throw XmlException(QStringLiteral("\"ParagraphStyles\" holds no paragraph style"));
}
