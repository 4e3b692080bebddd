/*
 * Turns a tree of formatting contexts into RTF text. A context gets most of its values through
 * public fields, and newSubcontext hangs groups for its runs beneath it. Once the tree is filled,
 * findColors and findFontNames walk it to collect table keys, and getRTF walks it again, asking
 * the writer for the numbers of those keys; the collecting passes therefore come first. Within a
 * context getRTF writes style words, then direct formatting, then content and last the groups, so
 * later words override earlier ones and the groups inherit what stands before them.
 */
#include "rtf/RTFContext.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/Text.h"
#include "rtf/RTFDictionary.h"
#include "rtf/RTFWriter.h"

#include <QStringList>

#include <algorithm>

using RTFUtilities::RTFAlignment;

namespace {

// The picture group with its shown size in twips after "{\\pict". Goal sizes are rounded,
// not truncated: a size of whole points would otherwise lose a twip to the division by 72.
QString pictureWithGoal(const QString& pictData, double width, double height) {
    const QLatin1String head("{\\pict");
    // Without both sizes, or when the data does not open with the expected head, there is no value
    // or no place to insert it, so the data goes out unchanged.
    if (width <= 0 || height <= 0 || !pictData.startsWith(head))
        return pictData;
    // An inch has 1440 twips, so a width of 0.5 gives \picwgoal720.
    const auto twips = [](double inches) { return roundHalfAway(inches * 1440.0); };
    QString out;
    out.reserve(pictData.size() + 40);
    out += head;
    out += QStringLiteral("\\picwgoal%1\\pichgoal%2").arg(twips(width)).arg(twips(height));
    out += QStringView(pictData).mid(head.size());
    return out;
}

// Whether words hold word with a number ("\\sb" in "\\qc \\sb240 ").
bool hasWord(const QString& words, const char* word) {
    // The character after the match decides, because longer control words begin with the same
    // letters: in \sbasedon0 \sb240 the first \sb is followed by a letter and passed over, the
    // second by a digit and accepted. A minus sign counts too, for values such as \fi-360.
    const QLatin1String w(word);
    for (qsizetype at = words.indexOf(w); at >= 0; at = words.indexOf(w, at + 1)) {
        const qsizetype next = at + w.size();
        if (next < words.size() && (words[next].isDigit() || words[next] == QLatin1Char('-')))
            return true;
    }
    return false;
}

// The closing space ends the control word, so that text written next cannot run into its number.
QString twipsWord(const char* word, double inches) {
    return QStringLiteral("%1%2 ").arg(QLatin1String(word)).arg(RTFUtilities::inchesToTWIPS(inches));
}
} // namespace

void RTFContext::addTabStop(double position, int kind) {
    tabstops.push_back(position);
    tabKinds.push_back(kind);
}

// Copies the same fields that Operator_Compare tests, so a new attribute has to be added to both
// to keep a copy equal to its source.
void RTFContext::copyAttributes(const RTFContext* other) {
    requireObject(other, "context");
    afterSpace = other->afterSpace;
    alignment = other->alignment;
    backgroundColor = other->backgroundColor;
    beforeSpace = other->beforeSpace;
    bold = other->bold;
    characterStyleName = other->characterStyleName;
    font = other->font;
    fontSize = other->fontSize;
    paragraphBackgroundColor = other->paragraphBackgroundColor;
    foregroundColor = other->foregroundColor;
    italic = other->italic;
    pageBreak = other->pageBreak;
    paragraphStyleName = other->paragraphStyleName;
    plain = other->plain;
    strikeThrough = other->strikeThrough;
    underline = other->underline;
    useBackgroundColor = other->useBackgroundColor;
    useForegroundColor = other->useForegroundColor;
    useParagraphBackgroundColor = other->useParagraphBackgroundColor;
}

