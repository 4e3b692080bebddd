#pragma once
// The event-driven RTF reader. parse() normalises the text, reads the header tables (fonts,
// colours, stylesheet) and walks the tokens of the body, raising events that a subclass or
// owner answers; the reader itself builds nothing.
//
// It works on bytes: positions and lengths are byte counts, bytes above 127 pass through to
// the text runs, and text is decoded (character sets, "\'hh", "\uN") only when it leaves
// through an event. Every loop consumes input, so any input ends, in time linear in its size.
#include "platform/Color.h"
#include "platform/Event.h"
#include "rtf/RTFDictionary.h"
#include "rtf/RTFDocumentAttributes.h"
#include "rtf/RTFFont.h"
#include "rtf/RTFParagraphAttributes.h"
#include "rtf/RTFStyleAttributes.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class Picture;
class XmlElement;
class RTFCharacterStyle;
class RTFParagraphStyle;

class RTFReader {
public:
    // A control-word handler: the command ("\fs", "{", "\'e9") and its parameter (the number
    // with its sign and the delimiting blank, each when present: "24 ", "-360", " ", "").
    using HandleCommand = void (RTFReader::*)(const QByteArray& command, const QByteArray& parameter);

    // The word that stands for "\binN" data after the first pass (the data follows as N
    // hexadecimal digits).
    static constexpr char kBinaryWord[] = "\\orlentabin";

    // applyStyles: a body "\sN" replays stylesheet entry N.
    explicit RTFReader(bool applyStyles);
    virtual ~RTFReader();
    RTFReader(const RTFReader&) = delete;
    RTFReader& operator=(const RTFReader&) = delete;

    // A group whose first token after its "{" is word ("\header") is skipped.
    virtual void addSkipGroup(const QByteArray& word);
    // A debug listing: sections "Fonts", "Colors" and "Styles", one line per entry.
    QString dump() const;
    // Style records built from the stylesheet ("csN" entries; "sN" entries), in table order.
    std::vector<std::shared_ptr<RTFCharacterStyle>> getCharacterStyles() const;
    std::vector<std::shared_ptr<RTFParagraphStyle>> getParagraphStyles() const;
    // The live states (not copies), as they stand at the event being raised.
    RTFParagraphAttributes& getCurrentParagraphAttributes() { return currentParagraphAttributes; }
    // The character state's font is the text's font (see textFont).
    RTFStyleAttributes& getCurrentStyle() {
        if (!currentStyleAttributes.fontGiven)
            currentStyleAttributes.font = textFont();
        return currentStyleAttributes;
    }
    // The engine's own data of the document, written beside the stylesheet: a "root" element
    // holding "version" and the style tables ("ParagraphStyles", the default first, and
    // "CharacterStyles", each style with its RTF number as "rtf"); null when the RTF has none.
    std::shared_ptr<XmlElement> getEngineDocument() const { return engineDocument; }
    // The text run that the token loop cut last; emptied at every group end.
    QByteArray getLastText() const { return lastText; }
    // True from "\pict" until the brace that closes its group.
    bool getPictureFlag() const { return pictureFlag; }
    // The picture's shown size in twips: "\picwgoal" and "\pichgoal" scaled by "\picscalex" and
    // "\picscaley" (percent); 0 when not given or beyond the picture limits. Valid during
    // AddPicture.
    int getPictureGoalWidth() const { return picwgoal; }
    int getPictureGoalHeight() const { return pichgoal; }
    // The group depth: +1 at each "{", -1 at each "}" (can go below 0).
    int getStackLevel() const;
    // Colour number index of the colour table; black outside it.
    Color lookUpColor(int index) const;
    // The table's own entry for the font number, or a new empty font (not added to the table).
    std::shared_ptr<RTFFont> lookUpFont(int number) const;
    // The stylesheet definition stored under key ("s1", "cs2"); empty when none.
    QString lookUpStyle(const QString& key) const;
    // Reads the whole RTF text and raises the events; never throws for malformed input.
    void parse(const QByteArray& text);
    // RTF held as text: read as its Latin-1 bytes when every character has one (so RTF decoded
    // byte for byte reads as those bytes), else as its UTF-8 bytes.
    void parse(const QString& text);
    // Appends the colours of a colour table's content ("\colortbl;\red255\green0\blue0;").
    virtual void parseColors(const QByteArray& text);

