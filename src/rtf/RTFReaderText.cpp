// The reader's text passes before the tokenizer, the header and body split, and the group
// scanners. Every pass is one walk over the text that collects its output in pieces.
#include "rtf/RTFReader.h"

#include "rtf/RTFReaderCodePages.h"
#include "rtf/RTFReaderLexer.h"
#include "rtf/RTFUtilities.h"

#include <QList>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <optional>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The first position at or after from where needle stands; -1 when none. The needles begin
// with a byte that plain text seldom holds, so a byte search for it leads.
qsizetype findBytes(const QByteArray& text, std::string_view needle, qsizetype from = 0) {
    const char* t = text.constData();
    const qsizetype n = text.size();
    const auto m = static_cast<qsizetype>(needle.size());
    for (qsizetype i = std::max<qsizetype>(from, 0); i + m <= n; ++i) {
        const auto* hit = static_cast<const char*>(std::memchr(t + i, needle[0], static_cast<size_t>(n - m - i + 1)));
        if (!hit)
            return -1;
        i = hit - t;
        if (std::memcmp(hit + 1, needle.data() + 1, static_cast<size_t>(m - 1)) == 0)
            return i;
    }
    return -1;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// needle (lower case) at position i of text, ignoring letter case.
bool matchesAt(const QByteArray& text, qsizetype i, const char* needle) {
    const qsizetype n = static_cast<qsizetype>(std::strlen(needle));
    if (i < 0 || i + n > text.size())
        return false;
    for (qsizetype k = 0; k < n; ++k) {
        if (lower(text[i + k]) != needle[k])
            return false;
    }
    return true;
}

// The first position at or after from where needle (lower case, starting with a non-letter)
// stands, ignoring letter case; -1 when none.
qsizetype indexOfIgnoringCase(const QByteArray& text, const char* needle, qsizetype from) {
    const char first = needle[0];
    for (qsizetype i = text.indexOf(first, from); i >= 0; i = text.indexOf(first, i + 1)) {
        if (matchesAt(text, i, needle))
            return i;
    }
    return -1;
}

// Whether text ends in a control word (letters, maybe a number), which the next run of text
// would extend if nothing came between.
bool endsInControlWord(const QByteArray& text) {
    qsizetype i = text.size();
    while (i > 0 && rtfreader::isDigit(text[i - 1]))
        --i;
    if (i > 0 && text[i - 1] == '-')
        --i;
    const qsizetype letters = i;
    while (i > 0 && ((text[i - 1] >= 'a' && text[i - 1] <= 'z') || (text[i - 1] >= 'A' && text[i - 1] <= 'Z')))
        --i;
    if (i == letters)
        return false;
    // An odd run of backslashes before the letters: the last one starts a word.
    qsizetype backslashes = 0;
    for (qsizetype k = i - 1; k >= 0 && text[k] == '\\'; --k)
        ++backslashes;
    return backslashes % 2 == 1;
}

QByteArray joined(const std::vector<QByteArray>& pieces) {
    qsizetype size = 0;
    for (const QByteArray& piece : pieces)
        size += piece.size();
    QByteArray out;
    out.reserve(size);
    for (const QByteArray& piece : pieces)
        out += piece;
    return out;
}

const QByteArray kShppict = QByteArrayLiteral("{\\*\\shppict");

// "{\*\csN" at g.
bool isCharacterStyleEntry(const QByteArray& text, qsizetype g) {
    return text.mid(g, 6) == "{\\*\\cs" && g + 6 < text.size() && rtfreader::isDigit(text[g + 6]);
}

// "{\*\orlenta" and no further letter at g.
bool isEngineDestination(const QByteArray& text, qsizetype g) {
    const qsizetype n = qstrlen(RTFUtilities::kEngineDestination);
    return text[g] == '{' && QByteArrayView(text).sliced(g + 1).startsWith(RTFUtilities::kEngineDestination) &&
           (g + 1 + n >= text.size() || !rtfreader::isLetter(text[g + 1 + n]));
}

// "{\*\word" at g, word followed by no further letter.
bool isStarredGroup(const QByteArray& text, qsizetype g, const char* word) {
    const qsizetype n = qstrlen(word);
    const QByteArrayView v(text);
    if (g < 0 || g + 3 + n > v.size() || !v.sliced(g).startsWith("{\\*") || !v.sliced(g + 3).startsWith(word))
        return false;
    return g + 3 + n == v.size() || !rtfreader::isLetter(v[g + 3 + n]);
}

// Starred groups the token loop reads: the engine's own data, and notes, which are read after
// the body.
bool isReadStarredGroup(const QByteArray& text, qsizetype g) {
    return isEngineDestination(text, g) || isStarredGroup(text, g, "\\footnote") || isStarredGroup(text, g, "\\annotation");
}


// True when an odd run of backslashes stands before position: the byte there is escaped.
bool escapedAt(const QByteArray& text, qsizetype position) {
    qsizetype count = 0;
    for (qsizetype k = position - 1; k >= 0 && text[k] == '\\'; --k)
        ++count;
    return count % 2 == 1;
}

// The "{" that opens the next field instruction group at or after from, starred or not
// ("{\*\fldinst" or "{\fldinst", letter case ignored); -1 when none.
qsizetype findFieldInstruction(const QByteArray& text, qsizetype from) {
    for (qsizetype i = indexOfIgnoringCase(text, "\\fldinst", from); i >= 0;
         i = indexOfIgnoringCase(text, "\\fldinst", i + 1)) {
        if (i + 8 < text.size() && rtfreader::isLetter(text[i + 8]))
            continue; // a longer word
        if (i >= 1 && text[i - 1] == '{' && !escapedAt(text, i - 1))
            return i - 1;
        if (i >= 3 && text[i - 1] == '*' && text[i - 2] == '\\' && text[i - 3] == '{')
            return i - 3;
    }
    return -1;
}

// The closing brace of the group that opens at text[open]; escaped braces and a double-byte
// character's second byte do not count. -1 when the text ends first.
qsizetype groupEnd(const QByteArray& text, qsizetype open, int leadPage) {
    const char* t = text.constData();
    const qsizetype n = text.size();
    qsizetype depth = 0;
    for (qsizetype i = open; i < n; i += rtfreader::rawStep(t, n, i, leadPage)) {
        if (t[i] == '{')
            ++depth;
        else if (t[i] == '}' && --depth == 0)
            return i;
    }
    return -1;
}

// A control word at text[i] (a backslash and letters): its letters (without the backslash),
// its number text; i moves past its delimiting blank.
QByteArray readWord(const QByteArray& text, qsizetype& i, QByteArray& number) {
    const qsizetype n = text.size();
    qsizetype j = i + 1;
    while (j < n && rtfreader::isLetter(text[j]))
        ++j;
    const QByteArray word = text.mid(i + 1, j - i - 1);
    const qsizetype digits = j;
    if (j + 1 < n && text[j] == '-' && rtfreader::isDigit(text[j + 1]))
        ++j;
    while (j < n && rtfreader::isDigit(text[j]))
        ++j;
    number = text.mid(digits, j - digits);
    if (j < n && text[j] == ' ')
        ++j;
    i = j;
    return word;
}

// What a SYMBOL field's instruction names: the character's number, its font, its size.
struct SymbolField {
    qint64 code = 0;
    QString font;
    bool unicode = false;
    int points = 0; // 0: not given

    // The character as the reader's own words: the size, then the character as "\u" words
    // that no fallback follows.
    QByteArray words() const {
        char32_t c = 0;
        const rtfreader::SymbolFont symbols = rtfreader::symbolFontOf(font);
        if (unicode || code > 0xFF) {
            // A symbol font's private-use character is its byte in that font.
            const bool privateUse = code >= 0xF020 && code <= 0xF0FF && symbols != rtfreader::SymbolFont::None;
            c = privateUse ? rtfreader::symbolFontCharacter(symbols, int(code - 0xF000)) : char32_t(code);
        } else if (symbols != rtfreader::SymbolFont::None && code >= 0x20) {
            c = rtfreader::symbolFontCharacter(symbols, int(code));
        } else {
            c = rtfreader::codePageCharacter(rtfreader::CodePage::Windows1252, int(code)).unicode();
        }
        QByteArray out;
        if (points > 0)
            out += "\\fs" + QByteArray::number(points * 2) + ' ';
        out += "\\uc0 ";
        for (const QChar unit : QString::fromUcs4(&c, 1))
            out += "\\u" + QByteArray::number(static_cast<qint16>(unit.unicode())) + ' ';
        return out;
    }
};

// The instruction group's text as the field reads it: escapes decoded, control words and
// braces gone.
QByteArray instructionText(const QByteArray& group) {
    QByteArray out;
    const qsizetype n = group.size();
    for (qsizetype i = 0; i < n;) {
        const char c = group[i];
        if (c == '{' || c == '}') {
            ++i;
        } else if (c == '\\' && i + 1 < n && rtfreader::isLetter(group[i + 1])) {
            QByteArray number;
            readWord(group, i, number);
            out += ' ';
        } else if (c == '\\' && i + 3 < n && group[i + 1] == '\'') {
            out += static_cast<char>(rtfreader::hexByte(group.mid(i + 2, 2)));
            i += 4;
        } else if (c == '\\' && i + 1 < n) {
            const char e = group[i + 1];
            if (e == '\\' || e == '{' || e == '}')
                out += e;
            i += 2;
        } else {
            out += isSpace(c) ? ' ' : c;
            ++i;
        }
    }
    return out;
}

// A character number as a field writes it: decimal or "0x" hexadecimal; -1 when it is none.
qint64 fieldNumber(const QByteArray& token) {
    bool ok = false;
    const qint64 value = token.startsWith("0x") || token.startsWith("0X") ? token.mid(2).toLongLong(&ok, 16)
                                                                            : token.toLongLong(&ok, 10);
    return ok && value > 0 && value <= 0x10FFFF ? value : -1;
}

// The symbol a field instruction group names; none when it is another field or names no
// character.
std::optional<SymbolField> readSymbolInstruction(const QByteArray& group) {
    const QList<QByteArray> tokens = instructionText(group).simplified().split(' ');
    if (tokens.size() < 2 || tokens[0].toUpper() != "SYMBOL")
        return std::nullopt;
    SymbolField field;
    field.code = fieldNumber(tokens[1]);
    if (field.code < 0)
        return std::nullopt;
    for (qsizetype k = 2; k < tokens.size(); ++k) {
        const QByteArray& t = tokens[k];
        if (t.size() < 2 || t[0] != '\\')
            continue;
        const char option = lower(t[1]);
        // A switch's argument follows it, or stands right after its letter.
        QByteArray argument = t.mid(2);
        if (argument.isEmpty() && (option == 'f' || option == 's') && k + 1 < tokens.size())
            argument = tokens[++k];
        if (option == 'f') {
            if (argument.startsWith('"')) {
                // A quoted name may hold blanks.
                while (!argument.endsWith('"') || argument.size() < 2) {
                    if (k + 1 >= tokens.size())
                        break;
                    argument += ' ' + tokens[++k];
                }
                argument = argument.mid(1, argument.endsWith('"') ? argument.size() - 2 : -1);
            }
            field.font = QString::fromLatin1(argument);
        } else if (option == 's') {
            field.points = static_cast<int>(std::clamp<qint64>(rtfreader::parameterNumber(argument), 0, 1000));
        } else if (option == 'u' && t.size() == 2) {
            field.unicode = true;
        }
    }
    return field;
}

// Words of a field result that show text.
bool isTextWord(const QByteArray& word) {
    static const QSet<QByteArray> words = {"u",      "tab",     "bullet",    "emdash",    "endash",  "lquote",
                                           "rquote", "ldblquote", "rdblquote", "enspace", "emspace", "qmspace",
                                           "line",   "par",     "sect",      "page",      "cell",    "row",
                                           "nestcell", "pict",  "chftn",     "orlentabin"};
    return words.contains(word);
}

// True when a field result's content shows text (blanks alone show none); words gets its
// formatting words, each with its blank.
bool readFieldResult(const QByteArray& content, QByteArray& words, int leadPage) {
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n;) {
        const char c = content[i];
        if (c == '{' && i + 2 < n && content[i + 1] == '\\' && content[i + 2] == '*') {
            const qsizetype end = groupEnd(content, i, leadPage);
            i = end < 0 ? n : end + 1; // an ignorable group shows nothing
        } else if (c == '{' || c == '}' || isSpace(c) || c == '\0') {
            ++i;
        } else if (c == '\\' && i + 1 < n && rtfreader::isLetter(content[i + 1])) {
            QByteArray number;
            const QByteArray word = readWord(content, i, number);
            if (isTextWord(word))
                return true;
            words += '\\' + word + number + ' ';
        } else if (c == '\\' && i + 1 < n && (content[i + 1] == '-' || content[i + 1] == '*')) {
            i += 2;
        } else {
            return true;
        }
    }
    return false;
}
} // namespace

