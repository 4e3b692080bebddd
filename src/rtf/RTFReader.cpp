// The reader's front end: the order of a parse, the tokenizer and its loop, dispatch,
// skipping, and group start and end.
#include "rtf/RTFReader.h"

#include "platform/RuntimeException.h"
#include "platform/Text.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "rtf/RTFReaderCodePages.h"
#include "rtf/RTFReaderLexer.h"
#include "rtf/RTFUtilities.h"

#include <cstring>
#include <limits>
#include <string_view>

namespace {

// More open groups than this share their parent's saved state, so that endless nesting
// costs no memory beyond this many states.
constexpr std::size_t kMaxSavedStates = 10000;
constexpr qint64 kNoSkip = 10000000;

using rtfreader::findToken;
using rtfreader::isDigit;
using rtfreader::isHexDigit;
using rtfreader::isLetter;

} // namespace

RTFReader::RTFReader(bool applyStyles) : applyStyles(applyStyles) {
    createCommandDictionary();
    // The initial state of every parse: the defaults of the records.
    currentParagraphAttributes = RTFParagraphAttributes();
    currentStyleAttributes = RTFStyleAttributes();
    documentAttributes = RTFDocumentAttributes();
    // Headers and footers are not the document's text. Constructors reach no override, so a
    // subclass adds its own words after construction.
    for (const char* word : {"\\header", "\\footer", "\\headerl", "\\headerr", "\\headerf", "\\footerl",
                             "\\footerr", "\\footerf"})
        skipGroups.insert(QByteArray(word));
    // The alternative to "\*\shppict" for readers without it: the picture is read from there.
    skipGroups.insert(QByteArrayLiteral("\\nonshppict"));
    // Destinations that hold no text of the script, starred by some writers and not by others:
    // document data, index and contents entries, field instructions, bookmarks, the text for
    // readers without nested tables, and the tables and settings of the header.
    for (const char* word :
         {"\\info", "\\author", "\\operator", "\\title", "\\subject", "\\keywords", "\\comment", "\\doccomm",
          "\\company", "\\manager", "\\category", "\\creatim", "\\revtim", "\\printim", "\\buptim",
          "\\hlinkbase", "\\userprops", "\\template", "\\docvar", "\\private", "\\xe", "\\txe", "\\rxe",
          "\\tc", "\\tcn", "\\fldinst", "\\datafield", "\\formfield", "\\bkmkstart", "\\bkmkend",
          "\\atnid", "\\atnauthor", "\\atndate", "\\atnref", "\\atnparent", "\\atntime", "\\atnicn",
          "\\atrfstart", "\\atrfend", "\\ftnsep", "\\ftnsepc", "\\ftncn", "\\aftnsep", "\\aftnsepc",
          "\\aftncn", "\\nonesttables", "\\nesttableprops", "\\pn", "\\pntxta", "\\pntxtb", "\\objdata",
          "\\objclass", "\\objname", "\\objalias", "\\shpinst", "\\sp", "\\sn", "\\sv", "\\do",
          "\\fonttbl", "\\colortbl", "\\stylesheet", "\\listtable", "\\listoverridetable", "\\revtbl",
          "\\rsidtbl", "\\filetbl", "\\generator", "\\xmlnstbl", "\\mmathPr", "\\themedata",
          "\\colorschememapping", "\\latentstyles", "\\datastore", "\\pgdsctbl", "\\panose", "\\falt",
          "\\fontemb", "\\fontfile", "\\htmltag", "\\mhtmltag", "\\wgrffmtfilter", "\\passwordhash"})
        skipGroups.insert(QByteArray(word));
}

RTFReader::~RTFReader() = default;

void RTFReader::addSkipGroup(const QByteArray& word) { skipGroups.insert(word); }

