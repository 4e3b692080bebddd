// Text measuring on the module's one scratch graphics context.
#include "textengine/objects/FTUtilities.h"

#include "platform/FontMetricsCache.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/TextShaper.h"
#include "textengine/objects/FTStyleRun.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>

namespace FTUtilities {

namespace {
// Process-lifetime state, deliberately never destroyed: tearing down a painter or font engine
// after the application object is gone is not safe.
Picture* scratchPicture = nullptr;
Graphics* scratchGraphics = nullptr;

Graphics& scratch() { return *requireObject(scratchGraphics, "measuring context (FTUtilities::initialize)"); }

// Every property the result depends on is set, since the context is shared by all callers.
Graphics& prepared(const QString& fontName, double size, bool bold, bool italic) {
    Graphics& g = scratch();
    g.setTextFont(fontName);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
    g.setUnderline(false);
    return g;
}
// Characters that shape alone in every font we meet: Latin, Greek and Cyrillic letters,
// digits, punctuation and currency signs. Marks, joiners, controls, soft hyphens and every
// other script may change their neighbours' glyphs.
bool shapesAlone(char32_t c) {
    if (c < 0x20)
        return false;
    if (c < 0x7F)
        return true;
    if (c < 0xA0 || c == 0xAD)
        return false;
    if (c < 0x300)
        return true;
    if (c < 0x370)
        return false; // combining marks
    if (c < 0x483)
        return true;
    if (c < 0x48A)
        return false; // Cyrillic combining marks
    if (c < 0x530)
        return true;
    return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20C0);
}

// Ideographs, kana, Hangul syllables, CJK and fullwidth punctuation and U+FFFD: each is one
// glyph whose advance does not depend on its neighbours (fonts do not kern them), so it may be
// measured alone. Marks among them and, of the punctuation that takes its script from its
// neighbours, what the font itself lacks (another font would stand in for it, chosen by those
// neighbours' script) are left to be shaped with their neighbours.
bool mayBeWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3190 && c <= 0x31FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFFEE) || c == 0xFFFD ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

bool scriptOfItsOwn(char32_t c) {
    switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
        return true;
    default:
        return false;
    }
}

qint32 measureAlone(const QFontMetricsF& m, char32_t c) {
    const char32_t one[1] = {c};
    return static_cast<qint32>(std::llround(m.horizontalAdvance(QString::fromUcs4(one, 1)) * 64));
}

// The key of a stretch in the tables of stretches shaped together, found without a copy.
struct StretchHash {
    using is_transparent = void;
    size_t operator()(std::u32string_view s) const { return std::hash<std::u32string_view>()(s); }
};
using StretchMap = std::unordered_map<Text, std::vector<qint32>, StretchHash, std::equal_to<>>;

// Words shaped once and their advances, kept in blocks that never move and found through one
// flat table of slots, so that a word costs eight bytes of table and no allocation of its own:
// a script's words mostly do not repeat, and a look-up that misses should touch one slot.
class WordStore {
public:
    // A word's hash, computed once for its look-up and its keeping.
    static quint32 hashOf(std::u32string_view word) {
        quint64 h = 0x9E3779B97F4A7C15ull ^ word.size();
        for (const char32_t c : word)
            h = (h ^ c) * 0xFF51AFD7ED558CCDull;
        return static_cast<quint32>(h ^ (h >> 29) ^ (h >> 47));
    }

