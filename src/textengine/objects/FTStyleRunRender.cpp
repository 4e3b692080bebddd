// Text run: metrics and their caches, painting, the fitting search, XML and RTF.
#include "textengine/objects/FTStyleRun.h"

#include "platform/Bytes.h"
#include "platform/FontMetricsCache.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/ShapedString.h"
#include "platform/TextCodec.h"
#include "platform/XmlElement.h"
#include "rtf/RTFWriter.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTUtilities.h"

#include <QHashFunctions>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace {

// What prepareText keeps and no line end: tabs and everything from the space up.
bool keptInRun(char32_t c) { return c >= 0x20 || c == U'\t'; }

// Text from a file as typed text: line ends dropped, control characters stripped.
Text prepareRunText(const QString& raw) {
    const bool simple = std::none_of(raw.begin(), raw.end(), [](QChar c) { return c.isSurrogate(); });
    if (!simple) {
        Text prepared = FTUtilities::prepareText(raw);
        std::erase_if(prepared, [](char32_t c) { return c == U'\r' || c == U'\n'; });
        return prepared;
    }
    // Without surrogates each UTF-16 unit is one code point: filtered in one pass.
    Text prepared;
    prepared.reserve(static_cast<size_t>(raw.size()));
    for (const QChar c : raw)
        if (keptInRun(c.unicode()))
            prepared.push_back(c.unicode());
    return prepared;
}

// The same for UTF-8: plain ASCII, most scripts, is read byte by byte.
Text prepareRunText(const QByteArray& utf8) {
    if (!std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return prepareRunText(fromUtf8Text(utf8));
    Text prepared(static_cast<size_t>(utf8.size()), U'\0');
    char32_t* out = prepared.data();
    for (const char c : utf8)
        if (keptInRun(static_cast<char32_t>(c)))
            *out++ = static_cast<char32_t>(c);
    prepared.resize(static_cast<size_t>(out - prepared.data()));
    return prepared;
}

bool isTrue(const XmlElement& e, const QString& name) { return FTUtilities::stringToBoolean(e.attribute(name)); }

} // namespace

// ---- Reading ----

FTStyleRun::FTStyleRun(FormattedText* control, XmlElement* element, bool newId)
    : FTObject(control, element, newId) {
    initialize();
    const XmlElement& e = *element;  // the base constructor has checked it
    bold = isTrue(e, QStringLiteral("b"));
    setFont(e.attribute(QStringLiteral("f")));
    italic = isTrue(e, QStringLiteral("i"));
    setFontSize(toInt(e.attribute(QStringLiteral("s"))));
    originalFontSize = std::clamp(toDouble(e.attribute(QStringLiteral("os"))), 0.0, 1000.0);
    characterStyle = toInt(e.attribute(QStringLiteral("cs")));
    if (isTrue(e, QStringLiteral("sps")))
        scriptLevel = 1;
    else if (isTrue(e, QStringLiteral("sbs")))
        scriptLevel = -1;

    const QString t = e.attribute(QStringLiteral("t"));
    if (isTrue(e, QStringLiteral("te"))) {
        // Damaged Base64 is decoded leniently rather than refused; bad UTF-8 becomes U+FFFD.
        const std::optional<QByteArray> bytes = base64Decode(t);
        setShared(SharedText(prepareRunText(bytes ? *bytes : QByteArray::fromBase64(t.toLatin1()))), -1);
    } else {
        setShared(SharedText(prepareRunText(t)), -1);
    }
}

std::shared_ptr<FTStyleRun> FTStyleRun::fromXml(FormattedText* control, XmlElement* element, bool newId) {
    auto run = std::make_shared<FTStyleRun>(control, element, newId);
    run->readXmlTag(element);
    return run;
}

// ---- Events and metric caches ----