    // The paragraph state the control words build; groups do not save or restore it.
    RTFParagraphAttributes currentParagraphAttributes;

    // ---- Events (an event without a handler does nothing) ----

    // A "\pict" group closed and its data decoded to a picture.
    Event<void(std::shared_ptr<Picture> picture)> AddPicture;
    // A control word that no handler takes.
    Event<void(const QString& command, const QString& parameter)> CommandSegment;
    // Once, last; the page setup in twips.
    Event<void(RTFDocumentAttributes& attributes)> EndOfParsing;
    // "\\", "\{", "\}" and every "\'hh" escape, decoded.
    Event<void(const QString& character)> EscapedCharacter;
    Event<void()> GroupEnd;
    Event<void()> GroupStart;
    Event<void()> HyphenationPoint;
    // A top-level "\info" group of the body, its raw text with its braces.
    Event<void(const QByteArray& group)> InfoGroupSegment;
    Event<void()> NewParagraph;
    Event<void()> NonbreakingHyphen;
    Event<void()> NonbreakingSpace;
    // A skipped group closed: its starting word, parameter and raw content up to its "}".
    Event<void(const QByteArray& skippedText)> SkippedGroup;
    // Once, after the text was normalised.
    Event<void()> StartOfParsing;
    // A run of text (decoded), one "\u" character, or the character of "\tab" and the quote
    // and dash words. Inside a picture group it carries the picture's hexadecimal data.
    Event<void(const QString& text)> TextSegment;

private:
    friend class RTFReaderTestAccess;

    // What a dictionary word may do while a skipped group is open: structure and the
    // group-local character words run; words that make content or set paragraph, page or
    // picture state leave no trace of a skipped group.
    enum class WordKind { Structure, Character, Content };
    struct CommandEntry {
        HandleCommand handler = nullptr;
        WordKind kind = WordKind::Content;
    };

    // -- parse, tokenizer, groups and dispatch (RTFReader.cpp) --
    void addCommandItem(const char* word, HandleCommand handler, WordKind kind);
    void addToSkipText(const QByteArray& text);
    static bool booleanValue(const QByteArray& parameter);
    static qsizetype calculateSkip(const QByteArray& text, qsizetype position, int count);
    void createCommandDictionary();
    // previousOpensGroup: the token before the command was "{".
    bool isSkipGroup(bool previousOpensGroup, const QByteArray& command) const;
    // "\footnote" or "\annotation", starred or not.
    static bool isNoteWord(const QByteArray& command);
    static void parseCommand(const QByteArray& token, QByteArray& command, QByteArray& parameter);
    void parseDocument();
    void parseHeader();
    void popStyle();
    bool processCommand(const QByteArray& command, const QByteArray& parameter);
    void processGroupEnd();
    std::vector<QByteArray> processGroups(const std::vector<QByteArray>& pieces);
    void processGroupStart();
    void processText(const QByteArray& body);
    int processToken(const QByteArray& command, const QByteArray& parameter);
    void pushStyle();
    void reset();
    static int scriptValue(int level, const QByteArray& parameter);
    void raiseUnicode(qint64 value);
    void flushPendingSurrogate();
    void raiseText(const QByteArray& run);
    // Before any content: the tabs of the cells that ended, and the paragraph a table cell's
    // mark left open.
    void beginContent();
    void endParagraph();
    void raiseCharacter(char16_t c);
    // The engine's own destination that just closed: its styles, or its item data for the
    // group around it.
    void readEngineData(const QByteArray& skipped);
    void raiseEscaped(const QString& text);
    // Footnotes, endnotes and annotations, read after the body, each from its own paragraph.
    void readNotes();
    // Text of the run is not read into the script (hidden text).
    bool hiddenText() const { return currentStyleAttributes.hidden; }
    // A private-use symbol of the Symbol or Wingdings font as its Unicode character; value
    // unchanged for any other.
    qint64 symbolCharacter(qint64 value) const;