    size_t size() const { return count_; }
    // Forgets every word; the blocks and the table stay to be filled again, so that a long
    // script's words cycling through the store touch no new memory.
    void clear() {
        std::fill(slots_.begin(), slots_.end(), Slot{0, 0});
        std::fill(seen_.begin(), seen_.end(), 0);
        count_ = 0;
        filling_ = 0;
        used_ = kBlock;
    }
    // Starts fetching the slot where keeping a word of that hash begins.
    void prefetch(quint32 hash) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }
    // The advances of word (whose hash is hash), or null.
    const qint32* find(std::u32string_view word, quint32 hash) const {
        if (!maybeKept(hash))
            return nullptr;
        const Slot& slot = slots_[slotFor(word, hash)];
        return slot.place == 0 ? nullptr : blocks_[blockOf(slot.place)]->advances.data() + offsetOf(slot.place);
    }
    // Keeps word (at most kMaxLength long) and its advances; a word kept already stays as it is.
    void keep(std::u32string_view word, quint32 hash, const qint32* advances) {
        const size_t n = word.size();
        if (n == 0 || n > kMaxLength)
            return;
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        if (seen_.empty())
            seen_.resize((1 << kSeenBits) / 64, 0);
        Slot& slot = slots_[slotFor(word, hash)];
        if (slot.place != 0)
            return;
        if (used_ + n > kBlock) {
            if (filling_ == kMaxBlocks)
                return; // past what a slot can name: left to be shaped when met
            if (filling_ == blocks_.size())
                blocks_.push_back(std::make_unique_for_overwrite<Block>());
            ++filling_;
            used_ = 0;
        }
        Block& block = *blocks_[filling_ - 1];
        std::copy(word.begin(), word.end(), block.chars.begin() + static_cast<std::ptrdiff_t>(used_));
        std::copy(advances, advances + n, block.advances.begin() + static_cast<std::ptrdiff_t>(used_));
        slot = Slot{hash, placeOf(filling_ - 1, used_, n)};
        const quint32 bit = seenBit(hash);
        seen_[bit / 64] |= quint64(1) << (bit % 64);
        used_ += n;
        ++count_;
    }

    static constexpr size_t kMaxLength = 64;

private:
    // Characters a block holds; small enough that a block comes from the heap rather than pages
    // of its own.
    static constexpr size_t kBlock = 1 << 12;
    struct Block {
        std::array<char32_t, kBlock> chars;
        std::array<qint32, kBlock> advances;
    };
    // place packs the word's block (plus one: 0 marks an empty slot), its offset in the block
    // and its length.
    struct Slot {
        quint32 hash;
        quint32 place;
    };
    static constexpr size_t kMaxBlocks = (size_t(1) << 13) - 1;
    static quint32 placeOf(size_t block, size_t offset, size_t length) {
        return static_cast<quint32>(((block + 1) << 19) | (length << 12) | offset);
    }
    static size_t blockOf(quint32 place) { return (place >> 19) - 1; }
    static size_t lengthOf(quint32 place) { return (place >> 12) & 0x7F; }
    static size_t offsetOf(quint32 place) { return place & (kBlock - 1); }

    // One bit for each hash a kept word may have: most words of a new text are not kept, and
    // the bits tell so without a look at the table, which is far larger than a cache.
    static quint32 seenBit(quint32 hash) { return (hash * 0x9E3779B1u) >> (32 - kSeenBits); }
    bool maybeKept(quint32 hash) const {
        if (seen_.empty())
            return false;
        const quint32 bit = seenBit(hash);
        return (seen_[bit / 64] >> (bit % 64)) & 1;
    }

    // The slot that holds word, or the empty one where it would go.
    size_t slotFor(std::u32string_view word, quint32 hash) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.place == 0)
                return i;
            if (slot.hash == hash && lengthOf(slot.place) == word.size()) {
                const Block& block = *blocks_[blockOf(slot.place)];
                if (std::equal(word.begin(), word.end(),
                               block.chars.begin() + static_cast<std::ptrdiff_t>(offsetOf(slot.place))))
                    return i;
            }
        }
    }
    void place(const Slot& slot) {
        const size_t mask = slots_.size() - 1;
        size_t i = slot.hash & mask;
        while (slots_[i].place != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
    void grow() {
        std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 1024), Slot{0, 0});
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.place != 0)
                place(slot);
    }

    static constexpr int kSeenBits = 19;
    std::vector<quint64> seen_; // made with the first word kept
    std::vector<Slot> slots_; // a power of two of them, at most half in use
    std::vector<std::unique_ptr<Block>> blocks_;
    size_t count_ = 0;
    size_t filling_ = 0; // blocks in use, the last one being filled
    size_t used_ = kBlock; // characters used of the last block in use
};