double FTStyleRun::itemAscent(double scale) { return onAscent(scale); }
double FTStyleRun::itemHeight(double scale) { return onHeight(scale); }
double FTStyleRun::itemWidth(double scale, double) { return lookupWidth(1, length, scale); }
double FTStyleRun::itemPartialWidth(int first, int last, double scale, double) {
    return lookupWidth(first, last, scale);
}
void FTStyleRun::itemScaleChanged() { reset(); }
void FTStyleRun::itemPaintBackground(Graphics& g, int x, int, int, int rightEdge, double top, double height,
                                     bool printing, double scale) {
    onPaintBackground(g, x, rightEdge, top, height, printing, scale);
}
void FTStyleRun::itemPaintForeground(Graphics& g, int x, int baselineY, int, int, double, double, bool printing,
                                     double scale) {
    onPaintForeground(g, x, baselineY, printing, scale);
}

void FTStyleRun::checkScale(double scale) {
    if (scale != textCacheScale)
        reset();
    textCacheScale = scale;
}

double FTStyleRun::onAscent(double scale) {
    checkScale(scale);
    if (textAscent <= -1)
        textAscent = FTUtilities::getStringAscent(*this, scale);
    return textAscent;
}

double FTStyleRun::onHeight(double scale) {
    checkScale(scale);
    if (textHeight <= -1)
        textHeight = FTUtilities::getStringHeight(*this, scale);
    return textHeight;
}

FTStyleRun::Measures::Measures() = default;
FTStyleRun::Measures::~Measures() = default;

FTStyleRun::Advances& FTStyleRun::Measures::slot(int i) {
    if (i == 0)
        return first;
    if (!second)
        second = std::make_unique<Advances>();
    return *second;
}

int FTStyleRun::widthCacheSize() const {
    int size = commonWidths ? 1 : 0;
    if (!measures)
        return size;
    for (int i = 0; i < 2; ++i) {
        const Advances* a = measures->existing(i);
        size += a && a->measured ? 1 : 0;
    }
    return size;
}

FTStyleRun::Measures& FTStyleRun::measured() {
    if (!measures)
        measures = std::make_unique<Measures>();
    return *measures;
}

void FTStyleRun::clearAdvances() {
    measures.reset();
    commonWidths = nullptr;
}

FTStyleRun::MeasuredLook FTStyleRun::measuredLook(double scale) const {
    return {font(), roundHalfAway(scale * fontSize()), bold, italic, FontMetricsCache::generation()};
}

const FTStyleRun::Advances& FTStyleRun::prefixFor(double scale) {
    if (commonWidths && commonWidths->scale == scale)
        return *commonWidths;
    for (int i = 0; measures && i < 2; ++i) {
        Advances* a = measures->existing(i);
        if (a && a->measured && a->scale == scale) {
            takeBack(*a);
            return *a;
        }
    }
    // The text is the same since the slot was made; a look that is the same too gives the
    // same widths, so a reset need not shape the run again.
    const MeasuredLook look = measuredLook(scale);
    for (int i = 0; measures && i < 2; ++i) {
        Advances* a = measures->existing(i);
        if (a && a->kept() && a->scale == scale && a->look == look) {
            takeBack(*a);
            a->measured = true;
            return *a;
        }
    }
    if (const Advances* shared = sharedWidths(look, scale)) {
        commonWidths = shared;
        return *shared;
    }
    Measures& m = measured();
    Advances& slot = m.slot(m.nextAdvances);
    m.nextAdvances = 1 - m.nextAdvances;
    slot = Advances();
    slot.scale = scale;
    slot.measured = true;
    slot.look = look;
    // Measuring runs on the one scratch context, so one scratch list serves.
    static std::vector<qint64> measuredPrefix;
    FTUtilities::getPrefixAdvances(*this, scale, measuredPrefix);
    slot.fill(measuredPrefix);
    return slot;
}