QByteArray RTFReader::convertBinaryCommands(const QByteArray& text) {
    qsizetype p = findBytes(text, "\\bin");
    if (p < 0)
        return text;
    std::vector<QByteArray> pieces;
    qsizetype keep = 0;
    QByteArray digits;
    while (p >= 0) {
        if (isBinCommand(text, p, digits)) {
            QByteArray before = text.mid(keep, p - keep);
            const QByteArray& last = before.isEmpty() && !pieces.empty() ? pieces.back() : before;
            const bool wordBefore = endsInControlWord(last);
            pieces.push_back(std::move(before));
            const qint64 n = rtfreader::parameterNumber(digits);
            // Only a blank after the digits is their delimiter; anything else is RTF again.
            const qsizetype afterDigits = p + 4 + digits.size();
            const qsizetype d = afterDigits < text.size() && text[afterDigits] == ' ' ? afterDigits + 1 : afterDigits;
            if (n > text.size() - d) {
                // A count past the end of the file is no data (a damaged or cut file): the word
                // goes, and what follows is read as RTF again.
                if (wordBefore)
                    pieces.push_back(QByteArrayLiteral(" "));
                p = d;
            } else {
                // The data as hexadecimal digits behind a word of their own, which tells the
                // token loop how many digits follow.
                pieces.push_back(QByteArray(kBinaryWord) + QByteArray::number(2 * n) + ' ');
                pieces.push_back(RTFUtilities::binaryToHex(text.mid(d, static_cast<qsizetype>(n))).toLatin1());
                p = d + static_cast<qsizetype>(n);
            }
            keep = p;
        } else {
            p += 4;
        }
        p = p < text.size() ? findBytes(text, "\\bin", p) : -1;
    }
    if (keep < text.size())
        pieces.push_back(text.mid(keep));
    return joined(pieces);
}