QString RTFContext::dump() const {
    QStringList flags;
    if (bold)
        flags << QStringLiteral("bold");
    if (italic)
        flags << QStringLiteral("italic");
    if (plain)
        flags << QStringLiteral("plain");
    if (strikeThrough)
        flags << QStringLiteral("strikethrough");
    if (underline)
        flags << QStringLiteral("underline");
    if (!pictData.isEmpty())
        flags << QStringLiteral("picture");
    QStringList lines;
    lines << flags.join(QLatin1Char(' '));
    lines << QStringLiteral("font = ") + font;
    lines << QStringLiteral("font size = %1").arg(fontSize);
    lines << QStringLiteral("space before = %1").arg(RTFUtilities::inchesToTWIPS(beforeSpace));
    lines << QStringLiteral("space after = %1").arg(RTFUtilities::inchesToTWIPS(afterSpace));
    lines << QStringLiteral("alignment = %1").arg(static_cast<int>(alignment));
    lines << QStringLiteral("paragraph style = ") + paragraphStyleName;
    lines << QStringLiteral("character style = ") + characterStyleName;
    lines << QStringLiteral("text = ") + text;
    return lines.join(QLatin1Char('\n'));
}

void RTFContext::findColors(RTFDictionary& colours) const {
    if (useBackgroundColor)
        colours.enter(RTFUtilities::colorToString(backgroundColor));
    if (useForegroundColor)
        colours.enter(RTFUtilities::colorToString(foregroundColor));
    if (useParagraphBackgroundColor)
        colours.enter(RTFUtilities::colorToString(paragraphBackgroundColor));
    for (const auto& sub : contextList)
        sub->findColors(colours);
}

void RTFContext::findFontNames(RTFDictionary& fonts) const {
    // getRTF skips an empty font name in the same way, so it asks for no number for a name that
    // was not entered.
    if (!font.isEmpty())
        fonts.enter(font);
    for (const auto& sub : contextList)
        sub->findFontNames(fonts);
}

QString RTFContext::getRTF(const RTFWriter& writer) const {
    QString out;
    if (pageBreak)
        out += QLatin1String("\\pagebb");
    const QString styleWords = paragraphStyleName.isEmpty() ? QString() : writer.getParagraphStyle(paragraphStyleName);
    out += styleWords;
    if (!characterStyleName.isEmpty())
        out += writer.getCharacterStyle(characterStyleName);
    switch (alignment) {
    case RTFAlignment::Left:
        out += QLatin1String("\\ql ");
        break;
    case RTFAlignment::Center:
        out += QLatin1String("\\qc ");
        break;
    case RTFAlignment::Right:
        out += QLatin1String("\\qr ");
        break;
    case RTFAlignment::Justified:
        out += QLatin1String("\\qf ");
        break;
    // Without an alignment word the one from the paragraph style stays in force.
    default:
        break;
    }
    // Where the style's words give a spacing or indent, the paragraph states its own, none
    // included: readers take the style's for those it leaves out.
    if (beforeSpace > 0 || hasWord(styleWords, "\\sb"))
        out += twipsWord("\\sb", std::max(beforeSpace, 0.0));
    if (afterSpace > 0 || hasWord(styleWords, "\\sa"))
        out += twipsWord("\\sa", std::max(afterSpace, 0.0));
    if (lineSpacing > 0)
        out += QStringLiteral("\\sl%1 \\slmult1 ").arg(RTFUtilities::lineSpacingToTWIPS(lineSpacing));
    // Indents may be negative, so the test is for nonzero and nothing is clamped. With \li720 in
    // the style and a left margin of 0, \li0 is written to cancel the style's indent.
    if (leftMargin != 0 || hasWord(styleWords, "\\li"))
        out += twipsWord("\\li", leftMargin);
    if (rightMargin != 0 || hasWord(styleWords, "\\ri"))
        out += twipsWord("\\ri", rightMargin);
    if (firstIndent != 0 || hasWord(styleWords, "\\fi"))
        out += twipsWord("\\fi", firstIndent);
    if (useParagraphBackgroundColor)
        out += QStringLiteral("\\cbpat%1 ").arg(writer.getColorNumber(paragraphBackgroundColor));
    if (!font.isEmpty())
        out += writer.getFontNumber(font) + QLatin1Char(' ');
    if (fontSize > 0)
        out += QStringLiteral("\\fs%1 ").arg(2 * static_cast<qint64>(fontSize));
    // A run group says what it does not have too.
    const bool full = group || wholeLook;
    if (bold || full)
        out += bold ? QLatin1String("\\b ") : QLatin1String("\\b0 ");
    if (italic || full)
        out += italic ? QLatin1String("\\i ") : QLatin1String("\\i0 ");
    if (underline || full)
        out += underline ? QLatin1String("\\ul ") : QLatin1String("\\ulnone ");
    if (strikeThrough || full)
        out += strikeThrough ? QLatin1String("\\strike ") : QLatin1String("\\strike0 ");
    // A group without a colour of its own is black, the table's colour 1.
    if (useForegroundColor || full)
        out += QStringLiteral("\\cf%1 ").arg(
            writer.getColorNumber(useForegroundColor ? foregroundColor : Color::black()));
    if (useBackgroundColor) {
        const QString n = writer.getColorNumber(backgroundColor);
        // arg replaces both %1 markers with the one colour number, so \chcbpat and \cb name the
        // same table entry.
        out += QStringLiteral("\\chshdng0\\chcbpat%1 \\cb%1 ").arg(n);
    } else if (full) {
        // Colour 0 stands for the default, which ends a background that the paragraph style would
        // otherwise pass on to the group.
        out += QLatin1String("\\chcbpat0 \\cb0 ");
    }
    if (scriptLevel < 0)
        out += QLatin1String("\\sub ");
    else if (scriptLevel > 0)
        out += QLatin1String("\\super ");
    else if (full)
        out += QLatin1String("\\nosupersub ");
    for (std::size_t i = 0; i < tabstops.size(); ++i) {
        // tabKinds is a public field and may be shorter than tabstops; a stop without a kind
        // counts as a left tab.
        const int kind = i < tabKinds.size() ? tabKinds[i] : 1;
        // The kind word has to precede the \tx it applies to: a right tab at 2 inches gives
        // \tqr\tx2880, while a left tab has no kind word.
        if (kind == 2)
            out += QLatin1String("\\tqc");
        else if (kind == 3)
            out += QLatin1String("\\tqr");
        else if (kind == 4)
            out += QLatin1String("\\tqdec");
        out += twipsWord("\\tx", tabstops[i]);
    }
    // The two-argument form of arg fills both markers in one pass, so a percent sign and digit
    // inside engineData are not mistaken for a marker.
    if (!engineData.isEmpty())
        out += QStringLiteral("{%1 %2}").arg(QLatin1String(RTFUtilities::kEngineDestination), engineData);
    if (!pictData.isEmpty())
        out += pictureWithGoal(pictData, pictureGoalWidth, pictureGoalHeight);
    else
        out += text;
    // The braces end each group's formatting at its close, so one run's words do not reach the
    // next.
    for (const auto& sub : contextList) {
        out += QLatin1Char('{');
        out += sub->getRTF(writer);
        out += QLatin1Char('}');
    }
    return out;
}