    // -- text normalisation and group scanning (RTFReaderText.cpp) --
    static QByteArray convertBinaryCommands(const QByteArray& text);
    static bool isBinCommand(const QByteArray& text, qsizetype position, QByteArray& digits);
    static QByteArray makeSubsitutions(const QByteArray& text, int leadPage = 0);
    static QByteArray removeReturns(const QByteArray& text);
    static QByteArray stripCommentGroups(const QByteArray& text, int leadPage = 0);
    static qsizetype findheaderEnd(const QByteArray& text);
    void parseHeaderAndDocument(const QByteArray& text);
    // leadPage: a double-byte code page whose lead bytes take the next byte as theirs (0: none).
    static std::vector<QByteArray> findGroups(const QByteArray& text, int leadPage = 0);
    // The text up to the brace that closes the document's group (all of it when none does).
    static QByteArray documentOnly(const QByteArray& text, int leadPage);
    // Where the first text of the document's own level stands before limit (words, groups and
    // blanks are not text); limit (or the size of text) when none.
    static qsizetype firstBodyText(const QByteArray& text, int leadPage, qsizetype limit);
    // The double-byte code page the header names for the document or one of its fonts; 0 when
    // none.
    static int documentLeadPage(const QByteArray& text);
    static bool isEscaped(const QByteArray& text, qsizetype position);
    static QByteArray stripGroup(const QByteArray& text);
    static bool startsWith(const QByteArray& text, const char* prefix);

    // -- header (RTFReaderHeader.cpp) --
    void parsePreamble(const QByteArray& text);
    void parseFonts(const QByteArray& text);
    void parseStyles(const QByteArray& text);
    void processStyle(const QByteArray& number);
    template <typename Style> void applyStyleWords(Style& style, const QByteArray& words, bool paragraph) const;
    template <typename Style> std::vector<std::shared_ptr<Style>> buildStyles(const char* prefix, bool paragraph) const;
    // A style or font name: "\'hh", "\uN" (with "\ucN"), escaped symbols and raw bytes decoded
    // in characterSet (-1: the header's encoding); other control words, braces and ";" dropped.
    QString decodeName(const QByteArray& text, int characterSet) const;

    // -- control words, text, escapes and pictures (RTFReaderCommands.cpp) --
    // The header's code page ("\\ansicpg", then "\\ansi", "\\mac", "\\pc").
    int headerCodePage() const;
    // The code page of a "\\fcharset" (-1: the header's); 0 when it names none.
    int characterSetPage(int characterSet) const;
    // bytes in the character set (-1: the header's encoding).
    QString decodeIn(const QByteArray& bytes, int characterSet) const;
    // bytes in the text font's character set.
    QString decodeBytes(const QByteArray& bytes) const;
    // The font of the text: its "\\f", else its paragraph style's, else the "\\deff" one.
    // The font the text is in now (a reference into the reader's own state, held until its
    // next change).
    const RTFFont& textFont() const;
    // The font number of paragraph style number style (or of its base styles); -1 when none.
    int paragraphStyleFont(int style) const;
    void flushPendingLeadByte();
    void processEscapedCharacter(int code);
    std::shared_ptr<Picture> openPicture(const QByteArray& data) const;
    std::shared_ptr<Picture> openMacPicture(const QByteArray& data) const;
    void completePicture();

