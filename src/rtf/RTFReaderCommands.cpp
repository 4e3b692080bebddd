// The reader's control words, text decoding, "\'" escapes and pictures.
#include "rtf/RTFReader.h"

#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "rtf/RTFReaderCodePages.h"
#include "rtf/RTFReaderLexer.h"
#include "textengine/objects/FTCPluginMethods.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

using rtfreader::parameterInt;
using rtfreader::parameterNumber;

namespace {

// More cells than any row can show.
constexpr int kMaxCellTabs = 1000;

double parameterValue(const QByteArray& parameter) { return static_cast<double>(parameterNumber(parameter)); }

// Goals are twips; a goal whose size in pixels (20 twips each) is beyond the picture limits
// counts as not given.
bool acceptableGoal(qint64 twips) { return twips >= 1 && twips <= qint64(Picture::kMaxSide) * 20; }

// The bytes of pairs of hexadecimal digits (every byte of digits is one).
QByteArray hexPairs(const QByteArray& digits) {
    // The division drops an odd last digit: five digits give two bytes.
    const qsizetype count = digits.size() / 2;
    QByteArray bytes(count, '\0');
    for (qsizetype k = 0; k < count; ++k)
        bytes[k] = static_cast<char>(rtfreader::hexValue(digits[2 * k]) * 16 + rtfreader::hexValue(digits[2 * k + 1]));
    return bytes;
}

} // namespace

// ---- Text and escapes ----

int RTFReader::headerCodePage() const {
    // A positive page from "\ansicpg" outranks "\mac" and "\pc". parsePreamble stores these words
    // wherever they stand in the header, so the order of the words does not matter here.
    if (codePage > 0)
        return codePage;
    // Encoding 1 is set by "\mac" and read as page 10000, Mac Roman.
    if (encoding == 1)
        return 10000;
    // Encoding 2 is set by "\pc" and read as page 437. "\ansi" sets 0, which falls through to 1252
    // below.
    if (encoding == 2)
        return 437;
    return 1252;
}

// A negative set means that no set is known, and the header's page answers. A result of 0 means
// the set has no code page; callers must test for it and map the bytes with characterSetCharacter
// instead.
int RTFReader::characterSetPage(int characterSet) const {
    if (characterSet < 0)
        return headerCodePage();
    return rtfreader::characterSetCodePage(characterSet, codePage);
}

// Decodes a whole run at once, so both bytes of a double-byte character must arrive in the same
// call. Callers gather adjacent bytes first, as decodeName does.
QString RTFReader::decodeIn(const QByteArray& bytes, int characterSet) const {
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 128) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes);
    // Page 0 is false here and goes on to the byte by byte mapping below.
    if (const int page = characterSetPage(characterSet))
        return rtfreader::decodeCodePage(bytes, page);
    // Character sets of no Windows code page (symbol, Mac ones): byte by byte.
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 128)
            out += QLatin1Char(c);
        else
            out += rtfreader::characterSetCharacter(b, characterSet);
    }
    return out;
}

QString RTFReader::decodeBytes(const QByteArray& bytes) const { return decodeIn(bytes, textFont().characterSet); }

// The font that decides how bytes are read: the run's own "\f", else the paragraph style's font,
// else the default font, else an empty font. The reference points into the current attributes, the
// font table or the static font, so it must not be kept across a change to any of them.
const RTFFont& RTFReader::textFont() const {
    if (currentStyleAttributes.fontGiven)
        return currentStyleAttributes.font;
    // Every piece of text asks, a row of cells thrice a cell: the answer for the style asked
    // last is kept until the font table or the default font changes.
    const int style = currentParagraphAttributes.styleNumber;
    // styleTextFont is a plain pointer to a font that the table owns. Code that replaces table
    // entries or changes defaultFont must set it to null, as parseFonts and parsePreamble do, or
    // this returns a stale font.
    if (styleTextFont && style == styleTextFontOf)
        return *styleTextFont;
    // The state's own font was only ever resolved from these.
    static const RTFFont none;
    const RTFFont* found = &none;
    for (const int number : {paragraphStyleFont(style), defaultFont}) {
        const auto it = fonts.find(number);
        // paragraphStyleFont gives -1 when a style leads to no font; the test on number passes
        // over it and the default font is tried next.
        if (number >= 0 && it != fonts.end()) {
            found = it->second.get();
            break;
        }
    }
    // The empty font is kept too, so a style without any font is not looked up again for the next
    // piece of text.
    styleTextFont = found;
    styleTextFontOf = style;
    return *found;
}