// One font's advance of each character, 1/64 pixel, measured on first use, whether a pair of
// neighbours shapes to the sum of their advances (no kerning, no ligature), and the advances of
// the stretches of neighbours that do not (ligatures) and of the words around characters that
// shape with their neighbours (joining scripts, marks, emoji sequences), each shaped once.
struct AdvanceTable {
    static constexpr char32_t kLow = 0x530;
    // Pairs of printable ASCII characters are kept in a table, others in a map.
    static constexpr char32_t kPairFirst = 0x20;
    static constexpr char32_t kPairEnd = 0x7F;
    static constexpr size_t kPairSide = kPairEnd - kPairFirst;
    // A wide entry: not looked at yet, shaped with its neighbours, to be measured, being
    // measured, measured (>= 0).
    static constexpr qint32 kUnknown = -1;
    static constexpr qint32 kNotAlone = -2;
    static constexpr qint32 kUnmeasured = -3;
    static constexpr qint32 kAskedFor = -4;
    // Words and ligature stretches kept: a few letters to a long word; longer stretches are
    // shaped whenever a run holds them. The words of a long session's scripts are forgotten
    // once there are many.
    static constexpr size_t kKeptLength = 32;
    static constexpr size_t kKeptWordLength = WordStore::kMaxLength;
    static constexpr size_t kKeptWords = 1 << 16;
    std::array<qint32, kLow> low;
    std::unordered_map<char32_t, qint32> high;
    // Wide characters' entries (all below 0x30000) in pages of 256, made on first use.
    std::vector<std::unique_ptr<std::array<qint32, 256>>> widePages;
    // 0 not measured yet, 1 the pair adds up, 2 it does not.
    std::array<quint8, kPairSide * kPairSide> lowPairs{};
    std::unordered_map<quint64, bool> highPairs;
    StretchMap joined;
    WordStore words;
    AdvanceTable() { low.fill(-1); }

    bool measurePair(const QFontMetricsF& m, char32_t a, char32_t b) {
        const char32_t pair[2] = {a, b};
        const double sum = static_cast<double>(qint64(advance(m, a)) + advance(m, b));
        return m.horizontalAdvance(QString::fromUcs4(pair, 2)) * 64 == sum;
    }
    bool pairAddsUp(const QFontMetricsF& m, char32_t a, char32_t b) {
        if (a >= kPairFirst && a < kPairEnd && b >= kPairFirst && b < kPairEnd) {
            quint8& known = lowPairs[(a - kPairFirst) * kPairSide + (b - kPairFirst)];
            if (known == 0)
                known = measurePair(m, a, b) ? 1 : 2;
            return known == 1;
        }
        const quint64 key = (quint64(a) << 32) | b;
        const auto found = highPairs.find(key);
        if (found != highPairs.end())
            return found->second;
        return highPairs.emplace(key, measurePair(m, a, b)).first->second;
    }

    qint32 advance(const QFontMetricsF& m, char32_t c) {
        if (c < kLow) {
            qint32& a = low[c];
            if (a < 0)
                a = measureAlone(m, c);
            return a;
        }
        const auto found = high.find(c);
        if (found != high.end())
            return found->second;
        return high.emplace(c, measureAlone(m, c)).first->second;
    }

    // The wide entry of c; null for a character that is never wide.
    qint32* wideEntry(char32_t c) {
        if (!mayBeWide(c))
            return nullptr;
        const size_t page = c >> 8;
        if (page < widePages.size() && widePages[page]) [[likely]]
            return &(*widePages[page])[c & 0xFF];
        return newWideEntry(c);
    }
    [[gnu::noinline]] qint32* newWideEntry(char32_t c) {
        const size_t page = c >> 8;
        if (widePages.size() <= page)
            widePages.resize(page + 1);
        if (!widePages[page]) {
            widePages[page] = std::make_unique<std::array<qint32, 256>>();
            widePages[page]->fill(kUnknown);
        }
        return &(*widePages[page])[c & 0xFF];
    }
    // Whether c is a wide character of this font that shapes alone (its advance maybe not
    // measured yet).
    bool isWide(const QFontMetricsF& m, char32_t c) {
        qint32* entry = wideEntry(c);
        if (!entry)
            return false;
        if (*entry == kUnknown) {
            const bool alone = !QChar::isMark(c) && (scriptOfItsOwn(c) || m.inFontUcs4(c));
            *entry = alone ? kUnmeasured : kNotAlone;
        }
        return *entry != kNotAlone;
    }

