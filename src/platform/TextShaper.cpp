#include "platform/TextShaper.h"

// Qt 6.4's public API has no way back from a glyph to its characters (glyph runs carry no
// string indexes before 6.5, and QTextLine::cursorToX walks the line on every call), so the
// clusters are read from the text engine that QFontMetrics and QPainter shape with.
#include <QtGui/private/qtextengine_p.h>
// A pass that Qt would shape as one item is shaped here as Qt's text engine shapes an item:
// the same HarfBuzz fonts (Qt's, with its glyph look-up and advances), the same segment
// properties, buffer flags and features, one call for each stretch that one font covers.
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qharfbuzzng_p.h>
#include <QtGui/private/qrawfont_p.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <limits>

namespace {

quint64 shaped = 0;
quint64 direct = 0;

// What oneItem asks of a character: whether it is left to Qt's pass, its direction, whether
// it is a mirrored character other than a bracket or a mark, and its script.
struct ItemTraits {
    static constexpr quint8 kQts = 1;
    static constexpr quint8 kLeft = 2;
    static constexpr quint8 kRight = 4;
    static constexpr quint8 kMirrored = 8;
    static constexpr quint8 kMark = 16;
    char32_t c = ~char32_t(0); // what they are of; none at first
    quint8 flags = 0;
    quint8 script = 0;
};
static_assert(QChar::ScriptCount <= 256);

ItemTraits traitsOf(char32_t c) {
    ItemTraits t;
    t.c = c;
    t.script = static_cast<quint8>(QChar::script(c));
    if (QChar::isMark(c))
        t.flags |= ItemTraits::kMark;
    if (c == 0xFFFC || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) {
        t.flags |= ItemTraits::kQts;
        return t;
    }
    const QChar::UnicodeVersion version = QChar::unicodeVersion(c);
    if (version == QChar::Unicode_Unassigned || version > QChar::Unicode_6_0) {
        t.flags |= ItemTraits::kQts;
        return t;
    }
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        t.flags |= ItemTraits::kQts;
        return t;
    default:
        break;
    }
    switch (QChar::direction(c)) {
    case QChar::DirL:
        t.flags |= ItemTraits::kLeft;
        break;
    case QChar::DirR:
    case QChar::DirAL:
        t.flags |= ItemTraits::kRight;
        break;
    case QChar::DirWS:
    case QChar::DirCS:
    case QChar::DirNSM:
        break;
    case QChar::DirON:
        if (QChar::hasMirrored(c) && c != U'(' && c != U')' && c != U'[' && c != U']' && c != U'{' &&
            c != U'}')
            t.flags |= ItemTraits::kMirrored;
        break;
    default:
        t.flags |= ItemTraits::kQts;
        break;
    }
    return t;
}

// The traits of c, kept for the last character met in each of a few places (a text's
// characters are mostly a few of one script).
const ItemTraits& traits(char32_t c) {
    static std::array<ItemTraits, 1024> kept;
    ItemTraits& t = kept[c & 1023];
    if (t.c != c)
        t = traitsOf(c);
    return t;
}

