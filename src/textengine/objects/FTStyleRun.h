#pragma once
// A stretch of a paragraph's text in one set of character attributes. Besides the item's
// decoration it holds font, size, bold, italic, script level, a named character style
// reference and the misspelling flag, and caches its measured ascent, height and widths.
//
// Positions inside the run are 1-based characters (code points); insertText takes a
// paragraph offset and deleteText a paragraph position. Sizes are points.
#include "platform/CompactText.h"
#include "textengine/objects/FTObject.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class FTParagraphStyle;
class RTFStyleAttributes;
class ShapedString;

class FTStyleRun : public FTObject {
public:
    // Characters of a run's rest a line break looks at first; a longer rest is looked at only
    // as far as the line can reach.
    static constexpr int kLongRunWindow = 2048;
    // An empty run. Throws NilObjectException for a null control.
    FTStyleRun(FormattedText* control, bool newId);
    // A run holding text; length < 0 counts the characters, otherwise the caller vouches for it.
    FTStyleRun(FormattedText* control, Text text, bool newId, int length);
    // A run read from an "FTStyleRun" element; "tg" is left to readXmlTag. The text is
    // prepared as typed text (line ends and control characters removed; invalid Base64 or
    // UTF-8 never fails). Throws NilObjectException for a null element.
    FTStyleRun(FormattedText* control, XmlElement* element, bool newId);

    // A run from element with its "tg" decoded through the control.
    static std::shared_ptr<FTStyleRun> fromXml(FormattedText* control, XmlElement* element, bool newId);

    // The characters: a stretch of a text that is never changed in place, so that clones and
    // the copies lines cut from a run share it instead of holding their own. A change makes
    // a new text.
    class SharedText {
    public:
        SharedText() = default;
        explicit SharedText(Text whole);
        // Characters from..from + n - 1 of text, sharing it.
        SharedText(std::shared_ptr<const CompactText> text, size_t from, size_t n);
        CompactTextView view() const { return whole ? whole->view().substr(from, count) : CompactTextView(); }
        size_t size() const { return count; }
        bool empty() const { return count == 0; }
        char32_t operator[](size_t k) const { return (*whole)[from + k]; }
        // Characters from..from + n - 1, sharing this text.
        SharedText part(size_t from, size_t n) const;
        bool sharesWith(const SharedText& other) const { return whole && whole == other.whole; }
        std::shared_ptr<const CompactText> wholeText() const {
            return whole && whole->size() == count ? whole : nullptr;
        }
        // The text this is a stretch of (null when empty) and where the stretch starts in it.
        const std::shared_ptr<const CompactText>& source() const { return whole; }
        size_t start() const { return from; }
        // Where part starts in this text when it is a stretch of it; -1 otherwise.
        int offsetOf(const SharedText& part) const {
            if (part.empty() || !part.sharesWith(*this) || part.from < from || part.from + part.count > from + count)
                return -1;
            return static_cast<int>(part.from - from);
        }

    private:
        // An offset and a count rather than a pointer and a size: every run and every piece a
        // line reads from a run holds one.
        std::shared_ptr<const CompactText> whole;
        std::uint32_t from = 0;
        std::uint32_t count = 0;
    };

    // ---- Text ----

    void setText(const Text& text, int length);
    void setText(Text&& text, int length);
    void appendText(const Text& added);
    // appendText(run's text); an empty run takes run's characters without a copy.
    void appendRun(const FTStyleRun& run);
    // Inserts at a paragraph offset; reuses the cut tail while typing goes on at one place.
    void insertText(int offset, const Text& added) override;
    void deleteLeft(int position) override;
    void deleteMid(int first, int last) override;
    void deleteRight(int position) override;
    // Removes the character at a paragraph position; the selection is not adjusted.
    void deleteText(int position) override;
    // Removes CR, LF and CR LF.
    void removeLineEndings();
    // The run cut at its tabs: clones carrying the pieces, a new tab between two pieces; one
    // clone for an empty text.
    std::vector<std::shared_ptr<FTObject>> splitOnTabs() const;
    Text getText(bool flag) const override;
    // The text itself, without a copy.
    CompactTextView textRef() const { return text.view(); }
    // The characters as the stretch of a shared text they are.
    const SharedText& characters() const { return text; }
    // Characters first to last, both included, cut to what is there.
    Text getText(int first, int last) const override;
    // The character at position; "" beyond the end.
    Text getCharacter(int position) const override;
    int getLength() const final { return length; }
    // strict: no characters; otherwise also white space only.
    bool isEmpty(bool strict) const override;
    bool isMonolithic() const override;