    // The advances of word, kept from an earlier shaping, or null; hash: its hash (kept words
    // are at most kKeptWordLength long).
    const qint32* keptWord(std::u32string_view word, quint32 hash) const {
        return word.size() > kKeptWordLength ? nullptr : words.find(word, hash);
    }
    void keepWord(std::u32string_view word, quint32 hash, const qint32* advances) {
        if (word.size() <= kKeptWordLength)
            words.keep(word, hash, advances);
    }
};

// The advances of a whole text from one font's table: characters that shape alone from the
// table, neighbours that shape together (a ligature, an Arabic word, a letter and its marks)
// as one stretch. What the table lacks is shaped in one pass, each word beside the others
// with a blank between them (nothing is shaped across a blank).
class RunMeasure {
public:
    RunMeasure(AdvanceTable& table, const Graphics& g) : table_(table), m_(g.metrics()) {}

    void advances(std::u32string_view text, std::vector<qint32>& out) {
        const size_t start = out.size();
        out.reserve(start + text.size());
        const size_t n = text.size();
        Class at = n > 0 ? classOf(text[0]) : Class::Alone;
        for (size_t k = 0; k < n;) {
            size_t end = k + 1;
            Class last = at;
            bool alone = at == Class::Alone;
            while (end < n) {
                const Class next = classOf(text[end]);
                if (cutBetween(text[end - 1], last, text[end], next)) {
                    at = next;
                    break;
                }
                alone = alone && next == Class::Alone;
                last = next;
                ++end;
            }
            add(text, k, end, last, alone, out);
            k = end;
        }
        if (!shapeMissing(out)) {
            out.resize(start);
            TextShaper::advances(font(), text, out);
        }
    }

private:
    enum class Class : quint8 { Alone, Wide, Other };

    Class classOf(char32_t c) {
        if (shapesAlone(c))
            return Class::Alone;
        return table_.isWide(m_, c) ? Class::Wide : Class::Other;
    }

    // Whether shaping may be cut between a and b.
    bool cutBetween(char32_t a, Class classA, char32_t b, Class classB) {
        if (classA == Class::Alone && classB == Class::Alone)
            return table_.pairAddsUp(m_, a, b);
        // Nothing shapes with a wide character but what continues it; a wide character itself
        // continues only a joiner.
        if (classB == Class::Wide)
            return a != 0x200D;
        // Only where a blank or a wide character stands, and not before what continues a.
        return (a == U' ' || b == U' ' || classA == Class::Wide) && !TextShaper::joinsPrevious(a, b);
    }

    // The character of word that a font would kern with what follows it: its last, before any
    // marks, joiners or soft hyphens (kerning reaches across them).
    static char32_t lastLetter(std::u32string_view word) {
        for (size_t k = word.size(); k > 1; --k) {
            const char32_t c = word[k - 1];
            if (!QChar::isMark(c) && QChar::category(c) != QChar::Other_Format)
                return c;
        }
        return word[0];
    }