bool RTFReader::isBinCommand(const QByteArray& text, qsizetype p, QByteArray& digits) {
    digits.clear();
    qsizetype b = p - 1;
    while (b >= 0 && text[b] == '\f')
        --b;
    if (b < 0)
        return false;
    // Letters after an escaped backslash are text: an odd run of backslashes escapes ours.
    qsizetype backslashes = 0;
    for (qsizetype k = b; k >= 0 && text[k] == '\\'; --k)
        ++backslashes;
    if (backslashes % 2 == 1)
        return false;
    qsizetype i = p + 4;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        digits += text[i++];
    return rtfreader::parameterNumber(digits) > 0;
}

QByteArray RTFReader::makeSubsitutions(const QByteArray& text, int leadPage) {
    std::vector<QByteArray> pieces;
    qsizetype keep = 0;
    for (qsizetype at = findFieldInstruction(text, 0); at >= 0;) {
        const qsizetype instructionEnd = groupEnd(text, at, leadPage);
        if (instructionEnd < 0)
            break; // a cut file: no later field closes either
        qsizetype next = instructionEnd + 1;
        const std::optional<SymbolField> field = readSymbolInstruction(text.mid(at, next - at));
        if (field) {
            qsizetype k = next;
            while (k < text.size() && isSpace(text[k]))
                ++k;
            qsizetype replaced = next;
            bool shown = false;
            QByteArray resultWords;
            if (matchesAt(text, k, "{\\fldrslt") && (k + 9 >= text.size() || !rtfreader::isLetter(text[k + 9]))) {
                const qsizetype resultEnd = groupEnd(text, k, leadPage);
                if (resultEnd < 0) {
                    shown = true; // a result the file cuts off is left as it is
                } else {
                    shown = readFieldResult(text.mid(k + 9, resultEnd - k - 9), resultWords, leadPage);
                    replaced = resultEnd + 1;
                }
            }
            // A result that shows text is what the writer showed: it stays.
            if (!shown) {
                pieces.push_back(text.mid(keep, at - keep));
                pieces.push_back("{" + resultWords + field->words() + "}");
                keep = replaced;
                next = replaced;
            }
        }
        at = next < text.size() ? findFieldInstruction(text, next) : -1;
    }
    if (pieces.empty())
        return text;
    pieces.push_back(text.mid(keep));
    return joined(pieces);
}