    // ---- Character attributes ----

    // The font name; a run whose font was never set reads (and keeps) "Arial".
    QString font() const;
    // Stores the control's checkFontName(name); the caches are left alone.
    void setFont(const QString& name);
    // Points; a run without a size takes (and keeps) the control's DefaultFontSize.
    int fontSize() const;
    // Points; <= 0 gives the control's DefaultFontSize, above 1000 gives 1000. Resets.
    void setFontSize(int size);
    int getFontSize() const { return fontSize(); }
    void changeFont(const QString& name);
    void changeSize(int size);
    // Codes 0 plain, 1 bold, 2 italic, 3 underline, 4 strikethrough, 5 superscript, 6 subscript.
    void changeStyle(int code, bool on) override;
    // Applies the document's character style id (a snapshot of the present look is kept);
    // 0 takes the named style off and restores the snapshot.
    void changeCharacterStyle(int id);
    void saveDefaultCharacterStyle();
    int getCharacterStyle() const { return characterStyle; }
    // Names another character style id without applying it: the look stays.
    void setCharacterStyleId(int id) { characterStyle = id; }
    // Applies what the style defines; text colour black when it defines none. Null: nothing.
    void updateWithStyle(const FTCharacterStyle* style) override;
    void updateWithStyle(const FTParagraphStyle* style);
    // This run's look into style s (through its setters, which define each attribute).
    void copyStyleData(FTCharacterStyle& s) const;
    // This run's look into run r, then r.reset().
    void copyStyleData(FTStyleRun& r) const;
    // The RTF reader's character state into this run.
    void copyStyleData(const RTFStyleAttributes& a);
    // The run's look through the writer's setters on its target, and into data what RTF has
    // no words for. paragraphMark: the target is an empty paragraph (its mark carries the
    // look), whose reader takes the size as given.
    void writeLook(RTFWriter& writer, XmlElement& data, bool paragraphMark) const;
    // The engine's own data that writeLook gave (mark, style id, sizes).
    void readEngineData(const XmlElement& data);
    void changeMisspelledWord(bool flag);
    void setSaveState(bool flag);
    bool isSaved() const;
    double getOriginalFontSize() const { return originalFontSize; }

    // ---- Comparison, copies, diagnostics ----