const FTStyleRun::Advances* FTStyleRun::sharedWidths(const MeasuredLook& look, double scale) const {
    // Only tables held in place: they are exact copies of one another, whoever measured them.
    const CompactTextView held = text.view();
    if (held.empty() || held.size() + 1 > Advances::kInPlace)
        return nullptr;
    // Keyed by code points, whatever width the run's text is held in.
    std::array<char32_t, Advances::kInPlace> codePoints{};
    for (size_t k = 0; k < held.size(); ++k)
        codePoints[k] = held[k];
    const std::u32string_view chars(codePoints.data(), held.size());
    struct Entry {
        Text text;
        Advances widths;
    };
    // Entries are never dropped, so that runs may point at them; the store is bounded. A new
    // font generation makes new entries (the look holds it).
    struct Store {
        std::deque<Entry> entries;
        std::unordered_multimap<size_t, const Entry*> index;
    };
    static constexpr size_t kMaxEntries = 8192;
    static Store* const store = new Store;
    // Every short run of a row or a list asks here: the key is mixed from the code points and
    // the look by hand, and the font name's hash is kept for the name asked last (held, so
    // that its characters cannot be freed and another name take their place).
    static QString lastFont;
    static size_t lastFontHash = 0;
    if (look.font.constData() != lastFont.constData() || look.font.size() != lastFont.size()) {
        lastFont = look.font;
        lastFontHash = qHash(look.font);
    }
    size_t key = chars.size();
    const auto mix = [&key](size_t v) { key ^= v + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2); };
    for (const char32_t c : chars)
        mix(c);
    mix(lastFontHash);
    mix(static_cast<size_t>(look.size));
    mix(static_cast<size_t>(look.bold) | static_cast<size_t>(look.italic) << 1);
    mix(static_cast<size_t>(look.fonts));
    mix(std::bit_cast<std::uint64_t>(scale));
    const auto [from, to] = store->index.equal_range(key);
    for (auto it = from; it != to; ++it) {
        const Entry& e = *it->second;
        if (e.widths.scale == scale && e.widths.look == look && e.text == chars)
            return &e.widths;
    }
    if (store->entries.size() >= kMaxEntries)
        return nullptr;
    static std::vector<qint64> measuredPrefix;
    FTUtilities::getPrefixAdvances(*this, scale, measuredPrefix);
    Advances widths;
    widths.scale = scale;
    widths.measured = true;
    widths.look = look;
    widths.fill(measuredPrefix);
    if (widths.format != Advances::Format::InPlace)
        return nullptr;
    Entry& entry = store->entries.emplace_back(Entry{Text(chars), std::move(widths)});
    store->index.emplace(key, &entry);
    return &entry.widths;
}

void FTStyleRun::releaseWidths() {
    for (int i = 0; measures && i < 2; ++i) {
        Advances* a = measures->existing(i);
        // Only a table of its own, measured for the text it holds: one cut from another run's
        // could not be made again from this run's characters alone.
        if (!a || !a->table || a->from != 0 || a->entries != text.size() + 1)
            continue;
        a->table.reset();
        a->data = nullptr;
        a->bases = nullptr;
        a->entries = 0;
        a->released = true;
    }
    // A run that holds no table and was never drawn keeps nothing worth its room: measuring it
    // again gives the same widths. A long script holds thousands of such runs.
    if (measures && !measures->painted) {
        for (int i = 0; i < 2; ++i) {
            const Advances* a = measures->existing(i);
            if (a && a->held())
                return;
        }
        measures.reset();
    }
}

void FTStyleRun::takeBack(Advances& a) const {
    if (!a.released)
        return;
    static std::vector<qint64> measuredPrefix;
    FTUtilities::getPrefixAdvances(*this, a.scale, measuredPrefix);
    a.fill(measuredPrefix);
    a.released = false;
}

