/*
 * Collects paragraphs, styles and document settings through its setters and turns them into one
 * RTF text in getRTF. A setter acts on the context that getContext picks: the open group's,
 * otherwise the current paragraph's, or the default context before the first newParagraph. getRTF
 * first gathers the fonts and colours in use, then writes the font and colour tables, which store
 * each entry's number in fontList and colorList. Styles and paragraphs look those numbers up while
 * they are written, so the order of the steps in getRTF matters.
 */
#include "rtf/RTFWriter.h"

#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "rtf/RTFCharacterStyle.h"
#include "rtf/RTFContext.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFUtilities.h"

#include <QSet>

namespace {

// Takes one UTF-16 unit. 0xFFFD is 65533, above 32767, so it is written as 65533 - 65536 = -3.
void appendUnicodeEscape(QString& out, char32_t unit) {
    // \u takes a signed 16-bit value.
    const int value = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
    out += QStringLiteral("\\uc0\\u%1 ").arg(value);
}

void appendHexEscape(QString& out, char32_t c) {
    // Padded to two digits, because a reader takes exactly two after the mark: a tab becomes
    // "\'09". The callers pass values up to 255.
    out += QStringLiteral("\\'%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0'));
}

// Escapes text for RTF. In names (font table, stylesheet) the entry ends at ";" and
// "\'" is read in the entry's character set, so there ";" and control characters are
// hex-escaped and everything outside ASCII is a Unicode escape.
QString escape(const Text& text, bool inName) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char32_t c : text) {
        if (c == U'\\' || c == U'{' || c == U'}') {
            out += QLatin1Char('\\');
            out += QChar(static_cast<char16_t>(c));
        } else if (inName && (c == U';' || c < 32)) {
            appendHexEscape(out, c);
        } else if (c <= 127) {
            out += QChar(static_cast<char16_t>(c));
        } else if (c >= 160 && c <= 255 && !inName) {
            // Readers take "\'" in the document's ANSI code page, Windows-1252, which agrees
            // with Unicode from 160 on; its 128-159 are other characters ("\'80" is the euro).
            appendHexEscape(out, c);
        } else if (c <= 0xFFFF) {
            appendUnicodeEscape(out, c);
        } else if (c <= 0x10FFFF) {
            // Beyond 16 bits: the UTF-16 surrogate pair, which RTF readers join again.
            const char32_t v = c - 0x10000;
            // For U+1F600 v is 0xF600: the high ten bits, 0x3D, give 0xD83D and the low ten,
            // 0x200, give 0xDE00, written as -10179 and -8704.
            appendUnicodeEscape(out, 0xD800 + (v >> 10));
            appendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            appendUnicodeEscape(out, 0xFFFD);
        }
    }
    return out;
}

QString escapeName(const QString& name) { return escape(toText(name), true); }

} // namespace

// Settings made before the first newParagraph go to the default context. It is not in contextList,
// so writeContent does not write it as a paragraph.
RTFWriter::RTFWriter() : defaultContext(std::make_shared<RTFContext>()) { currentContext = defaultContext; }

RTFWriter::~RTFWriter() = default;

// A null style throws here, so the loops over the list need no null test. The order of adding is
// the order in the stylesheet and decides which style keeps a number that two share.
void RTFWriter::addCharacterStyle(std::shared_ptr<RTFCharacterStyle> style) {
    characterStyles.push_back(requireObject(style, "character style"));
}

void RTFWriter::addParagraphStyle(std::shared_ptr<RTFParagraphStyle> style) {
    paragraphStyles.push_back(requireObject(style, "paragraph style"));
}

// Null is accepted and means no default style; the methods that use it test for that.
void RTFWriter::setDefaultParagraphStyle(std::shared_ptr<RTFParagraphStyle> style) {
    defaultParagraphStyle = std::move(style);
}

void RTFWriter::addTabStop(double position, int kind) { getContext().addTabStop(position, kind); }

// From here on the setters reach the paragraph's own context again.
void RTFWriter::endGroup() { subcontext.reset(); }