    // What isSameStyle compares, held apart from any run.
    struct Look {
        QString font;
        int size = 0;
        int scriptLevel = 0;
        int characterStyle = 0;
        Color textColor;
        Color markColor;
        Color background;
        bool marked = false;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeThrough = false;
        bool misspelled = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    // look() == other, without making the look.
    bool hasLook(const Look& other) const;
    // Whether two runs may merge: they look alike and refer to the same named style (original
    // size and text apart). spelling false: the misspelling marks do not count.
    bool isSameStyle(const FTStyleRun& other, bool spelling = true) const;
    // The same against a look a run had.
    bool isSameStyle(const Look& other, bool spelling = true) const;
    // A text run of the same style and text (letter case ignored).
    bool isSame(const FTObject* other) const override;
    // False when an attribute that style defines differs from the run's.
    bool isSameCharacterStyle(const FTCharacterStyle& style) const;
    // Ten lines "label: mine other".
    QString findDifference(const FTStyleRun& other) const;
    // A copy with the same id, text and look, its measured ascent and height; not saved.
    std::shared_ptr<FTBase> clone() const override;
    // clone, typed.
    std::shared_ptr<FTStyleRun> cloneRun() const;
    // A clone cut as deleteRight(endOffset) (when endOffset >= 0) and then deleteLeft(
    // startOffset) (when startOffset >= 0) would cut it, copying only the characters kept and
    // the measured widths that still hold for them. keptWidths: also the widths kept through a
    // reset that the run would take back (those of its present look).
    std::shared_ptr<FTStyleRun> clonePart(int startOffset, int endOffset, bool keptWidths = false) const;
    // The characters clonePart(startOffset, endOffset) keeps, as a stretch of this run's text.
    SharedText keptPart(int startOffset, int endOffset) const;
    // count characters from the 0-based offset, as a stretch of this run's text (cut to it).
    SharedText textPart(int offset, int count) const;
    // The width at scale of part, a stretch of this run's present text, from the widths the
    // run holds, as a copy cut to it would measure; none when part is not of the present text
    // or the run holds no widths at scale (nothing is measured).
    std::optional<double> measuredWidth(const SharedText& part, double scale) const;
    // The unselected copy of part that clonePart cuts while part is a stretch of this run's
    // present text (toEnd: no cut at the run's end); otherwise a copy in this run's look
    // holding part, measured afresh when asked.
    std::shared_ptr<FTStyleRun> clonePiece(const SharedText& part, bool toEnd) const;
    // Makes this copy read its characters, and the widths measured for them, from run's,
    // starting at run's 0-based character offset, where run holds the same characters there;
    // a line kept from an earlier layout then stops holding on to text its run has replaced.
    // False (nothing changed) where the characters differ.
    bool shareFrom(const FTStyleRun& run, int offset);
    // Makes the run read its characters from whole, starting at the 0-based offset, where whole
    // holds the same characters there (its measured widths stay); nothing changes otherwise.
    void readTextFrom(const std::shared_ptr<const CompactText>& whole, size_t offset);
    // Makes the run hold characters from..from + count - 1 of whole (a reader's text of many
    // runs), as setText would.
    void readCharacters(std::shared_ptr<const CompactText> whole, size_t from, size_t count);
    // Whether this run reads its characters from the same text as run (for tests).
    bool sharesTextWith(const FTStyleRun& run) const { return text.sharesWith(run.text); }
    // The whole text this run reads when it reads all of it (null otherwise): a paragraph
    // of one run keeps it as its joined text instead of a copy.
    std::shared_ptr<const CompactText> wholeText() const { return text.wholeText(); }
    void dump(QStringList& lines) const override;
    // Clears the measured ascent, height and widths; an empty run is no longer misspelled.
    void reset() final;
    // Forgets the measured widths (made again when next asked for).
    void releaseMeasures() { clearAdvances(); }
    // Lets go of the tables of widths and keeps what they were measured for: a run that is
    // not drawn or broken again holds none, and one read again measures the same widths.
    void releaseWidths();

    // ---- Measuring, painting, output ----

    // The last character, from first, that fits in width pixels at scale 1, with the blanks
    // after it; never before first.
    int seekEndPosition(int first, double width) override;
    // The misspelling line one pixel under the baseline, on the screen only.
    void drawMispelledIndicator(Graphics& g, int x, int y, bool printing, double scale);
    // Drawing a piece of a line that is shown in another order than its characters: the
    // run's lines from x to x + width (underline, mark and misspelling before the text, the
    // strikethrough after it), and text (this run's characters, and those of runs after it
    // that look alike) shaped in the run's look in one direction, kept in shaped for the next
    // drawing. baselineY is the line's; the run raises or lowers its own.
    void paintPieceLines(Graphics& g, int x, int width, int baselineY, bool afterText, bool printing, double scale);
    void paintPieceText(Graphics& g, int page, int x, int baselineY, const QString& text, bool rightToLeft,
                        std::unique_ptr<ShapedString>& shaped, bool printing, double scale);
    // Appends an "FTStyleRun" element to parent. Throws NilObjectException for null.
    void getXML(XmlElement* parent) override;
    // One RTF group with the run's look and text; the engine data says when the text holds tabs.
    void getRTF(RTFWriter& writer) override;
    using FTObject::getRTF;
    using FTObject::updateWithStyle;