int RTFReader::getStackLevel() const {
    return static_cast<int>(std::clamp<qint64>(stackLevel, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

void RTFReader::parse(const QString& text) {
    // Characters up to U+00FF are the bytes they were read from; text beyond that cannot
    // have come from bytes one for one and goes as UTF-8.
    for (QChar c : text) {
        if (c.unicode() > 0xFF) {
            parse(text.toUtf8());
            return;
        }
    }
    parse(text.toLatin1());
}

void RTFReader::parse(const QByteArray& input) {
    reset();
    leadPage = documentLeadPage(input);
    QByteArray text = convertBinaryCommands(input);
    text = documentOnly(text.trimmed(), leadPage);
    text = makeSubsitutions(text, leadPage);
    text = removeReturns(text);
    StartOfParsing();
    // The outer braces; a first or last byte that is no brace is text.
    const qsizetype open = text.startsWith('{') ? 1 : 0;
    const qsizetype close = text.size() > open && text.endsWith('}') ? 1 : 0;
    text = text.mid(open, text.size() - open - close);
    text = stripCommentGroups(text, leadPage);
    parseHeaderAndDocument(text);
    parseHeader();
    parseDocument();
    readNotes();
    EndOfParsing(documentAttributes);
}

void RTFReader::reset() {
    defaultFont = -1;
    styleFonts.clear();
    styleTextFont = nullptr;
    pendingLeadByte = -1;
    pendingCellTabs = 0;
    pendingTableParagraph = false;
    notes.clear();
    noteGroup = false;
    readingNotes = false;
    contentSinceParagraph = false;
    nestedRowEnded = false;
    escapedReturn = false;
    skipBytes = 0;
    listTextParagraphs.clear();
    header.clear();
    document.clear();
    colors.clear();
    headerGroups.clear();
    fonts.clear();
    styles.clear();
}

void RTFReader::parseHeader() {
    headerGroups = findGroups(header, leadPage);
    bool preamble = false;
    for (const QByteArray& piece : headerGroups) {
        const QByteArray g = stripGroup(piece);
        if (startsWith(g, "\\rtf")) {
            parsePreamble(g);
            preamble = true;
        } else if (startsWith(g, "\\fonttbl")) {
            parseFonts(g);
        } else if (startsWith(g, "\\colortbl")) {
            parseColors(g);
        } else if (startsWith(g, "\\stylesheet")) {
            parseStyles(g);
        }
    }
    // A document without header tables: its character set words still name its encoding.
    if (!preamble && startsWith(document, "\\rtf")) {
        const qsizetype group = document.indexOf('{');
        const qsizetype end = firstBodyText(document, leadPage, group < 0 ? document.size() : group);
        parsePreamble(document.left(end));
    }
}

void RTFReader::parseDocument() {
    const std::vector<QByteArray> pieces = processGroups(findGroups(document, leadPage));
    qsizetype size = 0;
    for (const QByteArray& piece : pieces)
        size += piece.size();
    QByteArray body;
    body.reserve(size);
    for (const QByteArray& piece : pieces)
        body += piece;
    document.clear();
    processText(body);
}

std::vector<QByteArray> RTFReader::processGroups(const std::vector<QByteArray>& pieces) {
    std::vector<bool> keep(pieces.size(), true);
    // Header tables that come after body text are read as the header, before the body.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (!pieces[k].startsWith('{'))
            continue;
        const QByteArray g = stripGroup(pieces[k]);
        if (startsWith(g, "\\fonttbl"))
            parseFonts(g);
        else if (startsWith(g, "\\colortbl"))
            parseColors(g);
        else if (startsWith(g, "\\stylesheet"))
            parseStyles(g);
        else
            continue;
        keep[k] = false;
    }
    for (std::size_t k = pieces.size(); k-- > 0;) {
        const QByteArray g = stripGroup(pieces[k]);
        if (!keep[k])
            continue;
        if (startsWith(g, "\\info")) {
            InfoGroupSegment(pieces[k]);
            keep[k] = false;
        } else if (startsWith(g, "\\footer") || startsWith(g, "\\header")) {
            keep[k] = false;
        }
    }
    std::vector<QByteArray> result;
    result.reserve(pieces.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (keep[k])
            result.push_back(pieces[k]);
    }
    return result;
}

void RTFReader::processText(const QByteArray& body) {
    qsizetype last = 0;
    qsizetype length = 0;
    // Raw text in a double-byte font: a lead byte takes the next byte, even a brace.
    auto textLeadPage = [this] {
        if (leadPage == 0)
            return 0;
        const int page = characterSetPage(textFont().characterSet);
        return rtfreader::isDoubleByteCodePage(page) ? page : 0;
    };
    qsizetype start = findToken(body, 0, length, textLeadPage());
    QByteArray command;
    QByteArray parameter;
    while (start >= 0) {
        const qsizetype e = start + length;
        if (last < start) {
            lastText = body.mid(last, start - last);
            addToSkipText(lastText);
            if (!skipping)
                raiseText(lastText);
        }
        // A view of the body: no copy per token (the body outlives the loop).
        const QByteArray token = QByteArray::fromRawData(body.constData() + start, length);
        addToSkipText(token);
        parseCommand(token, command, parameter);
        const int count = processToken(command, parameter);
        qsizetype position = e + calculateSkip(body, e, count);
        if (skipBytes > 0) {
            position = std::min(body.size(), position + std::exchange(skipBytes, 0));
            addToSkipText(body.mid(e, position - e));
        }
        last = position;
        start = position < body.size() ? findToken(body, position, length, textLeadPage()) : -1;
    }
    if (last <= body.size()) {
        lastText = body.mid(last);
        addToSkipText(lastText);
        if (!skipping)
            raiseText(lastText);
    }
    flushPendingSurrogate();
    flushPendingLeadByte();
}

void RTFReader::raiseText(const QByteArray& run) {
    if (run.isEmpty())
        return;
    escapedReturn = false;
    flushPendingSurrogate();
    if (pendingLeadByte >= 0 && !pictureFlag) {
        // An escaped lead byte takes the next byte of the text as its own.
        const QByteArray pair = QByteArray(1, static_cast<char>(pendingLeadByte)) + run.front();
        pendingLeadByte = -1;
        if (!hiddenText() && EscapedCharacter.isHandled())
            EscapedCharacter(rtfreader::decodeCodePage(pair, characterSetPage(textFont().characterSet)));
        raiseText(run.mid(1));
        return;
    }
    flushPendingLeadByte();
    if (pictureFlag && stackLevel == pictureStackLevel) {
        // Picture data may come in several runs (lines); only its digits count.
        for (char c : run) {
            if (isHexDigit(c))
                pictureData += c;
        }
    }
    if (!pictureFlag) {
        if (hiddenText())
            return;
        // Blanks between a cell's end and the row's go nowhere.
        if (pendingCellTabs > 0 && run.trimmed().isEmpty())
            return;
        beginContent();
    }
    if (TextSegment.isHandled())
        TextSegment(decodeBytes(run));
}

void RTFReader::parseCommand(const QByteArray& token, QByteArray& command, QByteArray& parameter) {
    // A control word: an optional "\*", a backslash and letters (either case), then the number
    // and one blank, each when present. Command and parameter are views of the token's bytes.
    const char* s = token.constData();
    const qsizetype n = token.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (s[i] != '\\')
            continue;
        qsizetype begin = i;
        if (i >= 1 && s[i - 1] == '*' && i >= 2 && s[i - 2] == '\\')
            begin = i - 2;
        if (!isLetter(s[i + 1]))
            continue;
        qsizetype j = i + 1;
        while (j < n && isLetter(s[j]))
            ++j;
        command = QByteArray::fromRawData(s + begin, j - begin);
        const qsizetype p = j;
        if (j < n && s[j] == '-' && j + 1 < n && isDigit(s[j + 1]))
            ++j;
        while (j < n && isDigit(s[j]))
            ++j;
        if (j < n && s[j] == ' ')
            ++j;
        parameter = QByteArray::fromRawData(s + p, j - p);
        return;
    }
    command = token;
    parameter.clear();
}

int RTFReader::processToken(const QByteArray& command, const QByteArray& parameter) {
    int count = 0;
    // Every token is compared with these: lengths first (a row of cells has many tokens).
    const auto is = [&command](std::string_view word) {
        return command.size() == static_cast<qsizetype>(word.size()) &&
               std::memcmp(command.constData(), word.data(), word.size()) == 0;
    };
    const bool isUnicode = is("\\u");
    const bool afterReturn = std::exchange(escapedReturn, false);
    // A surrogate pair may have "\uc" between its halves, as this project's writer puts it.
    if (!isUnicode && !is("\\uc"))
        flushPendingSurrogate();
    // An escaped lead byte takes the next byte, an escaped symbol's too.
    const bool escapedByte = command.size() >= 2 && command[0] == '\\' && command[1] == '\'';
    if (!escapedByte && !is("\\\\") && !is("\\{") && !is("\\}"))
        flushPendingLeadByte();
    const auto entry = commandDictionary.constFind(command);
    if (entry != commandDictionary.constEnd()) {
        if (!skipping || entry->kind != WordKind::Content)
            (this->*(entry->handler))(command, parameter);
    } else if (isUnicode) {
        if (!skipping && !hiddenText()) {
            beginContent();
            raiseUnicode(symbolCharacter(rtfreader::parameterInt(parameter)));
        }
        count = currentStyleAttributes.unicodeSkipCount;
    } else if (escapedByte) {
        const int code = rtfreader::hexByte(command.mid(2, 2));
        if (skipping || hiddenText()) {
            // Not text of the script.
        } else if ((code == 0x0d || code == 0x0a) && pendingLeadByte < 0) {
            // An escaped line end is a paragraph end; CR LF is one.
            if (code == 0x0d || !afterReturn)
                command_par(command, parameter);
            escapedReturn = code == 0x0d;
        } else {
            processEscapedCharacter(code);
        }
    } else if (skipping && stackLevel >= skipLevel) {
        // A word of the group being skipped.
    } else if (lastTokenOpensGroup && isNoteWord(command) && !skipGroups.contains(command)) {
        // A note is read after the body, from its own paragraph.
        skipping = true;
        noteGroup = true;
        skipGroup = command + parameter;
        noteWordLength = skipGroup.size();
        skipLevel = stackLevel;
    } else if (isSkipGroup(lastTokenOpensGroup, command)) {
        skipping = true;
        skipGroup = command + parameter;
        skipLevel = stackLevel;
    } else if (lastTokenOpensGroup && (command == "\\listtext" || command == "\\pntext")) {
        // The number of a list paragraph: its words do not change the paragraph's.
        listTextParagraphs.push_back({stackLevel, currentParagraphAttributes});
    } else if (!processCommand(command, parameter)) {
        CommandSegment(QString::fromLatin1(command), QString::fromLatin1(parameter));
    }
    lastTokenOpensGroup = is("{");
    return count;
}

bool RTFReader::isNoteWord(const QByteArray& command) {
    QByteArrayView word(command);
    if (word.startsWith("\\*"))
        word = word.sliced(2);
    return word == "\\footnote" || word == "\\annotation";
}

void RTFReader::readNotes() {
    if (skipping && noteGroup) {
        // A note the file never closed.
        notes.push_back(skipGroup.mid(noteWordLength) + '}');
    }
    skipping = false;
    noteGroup = false;
    skipLevel = kNoSkip;
    if (notes.empty())
        return;
    flushPendingSurrogate();
    flushPendingLeadByte();
    readingNotes = true;
    // A note inside a note follows the notes it came in with; each is shorter than its note.
    while (!notes.empty()) {
        const std::vector<QByteArray> pending = std::exchange(notes, {});
        for (const QByteArray& note : pending) {
            // Each note starts a paragraph after what came before it.
            if (contentSinceParagraph)
                pendingTableParagraph = true;
            pendingCellTabs = 0;
            currentParagraphAttributes.reset();
            currentStyleAttributes.reset();
            lastTokenOpensGroup = false;
            processText("{" + note);
            if (skipping && noteGroup)
                notes.push_back(skipGroup.mid(noteWordLength) + '}');
            skipping = false;
            noteGroup = false;
            skipLevel = kNoSkip;
        }
    }
    // The mark that ends the last note opens no paragraph.
    pendingTableParagraph = false;
    readingNotes = false;
}

void RTFReader::raiseUnicode(qint64 value) {
    if (value < 0)
        value += 65536;
    if (!TextSegment.isHandled())
        return;
    const char16_t replacement = 0xFFFD;
    if (value >= 0xD800 && value <= 0xDBFF) {
        flushPendingSurrogate();
        pendingHighSurrogate = static_cast<char16_t>(value);
        return;
    }
    if (value >= 0xDC00 && value <= 0xDFFF) {
        if (pendingHighSurrogate == 0) {
            TextSegment(QString(QChar(replacement)));
            return;
        }
        const QChar pair[2] = {QChar(pendingHighSurrogate), QChar(static_cast<char16_t>(value))};
        pendingHighSurrogate = 0;
        TextSegment(QString(pair, 2));
        return;
    }
    flushPendingSurrogate();
    if (value < 0 || value > 0x10FFFF) {
        TextSegment(QString(QChar(replacement)));
        return;
    }
    const char32_t c = static_cast<char32_t>(value);
    TextSegment(toQString(std::u32string_view(&c, 1)));
}

void RTFReader::flushPendingSurrogate() {
    if (pendingHighSurrogate == 0)
        return;
    // A high surrogate without its low half is no character.
    pendingHighSurrogate = 0;
    TextSegment(QString(QChar(char16_t(0xFFFD))));
}

qsizetype RTFReader::calculateSkip(const QByteArray& text, qsizetype position, int count) {
    if (count <= 0)
        return 0;
    const qsizetype n = text.size();
    qsizetype p = position;
    qsizetype units = 0;
    while (units < count && p < n) {
        // The substitute never reaches past its group: a brace ends the skip.
        if (text[p] == '{' || text[p] == '}')
            return p - position;
        if (text[p] == '\\' && p + 1 < n && isLetter(text[p + 1])) {
            // A control word is one unit: its letters, its number and its blank.
            qsizetype j = p + 1;
            while (j < n && isLetter(text[j]))
                ++j;
            const bool lineEnd = QByteArrayView(text).sliced(p, j - p) == "\\null";
            if (j + 1 < n && text[j] == '-' && isDigit(text[j + 1]))
                ++j;
            while (j < n && isDigit(text[j]))
                ++j;
            if (j < n && text[j] == ' ')
                ++j;
            p = j;
            // A line end of the file is no character.
            if (lineEnd)
                continue;
        } else if (text[p] == '\\' && p + 1 < n) {
            p += text[p + 1] == '\'' ? 4 : 2;
        } else {
            p += 1;
        }
        ++units;
    }
    return std::min(p, n) - position;
}

bool RTFReader::processCommand(const QByteArray& command, const QByteArray& parameter) {
    const auto entry = commandDictionary.constFind(command);
    if (entry == commandDictionary.constEnd())
        return false;
    (this->*(entry->handler))(command, parameter);
    return true;
}

void RTFReader::addCommandItem(const char* word, HandleCommand handler, WordKind kind) {
    commandDictionary.insert(QByteArray(word), CommandEntry{handler, kind});
}

bool RTFReader::booleanValue(const QByteArray& parameter) {
    if (parameter.trimmed().isEmpty())
        return true;
    return rtfreader::parameterNumber(parameter) != 0;
}

int RTFReader::scriptValue(int level, const QByteArray& parameter) {
    if (parameter.trimmed().isEmpty())
        return level;
    return rtfreader::parameterNumber(parameter) == 0 ? 0 : level;
}

bool RTFReader::isSkipGroup(bool previousOpensGroup, const QByteArray& command) const {
    return previousOpensGroup && (command.startsWith("\\*") || skipGroups.contains(command));
}

void RTFReader::addToSkipText(const QByteArray& text) {
    if (skipping)
        skipGroup += text;
}

void RTFReader::pushStyle() {
    if (styleAttributes.size() >= kMaxSavedStates) {
        ++unsavedGroups;
        return;
    }
    styleAttributes.push_back(currentStyleAttributes);
}

void RTFReader::popStyle() {
    if (unsavedGroups > 0) {
        --unsavedGroups;
        return;
    }
    if (styleAttributes.empty())
        return;
    currentStyleAttributes = std::move(styleAttributes.back());
    styleAttributes.pop_back();
}

void RTFReader::processGroupStart() {
    pushStyle();
    GroupStart();
    ++stackLevel;
}

void RTFReader::processGroupEnd() {
    if (skipping && stackLevel <= skipLevel) {
        if (noteGroup)
            notes.push_back(skipGroup.mid(noteWordLength));
        else if (skipGroup.startsWith(RTFUtilities::kEngineDestination))
            readEngineData(skipGroup);
        SkippedGroup(skipGroup);
        skipGroup.clear();
        skipping = false;
        noteGroup = false;
        skipLevel = kNoSkip;
    }
    if (!listTextParagraphs.empty() && listTextParagraphs.back().level >= stackLevel) {
        currentParagraphAttributes = std::move(listTextParagraphs.back().attributes);
        listTextParagraphs.pop_back();
    }
    if (pictureFlag && stackLevel == pictureStackLevel)
        completePicture();
    GroupEnd();
    lastText.clear();
    popStyle();
    --stackLevel;
}

void RTFReader::readEngineData(const QByteArray& skipped) {
    // The skipped text: the word, its blank, the content and the closing brace.
    QByteArrayView content = QByteArrayView(skipped).sliced(qstrlen(RTFUtilities::kEngineDestination));
    if (!content.isEmpty() && rtfreader::isLetter(content.front()))
        return;  // another word that starts the same
    if (content.endsWith('}'))
        content.chop(1);
    std::shared_ptr<XmlElement> element;
    try {
        element = parseXml(RTFUtilities::engineDataFromRtf(content).trimmed());
    } catch (const RuntimeException&) {
        return;  // damaged: the RTF words stand alone
    }
    if (!element)
        return;
    if (element->name() == QLatin1String("root")) {
        engineDocument = element;
        return;
    }
    // Item data belongs to the group around the destination, whose state comes back when the
    // destination closes (the state of a group beyond the saving limit is its parent's).
    if (unsavedGroups == 0 && !styleAttributes.empty())
        styleAttributes.back().engineItem = element;
    else
        currentStyleAttributes.engineItem = element;
}

void RTFReader::createCommandDictionary() {
    commandDictionary.clear();
    const WordKind S = WordKind::Structure, C = WordKind::Character, X = WordKind::Content;
    addCommandItem("\\uc", &RTFReader::command_uc, C);
    addCommandItem("{", &RTFReader::command_open_brace, S);
    addCommandItem("}", &RTFReader::command_close_brace, S);
    addCommandItem("\\~", &RTFReader::command_esc_tidle, X);
    addCommandItem("\\_", &RTFReader::command_esc_underscore, X);
    addCommandItem("\\-", &RTFReader::command_esc_dash, X);
    addCommandItem("\\\\", &RTFReader::command_esc_backslash, X);
    addCommandItem("\\{", &RTFReader::command_esc_open_brace, X);
    addCommandItem("\\}", &RTFReader::command_esc_close_brace, X);
    addCommandItem("\\f", &RTFReader::command_f, C);
    addCommandItem("\\fs", &RTFReader::command_fs, C);
    addCommandItem("\\b", &RTFReader::command_b, C);
    addCommandItem("\\i", &RTFReader::command_i, C);
    addCommandItem("\\ul", &RTFReader::command_ul, C);
    addCommandItem("\\ulnone", &RTFReader::command_ulnone, C);
    addCommandItem("\\strike", &RTFReader::command_strike, C);
    addCommandItem("\\super", &RTFReader::command_super, C);
    addCommandItem("\\sub", &RTFReader::command_sub, C);
    addCommandItem("\\nosupersub", &RTFReader::command_nosupersub, C);
    addCommandItem("\\cs", &RTFReader::command_cs, C);
    addCommandItem("\\cf", &RTFReader::command_cf, C);
    addCommandItem("\\cb", &RTFReader::command_cb, C);
    addCommandItem("\\plain", &RTFReader::command_plain, C);
    addCommandItem("\\cbpat", &RTFReader::command_cbpat, X);
    addCommandItem("\\fi", &RTFReader::command_fi, X);
    addCommandItem("\\li", &RTFReader::command_li, X);
    addCommandItem("\\ql", &RTFReader::command_ql, X);
    addCommandItem("\\qc", &RTFReader::command_qc, X);
    addCommandItem("\\qr", &RTFReader::command_qr, X);
    addCommandItem("\\qf", &RTFReader::command_qf, X);
    addCommandItem("\\ri", &RTFReader::command_ri, X);
    addCommandItem("\\sa", &RTFReader::command_sa, X);
    addCommandItem("\\sb", &RTFReader::command_sb, X);
    addCommandItem("\\sl", &RTFReader::command_sl, X);
    addCommandItem("\\pagebb", &RTFReader::command_pagebb, X);
    addCommandItem("\\page", &RTFReader::command_page, X);
    addCommandItem("\\tx", &RTFReader::command_tx, X);
    addCommandItem("\\par", &RTFReader::command_par, X);
    addCommandItem("\\pard", &RTFReader::command_pard, X);
    addCommandItem("\\s", &RTFReader::command_s, X);
    addCommandItem("\\tab", &RTFReader::command_tab, X);
    addCommandItem("\\lquote", &RTFReader::command_lquote, X);
    addCommandItem("\\rquote", &RTFReader::command_rquote, X);
    addCommandItem("\\ldblquote", &RTFReader::command_ldblquote, X);
    addCommandItem("\\rdblquote", &RTFReader::command_rdblquote, X);
    addCommandItem("\\endash", &RTFReader::command_endash, X);
    addCommandItem("\\emdash", &RTFReader::command_emdash, X);
    addCommandItem("\\bullet", &RTFReader::command_bullet, X);
    addCommandItem("\\enspace", &RTFReader::command_enspace, X);
    addCommandItem("\\emspace", &RTFReader::command_enspace, X);
    addCommandItem("\\line", &RTFReader::command_line, X);
    addCommandItem("\\intbl", &RTFReader::command_intbl, X);
    addCommandItem("\\nestcell", &RTFReader::command_cell, X);
    addCommandItem("\\nestrow", &RTFReader::command_nestrow, X);
    addCommandItem("\\v", &RTFReader::command_v, C);
    addCommandItem("\\af", &RTFReader::command_af, C);
    addCommandItem(RTFReader::kBinaryWord, &RTFReader::command_binary, S);
    addCommandItem("\\cell", &RTFReader::command_cell, X);
    addCommandItem("\\row", &RTFReader::command_row, X);
    addCommandItem("\\tqc", &RTFReader::command_tqc, X);
    addCommandItem("\\tqr", &RTFReader::command_tqr, X);
    addCommandItem("\\tqdec", &RTFReader::command_tqdec, X);
    addCommandItem("\\up", &RTFReader::command_up, C);
    addCommandItem("\\dn", &RTFReader::command_dn, C);
    addCommandItem("\\chcbpat", &RTFReader::command_cb, C);
    addCommandItem("\\highlight", &RTFReader::command_cb, C);
    addCommandItem("\\margl", &RTFReader::command_margl, X);
    addCommandItem("\\margr", &RTFReader::command_margr, X);
    addCommandItem("\\margt", &RTFReader::command_margt, X);
    addCommandItem("\\margb", &RTFReader::command_margb, X);
    addCommandItem("\\paperw", &RTFReader::command_paperw, X);
    addCommandItem("\\paperh", &RTFReader::command_paperh, X);
    addCommandItem("\\pict", &RTFReader::command_pict, X);
    addCommandItem("\\picw", &RTFReader::command_picw, X);
    addCommandItem("\\pich", &RTFReader::command_pich, X);
    addCommandItem("\\pngblip", &RTFReader::command_pngblip, X);
    addCommandItem("\\jpegblip", &RTFReader::command_jpegblip, X);
    addCommandItem("\\macpict", &RTFReader::command_macpict, X);
    addCommandItem("\\emfblip", &RTFReader::command_emfblip, X);
    addCommandItem("\\pmmetafile", &RTFReader::command_pmmetafile, X);
    addCommandItem("\\wmetafile", &RTFReader::command_wmetafile, X);
    addCommandItem("\\dibitmap", &RTFReader::command_dibitmap, X);
    addCommandItem("\\wbitmap", &RTFReader::command_wbitmap, X);
    // The picture's shown size, which this project's writer and others give (LibreOffice as a
    // goal and a scale).
    addCommandItem("\\picwgoal", &RTFReader::command_picwgoal, X);
    addCommandItem("\\pichgoal", &RTFReader::command_pichgoal, X);
    addCommandItem("\\picscalex", &RTFReader::command_picscalex, X);
    addCommandItem("\\picscaley", &RTFReader::command_picscaley, X);
}