// Whether Qt would make text one item, and the item's direction and script: characters of one
// script (and common ones), all right-to-left or all left-to-right with neutrals between them,
// so that every bidi level is the paragraph's. Left to Qt's pass: digits and other weak types,
// controls, marks of direction and format, separators, variation selectors, characters newer
// than Unicode 6.0 (their properties may differ between Qt's tables and HarfBuzz's) and, right
// to left, mirrored characters other than brackets.
bool oneItem(std::u32string_view text, bool& rtl, QChar::Script& script, char32_t& ofScript) {
    quint8 seen = 0;
    script = QChar::Script_Common;
    ofScript = 0;
    for (const char32_t c : text) {
        if (c > 0x10FFFF)
            return false;
        const ItemTraits& t = traits(c);
        if (t.flags & ItemTraits::kQts)
            return false;
        seen |= t.flags;
        // Qt's script runs: common and inherited characters join their neighbours', a mark
        // stays with its base whatever its own script.
        const auto s = static_cast<QChar::Script>(t.script);
        if (s > QChar::Script_Common) {
            if (script == QChar::Script_Common) {
                script = s;
                ofScript = c;
            } else if (s != script && !(t.flags & ItemTraits::kMark)) {
                return false;
            }
        }
    }
    const bool left = seen & ItemTraits::kLeft;
    const bool right = seen & ItemTraits::kRight;
    if ((left && right) || (right && (seen & ItemTraits::kMirrored)))
        return false;
    rtl = right;
    return true;
}

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Whether c continues the character before it (a mark, a joiner, a modifier, a Hangul vowel or
// final, the second of a flag's pair) rather than beginning one.
bool continuesCharacter(char32_t previous, char32_t c, bool previousBeganFlag) {
    if (previous == 0x200D || c == 0x200C || c == 0x200D)
        return true;
    if (c >= 0x1F3FB && c <= 0x1F3FF) // skin tones
        return true;
    if ((c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF))
        return true;
    if (c >= 0xE0020 && c <= 0xE007F) // tags of a flag sequence
        return true;
    if (isRegionalIndicator(c) && previousBeganFlag)
        return true;
    return QChar::isMark(c); // variation selectors are marks too
}

// Gives the cluster's advance to the code points first..last (inclusive) of text.
void shareOut(std::u32string_view text, size_t first, size_t last, qint32 advance, qint32* out) {
    if (first == last) {
        out[first] = advance;
        return;
    }
    std::vector<size_t> starts{first};
    bool beganFlag = isRegionalIndicator(text[first]);
    for (size_t k = first + 1; k <= last; ++k) {
        const bool continues = continuesCharacter(text[k - 1], text[k], beganFlag);
        beganFlag = !continues && isRegionalIndicator(text[k]);
        if (!continues)
            starts.push_back(k);
    }
    const qint32 part = advance / static_cast<qint32>(starts.size());
    for (size_t k : starts)
        out[k] = part;
    out[first] += advance - part * static_cast<qint32>(starts.size());
}

} // namespace

void TextShaper::advances(const QFont& font, std::u32string_view text, std::vector<qint32>& out,
                          qsizetype counted) {
    const size_t base = out.size();
    out.resize(base + text.size(), 0);
    if (text.empty())
        return;
    countShaped(counted < 0 ? static_cast<qsizetype>(text.size()) : counted);
    const QString units = tabsAsBlanks(toQString(text));
    // The code point of each UTF-16 unit. Shaping runs on the event-loop thread only, so one
    // scratch table serves every pass.
    static std::vector<quint32> pointOf;
    pointOf.resize(static_cast<size_t>(units.size()));
    size_t point = 0;
    for (qsizetype u = 0; u < units.size(); ++u) {
        pointOf[static_cast<size_t>(u)] = static_cast<quint32>(std::min(point, text.size() - 1));
        const bool pair = units[u].isHighSurrogate() && u + 1 < units.size() && units[u + 1].isLowSurrogate();
        if (pair)
            pointOf[static_cast<size_t>(++u)] = static_cast<quint32>(std::min(point, text.size() - 1));
        ++point;
    }
    qint32* advance = out.data() + base;

    QStackTextEngine engine(units, font);
    engine.itemize();
    const int items = static_cast<int>(engine.layoutData->items.size());
    for (int i = 0; i < items; ++i) {
        engine.shape(i);
        const QScriptItem& item = engine.layoutData->items.at(i);
        const int length = engine.length(i);
        if (item.num_glyphs <= 0 || length <= 0)
            continue;
        const QGlyphLayout glyphs = engine.shapedGlyphs(&item);
        const unsigned short* clusters = engine.logClusters(&item);
        // Units c..d - 1 form a cluster: they share the glyphs from clusters[c] to the next
        // cluster's first glyph.
        for (int c = 0; c < length;) {
            int d = c + 1;
            while (d < length && clusters[d] == clusters[c])
                ++d;
            const int from = clusters[c];
            const int to = d < length ? clusters[d] : item.num_glyphs;
            qint32 width = 0;
            for (int g = std::min(from, to); g < std::max(from, to) && g < item.num_glyphs; ++g)
                width += glyphs.effectiveAdvance(g).value();
            const size_t first = pointOf[static_cast<size_t>(item.position + c)];
            const size_t last = pointOf[static_cast<size_t>(item.position + d - 1)];
            shareOut(text, first, last, width, advance);
            c = d;
        }
    }
}