    void command_uc(const QByteArray& command, const QByteArray& parameter);
    void command_open_brace(const QByteArray& command, const QByteArray& parameter);
    void command_close_brace(const QByteArray& command, const QByteArray& parameter);
    void command_esc_tidle(const QByteArray& command, const QByteArray& parameter);
    void command_esc_underscore(const QByteArray& command, const QByteArray& parameter);
    void command_esc_dash(const QByteArray& command, const QByteArray& parameter);
    void command_esc_backslash(const QByteArray& command, const QByteArray& parameter);
    void command_esc_open_brace(const QByteArray& command, const QByteArray& parameter);
    void command_esc_close_brace(const QByteArray& command, const QByteArray& parameter);
    void command_f(const QByteArray& command, const QByteArray& parameter);
    void command_fs(const QByteArray& command, const QByteArray& parameter);
    void command_b(const QByteArray& command, const QByteArray& parameter);
    void command_i(const QByteArray& command, const QByteArray& parameter);
    void command_ul(const QByteArray& command, const QByteArray& parameter);
    void command_ulnone(const QByteArray& command, const QByteArray& parameter);
    void command_strike(const QByteArray& command, const QByteArray& parameter);
    void command_super(const QByteArray& command, const QByteArray& parameter);
    void command_sub(const QByteArray& command, const QByteArray& parameter);
    void command_nosupersub(const QByteArray& command, const QByteArray& parameter);
    void command_cs(const QByteArray& command, const QByteArray& parameter);
    void command_cf(const QByteArray& command, const QByteArray& parameter);
    void command_cb(const QByteArray& command, const QByteArray& parameter);
    void command_plain(const QByteArray& command, const QByteArray& parameter);
    void command_cbpat(const QByteArray& command, const QByteArray& parameter);
    void command_fi(const QByteArray& command, const QByteArray& parameter);
    void command_li(const QByteArray& command, const QByteArray& parameter);
    void command_ql(const QByteArray& command, const QByteArray& parameter);
    void command_qc(const QByteArray& command, const QByteArray& parameter);
    void command_qr(const QByteArray& command, const QByteArray& parameter);
    void command_qf(const QByteArray& command, const QByteArray& parameter);
    void command_ri(const QByteArray& command, const QByteArray& parameter);
    void command_sa(const QByteArray& command, const QByteArray& parameter);
    void command_sb(const QByteArray& command, const QByteArray& parameter);
    void command_sl(const QByteArray& command, const QByteArray& parameter);
    void command_pagebb(const QByteArray& command, const QByteArray& parameter);
    void command_page(const QByteArray& command, const QByteArray& parameter);
    void command_tx(const QByteArray& command, const QByteArray& parameter);
    void command_par(const QByteArray& command, const QByteArray& parameter);
    void command_pard(const QByteArray& command, const QByteArray& parameter);
    void command_s(const QByteArray& command, const QByteArray& parameter);
    void command_tab(const QByteArray& command, const QByteArray& parameter);
    void command_lquote(const QByteArray& command, const QByteArray& parameter);
    void command_rquote(const QByteArray& command, const QByteArray& parameter);
    void command_ldblquote(const QByteArray& command, const QByteArray& parameter);
    void command_rdblquote(const QByteArray& command, const QByteArray& parameter);
    void command_endash(const QByteArray& command, const QByteArray& parameter);
    void command_emdash(const QByteArray& command, const QByteArray& parameter);
    void command_bullet(const QByteArray& command, const QByteArray& parameter);
    void command_enspace(const QByteArray& command, const QByteArray& parameter);
    void command_line(const QByteArray& command, const QByteArray& parameter);
    void command_v(const QByteArray& command, const QByteArray& parameter);
    void command_af(const QByteArray& command, const QByteArray& parameter);
    void command_nestrow(const QByteArray& command, const QByteArray& parameter);
    void command_binary(const QByteArray& command, const QByteArray& parameter);
    void command_intbl(const QByteArray& command, const QByteArray& parameter);
    void command_cell(const QByteArray& command, const QByteArray& parameter);
    void command_row(const QByteArray& command, const QByteArray& parameter);
    void command_tqc(const QByteArray& command, const QByteArray& parameter);
    void command_tqr(const QByteArray& command, const QByteArray& parameter);
    void command_tqdec(const QByteArray& command, const QByteArray& parameter);
    void command_up(const QByteArray& command, const QByteArray& parameter);
    void command_dn(const QByteArray& command, const QByteArray& parameter);
    void command_margl(const QByteArray& command, const QByteArray& parameter);
    void command_margr(const QByteArray& command, const QByteArray& parameter);
    void command_margt(const QByteArray& command, const QByteArray& parameter);
    void command_margb(const QByteArray& command, const QByteArray& parameter);
    void command_paperw(const QByteArray& command, const QByteArray& parameter);
    void command_paperh(const QByteArray& command, const QByteArray& parameter);
    void command_pict(const QByteArray& command, const QByteArray& parameter);
    void command_picw(const QByteArray& command, const QByteArray& parameter);
    void command_pich(const QByteArray& command, const QByteArray& parameter);
    void command_picwgoal(const QByteArray& command, const QByteArray& parameter);
    void command_pichgoal(const QByteArray& command, const QByteArray& parameter);
    void command_picscalex(const QByteArray& command, const QByteArray& parameter);
    void command_picscaley(const QByteArray& command, const QByteArray& parameter);
    void command_pngblip(const QByteArray& command, const QByteArray& parameter);
    void command_jpegblip(const QByteArray& command, const QByteArray& parameter);
    void command_macpict(const QByteArray& command, const QByteArray& parameter);
    void command_emfblip(const QByteArray& command, const QByteArray& parameter);
    void command_pmmetafile(const QByteArray& command, const QByteArray& parameter);
    void command_wmetafile(const QByteArray& command, const QByteArray& parameter);
    void command_dibitmap(const QByteArray& command, const QByteArray& parameter);
    void command_wbitmap(const QByteArray& command, const QByteArray& parameter);