void FTStyleRun::Advances::fill(const std::vector<qint64>& prefix) {
    const size_t n = prefix.size();
    from = 0;
    entries = static_cast<std::uint32_t>(n);
    bases = nullptr;
    if (n == 0) {
        data = nullptr;
        table.reset();
        return;
    }
    constexpr size_t group = size_t(1) << kPackShift;
    const size_t groups = (n + group - 1) >> kPackShift;
    // The least entry of group g, and whether the group's entries lie within a step's reach.
    const auto span = [&](size_t g, qint64& least) {
        const auto first = prefix.begin() + static_cast<std::ptrdiff_t>(g * group);
        const auto last = prefix.begin() + static_cast<std::ptrdiff_t>(std::min(n, (g + 1) * group));
        const auto [lo, hi] = std::minmax_element(first, last);
        least = *lo;
        return *hi - *lo <= std::numeric_limits<std::uint16_t>::max();
    };
    const auto [low, high] = std::minmax_element(prefix.begin(), prefix.end());
    const bool wide = *low < std::numeric_limits<qint32>::min() || *high > std::numeric_limits<qint32>::max();
    bool packs = !wide;
    for (size_t g = 0; packs && g < groups; ++g) {
        qint64 least = 0;
        packs = span(g, least);
    }
    if (packs && n <= kInPlace) {
        qint64 least = 0;
        span(0, least);
        smallBase = static_cast<qint32>(least);
        for (size_t k = 0; k < n; ++k)
            smallSteps[k] = static_cast<std::uint16_t>(prefix[k] - least);
        format = Format::InPlace;
        data = nullptr;
        table.reset();
    } else if (packs) {
        // The bases first, so that both parts stay aligned.
        auto block = std::make_shared_for_overwrite<std::byte[]>(groups * sizeof(qint32) + n * sizeof(std::uint16_t));
        auto* baseOut = reinterpret_cast<qint32*>(block.get());
        auto* stepOut = reinterpret_cast<std::uint16_t*>(block.get() + groups * sizeof(qint32));
        for (size_t g = 0; g < groups; ++g) {
            qint64 least = 0;
            span(g, least);
            baseOut[g] = static_cast<qint32>(least);
            for (size_t k = g * group; k < std::min(n, (g + 1) * group); ++k)
                stepOut[k] = static_cast<std::uint16_t>(prefix[k] - least);
        }
        format = Format::Packed;
        bases = baseOut;
        data = stepOut;
        table = std::move(block);
    } else if (wide) {
        auto block = std::make_shared_for_overwrite<qint64[]>(n);
        std::copy(prefix.begin(), prefix.end(), block.get());
        format = Format::Full64;
        data = block.get();
        table = std::move(block);
    } else {
        auto block = std::make_shared_for_overwrite<qint32[]>(n);
        std::transform(prefix.begin(), prefix.end(), block.get(), [](qint64 v) { return static_cast<qint32>(v); });
        format = Format::Full32;
        data = block.get();
        table = std::move(block);
    }
}

double FTStyleRun::lookupWidth(int first, int last, double scale) {
    // The characters first..last cut to what is there.
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(text.size()));
    if (last < first)
        return 0;
    const Advances& prefix = prefixFor(scale);
    return std::floor((prefix.at(static_cast<size_t>(last)) - prefix.at(static_cast<size_t>(first - 1))) / 64.0);
}

double FTStyleRun::getOriginalAscent(double scale) {
    const int shown = fontSize();
    setFontSize(truncateToInt(originalFontSize));
    const double ascent = FTUtilities::getStringAscent(*this, scale);
    setFontSize(shown);
    return ascent;
}

double FTStyleRun::getOriginalDescent(double scale) {
    const int shown = fontSize();
    setFontSize(truncateToInt(originalFontSize));
    const double descent =
        truncateToInt(FTUtilities::getStringHeight(*this, scale) - FTUtilities::getStringAscent(*this, scale));
    setFontSize(shown);
    return descent;
}

// ---- Painting ----

void FTStyleRun::onPaintBackground(Graphics& g, int x, int rightEdge, double top, double height, bool printing,
                                   double scale) {
    if (!isSelected() && !useBackgroundColor())
        return;
    drawObjectBackground(g, x, rightEdge, top, height, printing, scale);
    drawSelectedBackground(g, x, rightEdge, top, height, printing);
}

int FTStyleRun::scriptBaseline(int baselineY, double scale) {
    if (scriptLevel > 0)
        return truncateToInt(baselineY - getOriginalAscent(scale) * 0.3);
    if (scriptLevel < 0)
        return truncateToInt(baselineY + getOriginalDescent(scale) * 0.7);
    return baselineY;
}

void FTStyleRun::setTextLook(Graphics& g, double scale) const {
    g.setTextFont(font());
    g.setBold(bold);
    g.setItalic(italic);
    // The run draws its own underline; a style left on the context must not add another.
    g.setUnderline(false);
    g.setForeColor(textColor);
    g.setTextSize(roundHalfAway(scale * fontSize()));
}