    // Appends the advances of the stretch from..to - 1 of text, or places for them when they are
    // still to be shaped. lastClass: the class of its last character; alone: every character
    // shapes alone.
    void add(std::u32string_view text, size_t from, size_t to, Class lastClass, bool alone,
             std::vector<qint32>& out) {
        const std::u32string_view part = text.substr(from, to - from);
        if (part.size() == 1 && lastClass == Class::Alone) {
            out.push_back(table_.advance(m_, part[0]));
        } else if (part.size() == 1 && lastClass == Class::Wide) {
            qint32* entry = table_.wideEntry(part[0]);
            if (*entry < 0 && *entry != AdvanceTable::kAskedFor) {
                *entry = AdvanceTable::kAskedFor;
                wide_ += part;
            }
            if (*entry < 0)
                waitingWide_.push_back({out.size(), entry});
            out.push_back(std::max(*entry, 0));
        } else if (alone) {
            addJoined(part, out);
        } else {
            addWord(part, from > 0 && text[from - 1] == U' ', to < text.size() && text[to] == U' ', out);
        }
    }

    // Appends the advances of a word kept before, or places for them; blankBefore, blankAfter:
    // whether a blank stands before and after it in the text.
    [[gnu::noinline]] void addWord(std::u32string_view part, bool blankBefore, bool blankAfter,
                                   std::vector<qint32>& out) {
        // Words are shaped and kept with a blank after them; a word whose last letter the font
        // kerns with that blank ("A " in the Liberation faces) and that stands before no blank
        // here (at the run's end, before a letter or an ideograph) is shaped as it stands.
        const bool asItStands = !blankAfter && !table_.pairAddsUp(m_, lastLetter(part), U' ');
        const quint32 hash =
            !asItStands && part.size() <= AdvanceTable::kKeptWordLength ? WordStore::hashOf(part) : 0;
        if (!asItStands)
            if (const qint32* kept = table_.keptWord(part, hash)) {
                out.insert(out.end(), kept, kept + part.size());
                return;
            }
        waitingWords_.push_back({out.size(), part, 0, hash, false, asItStands, blankBefore, blankAfter});
        out.resize(out.size() + part.size(), 0);
    }

    // Appends the advances of a stretch of neighbours that shape together. Ligatures are a few
    // letters long; a longer stretch (a file of nothing but "ffff...") is shaped, not kept.
    [[gnu::noinline]] void addJoined(std::u32string_view stretch, std::vector<qint32>& out) {
        if (stretch.size() > AdvanceTable::kKeptLength) {
            TextShaper::advances(font(), stretch, out);
            return;
        }
        auto found = table_.joined.find(stretch);
        if (found == table_.joined.end()) {
            std::vector<qint32> advances;
            TextShaper::advances(font(), stretch, advances);
            found = table_.joined.emplace(Text(stretch), std::move(advances)).first;
        }
        out.insert(out.end(), found->second.begin(), found->second.end());
    }

