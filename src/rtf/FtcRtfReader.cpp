#include "rtf/FtcRtfReader.h"

#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/Text.h"
#include "platform/XmlElement.h"
#include "rtf/RTFCharacterStyle.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFUtilities.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// A length read as a real number of twips, made whole and kept in the int range.
int wholeTwips(double twips) {
    if (!std::isfinite(twips))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(twips), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

int engineAlignment(RTFUtilities::RTFAlignment alignment) {
    switch (alignment) {
    case RTFUtilities::RTFAlignment::Center:
        return 2;
    case RTFUtilities::RTFAlignment::Right:
        return 3;
    default:
        // The engine has no justified alignment; none given reads as left too.
        return 1;
    }
}

} // namespace

FtcRtfReader::FtcRtfReader(FTDocument* document, bool useDocumentAttributes_, bool applyStyles)
    : RTFReader(applyStyles), doc(requireObject(document, "document")),
      useDocumentAttributes(useDocumentAttributes_) {
    control = requireObject(doc->parentControl, "control");
    currentParagraph = requireObject(doc->getInsertionPoint()->getCurrentParagraph(), "caret paragraph");

    TextSegment = [this](const QString& text) {
        // Inside a picture group the text is the picture's data.
        if (!getPictureFlag())
            addString(text);
    };
    // Decoded by the reader already: Unicode text.
    EscapedCharacter = [this](const QString& text) { addString(text); };
    NonbreakingSpace = [this] { addString(QString(QChar(char16_t(0x00A0)))); };
    NonbreakingHyphen = [this] { addString(QString(QChar(char16_t(0x2011)))); };
    AddPicture = [this](std::shared_ptr<Picture> picture) { handleAddPicture(picture); };
    NewParagraph = [this] { createNewParagraph(false); };
    EndOfParsing = [this](RTFDocumentAttributes& attributes) { handleEndOfParsing(attributes); };
}

FtcRtfReader::~FtcRtfReader() {
    pendingTexts.clear();
    currentParagraph.reset();
    doc = nullptr;
    items.clear();
}

void FtcRtfReader::addString(const QString& text) {
    const RTFStyleAttributes& state = getCurrentStyle();
    const XmlElement* data = state.engineItem.get();
    const bool ownRun = data && data->name() == QLatin1String("FTStyleRun");
    // A run whose tabs were its text when it was written keeps them.
    const bool tabsAreText = ownRun && FTUtilities::stringToBoolean(data->attribute(QStringLiteral("tt")));
    // A cell's end and a tab alone (a table row gives one a cell) are tabs without a run.
    const auto addTabs = [&](size_t count) {
        const bool ownTab = data && data->name() == QLatin1String("FTTab");
        for (size_t k = 0; k < count; ++k) {
            auto tab = std::make_shared<FTTab>(control, true);
            if (ownTab)
                tab->readBaseXML(*data);
            items.push_back(std::move(tab));
        }
        // After a run that reads the shared text, the tabs stand in it too: the paragraph then
        // reads its whole text from there instead of joining a row's cells anew.
        if (!runTexts.empty())
            runTexts.append(count, U'\t');
    };
    // The tabs of cells come alone, one for each cell: nothing to prepare.
    if (!tabsAreText && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'\t'; })) {
        addTabs(static_cast<size_t>(text.size()));
        return;
    }
    // Text with no line end, control, tab or surrogate pair (a cell's word) is as preparing
    // would leave it: it goes into the shared text as it stands, with no copy of its own.
    const bool asItStands = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 32 && !c.isSurrogate();
    });
    // Otherwise as typed text: escapes can carry line ends and control characters that a run
    // must not hold (a CR inside a run would read as a paragraph end).
    Text prepared;
    if (!asItStands) {
        prepared = FTUtilities::prepareText(text);
        std::erase_if(prepared, [](char32_t c) { return c == U'\r' || c == U'\n'; });
        if (prepared.empty())
            return;
        if (!tabsAreText && std::all_of(prepared.begin(), prepared.end(), [](char32_t c) { return c == U'\t'; })) {
            addTabs(prepared.size());
            return;
        }
    }
    const bool hasTab = !asItStands && prepared.find(U'\t') != Text::npos;
    // A run that stays whole reads its characters from one text of the paragraph's runs,
    // given to them at the paragraph's end: a row of many cells holds no text per cell.
    const bool deferred = tabsAreText || !hasTab;
    auto run = deferred ? std::make_shared<FTStyleRun>(control, Text(), true, -1)
                        : std::make_shared<FTStyleRun>(control, std::move(prepared), true, -1);
    // Font, size (0: the control's default), script level (0.66 of the size), flags and the
    // colours the state uses.
    run->copyStyleData(state);
    if (ownRun) {
        run->readEngineData(*data);
        run->setCharacterStyleId(characterStyleId(run->getCharacterStyle()));
    } else if (!useDocumentAttributes && !getEngineDocument()) {
        run->setCharacterStyleId(foreignCharacterStyleId(state.characterStyle));
    }
    if (deferred) {
        const size_t from = runTexts.size();
        if (asItStands) {
            for (const QChar c : text)
                runTexts.push_back(c.unicode());
        } else {
            runTexts.append(prepared);
        }
        pendingTexts.push_back({run.get(), from, runTexts.size() - from});
        items.push_back(std::move(run));
        return;
    }
    // The pieces around each tab are runs only where they hold text.
    for (auto& piece : run->splitOnTabs()) {
        if (auto* tab = dynamic_cast<FTTab*>(piece.get())) {
            if (data && data->name() == QLatin1String("FTTab"))
                tab->readBaseXML(*data);
        } else if (piece->getLength() == 0) {
            continue;
        }
        items.push_back(std::move(piece));
    }
}