    // Scales whose widths are measured now (for diagnostics and tests).
    int widthCacheSize() const;

private:
    void initialize();
    // setText without the copy: the run reads characters.
    void setShared(SharedText characters, int length);
    double itemAscent(double scale) override;
    double itemHeight(double scale) override;
    double itemWidth(double scale, double x) override;
    double itemPartialWidth(int first, int last, double scale, double x) override;
    void itemScaleChanged() override;
    void itemPaintBackground(Graphics& g, int x, int topY, int lineLeft, int rightEdge, double top, double height,
                             bool printing, double scale) override;
    void itemPaintForeground(Graphics& g, int x, int baselineY, int lineLeft, int rightEdge, double spaceBefore,
                             double spaceAfter, bool printing, double scale) override;
    // Resets when scale differs from textCacheScale, then records it.
    void checkScale(double scale);
    // Width of characters first..last at scale from the prefix widths at that scale.
    double lookupWidth(int first, int last, double scale);
    double getOriginalAscent(double scale);
    double getOriginalDescent(double scale);
    // The baseline of a raised or lowered run on a line whose baseline is baselineY.
    int scriptBaseline(int baselineY, double scale);
    // The context's font, size and colour for the run's text.
    void setTextLook(Graphics& g, double scale) const;
    // The ten attribute values findDifference and dump list.
    QStringList attributeValues() const;
    // The size after a script reduction: trunc(size x 0.66), at least 1.
    static int reducedSize(double size);

    double onAscent(double scale);
    double onHeight(double scale);
    void onPaintBackground(Graphics& g, int x, int rightEdge, double top, double height, bool printing,
                           double scale);
    void onPaintForeground(Graphics& g, int x, int baselineY, bool printing, double scale);

    // Typing at one offset keeps the text after the caret cut once; made on the first insertion.
    struct TypingTail {
        Text text;
        int offset = -1;
        // startPosition when the tail was cut; it is valid only while that is unchanged.
        int start = 0;
    };
    // The font a table of widths was measured in (what measuring reads of the run), and the
    // generation of the font cache it came from.
    struct MeasuredLook {
        QString font;
        int size = 0;
        bool bold = false;
        bool italic = false;
        quint64 fonts = 0;
        bool operator==(const MeasuredLook&) const = default;
    };
    // Prefix widths of the text at one scale (FTUtilities::getPrefixAdvances). Layout and
    // drawing each keep one. Copies cut from a run share its table: from is the entry before
    // their first character, and the size() + 1 entries from there are theirs.
    // A reset leaves the table as it is but no longer measured: asked for again at the same
    // scale in the same look, it is taken back rather than the text shaped again.
    struct Advances {
        // How the entries are held. Packed (most runs): a 32-bit base for every 16 entries and
        // a 16-bit step above it for each, 2.25 bytes an entry, where the entries of each 16
        // lie within 65,535 of one another (a few hundred pixels); InPlace: the same for a
        // table of at most kInPlace entries, held here rather than in a block of its own (a
        // line of tabs holds thousands of one-word runs); otherwise 4-byte entries, or 8-byte
        // ones where an entry does not fit in 32 bits.
        enum class Format : std::uint8_t { Packed, InPlace, Full32, Full64 };
        static constexpr unsigned kPackShift = 4;
        static constexpr size_t kInPlace = 10;
        double scale = 0;
        MeasuredLook look;
        // One block with its count of references, shared by the copies cut from the run.
        std::shared_ptr<const void> table;
        // The entries (Full32, Full64) or the steps (Packed) of the whole table.
        const void* data = nullptr;
        // Packed: the bases.
        const qint32* bases = nullptr;
        // Entries of the whole table (the run it was measured for: its size() + 1); 0: none.
        std::uint32_t entries = 0;
        // The entry entry 0 of this run is.
        std::uint32_t from = 0;
        qint32 smallBase = 0;
        std::array<std::uint16_t, kInPlace> smallSteps{};
        Format format = Format::Packed;
        bool measured = false;
        // The table was let go (releaseWidths) and is made again, the same, when next read.
        bool released = false;
        bool held() const { return entries > 0; }
        // Held, or made again when read.
        bool kept() const { return held() || released; }
        // Entry k from from.
        qint64 at(size_t k) const {
            const size_t j = from + k;
            switch (format) {
            case Format::Packed:
                return static_cast<qint64>(bases[j >> kPackShift]) + static_cast<const std::uint16_t*>(data)[j];
            case Format::InPlace:
                return static_cast<qint64>(smallBase) + smallSteps[j];
            case Format::Full32:
                return static_cast<const qint32*>(data)[j];
            default:
                return static_cast<const qint64*>(data)[j];
            }
        }
        // Reads other's table from its entry by on.
        void share(const Advances& other, size_t by) {
            table = other.table;
            data = other.data;
            bases = other.bases;
            entries = other.entries;
            format = other.format;
            smallBase = other.smallBase;
            smallSteps = other.smallSteps;
            from = other.from + static_cast<std::uint32_t>(by);
        }
        // Fills the table from prefix.
        void fill(const std::vector<qint64>& prefix);
    };
    // What measuring and drawing the text found; made on the first measurement and dropped
    // when the text changes, so runs that are never measured (most line copies of empty runs)
    // carry one pointer. Most runs are measured at one scale only: the second slot is made
    // when a second scale is asked for.
    struct Measures {
        Measures();
        ~Measures();
        // Slot i (0 or 1), the second made now when there is none.
        Advances& slot(int i);
        // Slot i when it is there; null otherwise.
        Advances* existing(int i) { return i == 0 ? &first : second.get(); }
        const Advances* existing(int i) const { return i == 0 ? &first : second.get(); }
        Advances first;
        std::unique_ptr<Advances> second;
        // The text as it was last drawn, shaped once for the font it was drawn in.
        std::unique_ptr<ShapedString> painted;
        // The slot filled next when a third scale is asked for.
        int nextAdvances = 0;
    };