bool TextShaper::joinsPrevious(char32_t previous, char32_t c) {
    return continuesCharacter(previous, c, isRegionalIndicator(previous));
}

quint64 TextShaper::shapedCount() { return shaped; }

void TextShaper::countShaped(qsizetype n) { shaped += static_cast<quint64>(std::max<qsizetype>(n, 0)); }

// Qt's HarfBuzz font of an engine looks each glyph and advance up in the engine (a font file
// look-up and a lock each); a font made over it answers the ones asked before from tables and
// passes the rest, and everything else, to Qt's.
struct TextShaper::Font::Face {
    static constexpr hb_codepoint_t kUnknown = ~hb_codepoint_t(0);
    static constexpr hb_position_t kUnmeasured = std::numeric_limits<hb_position_t>::min();
    hb_font_t* qt = nullptr;
    hb_font_t* font = nullptr;
    std::vector<hb_codepoint_t> low; // glyphs of code points below kLow
    std::unordered_map<char32_t, hb_codepoint_t> high;
    std::vector<hb_position_t> advances; // by glyph
    // Whether the font's mark placing features only move marks (for advances alone they are
    // then left out); -1 not asked yet.
    int marksMoved = -1;

    explicit Face(hb_font_t* parent) : qt(parent), font(hb_font_create_sub_font(parent)), low(kLow, kUnknown) {
        hb_font_set_funcs(font, funcs(), this, nullptr);
    }

    bool marksOnlyMoved() {
        if (marksMoved < 0)
            marksMoved = marksOnlyMovedIn(hb_font_get_face(qt)) ? 1 : 0;
        return marksMoved == 1;
    }