void FtcRtfReader::handleAddPicture(const std::shared_ptr<Picture>& picture) {
    if (!picture || picture->width() < 1 || picture->height() < 1)
        return;
    auto item = FTPicture::fromOutside(control, picture);
    const XmlElement* data = getCurrentStyle().engineItem.get();
    if (data && data->name() == QLatin1String("FTPicture"))
        item->readBaseXML(*data);
    // The goal is the size the picture was shown at (twips; 20 to a pixel at scale 1).
    const int goalWidth = getPictureGoalWidth();
    const int goalHeight = getPictureGoalHeight();
    if (goalWidth > 0 && goalHeight > 0) {
        const int width = std::max(1, (goalWidth + 10) / 20);
        const int height = std::max(1, (goalHeight + 10) / 20);
        if ((width != picture->width() || height != picture->height()) && Picture::isAcceptableSize(width, height))
            item->setPictureSize(width, height);
    }
    items.push_back(std::move(item));
}

void FtcRtfReader::shareRunTexts() {
    if (pendingTexts.empty())
        return;
    const auto whole = std::make_shared<const CompactText>(runTexts);
    runTexts = Text();
    for (const PendingText& pending : pendingTexts)
        pending.run->readCharacters(whole, pending.from, pending.count);
    pendingTexts.clear();
}

int FtcRtfReader::getInsertionLength() const {
    int length = 0;
    for (const auto& item : items)
        length += ftitem::lengthOf(*item);
    return length;
}

void FtcRtfReader::createNewParagraph(bool isLast) {
    FTInsertionPoint* caret = doc->getInsertionPoint();
    const FTInsertionOffset position = caret->getOffset();
    const int oldLength = currentParagraph->getLength();
    const int insertionOffset = position.offset;

    shareRunTexts();
    if (!items.empty()) {
        // Pictures the control does not take are left out by the paragraph and must not move
        // the caret.
        if (!control->AllowPictures) {
            items.erase(std::remove_if(items.begin(), items.end(),
                                       [](const auto& item) { return dynamic_cast<FTPicture*>(item.get()) != nullptr; }),
                        items.end());
        }
        const int inserted = getInsertionLength();
        // Made here from the file: nothing of theirs is measured yet.
        currentParagraph->insertObjects(insertionOffset, std::move(items), true);
        if (inserted > 0) {
            if (const std::optional<FTInsertionOffset> next = position.operator_add(inserted))
                caret->setInsertionPoint(*next, false);
        }
        items.clear();
    }

    // Text after the caret at the first paragraph end keeps its paragraph's own attributes.
    if (!firstParagraph || oldLength == 0 || insertionOffset == 0)
        updateParagraphAttributes();
    firstParagraph = false;

    if (!isLast)
        currentParagraph = doc->insertNewParagraph(currentParagraph, caret->getOffset().offset);
}