    // Grouped by size, the 4-byte fields first (they fill the space after the item's own):
    // a long script holds many thousands of runs. The length and the flags first, beside the
    // item's kind and positions, for the walks over a paragraph's items.
    int length = 0;
    bool saveRun = false;

public:
    bool bold = false;
    bool italic = false;
    bool misspelled = false;
    int scriptLevel = 0;

private:
    int characterStyle = 0;
    mutable int mfontSize = 0;
    SharedText text;
    // Filled by the getters on first read, so const readers may store the defaults.
    mutable QString mfont;
    // What few runs need: the tail kept while typing into the run (offset -1: none) and the
    // look saved under a named character style. Made on first use.
    struct Extras {
        TypingTail typingTail;
        std::shared_ptr<FTCharacterStyle> defaultCharacterStyle;
    };
    std::unique_ptr<Extras> extras;
    Extras& extra();
    std::unique_ptr<Measures> measures;
    // The widths of a short text in one look, held once for every run that shows it (a row of
    // cells or a tabbed list holds thousands of one-word runs): set by measuring, cleared by a
    // reset; the run keeps no Measures for them.
    const Advances* commonWidths = nullptr;
    double originalFontSize = 0;
    double textAscent = -1;
    double textHeight = -1;

public:
    // Scale of the last ascent or height query.
    double textCacheScale = 0;

private:
    Measures& measured();
    // font() without a copy.
    const QString& fontName() const;
    MeasuredLook measuredLook(double scale) const;
    // The entries of the slot for scale (size() + 1 of them), measured now when there is none.
    const Advances& prefixFor(double scale);
    // Drops what measuring and drawing found: the text changed.
    void clearAdvances();
    // Measures a released table again (the run's text and look are those it was made for).
    void takeBack(Advances& a) const;
    // The shared widths of this run's text at scale in look, measured now when they are not
    // held yet; null for a text too long to share, or when the store is full.
    const Advances* sharedWidths(const MeasuredLook& look, double scale) const;
    std::shared_ptr<FTStyleRun> cloneRunWith(const SharedText& newText, int newLength) const;
};