void RTFWriter::newParagraph() {
    currentContext = std::make_shared<RTFContext>();
    contextList.push_back(currentContext);
    // Without this, a group left open in the previous paragraph would go on receiving the new
    // paragraph's settings.
    subcontext.reset();
}

// Groups do not nest: a second call without endGroup makes another subcontext of the paragraph,
// and the setters move on to that one.
void RTFWriter::startGroup() { subcontext = currentContext->newSubcontext(); }

// The first style with the name wins, and an unknown name gives an empty string. The style's
// attributes follow its number, so a reader that ignores the stylesheet still shows the look. The
// number is final only once writeStylesheet has run.
QString RTFWriter::getCharacterStyle(const QString& name) const {
    for (const auto& style : characterStyles) {
        if (textEquals(style->getStyleName(), name))
            return QStringLiteral("\\cs%1 ").arg(style->getStyleNumber()) + style->getAttributes(*this);
    }
    return QString();
}

// Gives the bare number, such as "2", that writeColorTable stored for this colour; the caller adds
// the control word.
QString RTFWriter::getColorNumber(const Color& colour) const {
    return colorList.value(RTFUtilities::colorToString(colour));
}

// Gives the whole control word, such as "\f2", unlike getColorNumber.
QString RTFWriter::getFontNumber(const QString& name) const { return fontList.value(name); }

QString RTFWriter::getParagraphStyle(const QString& name) const {
    for (const auto& style : paragraphStyles) {
        if (textEquals(style->getStyleName(), name))
            return QStringLiteral("\\s%1 ").arg(style->getStyleNumber()) + style->getAttributes(*this);
    }
    return QString();
}

// The output and both lists are rebuilt on each call, so settings added after an earlier call are
// included.
QString RTFWriter::getRTF() {
    rtfData.clear();
    findFontNames();
    findColors();
    writeProlog();
    writeFontTable();
    writeColorTable();
    writeStylesheet();
    // Must follow writeStylesheet, because it records the style numbers settled there.
    writeEngineDocument();
    writeInfogroup();
    writePreliminaries();
    writeContent();
    // Closes the group that writeProlog opened.
    rtfData << QStringLiteral("}");
    return rtfData.join(QString());
}

void RTFWriter::setAfterSpace(double inches) { getContext().afterSpace = inches; }

// The caller passes the number of an RTFAlignment value, 0 to 4; the cast does not check the
// range.
void RTFWriter::setAlignment(int alignment) {
    getContext().alignment = static_cast<RTFUtilities::RTFAlignment>(alignment);
}

void RTFWriter::setBackgroundColor(const Color& colour) {
    RTFContext& context = getContext();
    context.backgroundColor = colour;
    // The colour alone cannot show whether one was given, so the flag says that it counts.
    context.useBackgroundColor = true;
}

void RTFWriter::setBeforeSpace(double inches) { getContext().beforeSpace = inches; }

void RTFWriter::setBold() { getContext().bold = true; }

void RTFWriter::setCharacterStyle(const QString& name) { getContext().characterStyleName = name; }

// Stored in twips at once: 1.25 inches become 1800.
void RTFWriter::setDocumentMargins(double left, double right, double top, double bottom) {
    docAttributes.leftMargin = RTFUtilities::inchesToTWIPS(left);
    docAttributes.rightMargin = RTFUtilities::inchesToTWIPS(right);
    docAttributes.topMargin = RTFUtilities::inchesToTWIPS(top);
    docAttributes.bottomMargin = RTFUtilities::inchesToTWIPS(bottom);
}

void RTFWriter::setFirstIndent(double inches) { getContext().firstIndent = inches; }

void RTFWriter::setFont(const QString& name) { getContext().font = name; }

void RTFWriter::setFontSize(int points) { getContext().fontSize = points; }

void RTFWriter::setForegroundColor(const Color& colour) {
    RTFContext& context = getContext();
    context.foregroundColor = colour;
    context.useForegroundColor = true;
}

void RTFWriter::setItalic() { getContext().italic = true; }

void RTFWriter::setLeftMargin(double inches) { getContext().leftMargin = inches; }

void RTFWriter::setLineSpacing(double multiple) { getContext().lineSpacing = multiple; }