    // Shapes, in one pass, the wide characters not measured yet (side by side: they shape
    // alone) and the words not kept (after them, each between blanks), and puts their advances
    // in place. A word that begins with a mark (the text's first) is shaped alone: in the pass
    // it would stand on the blank before it; so is one to be shaped as it stands. False, with
    // only the wide characters kept, when a blank in the pass is not a blank's width (a script
    // no font has takes its blanks into its own shaping, a font kerns a blank with the letter
    // after it): its words then depend on what stands around them.
    bool shapeMissing(std::vector<qint32>& out) {
        if (wide_.empty() && waitingWords_.empty())
            return true;
        if (table_.words.size() >= AdvanceTable::kKeptWords)
            table_.words.clear();
        // Measuring runs on the one scratch context, so one set of scratch buffers serves.
        static Text pass;
        static std::vector<size_t> blanks;
        static std::vector<qint32> own;
        static std::vector<qint32> shaped;
        static Text standing;
        const qint32 blank = table_.advance(m_, U' ');
        pass = wide_;
        blanks.clear();
        own.clear();
        shaped.clear();
        bool inPass = false;
        bool blanksKept = true; // by the words shaped alone
        for (Waiting& w : waitingWords_) {
            if (w.asItStands || TextShaper::joinsPrevious(U' ', w.word[0])) {
                // With the blanks around it in the text (none before a mark).
                w.own = true;
                const bool before = w.blankBefore && !TextShaper::joinsPrevious(U' ', w.word[0]);
                standing.assign(before ? 1 : 0, U' ');
                standing += w.word;
                if (w.blankAfter)
                    standing += U' ';
                const size_t at = own.size();
                TextShaper::advances(font(), standing, own, static_cast<qsizetype>(w.word.size()));
                w.from = at + (before ? 1 : 0);
                blanksKept =
                    blanksKept && (!before || own[at] == blank) && (!w.blankAfter || own.back() == blank);
                continue;
            }
            blanks.push_back(pass.size());
            pass += U' ';
            w.from = pass.size();
            pass += w.word;
            inPass = true;
        }
        if (inPass) {
            blanks.push_back(pass.size());
            pass += U' ';
        }
        // The slots these words are kept in come from memory while the pass is shaped.
        for (const Waiting& w : waitingWords_)
            if (!w.own)
                table_.words.prefetch(w.hash);
        shapePass(pass, wide_.size(), blanks, shaped);
        for (size_t k = 0; k < wide_.size(); ++k)
            *table_.wideEntry(wide_[k]) = shaped[k];
        const auto isBlank = [&](size_t at) { return shaped[at] == blank; };
        if (!blanksKept || !std::all_of(blanks.begin(), blanks.end(), isBlank))
            return false;
        for (const auto& [at, entry] : waitingWide_)
            out[at] = *entry;
        for (const Waiting& w : waitingWords_) {
            const qint32* from = (w.own ? own.data() : shaped.data()) + w.from;
            std::copy(from, from + w.word.size(), out.begin() + static_cast<std::ptrdiff_t>(w.at));
        }
        for (const Waiting& w : waitingWords_)
            if (!w.own)
                table_.keepWord(w.word, w.hash, shaped.data() + w.from);
        return true;
    }

    // Shapes the pass into shaped, a long one in pieces: the direct path shapes only short texts
    // and Qt cuts a long item where it likes. Its first `wide` characters shape alone and are cut
    // anywhere; the words after them only on their blanks, across which nothing in the pass is
    // shaped (each piece's last blank is the next one's first).
    void shapePass(const Text& pass, size_t wide, const std::vector<size_t>& blanks,
                   std::vector<qint32>& shaped) {
        constexpr size_t kPiece = 1024;
        if (pass.size() <= kPiece) {
            TextShaper::advances(font(), pass, shaped, static_cast<qsizetype>(pass.size() - blanks.size()));
            return;
        }
        static std::vector<qint32> piece;
        shaped.assign(pass.size(), 0);
        // length characters from start, blanks of them blanks of the pass.
        const auto shapePiece = [&](size_t start, size_t length, size_t blanksIn) {
            piece.clear();
            TextShaper::advances(font(), std::u32string_view(pass).substr(start, length), piece,
                                 static_cast<qsizetype>(length - blanksIn));
            std::copy(piece.begin(), piece.end(), shaped.begin() + static_cast<std::ptrdiff_t>(start));
        };
        for (size_t start = 0; start < wide; start += kPiece)
            shapePiece(start, std::min(kPiece, wide - start), 0);
        // Words come with a blank before and after each, the first blank right after the wide
        // characters.
        if (blanks.size() < 2)
            return;
        size_t start = wide;
        size_t first = 0; // the first blank at or after start
        for (;;) {
            size_t last = first + 1;
            while (last + 1 < blanks.size() && blanks[last + 1] - start < kPiece)
                ++last;
            const size_t end = blanks[last];
            shapePiece(start, end - start + 1, last - first + 1);
            if (last + 1 == blanks.size())
                return;
            start = end;
            first = last;
        }
    }

    // A word whose advances are still to be shaped: where they go in the output, and where
    // they come from (an offset in the pass, or in the words shaped alone); asItStands: shaped
    // alone; blankBefore, blankAfter: the blanks around it in the text.
    struct Waiting {
        size_t at;
        std::u32string_view word;
        size_t from;
        quint32 hash;
        bool own;
        bool asItStands;
        bool blankBefore;
        bool blankAfter;
    };