QByteArray RTFReader::removeReturns(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + text.size() / 16);
    const char* s = text.constData();
    const qsizetype n = text.size();
    // A line end is CR, LF or CR LF; its length at i (0 when none).
    auto lineEnd = [&](qsizetype i) -> qsizetype {
        if (i >= n)
            return 0;
        if (s[i] == '\r')
            return i + 1 < n && s[i + 1] == '\n' ? 2 : 1;
        return s[i] == '\n' ? 1 : 0;
    };
    qsizetype i = 0;
    qsizetype plain = 0; // start of the bytes copied unchanged
    while (i < n) {
        const char c = s[i];
        if (c != '\\' && c != '\0' && c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        out.append(s + plain, i - plain);
        if (c == '\\') {
            if (i + 1 < n && s[i + 1] == '\\') {
                out += "\\\\";
                i += 2;
            } else if (const qsizetype e = lineEnd(i + 1)) {
                out += "\\par ";
                i += 1 + e;
            } else {
                out += c;
                ++i;
            }
        } else if (c == '\0') {
            // A byte 0 reads as an escaped backslash.
            out += "\\\\";
            ++i;
        } else {
            out += "\\null ";
            i += lineEnd(i);
        }
        plain = i;
    }
    out.append(s + plain, n - plain);
    return out;
}