std::shared_ptr<RTFContext> RTFContext::newSubcontext() {
    auto sub = std::make_shared<RTFContext>();
    sub->group = true;
    // The list and the caller share the object, so values the caller sets later still reach the
    // output.
    contextList.push_back(sub);
    return sub;
}

int RTFContext::Operator_Compare(const RTFContext* other) const {
    requireObject(other, "context");
    const QString tab(QLatin1Char('\t'));
    // A tab against another single character counts as equal whatever their formatting, so the
    // attributes are not looked at.
    if (text.size() == 1 && other->text.size() == 1 && (text == tab || other->text == tab))
        return 0;
    // Names compare as the engine compares names: without regard to letter case.
    const bool same = afterSpace == other->afterSpace && alignment == other->alignment
        && backgroundColor == other->backgroundColor && beforeSpace == other->beforeSpace
        && bold == other->bold && textEquals(characterStyleName, other->characterStyleName)
        && textEquals(font, other->font) && fontSize == other->fontSize
        && paragraphBackgroundColor == other->paragraphBackgroundColor
        && foregroundColor == other->foregroundColor && italic == other->italic
        && pageBreak == other->pageBreak && textEquals(paragraphStyleName, other->paragraphStyleName)
        && plain == other->plain && strikeThrough == other->strikeThrough
        && underline == other->underline && useBackgroundColor == other->useBackgroundColor
        && useForegroundColor == other->useForegroundColor
        && useParagraphBackgroundColor == other->useParagraphBackgroundColor;
    // -1 means only different, not smaller: swapping the two contexts gives -1 as well, so the
    // result cannot serve for sorting.
    return same ? 0 : -1;
}

void RTFContext::setSubscript(int size) {
    scriptLevel = -1;
    fontSize = size;
}

void RTFContext::setSuperscript(int size) {
    scriptLevel = 1;
    fontSize = size;
}