    // The font and what shaping learns about it, shared with drawing.
    TextShaper::Font& font() { return FontMetricsCache::shapingFont(m_); }

    AdvanceTable& table_;
    const QFontMetricsF& m_;
    Text wide_;
    std::vector<std::pair<size_t, const qint32*>> waitingWide_;
    std::vector<Waiting> waitingWords_;
};

// Tables per metrics object; emptied when the metrics cache drops its entries.
AdvanceTable& advanceTable(const QFontMetricsF& m) {
    static std::unordered_map<const QFontMetricsF*, std::unique_ptr<AdvanceTable>> tables;
    static quint64 generation = 0;
    if (generation != FontMetricsCache::generation()) {
        tables.clear();
        generation = FontMetricsCache::generation();
    }
    auto& table = tables[&m];
    if (!table)
        table = std::make_unique<AdvanceTable>();
    return *table;
}
} // namespace

void initialize() {
    if (scratchGraphics)
        return;
    scratchPicture = new Picture(1, 1);
    scratchGraphics = scratchPicture->graphics().release();
}

int getStringAscent(const FTStyleRun& run, double scale) {
    const Graphics& g = prepared(run.font(), run.getFontSize(), run.bold, run.italic);
    return truncateToInt(scale * g.textAscent());
}

int getStringAscent(const QString& fontName, int size, double scale) {
    return truncateToInt(prepared(fontName, roundHalfAway(scale * size), false, false).textAscent());
}

double getStringHeight(const FTStyleRun& run, double scale) {
    // A row of cells or a line of tabs asks for thousands of runs in one look in turn, and the
    // context, shared with the measuring at the display's size, finds its metrics anew each time.
    struct Asked {
        QString font;
        int size = -1;
        bool bold = false;
        bool italic = false;
        quint64 generation = 0;
        double height = 0;
    };
    static Asked last;
    const QString font = run.font();
    const int size = run.getFontSize();
    const quint64 generation = FontMetricsCache::generation();
    // By the name: two runs may hold one name in strings of their own.
    if (font != last.font || size != last.size || run.bold != last.bold || run.italic != last.italic ||
        generation != last.generation) {
        const double height = prepared(font, size, run.bold, run.italic).textHeight();
        // Read after the measuring, which may clear the cache and so begin a new generation.
        last = {font, size, run.bold, run.italic, FontMetricsCache::generation(), height};
    }
    return scale * last.height;
}

int getStringHeight(const QString& fontName, int size, double scale) {
    return truncateToInt(scale * prepared(fontName, size, false, false).textHeight());
}

double getStringWidth(const FTStyleRun& run, int first, int last, double scale) {
    const Graphics& g = prepared(run.font(), roundHalfAway(scale * run.getFontSize()), run.bold, run.italic);
    return std::floor(g.stringWidth(run.getText(first, last)));
}

void getPrefixAdvances(const FTStyleRun& run, double scale, std::vector<qint64>& prefix) {
    prefix.clear();
    // Measured in whole code points; a tab kept inside a run measures as a blank, as it is drawn.
    static Text characters;
    characters.clear();
    run.textRef().appendTo(characters);
    std::replace(characters.begin(), characters.end(), U'\t', U' ');
    const std::u32string_view text = characters;
    Graphics& g = prepared(run.font(), roundHalfAway(scale * run.getFontSize()), run.bold, run.italic);
    // Measuring runs on the one scratch context, so one scratch table of advances serves.
    static std::vector<qint32> advances;
    advances.clear();
    RunMeasure(advanceTable(g.metrics()), g).advances(text, advances);
    // 64 bits: a long run at a large size passes 2^31 sixty-fourths of a pixel.
    prefix.reserve(text.size() + 1);
    prefix.push_back(0);
    qint64 sum = 0;
    for (const qint32 a : advances)
        prefix.push_back(sum += a);
}

double getStringWidth(const Text& text, const QString& fontName, int size, bool bold, bool italic) {
    return std::floor(prepared(fontName, size, bold, italic).stringWidth(text));
}

} // namespace FTUtilities