void FtcRtfReader::updateParagraphAttributes() {
    setParagraphAttributes();
    updateStyleAttributes();
}

void FtcRtfReader::setParagraphAttributes() {
    const RTFParagraphAttributes& a = getCurrentParagraphAttributes();
    FTParagraph& p = *currentParagraph;
    // Every setter below resets the paragraph's items; nothing between them measures one.
    const FTParagraph::HeldItemResets once(p);
    // The style the stylesheet registers under its number; style 0 is the document's own
    // default. Set first: the attributes below are the paragraph's own.
    p.setParagraphStyle(paragraphStyleId(a.styleNumber), false);
    p.setBeforeSpace(RTFUtilities::TWIPSToInches(wholeTwips(a.beforeSpace)));
    p.setAfterSpace(RTFUtilities::TWIPSToInches(wholeTwips(a.afterspace)));
    // "\sl" counts twentieths of a point of a 12-point line; 0 or less means single.
    const double spacing = std::isfinite(a.lineSpacing) ? a.lineSpacing / 240.0 : 0.0;
    p.setLineSpacing(spacing);
    p.setFirstIndent(RTFUtilities::TWIPSToInches(wholeTwips(a.firstIndent)));
    p.setLeftMargin(RTFUtilities::TWIPSToInches(wholeTwips(a.leftMargin)));
    p.setRightMargin(RTFUtilities::TWIPSToInches(wholeTwips(a.rightMargin)));
    p.setBackgroundColor(a.backgroundColor);
    p.setAlignment(engineAlignment(a.alignment));
    p.setPageBreak(a.pageBreak);
    p.clearTabStops();
    const std::size_t stops = std::min<std::size_t>(a.tabStops.size(), kMaxTabStops);
    for (std::size_t i = 0; i < stops; ++i)
        p.addTabStop(i < a.tabKinds.size() ? a.tabKinds[i] : 1, RTFUtilities::TWIPSToInches(a.tabStops[i]));
    // Kinds of stop that RTF has no word for come in the engine's own data.
    const XmlElement* data = getCurrentStyle().engineItem.get();
    if (data && data->name() == QLatin1String("FTParagraph") && data->hasAttribute(QStringLiteral("ts")))
        p.addXMLTabstops(data);
    p.verifyAttibutes();
    p.reset();
}

void FtcRtfReader::updateStyleAttributes() {
    if (currentParagraph->hasCharacters())
        return;
    const RTFCharacterStyle rtfStyle(getCurrentStyle());
    const FTCharacterStyle style(control, rtfStyle);
    currentParagraph->updateWithStyle(&style);
    // What the words of the mark do not carry, from the engine's own data.
    const XmlElement* data = getCurrentStyle().engineItem.get();
    const XmlElement* look = data && data->name() == QLatin1String("FTParagraph") ? data->firstChild() : nullptr;
    if (!look || look->name() != QLatin1String("FTStyleRun") || currentParagraph->getItemCount() == 0)
        return;
    if (auto* run = dynamic_cast<FTStyleRun*>(currentParagraph->getItem(0).get())) {
        run->readEngineData(*look);
        run->setCharacterStyleId(characterStyleId(run->getCharacterStyle()));
    }
}

void FtcRtfReader::handleEndOfParsing(RTFDocumentAttributes& attributes) {
    if (!items.empty()) {
        createNewParagraph(true);
        items.clear();
    }
    if (useDocumentAttributes) {
        using RTFUtilities::TWIPSToInches;
        FTUtilities::DocumentMargins page{TWIPSToInches(attributes.pageWidth), TWIPSToInches(attributes.pageHeight)};
        FTUtilities::DisplayMargins sides;
        sides.left = TWIPSToInches(attributes.leftMargin);
        sides.right = TWIPSToInches(attributes.rightMargin);
        sides.top = TWIPSToInches(attributes.topMargin);
        sides.bottom = TWIPSToInches(attributes.bottomMargin);
        // A file may hold any numbers; layout must never meet a page without a text area.
        FTUtilities::clampPageSetup(page, sides);
        doc->setLeftMargin(sides.left);
        doc->setRightMargin(sides.right);
        doc->setTopMargin(sides.top);
        doc->setBottomMargin(sides.bottom);
        doc->setPageSize(page.pageWidth, page.pageHeight);
    }
    if (const std::shared_ptr<XmlElement> own = getEngineDocument()) {
        addEngineDocument(*own);
    } else if (useDocumentAttributes) {
        for (const auto& style : getParagraphStyles()) {
            // Style 0 is the document's default style, which the document has already.
            if (style->getStyleNumber() != 0)
                doc->addParagraphStyle(std::make_shared<FTParagraphStyle>(control, *style));
        }
        for (const auto& style : getCharacterStyles())
            doc->addCharacterStyle(std::make_shared<FTCharacterStyle>(control, *style));
    } else {
        mapForeignStyles();
        for (const auto& style : foreignParagraphStyles)
            doc->addParagraphStyle(style);
        for (const auto& style : foreignCharacterStyles)
            doc->addCharacterStyle(style);
    }
    control->update(true, true, 0);
}