void FTStyleRun::onPaintForeground(Graphics& g, int x, int baselineY, bool printing, double scale) {
    if (!printing)
        scale = requireObject(parentControl, "control")->getDisplayScale();
    const int y = scriptBaseline(baselineY, scale);
    const int width = (underline || marked || strikeThrough) ? truncateToInt(getWidth(scale, 0)) : 0;

    drawUnderline(g, width, x, y, printing, scale);
    drawMark(g, width, x, y, printing, scale);
    drawMispelledIndicator(g, x, y, printing, scale);

    setTextLook(g, scale);
    if (!text.empty() && g.paints()) {
        // Lines that did not change are drawn from the shaping of their first drawing.
        Measures& m = measured();
        if (!m.painted || !g.isShapedFor(*m.painted))
            m.painted = g.shape(toQString(text.view()));
        g.drawString(*m.painted, x, y);
    }

    drawStrikethrough(g, width, x, y, printing, scale);
}

void FTStyleRun::drawMispelledIndicator(Graphics& g, int x, int y, bool printing, double) {
    if (!misspelled || printing || length == 0 || text.empty())
        return;
    FormattedText* control = requireObject(parentControl, "control");
    g.setPenHeight(2);
    g.setForeColor(Color(255, 127, 127));
    const int w = roundHalfAway(getWidth(control->getDisplayScale(), 0));
    control->drawMisspelledIndicator(g, x, y + 1, x + w, y + 1);
}

void FTStyleRun::paintPieceLines(Graphics& g, int x, int width, int baselineY, bool afterText, bool printing,
                                 double scale) {
    if (!printing)
        scale = requireObject(parentControl, "control")->getDisplayScale();
    const int y = scriptBaseline(baselineY, scale);
    if (afterText) {
        drawStrikethrough(g, width, x, y, printing, scale);
        return;
    }
    drawUnderline(g, width, x, y, printing, scale);
    drawMark(g, width, x, y, printing, scale);
    if (misspelled && !printing && length > 0 && width > 0) {
        g.setPenHeight(2);
        g.setForeColor(Color(255, 127, 127));
        parentControl->drawMisspelledIndicator(g, x, y + 1, x + width, y + 1);
    }
}

void FTStyleRun::paintPieceText(Graphics& g, int page, int x, int baselineY, const QString& pieceText,
                                bool rightToLeft, std::unique_ptr<ShapedString>& shaped, bool printing,
                                double scale) {
    if (!printing)
        scale = requireObject(parentControl, "control")->getDisplayScale();
    const int y = scriptBaseline(baselineY, scale);
    setTextLook(g, scale);
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    if (!pieceText.isEmpty() && g.paints()) {
        if (!shaped || !g.isShapedFor(*shaped, direction))
            shaped = g.shape(pieceText, direction);
        g.drawString(*shaped, x, y);
    }
    DrawnPlace& place = drawnPlace();
    place.page = page;
    place.x = x;
    place.y = baselineY;
}

// ---- Fitting ----

int FTStyleRun::seekEndPosition(int first, double width) {
    if (width <= 0)
        return first;
    const auto widthTo = [&](int end) { return getWidth(first, end, 1, 0); };
    // The guess comes from the width of the rest of the run; of a long rest only a stretch
    // that reaches the width is measured, so breaking a long run stays linear.
    int span = length;
    double full = 0;
    if (length - first > kLongRunWindow) {
        int window = kLongRunWindow;
        span = first + window;
        full = widthTo(span);
        while (full < width && span < length) {
            window = window > length / 2 ? length : window * 2;
            span = std::min(length, first + window);
            full = widthTo(span);
        }
    } else {
        full = widthTo(length);
    }
    int guess = length;
    if (full > 0)
        guess = first + roundHalfAway((width / full) * (span - first));
    guess = std::clamp(guess, first, std::max(first, length));

    int end = guess;
    const double w = widthTo(guess);
    if (w < width) {
        end = length;
        for (int e = guess + 1; e <= length; ++e) {
            if (widthTo(e) >= width) {
                end = e - 1;
                break;
            }
        }
    } else if (w > width) {
        end = first - 1;
        for (int e = guess - 1; e >= first; --e) {
            if (widthTo(e) <= width) {
                end = e;
                break;
            }
        }
    }
    // Blanks after the last fitting character stay on the line, however wide they are.
    while (end >= 0 && end < static_cast<int>(text.size()) && end < length && text[static_cast<size_t>(end)] == U' ')
        ++end;
    return std::max(end, first);
}