    bool applyStyles = false;
    int codePage = 0;
    std::vector<Color> colors;
    QHash<QByteArray, CommandEntry> commandDictionary;
    RTFStyleAttributes currentStyleAttributes;
    QByteArray document;
    RTFDocumentAttributes documentAttributes;
    int encoding = 0;
    std::map<int, std::shared_ptr<RTFFont>> fonts;
    QByteArray header;
    std::vector<QByteArray> headerGroups;
    QByteArray lastText;
    int pich = 0;
    int pichgoal = 0;
    bool pictureFlag = false;
    qint64 pictureStackLevel = 0;
    int pictureType = 0;
    int picw = 0;
    int picwgoal = 0;
    int picscalex = 100;
    int picscaley = 100;
    QByteArray skipGroup;
    QSet<QByteArray> skipGroups;
    qint64 skipLevel = 10000000;
    bool skipping = false;
    qint64 stackLevel = 0;
    // The saved character states of the open groups (the bottom state is the current one at
    // level 0, so it is not kept twice).
    std::vector<RTFStyleAttributes> styleAttributes;
    // Groups opened beyond the saving limit: they share their parent's state.
    qint64 unsavedGroups = 0;
    RTFDictionary styles;

    // The token handled last was "{" (all that the skip rule asks of it).
    bool lastTokenOpensGroup = false;
    // The hexadecimal digits of the open picture group, joined over its runs.
    QByteArray pictureData;
    // A "\u" high surrogate waiting for its low half.
    char16_t pendingHighSurrogate = 0;
    // "\\deffN"; -1 when the header gives none.
    int defaultFont = -1;
    // Font numbers of paragraph styles, found once per style.
    mutable QHash<int, int> styleFonts;
    // textFont's answer for the paragraph style styleTextFontOf; null when it must be found.
    mutable const RTFFont* styleTextFont = nullptr;
    mutable int styleTextFontOf = 0;
    // A lead byte of a double-byte code page waiting for its second escape.
    int pendingLeadByte = -1;
    // Cells ended in the current row whose tab is not given yet.
    int pendingCellTabs = 0;
    // A "\\par" inside a table cell, given only when the cell goes on.
    bool pendingTableParagraph = false;
    std::shared_ptr<XmlElement> engineDocument;
    // The raw content of each footnote, endnote and annotation, in the order of the text.
    std::vector<QByteArray> notes;
    // The group being skipped is a note; its word's length in the skipped text.
    bool noteGroup = false;
    qsizetype noteWordLength = 0;
    // The notes are being read after the body: a paragraph mark is given only when more
    // text follows.
    bool readingNotes = false;
    // Content came after the last paragraph end.
    bool contentSinceParagraph = false;
    // A nested row ended and nothing came after it: the row around it gives no paragraph.
    bool nestedRowEnded = false;
    // The escape handled last was "\'0d" (its "\'0a" makes no second paragraph end).
    bool escapedReturn = false;
    // Bytes after the token that are no RTF (binary data outside a picture).
    qsizetype skipBytes = 0;
    // The paragraph state at each open list-number group: that group's words are its own.
    struct SavedParagraph {
        qint64 level = 0;
        RTFParagraphAttributes attributes;
    };
    std::vector<SavedParagraph> listTextParagraphs;
    // The double-byte code page of the header, for the passes that read the raw text.
    int leadPage = 0;
    // Stylesheet entries being replayed (guards against entries that name themselves).
    QSet<QByteArray> replaying;
};