QByteArray RTFReader::stripCommentGroups(const QByteArray& text, int leadPage) {
    std::vector<QByteArray> pieces;
    qsizetype keep = 0;
    qsizetype g = findBytes(text, "{\\*\\");
    while (g >= 0) {
        qsizetype resume = -1;
        if (isCharacterStyleEntry(text, g) || isReadStarredGroup(text, g)) {
            // A stylesheet's character style: the stylesheet reads it. The engine's own data:
            // the body's tokens read it.
            resume = g + 4;
        } else if (text.mid(g, kShppict.size()) == kShppict
            && (g + kShppict.size() >= text.size() || !rtfreader::isLetter(text[g + kShppict.size()]))) {
            // The picture of "\*\shppict" is the one to read: the group stays, without its word.
            pieces.push_back(text.mid(keep, g + 1 - keep));
            keep = g + kShppict.size();
            resume = keep;
        } else {
            int depth = 0;
            const char* t = text.constData();
            const qsizetype n = text.size();
            // An escaped brace counts as a brace here; a double-byte character's
            // second byte never does.
            for (qsizetype i = g + 4; i < n; i += rtfreader::rawStep(t, n, i, leadPage) == 2 && t[i] != '\\' ? 2 : 1) {
                const char c = t[i];
                if (c == '{') {
                    ++depth;
                } else if (c == '}') {
                    if (depth == 0) {
                        pieces.push_back(text.mid(keep, g - keep));
                        // The properties of a nested row end that row.
                        if (isStarredGroup(text, g, "\\nesttableprops") && text.mid(g, i - g).contains("\\nestrow"))
                            pieces.push_back(QByteArrayLiteral("\\nestrow "));
                        keep = i + 1;
                        resume = i + 1;
                        break;
                    }
                    --depth;
                }
            }
        }
        // A group that never closes stays, with all that follows it.
        g = resume < 0 || resume >= text.size() ? -1 : findBytes(text, "{\\*\\", resume);
    }
    if (pieces.empty())
        return text;
    pieces.push_back(text.mid(keep));
    return joined(pieces);
}