// Follows "\sbasedon" from style to style until one names a font. With s3 holding "\sbasedon1" and
// s1 holding "\f2", style 3 gives 2. Gives -1 when the chain ends without a font.
int RTFReader::paragraphStyleFont(int style) const {
    const auto cached = styleFonts.constFind(style);
    if (cached != styleFonts.constEnd())
        return *cached;
    // The style's own "\f", else that of the style it is based on.
    int font = -1;
    QSet<int> seen;
    // Styles based on each other would loop for ever: if 1 is based on 2 and 2 on 1, the third
    // round finds 1 in seen and stops with -1. Long chains end after 20 styles.
    for (int s = style; font < 0 && !seen.contains(s) && seen.size() < 20;) {
        seen.insert(s);
        const QByteArray definition = styles.value(QStringLiteral("s") + QString::number(s)).toLatin1();
        if (definition.isEmpty())
            break;
        int value = -1;
        // A style's own font is looked for before its base, so it overrides what the base says.
        if (rtfreader::findNumberedWord(definition, "\\f", value))
            font = value;
        else if (rtfreader::findNumberedWord(definition, "\\sbasedon", value))
            s = value;
        else
            break;
    }
    // Stored under the style asked for, not the one where the font was found, and -1 is stored as
    // well, so that a fruitless walk is not repeated.
    styleFonts.insert(style, font);
    return font;
}

// Turns the byte of a "\'" escape into text. In a double-byte page a lead byte is held in
// pendingLeadByte and gives nothing yet: under page 932, "\'82" is held and "\'a0" after it
// completes the one character U+3042. beginContent comes first so that held paragraphs and cell
// tabs are given before the character.
void RTFReader::processEscapedCharacter(int code) {
    beginContent();
    const int page = characterSetPage(textFont().characterSet);
    if (rtfreader::isDoubleByteCodePage(page)) {
        // Two escapes make one character.
        if (pendingLeadByte < 0 && rtfreader::isLeadByte(page, code)) {
            pendingLeadByte = code;
            return;
        }
        // Reached with a held lead byte or with a byte that stands alone. Once a lead byte is
        // held, the next escape is its second half, even if its value could be a lead byte as
        // well.
        QByteArray bytes;
        if (pendingLeadByte >= 0)
            bytes += static_cast<char>(pendingLeadByte);
        bytes += static_cast<char>(code);
        pendingLeadByte = -1;
        if (EscapedCharacter.isHandled())
            EscapedCharacter(rtfreader::decodeCodePage(bytes, page));
        return;
    }
    if (!EscapedCharacter.isHandled())
        return;
    // An escape below 128 is a character of the set too (the symbol font's letters are Greek).
    if (page != 0)
        EscapedCharacter(rtfreader::decodeCodePage(QByteArray(1, static_cast<char>(code)), page));
    else
        EscapedCharacter(rtfreader::characterSetCharacter(code, textFont().characterSet));
}

// A held lead byte whose second half did not come is given as the replacement character U+FFFD, so
// the loss shows in the text and the byte does not join with a later one.
void RTFReader::flushPendingLeadByte() {
    if (pendingLeadByte < 0)
        return;
    pendingLeadByte = -1;
    if (EscapedCharacter.isHandled())
        EscapedCharacter(QString(QChar(char16_t(0xFFFD))));
}

// ---- Groups and escaped symbols ----

void RTFReader::command_open_brace(const QByteArray&, const QByteArray&) { processGroupStart(); }
void RTFReader::command_close_brace(const QByteArray&, const QByteArray&) { processGroupEnd(); }
void RTFReader::command_esc_tidle(const QByteArray&, const QByteArray&) {
    // Leaving before beginContent matters: a hidden symbol must not bring out held cell tabs or a
    // held paragraph mark.
    if (hiddenText())
        return;
    beginContent();
    NonbreakingSpace();
}
void RTFReader::command_esc_underscore(const QByteArray&, const QByteArray&) {
    if (hiddenText())
        return;
    beginContent();
    NonbreakingHyphen();
}
// An optional hyphen is not treated as content: beginContent is not called, so held tabs and
// paragraph marks stay held.
void RTFReader::command_esc_dash(const QByteArray&, const QByteArray&) { HyphenationPoint(); }
void RTFReader::command_esc_backslash(const QByteArray&, const QByteArray&) { raiseEscaped(QStringLiteral("\\")); }
void RTFReader::command_esc_open_brace(const QByteArray&, const QByteArray&) { raiseEscaped(QStringLiteral("{")); }
void RTFReader::command_esc_close_brace(const QByteArray&, const QByteArray&) { raiseEscaped(QStringLiteral("}")); }