void RTFWriter::setPageBreak() { getContext().pageBreak = true; }

void RTFWriter::setPageSize(double width, double height) {
    docAttributes.pageWidth = RTFUtilities::inchesToTWIPS(width);
    docAttributes.pageHeight = RTFUtilities::inchesToTWIPS(height);
}

void RTFWriter::setParagraphBackgroundColor(const Color& colour) {
    RTFContext& context = getContext();
    context.paragraphBackgroundColor = colour;
    context.useParagraphBackgroundColor = true;
}

void RTFWriter::setParagraphStyle(const QString& name) { getContext().paragraphStyleName = name; }

// Stored as it is, without escaping, so it must already be RTF.
void RTFWriter::setPicture(const QString& pictData) { getContext().pictData = pictData; }

void RTFWriter::setPictureGoalSize(double width, double height) {
    RTFContext& context = getContext();
    context.pictureGoalWidth = width;
    context.pictureGoalHeight = height;
}

void RTFWriter::setPlain() { getContext().plain = true; }

void RTFWriter::setRightMargin(double inches) { getContext().rightMargin = inches; }

void RTFWriter::setStrikeThrough() { getContext().strikeThrough = true; }

void RTFWriter::setSubscript(int points) { getContext().setSubscript(points); }

void RTFWriter::setSuperscript(int points) { getContext().setSuperscript(points); }

// Escaped once, here. A second call on the same context replaces the text instead of adding to it.
void RTFWriter::setText(const Text& text) { getContext().text = escape(text, false); }

void RTFWriter::setUnderline() { getContext().underline = true; }

void RTFWriter::setWholeLook() { getContext().wholeLook = true; }

// Just the pointer is kept; the element is read when getRTF runs. setEngineData, in contrast,
// turns its element into text at once.
void RTFWriter::setEngineDocument(std::shared_ptr<const XmlElement> element) { engineDocument = std::move(element); }

void RTFWriter::setEngineData(const XmlElement& element) {
    // An element with neither attributes nor children says nothing, so the context's engineData is
    // left as it was.
    if (element.attributes().empty() && !element.firstChild())
        return;
    getContext().engineData = RTFUtilities::engineDataToRtf(writeXml(element, false));
}

// Goes through the default context, the paragraphs and the styles, because a colour missed here
// gets no entry in the colour table. A new place that holds colours must be added here too.
void RTFWriter::findColors() {
    colorList.clear();
    // Black is always colour 1.
    colorList.enter(RTFUtilities::colorToString(Color::black()));
    defaultContext->findColors(colorList);
    for (const auto& context : contextList)
        context->findColors(colorList);
    for (const auto& style : characterStyles)
        style->findColors(colorList);
    if (defaultParagraphStyle)
        defaultParagraphStyle->findColors(colorList);
    for (const auto& style : paragraphStyles)
        style->findColors(colorList);
}

void RTFWriter::findFontNames() {
    fontList.clear();
    defaultContext->findFontNames(fontList);
    for (const auto& context : contextList)
        context->findFontNames(fontList);
    // An empty name means that the style gives no font, and it must not become a table entry.
    if (defaultParagraphStyle && !defaultParagraphStyle->getFontName().isEmpty())
        fontList.enter(defaultParagraphStyle->getFontName());
    for (const auto& style : paragraphStyles) {
        if (!style->getFontName().isEmpty())
            fontList.enter(style->getFontName());
    }
    for (const auto& style : characterStyles) {
        if (!style->getFontName().isEmpty())
            fontList.enter(style->getFontName());
    }
    // The default context's font is written as font 0 on its own.
    if (!defaultContext->font.isEmpty())
        fontList.remove(defaultContext->font);
}

RTFContext& RTFWriter::getContext() { return subcontext ? *subcontext : *currentContext; }

// "\deff0" makes font 0 the document's default. That is the default context's font or, if it has
// none, the first one gathered.
void RTFWriter::writeProlog() { rtfData << QStringLiteral("{\\rtf1 \\ansi \\deff0 "); }