qsizetype RTFReader::findheaderEnd(const QByteArray& text) {
    // The first of these words in this order that the text holds anywhere. Each begins with a
    // backslash, so one walk over the backslashes finds them all (a text without a header
    // table is walked once, not once a word).
    static constexpr std::string_view words[] = {"\\*\\generator", "\\*\\rsidtbl", "\\*\\revtbl",
                                                 "\\*\\listtable", "\\stylesheet", "\\colortbl",
                                                 "\\filetbl",       "\\fonttbl"};
    constexpr size_t count = std::size(words);
    std::array<qsizetype, count> first;
    first.fill(-1);
    const char* t = text.constData();
    const qsizetype n = text.size();
    for (const char* b = static_cast<const char*>(std::memchr(t, '\\', static_cast<size_t>(n))); b;) {
        const std::string_view rest(b, static_cast<size_t>(t + n - b));
        for (size_t k = 0; k < count; ++k) {
            if (first[k] < 0 && rest.starts_with(words[k]))
                first[k] = b - t;
        }
        if (first[0] >= 0)
            break;
        const qsizetype at = b - t + 1;
        b = at < n ? static_cast<const char*>(std::memchr(t + at, '\\', static_cast<size_t>(n - at))) : nullptr;
    }
    const auto hit = std::find_if(first.begin(), first.end(), [](qsizetype p) { return p >= 0; });
    if (hit == first.end())
        return 0;
    const qsizetype found = *hit;
    int depth = 1;
    for (qsizetype i = found; i < text.size(); ++i) {
        if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}') {
            if (depth == 1)
                return i + 1;
            --depth;
        }
    }
    return text.size();
}

void RTFReader::parseHeaderAndDocument(const QByteArray& text) {
    qsizetype end = findheaderEnd(text);
    const qsizetype firstText = firstBodyText(text, leadPage, end);
    if (firstText < end) {
        // A header table after body text: the header ends at the last group before that text
        // (or at the text), and the body reads the tables that follow.
        end = firstText;
        qsizetype depth = 0;
        const char* t = text.constData();
        for (qsizetype i = 0; i < firstText; i += rtfreader::rawStep(t, firstText, i, leadPage)) {
            if (t[i] == '{')
                ++depth;
            else if (t[i] == '}' && --depth == 0)
                end = i + 1;
        }
    }
    header = text.left(end);
    document = text.mid(end);
}

std::vector<QByteArray> RTFReader::findGroups(const QByteArray& text, int leadPage) {
    std::vector<QByteArray> pieces;
    QByteArray loose;
    qsizetype keepFrom = 0;
    qsizetype depth = 0;
    qsizetype groupStart = 0;
    const char* t = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char c = t[i];
        if (c == '{') {
            if (depth == 0) {
                if (!loose.isEmpty()) {
                    pieces.push_back(loose);
                    loose.clear();
                }
                // The loose text is a piece now: a group that never closes must not repeat it.
                keepFrom = i;
                groupStart = i;
            }
            ++depth;
            ++i;
        } else if (c == '}') {
            --depth;
            if (depth == 0) {
                QByteArray group = text.mid(groupStart, i + 1 - groupStart);
                // Ignorable groups go, but for those the body reads.
                if (!group.isEmpty() && (!group.startsWith("{\\*\\") || isReadStarredGroup(group, 0)))
                    pieces.push_back(std::move(group));
                keepFrom = i + 1;
            }
            ++i;
        } else if (depth == 0) {
            // Loose text comes in runs: take the run at once.
            qsizetype j = i;
            while (j < n && t[j] != '{' && t[j] != '}')
                j += rtfreader::rawStep(t, n, j, leadPage);
            j = std::min(j, n);
            loose.append(t + i, j - i);
            i = j;
        } else {
            i += rtfreader::rawStep(t, n, i, leadPage);
        }
    }
    pieces.push_back(text.mid(keepFrom));
    return pieces;
}