    // Whether the font's "mark" and "mkmk" features substitute nothing and every positioning
    // lookup under them, in any script or language, attaches marks.
    static bool marksOnlyMovedIn(hb_face_t* face) {
        if (!face)
            return false;
        const hb_tag_t features[] = {HB_TAG('m', 'a', 'r', 'k'), HB_TAG('m', 'k', 'm', 'k'), HB_TAG_NONE};
        hb_set_t* substituting = hb_set_create();
        hb_ot_layout_collect_lookups(face, HB_OT_TAG_GSUB, nullptr, nullptr, features, substituting);
        const bool substitutes = !hb_set_is_empty(substituting);
        hb_set_destroy(substituting);
        if (substitutes)
            return false;
        hb_set_t* positioning = hb_set_create();
        hb_ot_layout_collect_lookups(face, HB_OT_TAG_GPOS, nullptr, nullptr, features, positioning);
        std::vector<unsigned> lookups;
        for (hb_codepoint_t k = HB_SET_VALUE_INVALID; hb_set_next(positioning, &k);)
            lookups.push_back(k);
        hb_set_destroy(positioning);
        if (lookups.empty())
            return false;
        hb_blob_t* blob = hb_face_reference_table(face, HB_OT_TAG_GPOS);
        unsigned int size = 0;
        const char* data = hb_blob_get_data(blob, &size);
        const bool only = data && attachesMarksOnly(QByteArrayView(data, size), lookups);
        hb_blob_destroy(blob);
        return only;
    }
    ~Face() { hb_font_destroy(font); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    static hb_font_funcs_t* funcs() {
        static hb_font_funcs_t* made = [] {
            hb_font_funcs_t* f = hb_font_funcs_create();
            hb_font_funcs_set_nominal_glyph_func(f, &nominal, nullptr, nullptr);
            hb_font_funcs_set_glyph_h_advance_func(f, &advance, nullptr, nullptr);
            hb_font_funcs_make_immutable(f);
            return f;
        }();
        return made;
    }
    static hb_bool_t nominal(hb_font_t*, void* data, hb_codepoint_t c, hb_codepoint_t* glyph, void*) {
        Face& face = *static_cast<Face*>(data);
        hb_codepoint_t& known = c < kLow ? face.low[c] : face.high.try_emplace(c, kUnknown).first->second;
        if (known == kUnknown) {
            hb_codepoint_t g = 0;
            known = hb_font_get_nominal_glyph(face.qt, c, &g) ? g : 0;
        }
        *glyph = known;
        return known != 0;
    }
    static hb_position_t advance(hb_font_t*, void* data, hb_codepoint_t glyph, void*) {
        Face& face = *static_cast<Face*>(data);
        if (glyph >= face.advances.size())
            face.advances.resize(std::max<size_t>(glyph + 1, face.advances.size() * 2), kUnmeasured);
        hb_position_t& known = face.advances[glyph];
        if (known == kUnmeasured)
            known = hb_font_get_glyph_h_advance(face.qt, glyph);
        return known;
    }
};

TextShaper::Font::Font(QFont font) : font_(std::move(font)) {
    plain_ = font_.letterSpacing() == 0 && font_.wordSpacing() == 0 && font_.capitalization() == QFont::MixedCase &&
             !(font_.styleStrategy() & QFont::PreferNoShaping);
}

void TextShaper::advances(Font& font, std::u32string_view text, std::vector<qint32>& out, qsizetype counted) {
    const size_t base = out.size();
    out.resize(base + text.size(), 0);
    if (text.empty())
        return;
    if (shapeDirectly(font, text, out.data() + base)) {
        countShaped(counted < 0 ? static_cast<qsizetype>(text.size()) : counted);
        ++direct;
        return;
    }
    out.resize(base);
    advances(font.font_, text, out, counted);
}

bool TextShaper::glyphRuns(Font& font, std::u32string_view text, QList<QGlyphRun>& runs) {
    runs.clear();
    if (text.empty())
        return true;
    static std::vector<qint32> advances;
    advances.assign(text.size(), 0);
    if (shapeDirectly(font, text, advances.data(), &runs)) {
        ++direct;
        return true;
    }
    runs.clear();
    return false;
}

bool TextShaper::shapeDirectly(Font& font, std::u32string_view text, qint32* out, QList<QGlyphRun>* runs) {
    // Qt cuts longer items.
    constexpr size_t kMaxItem = 4096;
    if (!font.plain_ || text.size() >= kMaxItem / 2)
        return false;
    bool rtl = false;
    QChar::Script script = QChar::Script_Common;
    char32_t ofScript = 0;
    if (!oneItem(text, rtl, script, ofScript) || (runs && rtl))
        return false;

    QFontEngine* engine = QFontPrivate::get(font.font_)->engineForScript(script);
    if (!engine)
        return false;
    QFontEngineMulti* multi = engine->type() == QFontEngine::Multi ? static_cast<QFontEngineMulti*>(engine) : nullptr;
    auto found = std::find_if(font.choices_.begin(), font.choices_.end(),
                              [&](const Font::Choices& c) { return c.script == script; });
    if (found == font.choices_.end()) {
        font.choices_.push_back({});
        found = font.choices_.end() - 1;
        found->script = script;
    }
    Font::Choices& choices = *found;
    if (choices.engine != engine) {
        choices.engine = engine;
        choices.low.assign(Font::kLow, 0);
        choices.high.clear();
        choices.faces.clear();
    }
    // The font each character's glyph comes from, as Qt's fallback search picks it (the first
    // font, or else the first fallback that has the glyph): asked once a character.
    const auto fontOf = [&](char32_t c) -> int {
        quint8* known = nullptr;
        if (c < Font::kLow) {
            known = &choices.low[c];
        } else {
            known = &choices.high[c];
        }
        if (*known == 0) {
            const int index = multi ? static_cast<int>(multi->glyphIndex(c) >> 24) : 0;
            *known = static_cast<quint8>(std::min(index, 254) + 1);
        }
        return *known - 1;
    };

    static hb_buffer_t* buffer = hb_buffer_create();
    hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
    props.direction = rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR;
    props.script = script == QChar::Script_Common ? HB_SCRIPT_COMMON
                                                   : hb_unicode_script(hb_unicode_funcs_get_default(), ofScript);
    // Right-to-left advances are measured here and drawn by Qt's own pass: in a font whose mark
    // placing only moves marks, that placing is left out of the measuring (the advances are the
    // same without it). Only for Arabic: HarfBuzz's Hebrew shaper composes marks differently
    // when a font has no mark placing.
    const bool advancesAlone = !runs && props.script == HB_SCRIPT_ARABIC;
    const hb_feature_t features[] = {
        {HB_TAG('k', 'e', 'r', 'n'), font.font_.kerning() ? 1u : 0u, 0, uint(-1)},
        {HB_TAG('m', 'a', 'r', 'k'), 0, 0, uint(-1)},
        {HB_TAG('m', 'k', 'm', 'k'), 0, 0, uint(-1)},
    };

    // Each stretch of one font is shaped alone, as Qt shapes the parts of an item.
    qint32 pen = 0; // where a drawn stretch starts, in 1/64 pixel
    const auto* points = reinterpret_cast<const uint32_t*>(text.data());
    const int length = static_cast<int>(text.size());
    for (int from = 0; from < length;) {
        const int index = fontOf(text[static_cast<size_t>(from)]);
        int to = from + 1;
        while (to < length && fontOf(text[static_cast<size_t>(to)]) == index)
            ++to;
        if (index >= 254)
            return false;
        if (multi)
            multi->ensureEngineAt(index);
        QFontEngine* part = multi ? multi->engine(index) : engine;
        if (!part || part->type() == QFontEngine::Box)
            return false;
        hb_font_t* qtFont = hb_qt_font_get_for_engine(part);
        if (!qtFont)
            return false;
        // Advances are read with the engine's own metrics, as Qt's pass reads them.
        hb_qt_font_set_use_design_metrics(qtFont, 0);
        if (choices.faces.size() <= static_cast<size_t>(index))
            choices.faces.resize(static_cast<size_t>(index) + 1);
        std::shared_ptr<Font::Face>& face = choices.faces[static_cast<size_t>(index)];
        if (!face || face->qt != qtFont)
            face = std::make_shared<Font::Face>(qtFont);
        hb_font_t* hbFont = face->font;
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf32(buffer, points + from, to - from, 0, to - from);
        hb_buffer_set_segment_properties(buffer, &props);
        hb_buffer_guess_segment_properties(buffer);
        hb_buffer_set_flags(buffer, part->symbol ? HB_BUFFER_FLAG_PRESERVE_DEFAULT_IGNORABLES : HB_BUFFER_FLAG_DEFAULT);
        const unsigned int asked = advancesAlone && face->marksOnlyMoved() ? 3 : 1;
        if (!hb_shape_full(hbFont, buffer, features, asked, nullptr))
            return false;
        unsigned int glyphs = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &glyphs);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        // The glyphs in the text's order: right to left they come last first.
        const auto at = [rtl, glyphs](unsigned int g) { return rtl ? glyphs - 1 - g : g; };
        if (glyphs == 0 || infos[at(0)].cluster != 0)
            return false;
        const bool whole = !part->supportsHorizontalSubPixelPositions();
        if (runs) {
            // As Qt places an item's glyphs of one font: each at the sum of the advances before
            // it, moved by its offset. Qt gives the glyphs of each font as one run, drawn in
            // that font's own engine (an underline goes from its first glyph to its last).
            const auto same = std::find_if(runs->begin(), runs->end(), [&](const QGlyphRun& r) {
                return QRawFontPrivate::get(r.rawFont())->fontEngine == part;
            });
            const bool first = same == runs->end();
            QList<quint32> indexes;
            QList<QPointF> places;
            if (!first) {
                indexes = same->glyphIndexes();
                places = same->positions();
            }
            indexes.reserve(indexes.size() + glyphs);
            places.reserve(places.size() + glyphs);
            for (unsigned int k = 0; k < glyphs; ++k) {
                indexes.append(infos[k].codepoint);
                places.append(QPointF((pen + positions[k].x_offset) / 64.0, positions[k].y_offset / 64.0));
                const qint32 advance = positions[k].x_advance;
                pen += whole ? ((advance + 32) & -64) : advance;
            }
            QGlyphRun& run = first ? runs->emplace_back() : *same;
            if (first) {
                QRawFont raw;
                QRawFontPrivate::get(raw)->setFontEngine(part);
                run.setRawFont(raw);
            }
            run.setGlyphIndexes(indexes);
            run.setPositions(places);
        }
        // Each cluster's glyphs, summed, go to the characters from its first up to the next
        // cluster's, shared as Qt's pass shares them.
        unsigned int g = 0;
        while (g < glyphs) {
            const unsigned int cluster = infos[at(g)].cluster;
            qint32 width = 0;
            for (; g < glyphs && infos[at(g)].cluster == cluster; ++g) {
                const qint32 advance = positions[at(g)].x_advance;
                width += whole ? ((advance + 32) & -64) : advance;
            }
            const unsigned int next =
                g < glyphs ? infos[at(g)].cluster : static_cast<unsigned int>(to - from);
            if (next <= cluster)
                return false;
            shareOut(text, static_cast<size_t>(from) + cluster, static_cast<size_t>(from) + next - 1, width, out);
        }
        from = to;
    }
    return true;
}

