// The reader's header: character-set words, font table, colour table, stylesheet, the
// lookups of the body's words, and the style records built from the stylesheet.
#include "rtf/RTFReader.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "rtf/RTFCharacterStyle.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFReaderCodePages.h"
#include "rtf/RTFReaderLexer.h"
#include "rtf/RTFUtilities.h"

#include <QRegularExpression>
#include <QStringList>
#include <limits>

using rtfreader::isDigit;
using rtfreader::isLetter;

namespace {

// The key under which parseFonts files its own Symbol font. It is the largest int, far away from
// the numbers of ordinary font tables; an entry with this very number would replace it.
constexpr int kPresetSymbolFont = 2147483647;
// A replayed entry that names entries of its own does not replay them: entries naming each
// other several times would otherwise cost exponential time.
constexpr int kMaxReplayDepth = 1;

// text without the first occurrence of word, trimmed.
QByteArray withoutFirst(const QByteArray& text, const char* word) {
    QByteArray t = text;
    const qsizetype at = t.indexOf(word);
    if (at >= 0)
        t.remove(at, qstrlen(word));
    return t.trimmed();
}

// Control words of a run of words ("\ql\fs28 \b "): each word with its number text.
std::vector<std::pair<QByteArray, QByteArray>> wordsOf(const QByteArray& run) {
    // Words keep their backslash, and the example gives "\ql" with no number, "\fs" with 28 and
    // "\b" with no number. Text between words is passed over, and so are symbols such as "\*",
    // which have no letter after the backslash.
    std::vector<std::pair<QByteArray, QByteArray>> words;
    const qsizetype n = run.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (run[i] != '\\' || i + 1 >= n || !isLetter(run[i + 1]))
            continue;
        qsizetype j = i + 1;
        while (j < n && isLetter(run[j]))
            ++j;
        const QByteArray word = run.mid(i, j - i);
        const qsizetype p = j;
        // A minus belongs to the number only if a digit follows it.
        if (j + 1 < n && run[j] == '-' && isDigit(run[j + 1]))
            ++j;
        while (j < n && isDigit(run[j]))
            ++j;
        words.emplace_back(word, run.mid(p, j - p));
        // The loop adds 1, so the next round starts exactly at the character after the number,
        // which may be the next word's backslash.
        i = j - 1;
    }
    return words;
}

} // namespace

// Picks the settings that later decoding depends on out of the header's words and ignores the
// rest. headerCodePage weighs codePage against encoding, so both are simply noted here, and a
// repeated word overwrites the earlier one.
void RTFReader::parsePreamble(const QByteArray& text) {
    qsizetype length = 0;
    QByteArray command;
    QByteArray parameter;
    for (qsizetype at = rtfreader::findToken(text, 0, length); at >= 0;
         at = rtfreader::findToken(text, at + length, length)) {
        // command and parameter view the token's bytes: the token must outlive them.
        const QByteArray token = text.mid(at, length);
        parseCommand(token, command, parameter);
        const int n = rtfreader::parameterInt(parameter);
        if (command == "\\uc")
            currentStyleAttributes.unicodeSkipCount = n;
        else if (command == "\\ansi")
            encoding = 0;
        else if (command == "\\ansicpg")
            codePage = n;
        else if (command == "\\deff") {
            defaultFont = n;
            // textFont may have kept an answer that came from the old default font.
            styleTextFont = nullptr;
        } else if (command == "\\mac")
            encoding = 1;
        else if (command == "\\pc")
            encoding = 2;
    }
}

void RTFReader::parseFonts(const QByteArray& text) {
    auto symbol = std::make_shared<RTFFont>();
    symbol->font = QStringLiteral("Symbol");
    symbol->characterSet = 77;
    // textFont keeps a plain pointer to a font of this table. It is dropped before entries are
    // replaced, since a replaced font may be destroyed.
    styleTextFont = nullptr;
    fonts[kPresetSymbolFont] = symbol;
    for (const QByteArray& entry : findGroups(withoutFirst(text, "\\fonttbl"))) {
        const QByteArray piece = entry.trimmed();
        int number = 0;
        // An entry without a number cannot be referred to by "\f" and is left out.
        if (piece.isEmpty() || !rtfreader::findNumberedWord(piece, "\\f", number))
            continue;
        auto font = std::make_shared<RTFFont>();
        int characterSet = -1;
        // The character set must be known before the name is decoded, because the name's own bytes
        // are in that set. Without "\fcharset" the font keeps the set it was made with.
        if (rtfreader::findNumberedWord(piece, "\\fcharset", characterSet))
            font->characterSet = characterSet;
        font->font = decodeName(piece, font->characterSet);
        // If a number comes twice, the later entry wins.
        fonts[number] = font;
    }
}