void RTFReader::raiseEscaped(const QString& text) {
    if (hiddenText())
        return;
    // In some double-byte pages the second byte can have the value of a backslash or a brace,
    // which RTF has to escape. Under page 932, 0x83 followed by the escaped backslash, 0x5C, is
    // the one character U+30BD. beginContent was already called when the lead byte came in.
    if (pendingLeadByte >= 0) {
        // The escaped symbol is the second byte of a double-byte character.
        QByteArray pair(1, static_cast<char>(pendingLeadByte));
        pair += text.toLatin1();
        pendingLeadByte = -1;
        if (EscapedCharacter.isHandled())
            EscapedCharacter(rtfreader::decodeCodePage(pair, characterSetPage(textFont().characterSet)));
        return;
    }
    beginContent();
    EscapedCharacter(text);
}

// ---- Character formatting ----

void RTFReader::command_uc(const QByteArray&, const QByteArray& p) { currentStyleAttributes.unicodeSkipCount = parameterInt(p); }
// Copies the font into the run's attributes, so later changes to the table do not reach this run.
// fontGiven makes textFont stop asking the paragraph style. An unknown number still counts as
// given, with the default-made font of lookUpFont.
void RTFReader::command_f(const QByteArray&, const QByteArray& p) {
    currentStyleAttributes.font = *lookUpFont(parameterInt(p));
    currentStyleAttributes.fontGiven = true;
}

// "\fs24" is 12 points, "\fs25" is 12.5 and becomes 13, and a negative size becomes 0.
void RTFReader::command_fs(const QByteArray&, const QByteArray& p) {
    // Half-points to points, halves away from zero; sizes beyond 1000 points are not text.
    currentStyleAttributes.fontSize = std::clamp(roundHalfAway(parameterValue(p) / 2.0), 0, 1000);
}

void RTFReader::command_b(const QByteArray&, const QByteArray& p) { currentStyleAttributes.bold = booleanValue(p); }
void RTFReader::command_i(const QByteArray&, const QByteArray& p) { currentStyleAttributes.italic = booleanValue(p); }
void RTFReader::command_ul(const QByteArray&, const QByteArray& p) { currentStyleAttributes.underline = booleanValue(p); }
void RTFReader::command_ulnone(const QByteArray&, const QByteArray&) { currentStyleAttributes.underline = false; }
void RTFReader::command_strike(const QByteArray&, const QByteArray& p) { currentStyleAttributes.strikeThrough = booleanValue(p); }
void RTFReader::command_super(const QByteArray&, const QByteArray& p) { currentStyleAttributes.scriptLevel = scriptValue(1, p); }
void RTFReader::command_sub(const QByteArray&, const QByteArray& p) { currentStyleAttributes.scriptLevel = scriptValue(-1, p); }
void RTFReader::command_nosupersub(const QByteArray&, const QByteArray&) { currentStyleAttributes.scriptLevel = 0; }
// A raised or lowered baseline: "\up0" and "\dn0" put it back.
void RTFReader::command_up(const QByteArray&, const QByteArray& p) {
    currentStyleAttributes.scriptLevel = p.trimmed().isEmpty() || parameterNumber(p) != 0 ? 1 : 0;
}
void RTFReader::command_dn(const QByteArray&, const QByteArray& p) {
    currentStyleAttributes.scriptLevel = p.trimmed().isEmpty() || parameterNumber(p) != 0 ? -1 : 0;
}
void RTFReader::command_cs(const QByteArray&, const QByteArray& p) { currentStyleAttributes.characterStyle = parameterInt(p); }

// Colour 0 is "auto": the default text colour, no background.
void RTFReader::command_cf(const QByteArray&, const QByteArray& p) {
    const int index = parameterInt(p);
    // Entry 0 of the colour table is not read here; index 0 gives black and clears the flag that
    // marks a colour as chosen.
    currentStyleAttributes.textColor = index == 0 ? Color::black() : lookUpColor(index);
    currentStyleAttributes.useForegroundColor = index != 0;
}