quint64 TextShaper::directPasses() { return direct; }

bool TextShaper::attachesMarksOnly(QByteArrayView gpos, const std::vector<unsigned>& lookups) {
    const auto* bytes = reinterpret_cast<const quint8*>(gpos.data());
    const auto size = static_cast<size_t>(gpos.size());
    // Big-endian fields; false past the table's end.
    const auto u16 = [&](size_t at, size_t& value) {
        if (at + 2 > size)
            return false;
        value = size_t(bytes[at]) << 8 | bytes[at + 1];
        return true;
    };
    const auto u32 = [&](size_t at, size_t& value) {
        size_t high = 0, low = 0;
        if (!u16(at, high) || !u16(at + 2, low))
            return false;
        value = high << 16 | low;
        return true;
    };
    const auto attaches = [](size_t type) { return type >= 4 && type <= 6; };
    constexpr size_t kExtension = 9;
    size_t major = 0, listOffset = 0, count = 0;
    if (!u16(0, major) || major != 1 || !u16(8, listOffset) || listOffset == 0 || !u16(listOffset, count))
        return false;
    for (const unsigned index : lookups) {
        size_t offset = 0, type = 0, subtables = 0;
        if (index >= count || !u16(listOffset + 2 + 2 * size_t(index), offset))
            return false;
        const size_t lookup = listOffset + offset;
        if (!u16(lookup, type) || !u16(lookup + 4, subtables))
            return false;
        if (type == kExtension) {
            if (subtables == 0)
                return false;
            for (size_t k = 0; k < subtables; ++k) {
                size_t at = 0, format = 0, inner = 0, innerOffset = 0;
                if (!u16(lookup + 6 + 2 * k, at) || !u16(lookup + at, format) || format != 1 ||
                    !u16(lookup + at + 2, inner) || !attaches(inner) || !u32(lookup + at + 4, innerOffset))
                    return false;
            }
        } else if (!attaches(type)) {
            return false;
        }
    }
    return true;
}