void FtcRtfReader::addEngineDocument(XmlElement& own) {
    // Read as the engine's own file is read: every style as it was written, its id included.
    // The default style and the file's strings are the document's own; an insertion keeps
    // the target's, and its styles go in under the ids mapEngineStyles gave them.
    mapEngineStyles();
    const auto give = [](XmlElement& element, const std::map<int, int>& ids) {
        const auto it = ids.find(toInt(element.attribute(QStringLiteral("sid"))));
        if (it != ids.end())
            element.setAttribute(QStringLiteral("sid"), QString::number(it->second));
    };
    for (XmlElement* list = own.firstChild(); list; list = list->nextSibling()) {
        if (list->name() == QLatin1String("version")) {
            if (useDocumentAttributes)
                doc->xmlHandleVersion(list);
            continue;
        }
        const bool paragraphs = list->name() == QLatin1String("ParagraphStyles");
        bool first = true;
        for (XmlElement* element = list->firstChild(); element; element = element->nextSibling()) {
            if (paragraphs) {
                if (std::exchange(first, false)) {
                    if (useDocumentAttributes)
                        doc->setDefaultParagraphStyle(std::make_shared<FTParagraphStyle>(control, element));
                } else if (useDocumentAttributes || !doc->hasParagraphStyle(element->attribute(QStringLiteral("n")))) {
                    give(*element, paragraphStyleIds);
                    doc->addParagraphStyle(std::make_shared<FTParagraphStyle>(control, element));
                }
            } else if (list->name() == QLatin1String("CharacterStyles")) {
                give(*element, characterIds);
                if (useDocumentAttributes || !doc->getCharacterStyle(toInt(element->attribute(QStringLiteral("sid")))))
                    doc->addCharacterStyle(std::make_shared<FTCharacterStyle>(control, element));
            }
        }
    }
}

int FtcRtfReader::paragraphStyleId(int number) {
    const std::shared_ptr<XmlElement> own = getEngineDocument();
    if (!own) {
        const bool styled = number > 0 && !lookUpStyle(QStringLiteral("s%1").arg(number)).isEmpty();
        if (!styled || useDocumentAttributes)
            return styled ? number : 0;
        mapForeignStyles();
        const auto it = foreignParagraphIds.find(number);
        return it == foreignParagraphIds.end() ? 0 : it->second;
    }
    // The engine's ids, by the numbers the RTF gave them; the first style is the default.
    if (!paragraphIdsRead) {
        paragraphIdsRead = true;
        for (const XmlElement* list = own->firstChild(); list; list = list->nextSibling()) {
            if (list->name() != QLatin1String("ParagraphStyles"))
                continue;
            bool first = true;
            for (const XmlElement* e = list->firstChild(); e; e = e->nextSibling()) {
                const int id = std::exchange(first, false) ? 0 : toInt(e->attribute(QStringLiteral("sid")));
                paragraphIds.emplace(toInt(e->attribute(QStringLiteral("rtf"))), id);
            }
        }
    }
    const auto it = paragraphIds.find(number);
    if (it == paragraphIds.end())
        return 0;
    mapEngineStyles();
    const auto given = paragraphStyleIds.find(it->second);
    return given == paragraphStyleIds.end() ? it->second : given->second;
}

int FtcRtfReader::characterStyleId(int id) {
    mapEngineStyles();
    const auto it = characterIds.find(id);
    return it == characterIds.end() ? id : it->second;
}