// An entry's place in the list is the index that "\cf" and its like use, so the order must be
// kept. For ";\red255\green0\blue0;" entry 0 is black and entry 1 is red.
void RTFReader::parseColors(const QByteArray& input) {
    static const QRegularExpression rgb(QStringLiteral("\\\\red([0-9]+)\\\\green([0-9]+)\\\\blue([0-9]+)"));
    QByteArray text = withoutFirst(input, "\\colortbl");
    // Line ends inside the table are no entries of it.
    text.replace("\\null ", "");
    text = text.trimmed();
    // The last semicolon ends an entry and starts none; left in place, it would add an extra black
    // at the end.
    if (text.endsWith(';'))
        text.chop(1);
    for (const QByteArray& part : text.split(';')) {
        const QByteArray entry = part.trimmed();
        if (entry.isEmpty()) {
            // An empty entry, usually the "auto" colour at the start, still takes its place;
            // without it the colours after it would move down by one.
            colors.push_back(Color::black());
            continue;
        }
        const QRegularExpressionMatch m = rgb.match(QString::fromLatin1(entry));
        if (m.hasMatch()) {
            colors.emplace_back(toInt(m.capturedView(1)), toInt(m.capturedView(2)), toInt(m.capturedView(3)));
        }
    }
}

// Stores each entry of the stylesheet as text under a key made of its kind and number; the words
// are read later by processStyle, paragraphStyleFont and buildStyles. "\s1\ql\fs28 heading 1" is
// stored as key "s1" with the value "\ql\fs28 heading 1".
void RTFReader::parseStyles(const QByteArray& input) {
    QByteArray text = withoutFirst(input, "\\stylesheet");
    // Without the braces the table is one flat run of entries, with the semicolons as the
    // separators.
    text.removeIf([](char c) { return c == '{' || c == '}'; });
    for (const QByteArray& raw : text.split(';')) {
        const QByteArray part = raw.trimmed();
        if (part.isEmpty())
            continue;
        // The leftmost "\sN", "\*\csN" or "\*\tsN".
        qsizetype at = -1;
        qsizetype digits = 0;
        QByteArray kind;
        for (qsizetype i = part.indexOf('\\'); i >= 0; i = part.indexOf('\\', i + 1)) {
            if (i + 2 < part.size() && part[i + 1] == 's' && isDigit(part[i + 2])) {
                kind = "s";
                digits = i + 2;
            } else if (i + 4 < part.size() && part[i + 1] == '*' && part[i + 2] == '\\'
                       && (part[i + 3] == 'c' || part[i + 3] == 't') && part[i + 4] == 's' && i + 5 < part.size()
                       && isDigit(part[i + 5])) {
                // Takes the two letters after "\*\", so "\*\cs10" gives the key "cs10".
                kind = part.mid(i + 3, 2);
                digits = i + 5;
            } else {
                continue;
            }
            at = i;
            break;
        }
        if (at < 0) {
            // An entry with no style number is kept whole under the key "default".
            styles.setValue(QStringLiteral("default"), QString::fromLatin1(part));
            continue;
        }
        qsizetype e = digits;
        while (e < part.size() && isDigit(part[e]))
            ++e;
        const QByteArray number = part.mid(digits, e - digits);
        // One space after the number only ends the word and is not part of the definition.
        if (e < part.size() && part[e] == ' ')
            ++e;
        styles.setValue(QString::fromLatin1(kind + number), QString::fromLatin1(part.mid(e)));
    }
}

// Carries out a paragraph style's words as if they stood in the text. A definition may hold "\s"
// itself, which leads through command_s back to here.
void RTFReader::processStyle(const QByteArray& number) {
    // The first test stops a style that names itself, the second one any replay started from
    // within a replay.
    if (replaying.contains(number) || replaying.size() >= kMaxReplayDepth)
        return;
    const QByteArray definition = styles.value(QStringLiteral("s") + QString::fromLatin1(number)).toLatin1();
    if (definition.isEmpty())
        return;
    replaying.insert(number);
    for (const auto& [word, digits] : wordsOf(definition)) {
        if (word.size() > 1 && isLetter(word[1]))
            processCommand(word, digits);
    }
    // Taken out again, so that the next paragraph of the same style can replay it.
    replaying.remove(number);
}

// Outside the table the answer is black. Index 0 is read from the table like any other, so callers
// for which 0 means "auto" test for it before asking.
Color RTFReader::lookUpColor(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= colors.size())
        return Color::black();
    return colors[static_cast<std::size_t>(index)];
}

// An unknown number gives a fresh default font instead of null, so callers use the result without
// a test. That font is not added to the table.
std::shared_ptr<RTFFont> RTFReader::lookUpFont(int number) const {
    const auto it = fonts.find(number);
    return it == fonts.end() ? std::make_shared<RTFFont>() : it->second;
}