void RTFWriter::writeFontTable() {
    rtfData << QStringLiteral("{\\fonttbl ");
    const QString defaultFont = defaultContext->font;
    // With a default font and two others the numbers are 0, 1 and 2; without a default font the
    // others start at 0.
    int number = 0;
    if (!defaultFont.isEmpty()) {
        rtfData << QStringLiteral("{\\f0\\fnil ") + escapeName(defaultFont) + QStringLiteral(";}");
        number = 1;
    }
    const QStringList names = fontList.keys();
    for (const QString& name : names) {
        rtfData << QStringLiteral("{\\f%1\\fnil ").arg(number) + escapeName(name) + QStringLiteral(";}");
        // The list now holds the word that getFontNumber returns. The loop runs over a separate
        // list of names, so changing values here does not disturb it.
        fontList.setValue(name, QStringLiteral("\\f%1").arg(number));
        ++number;
    }
    // findFontNames took this font out so that the loop would not write it twice; it goes back in
    // so that lookups find it.
    if (!defaultFont.isEmpty())
        fontList.setValue(defaultFont, QStringLiteral("\\f0"));
    rtfData << QStringLiteral("}");
}

void RTFWriter::writeColorTable() {
    // The lone ";" is entry 0, the reader's automatic colour, which is why the numbering below
    // starts at 1.
    rtfData << QStringLiteral("{\\colortbl ;");
    const QStringList keys = colorList.keys();
    int number = 1;
    for (const QString& key : keys) {
        // The key made by colorToString is taken apart again: "255 128 0" becomes
        // "\red255\green128\blue0;".
        const QStringList rgb = key.split(QLatin1Char(' '));
        rtfData << QStringLiteral("\\red%1\\green%2\\blue%3;").arg(rgb.value(0), rgb.value(1), rgb.value(2));
        colorList.setValue(key, QString::number(number));
        ++number;
    }
    rtfData << QStringLiteral("}");
}

void RTFWriter::writeStylesheet() {
    if (!defaultParagraphStyle && paragraphStyles.empty() && characterStyles.empty())
        return;
    rtfData << QStringLiteral("{\\stylesheet ");
    // Style 0 is the default paragraph style; every other style keeps its own number (the
    // engine's id) unless it is not positive or an earlier style has it; those get the free
    // numbers in order.
    std::vector<RTFCharacterStyle*> all;
    // Paragraph styles come first, so when a character style has the same number, the paragraph
    // style keeps it.
    for (const auto& style : paragraphStyles)
        all.push_back(style.get());
    for (const auto& style : characterStyles)
        all.push_back(style.get());
    QSet<int> used;
    if (defaultParagraphStyle)
        used.insert(0);
    // Handing out waits until the kept numbers are all known; otherwise a free number could be one
    // that a later style brings along. With a default style and the numbers 5, 5 and 0, the first
    // keeps 5 and the others get 1 and 2.
    std::vector<RTFCharacterStyle*> unnumbered;
    for (RTFCharacterStyle* style : all) {
        const int number = style->getStyleNumber();
        if (number <= 0 || used.contains(number))
            unnumbered.push_back(style);
        else
            used.insert(number);
    }
    int next = 0;
    for (RTFCharacterStyle* style : unnumbered) {
        while (used.contains(next))
            ++next;
        // Changes the style itself, because getParagraphStyle, getCharacterStyle and
        // writeEngineDocument read the number from it later.
        style->setStyleNumber(next);
        used.insert(next);
    }
    if (defaultParagraphStyle) {
        defaultParagraphStyle->setStyleNumber(0);
        writeParagraphStyle(*defaultParagraphStyle);
    }
    for (const auto& style : paragraphStyles)
        writeParagraphStyle(*style);
    for (const auto& style : characterStyles)
        writeCharacterStyle(*style);
    rtfData << QStringLiteral("}");
}