// "\cb", "\chcbpat" and "\highlight" alike.
void RTFReader::command_cb(const QByteArray&, const QByteArray& p) {
    const int index = parameterInt(p);
    currentStyleAttributes.backgroundColor = index == 0 ? Color::white() : lookUpColor(index);
    currentStyleAttributes.useBackgroundColor = index != 0;
}

void RTFReader::command_plain(const QByteArray&, const QByteArray&) { currentStyleAttributes.reset(); }
void RTFReader::command_v(const QByteArray&, const QByteArray& p) { currentStyleAttributes.hidden = booleanValue(p); }
void RTFReader::command_af(const QByteArray&, const QByteArray& p) { currentStyleAttributes.associatedFont = parameterInt(p); }

qint64 RTFReader::symbolCharacter(qint64 value) const {
    const qint64 code = value < 0 ? value + 65536 : value;
    if (code < 0xF020 || code > 0xF0FF)
        return value;
    const int byte = static_cast<int>(code - 0xF000);
    // The run's font, else its associated font, names the symbols.
    QString names[2] = {textFont().font, QString()};
    if (currentStyleAttributes.associatedFont >= 0) {
        const auto it = fonts.find(currentStyleAttributes.associatedFont);
        if (it != fonts.end())
            names[1] = it->second->font;
    }
    for (const QString& name : names) {
        // The first of the two names that is a symbol font decides. If it has no bullet for the
        // byte, the value goes back unchanged and the second name is not tried.
        if (rtfreader::symbolFontOf(name) != rtfreader::SymbolFont::None) {
            const char32_t bullet = rtfreader::symbolBullet(rtfreader::symbolFontOf(name), byte);
            return bullet ? qint64(bullet) : value;
        }
    }
    return value;
}

// ---- Paragraph formatting ----

void RTFReader::command_cbpat(const QByteArray&, const QByteArray& p) {
    currentParagraphAttributes.backgroundColor = lookUpColor(parameterInt(p));
}

// This and the margins and spacings below are stored as the numbers stand; applyStyleWords turns
// the same words into inches for the style records.
void RTFReader::command_fi(const QByteArray&, const QByteArray& p) { currentParagraphAttributes.firstIndent = parameterValue(p); }
void RTFReader::command_li(const QByteArray&, const QByteArray& p) { currentParagraphAttributes.leftMargin = parameterValue(p); }
void RTFReader::command_ri(const QByteArray&, const QByteArray& p) { currentParagraphAttributes.rightMargin = parameterValue(p); }
void RTFReader::command_sa(const QByteArray&, const QByteArray& p) { currentParagraphAttributes.afterspace = parameterValue(p); }
void RTFReader::command_sb(const QByteArray&, const QByteArray& p) { currentParagraphAttributes.beforeSpace = parameterValue(p); }
void RTFReader::command_sl(const QByteArray&, const QByteArray& p) { currentParagraphAttributes.lineSpacing = parameterValue(p); }

void RTFReader::command_ql(const QByteArray&, const QByteArray&) {
    currentParagraphAttributes.alignment = RTFUtilities::RTFAlignment::Left;
}
void RTFReader::command_qc(const QByteArray&, const QByteArray&) {
    currentParagraphAttributes.alignment = RTFUtilities::RTFAlignment::Center;
}
void RTFReader::command_qr(const QByteArray&, const QByteArray&) {
    currentParagraphAttributes.alignment = RTFUtilities::RTFAlignment::Right;
}
void RTFReader::command_qf(const QByteArray&, const QByteArray&) {
    currentParagraphAttributes.alignment = RTFUtilities::RTFAlignment::Justified;
}

// "\pagebb" and "\page" share one flag. endParagraph clears it after raising NewParagraph, so it
// holds for one paragraph.
void RTFReader::command_pagebb(const QByteArray&, const QByteArray&) { currentParagraphAttributes.pageBreak = true; }
void RTFReader::command_page(const QByteArray&, const QByteArray&) { currentParagraphAttributes.pageBreak = true; }
void RTFReader::command_tx(const QByteArray&, const QByteArray& p) {
    // tabStops and tabKinds run in parallel and must grow together. The kind word comes before its
    // stop and counts for one stop: "\tqc\tx2880\tx4320" gives 2880 kind 2 and 4320 kind 1.
    RTFParagraphAttributes& a = currentParagraphAttributes;
    a.tabStops.push_back(parameterInt(p));
    a.tabKinds.push_back(a.nextTabKind);
    a.nextTabKind = 1;
}