QString RTFReader::lookUpStyle(const QString& key) const { return styles.value(key); }

// Does for a style record what the command methods do for the text being read; words it does not
// know are ignored. Keep the two in step when a word's meaning changes.
template <typename Style>
void RTFReader::applyStyleWords(Style& style, const QByteArray& run, bool paragraph) const {
    for (const auto& [word, digits] : wordsOf(run)) {
        const qint64 n = rtfreader::parameterNumber(digits);
        const int whole = rtfreader::parameterInt(digits);
        // Decided when compiling, so a style type without the paragraph setters can use the same
        // template.
        if constexpr (std::is_same_v<Style, RTFParagraphStyle>) {
            if (paragraph) {
                if (word == "\\ql") {
                    style.setAlignment(1);
                    continue;
                }
                if (word == "\\qc") {
                    style.setAlignment(2);
                    continue;
                }
                if (word == "\\qr") {
                    style.setAlignment(3);
                    continue;
                }
                if (word == "\\fi" || word == "\\sb" || word == "\\sa" || word == "\\li" || word == "\\ri") {
                    const double inches = RTFUtilities::TWIPSToInches(whole);
                    if (word == "\\fi")
                        style.setFirstIndent(inches);
                    else if (word == "\\sb")
                        style.setBeforeSpace(inches);
                    else if (word == "\\sa")
                        style.setAfterSpace(inches);
                    else if (word == "\\li")
                        style.setLeftMargin(inches);
                    else
                        style.setRightMargin(inches);
                    continue;
                }
                if (word == "\\sl") {
                    // Line spacing is in 240ths of a line: "\sl360" is 1.5.
                    style.setLineSpacing(static_cast<double>(n) / 240.0);
                    continue;
                }
            }
        }
        if (word == "\\cb" || word == "\\chcbpat" || word == "\\highlight") {
            // Colour 0 is "auto": no background.
            if (whole != 0)
                style.setBackgroundColor(lookUpColor(whole));
        } else if (word == "\\up" || word == "\\dn") {
            // The same rule as command_up and command_dn: no number or a nonzero one shifts the
            // text, 0 puts it back.
            style.setScriptLevel(digits.isEmpty() || n != 0 ? (word == "\\up" ? 1 : -1) : 0);
        } else if (word == "\\nosupersub") {
            style.setScriptLevel(0);
        }
        else if (word == "\\b")
            style.setBold(booleanValue(digits));
        else if (word == "\\f")
            style.setFontName(lookUpFont(whole)->font);
        else if (word == "\\fs")
            style.setFontSize(std::clamp(roundHalfAway(static_cast<double>(n) / 2.0), 0, 1000));
        else if (word == "\\i")
            style.setItalic(booleanValue(digits));
        else if (word == "\\super")
            style.setScriptLevel(scriptValue(1, digits));
        else if (word == "\\sub")
            style.setScriptLevel(scriptValue(-1, digits));
        else if (word == "\\strike")
            style.setStrikeThrough(booleanValue(digits));
        else if (word == "\\cf" && whole != 0)
            style.setTextColor(lookUpColor(whole));
        else if (word == "\\ul")
            style.setUnderline(booleanValue(digits));
    }
}

// Makes one record for each stored key of the given kind by splitting its definition into leading
// control words, which set the attributes, and the rest, which is the name.
template <typename Style>
std::vector<std::shared_ptr<Style>> RTFReader::buildStyles(const char* prefix, bool paragraph) const {
    // Group 1 is the run of leading words, group 6 what is left: "\ql\fs28 heading 1" gives
    // "\ql\fs28 " and "heading 1".
    static const QRegularExpression definitionPattern(QStringLiteral("(((\\\\[A-Za-z]+)((-?[0-9]+)? ?))*)(.+)$"));
    static const QRegularExpression unicodeWord(QStringLiteral("\\\\u(c?[0-9]|-[0-9])"));
    std::vector<std::shared_ptr<Style>> result;
    for (const QString& key : styles.keys()) {
        if (!key.startsWith(QLatin1String(prefix)))
            continue;
        // "cs" entries must not count as paragraph styles of prefix "s", nor "ts" ones.
        if (qstrlen(prefix) == 1 && key.size() > 1 && !key.at(1).isDigit())
            continue;
        const int number = toInt(QStringView(key).mid(qstrlen(prefix)));
        const QString definition = styles.value(key);
        QString words;
        QString rest;
        const QRegularExpressionMatch m = definitionPattern.match(definition);
        if (m.hasMatch()) {
            words = m.captured(1);
            rest = m.captured(6);
        }
        // A name that opens with a Unicode character: its "\u" words belong to the name.
        const qsizetype u = words.indexOf(unicodeWord);
        if (u >= 0) {
            rest = words.mid(u) + rest;
            words.truncate(u);
        }
        // The -1 stands for no character set, so bytes of the name are read in the header's code
        // page.
        auto style = std::make_shared<Style>(decodeName(rest.toLatin1(), -1));
        style->setStyleNumber(number);
        applyStyleWords(*style, words.toLatin1(), paragraph);
        result.push_back(style);
    }
    return result;
}