void RTFWriter::writeEngineDocument() {
    auto root = XmlElement::create(QStringLiteral("root"));
    auto paragraph = XmlElement::create(QStringLiteral("ParagraphStyles"));
    auto character = XmlElement::create(QStringLiteral("CharacterStyles"));
    bool any = false;
    // Copies the name and attributes but no children. Working on a copy lets the "rtf" attribute
    // be added below without changing the engine's own element.
    auto copyOf = [](const XmlElement& element) {
        auto copy = XmlElement::create(element.name());
        for (const auto& [name, value] : element.attributes())
            copy->setAttribute(name, value);
        return copy;
    };
    if (engineDocument) {
        root->appendChild(copyOf(*engineDocument));
        any = true;
    }
    auto add = [&](XmlElement& list, const RTFCharacterStyle* style) {
        // A style without engine data is left out here, though it still stands in the stylesheet.
        if (!style || !style->getEngineElement())
            return;
        auto copy = copyOf(*style->getEngineElement());
        // The number the RTF gave it, by which the body names it.
        copy->setAttribute(QStringLiteral("rtf"), QString::number(style->getStyleNumber()));
        list.appendChild(copy);
        any = true;
    };
    // The default style first, as the engine's own file has it.
    add(*paragraph, defaultParagraphStyle.get());
    for (const auto& style : paragraphStyles)
        add(*paragraph, style.get());
    for (const auto& style : characterStyles)
        add(*character, style.get());
    // With no document element and no style data, the whole destination is left out.
    if (!any)
        return;
    root->appendChild(paragraph);
    root->appendChild(character);
    // Both values go into one arg call: with two calls in a row, a "%2" inside the XML text could
    // be taken for a place marker.
    rtfData << QStringLiteral("{%1 %2}").arg(QLatin1String(RTFUtilities::kEngineDestination),
                                             RTFUtilities::engineDataToRtf(writeXml(*root, false)));
}

void RTFWriter::writeParagraphStyle(const RTFParagraphStyle& style) {
    // Readers need a name for style 0; the engine's default style often has none.
    QString name = style.getStyleName();
    // Compares addresses, so just the default style object gets this name; another style without a
    // name stays nameless. The style itself is not changed.
    if (name.isEmpty() && &style == defaultParagraphStyle.get())
        name = QStringLiteral("Normal");
    // The name is appended after arg has run, so a "%1" in it stays plain text. The ";" ends the
    // entry, which is why escapeName hides any inside the name.
    rtfData << QStringLiteral("{\\s%1 ").arg(style.getStyleNumber()) + style.getAttributes(*this)
            + escapeName(name) + QStringLiteral(";}");
}

void RTFWriter::writeCharacterStyle(const RTFCharacterStyle& style) {
    // "\*" lets readers that do not know character styles skip the entry, and "\additive" makes
    // its attributes add to those of the paragraph style.
    rtfData << QStringLiteral("{\\*\\cs%1 \\additive ").arg(style.getStyleNumber()) + style.getAttributes(*this)
            + escapeName(style.getStyleName()) + QStringLiteral(";}");
}

void RTFWriter::writeInfogroup() {}

void RTFWriter::writePreliminaries() {
    rtfData << QStringLiteral("\\margl%1 ").arg(docAttributes.leftMargin);
    rtfData << QStringLiteral("\\margr%1 ").arg(docAttributes.rightMargin);
    rtfData << QStringLiteral("\\margt%1 ").arg(docAttributes.topMargin);
    rtfData << QStringLiteral("\\margb%1 ").arg(docAttributes.bottomMargin);
    // Twips like the margins: a page of 8.5 by 11 inches gives 12240 and 15840.
    rtfData << QStringLiteral("\\paperw%1 ").arg(docAttributes.pageWidth);
    rtfData << QStringLiteral("\\paperh%1 ").arg(docAttributes.pageHeight);
}

void RTFWriter::writeContent() {
    // Every paragraph ends with its mark, the last one too: without it readers drop an empty
    // last paragraph and forget the paragraph formatting of one that holds a picture.
    for (const auto& context : contextList) {
        // "\pard" clears the paragraph formatting left by the paragraph before, and the braces
        // keep this one's character formatting from reaching the next.
        rtfData << QStringLiteral("{\\pard ");
        // The context gets the writer so that it can ask for font, colour and style numbers, which
        // exist by now.
        rtfData << context->getRTF(*this);
        // The mark stands inside the group, where this paragraph's formatting still holds.
        rtfData << QStringLiteral("\\par}");
    }
}