void RTFReader::command_tqc(const QByteArray&, const QByteArray&) { currentParagraphAttributes.nextTabKind = 2; }
void RTFReader::command_tqr(const QByteArray&, const QByteArray&) { currentParagraphAttributes.nextTabKind = 3; }
void RTFReader::command_tqdec(const QByteArray&, const QByteArray&) { currentParagraphAttributes.nextTabKind = 4; }

void RTFReader::command_par(const QByteArray&, const QByteArray&) {
    // A paragraph mark inside a table cell ends the paragraph only when the cell goes on: the
    // row is one paragraph.
    if (currentParagraphAttributes.inTable || readingNotes) {
        // Held back rather than raised: beginContent gives the paragraph if more content follows,
        // while command_cell and command_row drop it.
        pendingTableParagraph = true;
        return;
    }
    endParagraph();
}

// Closes the paragraph and forgets what was held for it. Dropping pendingCellTabs here keeps the
// last cell of a row from leaving a tab behind: "a\cell b\cell\row" gives "a", a tab, "b" and the
// paragraph end.
void RTFReader::endParagraph() {
    pendingCellTabs = 0;
    pendingTableParagraph = false;
    contentSinceParagraph = false;
    nestedRowEnded = false;
    NewParagraph();
    // Cleared after NewParagraph, so that a handler can still read the break of the paragraph
    // being ended.
    currentParagraphAttributes.pageBreak = false;
}

// "\line": the engine has no break inside a paragraph.
void RTFReader::command_line(const QByteArray&, const QByteArray&) {
    // Must come before endParagraph, which would otherwise throw away the held tabs and the held
    // paragraph mark.
    beginContent();
    endParagraph();
}

void RTFReader::command_intbl(const QByteArray&, const QByteArray&) { currentParagraphAttributes.inTable = true; }

// Cells are separated by a tab, given when the row goes on after the cell.
void RTFReader::command_cell(const QByteArray&, const QByteArray&) {
    // A "\par" just before the cell's end separates nothing and is dropped.
    pendingTableParagraph = false;
    if (pendingCellTabs < kMaxCellTabs)
        ++pendingCellTabs;
}

void RTFReader::command_row(const QByteArray&, const QByteArray&) {
    // The flag is still set only if nothing has been given since the nested row, as beginContent
    // clears it.
    if (nestedRowEnded) {
        // The row around a nested table that ended it: its paragraph is given already.
        nestedRowEnded = false;
        pendingCellTabs = 0;
        pendingTableParagraph = false;
        return;
    }
    endParagraph();
}

void RTFReader::command_nestrow(const QByteArray& command, const QByteArray& parameter) {
    command_row(command, parameter);
    // Set after command_row, because endParagraph clears the flag on the way.
    nestedRowEnded = true;
}

// Both tests must hold for the data to count as the picture's: a picture is open, and the word
// stands in the picture's own group, not in one nested inside it. Elsewhere the length goes to
// skipBytes, a negative one as 0.
void RTFReader::command_binary(const QByteArray&, const QByteArray& p) {
    // Data of a picture is its picture's; anywhere else it is no text.
    if (!(pictureFlag && stackLevel == pictureStackLevel))
        skipBytes = static_cast<qsizetype>(std::max<qint64>(0, parameterNumber(p)));
}

// To be called before giving any visible content: it first gives what was held back. The order is
// the paragraph, then the tabs. For "\cell\par x" one tab and a paragraph mark are held when x
// arrives, so x comes out as a new paragraph, a tab and then the text.
void RTFReader::beginContent() {
    nestedRowEnded = false;
    if (pendingTableParagraph) {
        pendingTableParagraph = false;
        // endParagraph sets the count to 0, so it is saved and put back; without this the cells of
        // the row would lose their separators.
        const int tabs = pendingCellTabs;
        endParagraph();
        pendingCellTabs = tabs;
    }
    if (pendingCellTabs > 0) {
        // One cell ended is the common case: its tab comes from static data, not the heap.
        static const QString oneTab = QStringLiteral("\t");
        const QString tabs = pendingCellTabs == 1 ? oneTab : QString(pendingCellTabs, QLatin1Char('\t'));
        pendingCellTabs = 0;
        TextSegment(tabs);
    }
    contentSinceParagraph = true;
}