// ---- Output ----

void FTStyleRun::getXML(XmlElement* parent) {
    requireObject(parent, "XML element");
    auto element = XmlElement::create(QStringLiteral("FTStyleRun"));
    getBaseXML(element.get());
    const QString yes = QStringLiteral("true");
    if (characterStyle != 0)
        element->setAttribute(QStringLiteral("cs"), formatNumber(characterStyle));
    if (bold)
        element->setAttribute(QStringLiteral("b"), yes);
    if (italic)
        element->setAttribute(QStringLiteral("i"), yes);
    if (scriptLevel > 0)
        element->setAttribute(QStringLiteral("sps"), yes);
    if (scriptLevel < 0)
        element->setAttribute(QStringLiteral("sbs"), yes);
    element->setAttribute(QStringLiteral("f"), font());
    element->setAttribute(QStringLiteral("s"), formatNumber(fontSize()));
    element->setAttribute(QStringLiteral("os"), formatNumber(originalFontSize));
    element->setAttribute(QStringLiteral("te"), yes);
    element->setAttribute(QStringLiteral("t"), base64Encode(toUtf8(toQString(text.view()))));
    parent->appendChild(element);
}

void FTStyleRun::getRTF(RTFWriter& writer) {
    writer.startGroup();
    auto data = XmlElement::create(QStringLiteral("FTStyleRun"));
    writeLook(writer, *data, false);
    // Tabs pasted into a run are the run's text; a reader makes tab items of RTF's tabs.
    if (text.view().find(U'\t') != CompactTextView::npos)
        data->setAttribute(QStringLiteral("tt"), QStringLiteral("true"));
    writer.setEngineData(*data);
    writer.setText(text.view().toText());
    writer.endGroup();
}

void FTStyleRun::writeLook(RTFWriter& writer, XmlElement& data, bool paragraphMark) const {
    if (characterStyle != 0 && doc) {
        if (const auto style = doc->getCharacterStyle(characterStyle))
            writer.setCharacterStyle(style->getStyleName());
    }
    writer.setFont(font());
    writer.setFontSize(fontSize());
    if (bold)
        writer.setBold();
    if (italic)
        writer.setItalic();
    if (underline)
        writer.setUnderline();
    if (strikeThrough)
        writer.setStrikeThrough();
    if (textColor != Color::black())
        writer.setForegroundColor(textColor);
    // Readers make a raised run's size from its base size; an empty paragraph's mark keeps
    // the size it is given.
    const bool reduced = scriptLevel != 0 && !paragraphMark;
    const int base = reduced ? truncateToInt(originalFontSize) : fontSize();
    if (scriptLevel > 0)
        writer.setSuperscript(base);
    else if (scriptLevel < 0)
        writer.setSubscript(base);
    if (useBackgroundColorFlag)
        writer.setBackgroundColor(backgroundColor);
    // What the words do not carry: the style's id (the RTF numbers styles afresh), the mark,
    // and the sizes a reader would not make from them.
    if (characterStyle != 0)
        data.setAttribute(QStringLiteral("cs"), formatNumber(characterStyle));
    writeMarkAttributes(data);
    if (originalFontSize != base || paragraphMark)
        data.setAttribute(QStringLiteral("os"), formatNumber(originalFontSize));
    if (fontSize() != (reduced ? reducedSize(base) : base))
        data.setAttribute(QStringLiteral("s"), formatNumber(fontSize()));
}

void FTStyleRun::readEngineData(const XmlElement& data) {
    marked = FTUtilities::stringToBoolean(data.attribute(QStringLiteral("m")));
    markColor = FTUtilities::stringToColor(data.attribute(QStringLiteral("mc")), Color::white());
    if (data.hasAttribute(QStringLiteral("cs")))
        characterStyle = toInt(data.attribute(QStringLiteral("cs")));
    if (data.hasAttribute(QStringLiteral("s")))
        setFontSize(toInt(data.attribute(QStringLiteral("s"))));
    if (data.hasAttribute(QStringLiteral("os")))
        originalFontSize = std::clamp(toDouble(data.attribute(QStringLiteral("os"))), 0.0, 1000.0);
}