QByteArray RTFReader::documentOnly(const QByteArray& text, int leadPage) {
    if (!text.startsWith('{'))
        return text;
    const char* t = text.constData();
    const qsizetype n = text.size();
    qsizetype depth = 0;
    for (qsizetype i = 0; i < n; i += rtfreader::rawStep(t, n, i, leadPage)) {
        if (t[i] == '{') {
            ++depth;
        } else if (t[i] == '}' && --depth == 0) {
            return i + 1 == n ? text : text.left(i + 1);
        }
    }
    return text;
}

qsizetype RTFReader::firstBodyText(const QByteArray& text, int leadPage, qsizetype limit) {
    const char* t = text.constData();
    const qsizetype n = std::min(text.size(), limit);
    qsizetype depth = 0;
    for (qsizetype i = 0; i < n;) {
        const char c = t[i];
        if (c == '{') {
            ++depth;
            ++i;
        } else if (c == '}') {
            --depth;
            ++i;
        } else if (depth != 0 || isSpace(c) || c == ';') {
            i += rtfreader::rawStep(t, n, i, leadPage);
        } else if (c == '\\' && i + 1 < n && rtfreader::isLetter(t[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && rtfreader::isLetter(t[j]))
                ++j;
            if (j + 1 < n && t[j] == '-' && rtfreader::isDigit(t[j + 1]))
                ++j;
            while (j < n && rtfreader::isDigit(t[j]))
                ++j;
            i = j;
        } else if (c == '\\' && i + 1 < n && t[i + 1] == '*') {
            i += 2;
        } else {
            return i;
        }
    }
    return n;
}

int RTFReader::documentLeadPage(const QByteArray& text) {
    // Only the start of the file holds the header's words.
    const QByteArray head = text.left(65536);
    int value = 0;
    if (rtfreader::findNumberedWord(head, "\\ansicpg", value) && rtfreader::isDoubleByteCodePage(value))
        return value;
    for (qsizetype at = head.indexOf("\\fcharset"); at >= 0; at = head.indexOf("\\fcharset", at + 1)) {
        qsizetype e = at + 9;
        while (e < head.size() && rtfreader::isDigit(head[e]))
            ++e;
        const int page = rtfreader::characterSetCodePage(rtfreader::parameterInt(head.mid(at + 9, e - at - 9)), 0);
        if (rtfreader::isDoubleByteCodePage(page))
            return page;
    }
    return 0;
}

bool RTFReader::isEscaped(const QByteArray& text, qsizetype position) {
    qsizetype count = 0;
    for (qsizetype k = position - 1; k >= 0 && text[k] == '\\'; --k)
        ++count;
    return count % 2 == 1;
}

QByteArray RTFReader::stripGroup(const QByteArray& text) {
    QByteArray g = text.trimmed();
    // Seen through every Unicode-pair group to its first alternative.
    while (true) {
        if (g.startsWith('{') && g.endsWith('}') && g.size() >= 2)
            g = g.mid(1, g.size() - 2).trimmed();
        if (!g.startsWith("\\upr"))
            return g;
        g = g.mid(4).trimmed();
    }
}

bool RTFReader::startsWith(const QByteArray& text, const char* prefix) {
    qsizetype i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return QByteArrayView(text).sliced(i).startsWith(prefix);
}