void FtcRtfReader::mapEngineStyles() {
    if (useDocumentAttributes || std::exchange(stylesMapped, true))
        return;
    const std::shared_ptr<XmlElement> own = getEngineDocument();
    if (!own)
        return;
    // The document's style is this one when it writes what the element holds.
    const auto same = [](FTCharacterStyle& style, const XmlElement& element) {
        const auto written = XmlElement::create(element.name());
        style.getXML(written.get());
        for (const auto& [name, value] : written->attributes())
            if (element.attribute(name) != value)
                return false;
        return true;
    };
    for (const XmlElement* list = own->firstChild(); list; list = list->nextSibling()) {
        const bool paragraphs = list->name() == QLatin1String("ParagraphStyles");
        if (!paragraphs && list->name() != QLatin1String("CharacterStyles"))
            continue;
        bool first = true;
        for (const XmlElement* e = list->firstChild(); e; e = e->nextSibling()) {
            const int id = toInt(e->attribute(QStringLiteral("sid")));
            if (paragraphs) {
                if (std::exchange(first, false))
                    continue; // the default style: the document's own
                const QString name = e->attribute(QStringLiteral("n"));
                if (doc->hasParagraphStyle(name))
                    paragraphStyleIds[id] = doc->getParagraphStyle(name)->getId();
                else if (const auto taken = doc->getParagraphStyle(id); taken && taken->getId() == id)
                    paragraphStyleIds[id] = freeStyleId();
            } else if (const auto taken = doc->getCharacterStyle(id); taken && !same(*taken, *e)) {
                characterIds[id] = freeStyleId();
            }
        }
    }
}

namespace {

// True when both styles write the same look and name, whatever their ids.
bool sameLook(FTCharacterStyle& a, FTCharacterStyle& b) {
    const auto written = [](FTCharacterStyle& style) {
        const auto element = XmlElement::create(QStringLiteral("FTCharacterStyle"));
        style.getXML(element.get());
        element->removeAttribute(QStringLiteral("sid"));
        return element->attributes();
    };
    return written(a) == written(b);
}

// True when a paragraph style of the document has id (its default style has 0).
bool paragraphStyleTaken(const FTDocument& doc, int id) {
    const std::shared_ptr<FTParagraphStyle> style = doc.getParagraphStyle(id);
    return style && style->getId() == id;
}

} // namespace

void FtcRtfReader::mapForeignStyles() {
    if (std::exchange(foreignStylesMapped, true))
        return;
    for (const auto& rtfStyle : getParagraphStyles()) {
        const int number = rtfStyle->getStyleNumber();
        if (number == 0)
            continue; // the document's default style
        auto style = std::make_shared<FTParagraphStyle>(control, *rtfStyle);
        if (doc->hasParagraphStyle(style->getStyleName())) {
            foreignParagraphIds[number] = doc->getParagraphStyle(style->getStyleName())->getId();
            continue;
        }
        if (paragraphStyleTaken(*doc, number))
            style->setId(freeStyleId());
        foreignParagraphIds[number] = style->getId();
        foreignParagraphStyles.push_back(std::move(style));
    }
    for (const auto& rtfStyle : getCharacterStyles()) {
        const int number = rtfStyle->getStyleNumber();
        auto style = std::make_shared<FTCharacterStyle>(control, *rtfStyle);
        std::shared_ptr<FTCharacterStyle> same = doc->getCharacterStyle(number);
        if (!same || !sameLook(*same, *style))
            same = doc->getCharacterStyle(style->getStyleName());
        if (same && sameLook(*same, *style)) {
            foreignCharacterIds[number] = same->getId();
            continue;
        }
        if (doc->getCharacterStyle(number))
            style->setId(freeStyleId());
        foreignCharacterIds[number] = style->getId();
        foreignCharacterStyles.push_back(std::move(style));
    }
}

int FtcRtfReader::foreignCharacterStyleId(int number) {
    if (number == 0)
        return 0;
    mapForeignStyles();
    const auto it = foreignCharacterIds.find(number);
    return it == foreignCharacterIds.end() ? 0 : it->second;
}

int FtcRtfReader::freeStyleId() const {
    int id = FTUtilities::getNewID();
    while (doc->getCharacterStyle(id) || paragraphStyleTaken(*doc, id))
        id = FTUtilities::getNewID();
    return id;
}