void RTFReader::command_pard(const QByteArray&, const QByteArray&) { currentParagraphAttributes.reset(); }

// The number is stored in either case, and textFont uses it to find the style's font. With
// applyStyles set, the words of the style's definition are also carried out as if they stood here
// in the text.
void RTFReader::command_s(const QByteArray&, const QByteArray& p) {
    currentParagraphAttributes.styleNumber = parameterInt(p);
    if (applyStyles)
        processStyle(p.trimmed());
}

// ---- Special characters ----

void RTFReader::raiseCharacter(char16_t c) {
    if (hiddenText())
        return;
    beginContent();
    TextSegment(QString(QChar(c)));
}

void RTFReader::command_tab(const QByteArray&, const QByteArray&) { raiseCharacter(u'\t'); }
void RTFReader::command_lquote(const QByteArray&, const QByteArray&) { raiseCharacter(0x2018); }
void RTFReader::command_rquote(const QByteArray&, const QByteArray&) { raiseCharacter(0x2019); }
void RTFReader::command_ldblquote(const QByteArray&, const QByteArray&) { raiseCharacter(0x201C); }
void RTFReader::command_rdblquote(const QByteArray&, const QByteArray&) { raiseCharacter(0x201D); }
void RTFReader::command_endash(const QByteArray&, const QByteArray&) { raiseCharacter(0x2013); }
void RTFReader::command_emdash(const QByteArray&, const QByteArray&) { raiseCharacter(0x2014); }
void RTFReader::command_bullet(const QByteArray&, const QByteArray&) { raiseCharacter(0x2022); }
// An en space is given as an ordinary space, not as U+2002.
void RTFReader::command_enspace(const QByteArray&, const QByteArray&) { raiseCharacter(u' '); }

// ---- Page setup ----

void RTFReader::command_margl(const QByteArray&, const QByteArray& p) { documentAttributes.leftMargin = parameterInt(p); }
void RTFReader::command_margr(const QByteArray&, const QByteArray& p) { documentAttributes.rightMargin = parameterInt(p); }
void RTFReader::command_margt(const QByteArray&, const QByteArray& p) { documentAttributes.topMargin = parameterInt(p); }
void RTFReader::command_margb(const QByteArray&, const QByteArray& p) { documentAttributes.bottomMargin = parameterInt(p); }
void RTFReader::command_paperw(const QByteArray&, const QByteArray& p) { documentAttributes.pageWidth = parameterInt(p); }
void RTFReader::command_paperh(const QByteArray&, const QByteArray& p) { documentAttributes.pageHeight = parameterInt(p); }

// ---- Pictures ----

void RTFReader::command_pict(const QByteArray&, const QByteArray&) {
    // Starts a picture with nothing left over from the last one; a scale of 100 percent leaves the
    // goal as it is. The group level is noted so that command_binary can tell the picture's data
    // from other data. pictureType is not touched here, as completePicture sets it back to 0.
    pictureFlag = true;
    pictureStackLevel = stackLevel;
    picw = 0;
    pich = 0;
    picwgoal = 0;
    pichgoal = 0;
    picscalex = 100;
    picscaley = 100;
    pictureData.clear();
}

void RTFReader::command_picw(const QByteArray&, const QByteArray& p) { picw = parameterInt(p); }
void RTFReader::command_pich(const QByteArray&, const QByteArray& p) { pich = parameterInt(p); }
void RTFReader::command_picwgoal(const QByteArray&, const QByteArray& p) { picwgoal = parameterInt(p); }
void RTFReader::command_pichgoal(const QByteArray&, const QByteArray& p) { pichgoal = parameterInt(p); }
void RTFReader::command_picscalex(const QByteArray&, const QByteArray& p) { picscalex = parameterInt(p); }
void RTFReader::command_picscaley(const QByteArray&, const QByteArray& p) { picscaley = parameterInt(p); }
// The type chooses the decoder in completePicture: 1 PNG, 2 JPEG, 3 Mac picture, -1 whatever the
// image reader recognises from the data. With 0, no type word seen, no picture is made.
void RTFReader::command_pngblip(const QByteArray&, const QByteArray&) { pictureType = 1; }
void RTFReader::command_jpegblip(const QByteArray&, const QByteArray&) { pictureType = 2; }
void RTFReader::command_macpict(const QByteArray&, const QByteArray&) { pictureType = 3; }
void RTFReader::command_emfblip(const QByteArray&, const QByteArray&) { pictureType = -1; }
void RTFReader::command_pmmetafile(const QByteArray&, const QByteArray&) { pictureType = -1; }
void RTFReader::command_wmetafile(const QByteArray&, const QByteArray&) { pictureType = -1; }
void RTFReader::command_dibitmap(const QByteArray&, const QByteArray&) { pictureType = -1; }
void RTFReader::command_wbitmap(const QByteArray&, const QByteArray&) { pictureType = -1; }