std::vector<std::shared_ptr<RTFParagraphStyle>> RTFReader::getParagraphStyles() const {
    return buildStyles<RTFParagraphStyle>("s", true);
}

std::vector<std::shared_ptr<RTFCharacterStyle>> RTFReader::getCharacterStyles() const {
    return buildStyles<RTFCharacterStyle>("cs", false);
}

QString RTFReader::decodeName(const QByteArray& text, int characterSet) const {
    QString out;
    // Bytes are decoded together: a double-byte character takes two.
    QByteArray bytes;
    auto flushBytes = [&]() {
        if (!bytes.isEmpty())
            out += decodeIn(bytes, characterSet);
        bytes.clear();
    };
    auto decodeOne = [&](int code) { bytes += static_cast<char>(code); };
    int skipCount = 1;
    char16_t high = 0;
    auto flushHigh = [&]() {
        if (high != 0)
            out += QChar(char16_t(0xFFFD));
        high = 0;
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '\\' && i + 1 < n) {
            const char next = text[i + 1];
            if (next == '\'' && i + 3 < n && rtfreader::isHexDigit(text[i + 2]) && rtfreader::isHexDigit(text[i + 3])) {
                flushHigh();
                decodeOne(rtfreader::hexByte(text.mid(i + 2, 2)));
                i += 4;
            } else if (next == '\\' || next == '{' || next == '}') {
                flushHigh();
                flushBytes();
                out += QLatin1Char(next);
                i += 2;
            } else if (isLetter(next)) {
                qsizetype j = i + 1;
                while (j < n && isLetter(text[j]))
                    ++j;
                const QByteArray word = text.mid(i + 1, j - i - 1);
                const qsizetype p = j;
                if (j + 1 < n && text[j] == '-' && isDigit(text[j + 1]))
                    ++j;
                while (j < n && isDigit(text[j]))
                    ++j;
                const QByteArray digits = text.mid(p, j - p);
                if (j < n && text[j] == ' ')
                    ++j;
                i = j;
                if (word == "uc" && !digits.isEmpty()) {
                    skipCount = rtfreader::parameterInt(digits);
                } else if (word == "u" && !digits.isEmpty()) {
                    flushBytes();
                    qint64 v = rtfreader::parameterInt(digits);
                    if (v < 0)
                        v += 65536;
                    if (v >= 0xD800 && v <= 0xDBFF) {
                        flushHigh();
                        high = static_cast<char16_t>(v);
                    } else if (v >= 0xDC00 && v <= 0xDFFF && high != 0) {
                        out += QChar(high);
                        out += QChar(static_cast<char16_t>(v));
                        high = 0;
                    } else {
                        flushHigh();
                        // A second half without its first, or a number outside Unicode, becomes
                        // U+FFFD.
                        const char32_t cp = v >= 0 && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF) ? char32_t(v) : 0xFFFD;
                        out += toQString(std::u32string_view(&cp, 1));
                    }
                    i += calculateSkip(text, i, skipCount);
                } else {
                    flushHigh();
                }
            } else {
                // Only the backslash is dropped; the character after it is read as text in the
                // next round.
                i += 1;
            }
        } else if (c == '{' || c == '}' || c == ';') {
            // Unescaped, these are marks of the table and not part of the name.
            ++i;
        } else {
            flushHigh();
            const unsigned char b = static_cast<unsigned char>(c);
            if (b < 128) {
                // Gathered bytes come before this character and must be given first.
                flushBytes();
                out += QLatin1Char(c);
            } else {
                decodeOne(b);
            }
            ++i;
        }
    }
    flushBytes();
    flushHigh();
    return out.trimmed();
}

// Lists the tables as the reader holds them, one entry to a line, with colours numbered from 0 as
// "\cf" counts them.
QString RTFReader::dump() const {
    QStringList lines;
    lines << QStringLiteral("Fonts");
    for (const auto& [number, font] : fonts)
        lines << QStringLiteral("  %1: %2 (character set %3)").arg(number).arg(font->font).arg(font->characterSet);
    lines << QStringLiteral("Colors");
    for (std::size_t k = 0; k < colors.size(); ++k)
        lines << QStringLiteral("  %1: %2").arg(k).arg(RTFUtilities::colorToString(colors[k]));
    lines << QStringLiteral("Styles");
    for (const QString& key : styles.keys())
        lines << QStringLiteral("  %1: %2").arg(key, styles.value(key));
    return lines.join(QLatin1Char('\n'));
}