// Turns the gathered hexadecimal digits into a picture and raises AddPicture. The goals are
// settled before the event, so a handler reads the final size in picwgoal and pichgoal, with 0 for
// a side that is not given.
void RTFReader::completePicture() {
    const QByteArray data = hexPairs(pictureData);
    pictureData.clear();
    std::shared_ptr<Picture> picture;
    switch (pictureType) {
    case 1:
        picture = FTCPluginMethods::PNGStringToPicture(data);
        break;
    case 2:
        picture = FTCPluginMethods::JPEGStringToPicture(data);
        break;
    case 3:
        picture = openMacPicture(data);
        break;
    case -1:
        picture = openPicture(data);
        break;
    default:
        break;
    }
    // The shown size: the goal at its scale (percent); out of range is not given.
    const qint64 shownWidth = qint64(picwgoal) * picscalex / 100;
    // Computed in 64 bits, since goal times scale can exceed an int. A goal of 2880 twips at 50
    // percent is 1440 twips, or 72 pixels.
    const qint64 shownHeight = qint64(pichgoal) * picscaley / 100;
    const bool width = acceptableGoal(shownWidth);
    const bool height = acceptableGoal(shownHeight);
    picwgoal = width ? static_cast<int>(shownWidth) : 0;
    pichgoal = height ? static_cast<int>(shownHeight) : 0;
    // Each side can be within its limit while the two together are not; then both count as not
    // given. Adding 19 rounds up to whole pixels: 1441 twips are 73.
    if (width && height && !Picture::isAcceptableSize((picwgoal + 19) / 20, (pichgoal + 19) / 20)) {
        picwgoal = 0;
        pichgoal = 0;
    }
    // beginContent is called only when a picture is really given, so one that is skipped, hidden
    // or undecodable leaves held tabs and paragraphs alone.
    if (picture && !picture->isNull() && !skipping && !hiddenText()) {
        beginContent();
        AddPicture(picture);
    }
    pictureFlag = false;
    // Without this, a later picture that has no type word would be decoded as this one was.
    pictureType = 0;
}

std::shared_ptr<Picture> RTFReader::openPicture(const QByteArray& data) const {
    // Decoded in memory: the format is recognised from the data, the size checked against
    // the picture limits before any pixel is allocated.
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    // Some formats give no size before decoding. An invalid size is let through here, and the
    // decoded image is checked below.
    if (declared.isValid() && !Picture::isAcceptableSize(declared.width(), declared.height()))
        return nullptr;
    QImage image;
    if (!reader.read(&image) || image.isNull() || !Picture::isAcceptableSize(image.width(), image.height()))
        return nullptr;
    try {
        // With a usable "\picw" and "\pich" the image is drawn unscaled at the top left of a
        // picture of that size, so a larger image is cut off. Otherwise the picture takes the
        // image's own size.
        if (picw >= 1 && pich >= 1 && Picture::isAcceptableSize(picw, pich)) {
            auto framed = std::make_shared<Picture>(picw, pich);
            QPainter painter(&framed->image());
            painter.drawImage(0, 0, image);
            painter.end();
            return framed;
        }
        return std::make_shared<Picture>(image);
    } catch (const RuntimeException&) {
        // Ends like the other failures, with null, so that completePicture adds nothing and
        // reading goes on.
        return nullptr;
    }
}

// The data in the document comes without that file header, so 512 zero bytes stand in for it.
std::shared_ptr<Picture> RTFReader::openMacPicture(const QByteArray& data) const {
    // A Mac picture file carries a 512-byte header before the picture data.
    return openPicture(QByteArray(512, '\0') + data);
}
