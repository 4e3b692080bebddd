/*
 * Keeps one styled line of chart text, measures it for a drawing scale and converts it to and from
 * keyed items. A measurement is computed when its cache does not answer for the scale asked, so
 * repeated calls at one scale are cheap. Cloning uses the same encoding as storage: a new property
 * has to be added to both encodeData and decodeData, or copies lose it as well as saved charts.
 */
#include "textengine/custom/FTChartLabel.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "textengine/custom/FTChartValues.h"
#include "textengine/custom/FTCustomChart.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>

FTChartLabel::FTChartLabel(const QString& text) : mlabel(text) { clearSizeCaches(); }

// The copy is a plain FTChartLabel, so a derived label has to override this to keep its own type.
std::shared_ptr<FTChartLabel> FTChartLabel::clone() const {
    auto copy = std::make_shared<FTChartLabel>(QString());
    copy->decodeData(encodeData());
    return copy;
}

QString FTChartLabel::encodeData() const {
    QStringList items;
    FTCustomChart::encodeAttribute(items, QStringLiteral("b"), FTChartValues::fromBoolean(bold));
    FTCustomChart::encodeAttribute(items, QStringLiteral("i"), FTChartValues::fromBoolean(italic));
    FTCustomChart::encodeAttribute(items, QStringLiteral("l"), mlabel);
    FTCustomChart::encodeAttribute(items, QStringLiteral("lc"), FTChartValues::fromColor(labelColor));
    FTCustomChart::encodeAttribute(items, QStringLiteral("tf"), mtextFont);
    FTCustomChart::encodeAttribute(items, QStringLiteral("ts"), FTChartValues::fromInteger(mtextSize));
    return FTCustomChart::encode(items);
}

void FTChartLabel::decodeData(const QString& data) {
    for (const QString& item : FTCustomChart::decode(data)) {
        QString key;
        QString value;
        FTCustomChart::decodeAttribute(item, key, value);
        // Text, font and size go through their setters, which clear cached measurements. A
        // repeated key ends with its last value, and the size is held within 0 to kMaxTextSize: a
        // stored 5000 becomes 1000 and -3 becomes 0.
        if (FTCustomChart::keyIs(key, "b"))
            bold = FTChartValues::toBoolean(value);
        else if (FTCustomChart::keyIs(key, "i"))
            italic = FTChartValues::toBoolean(value);
        else if (FTCustomChart::keyIs(key, "l"))
            setLabel(value);
        else if (FTCustomChart::keyIs(key, "lc"))
            labelColor = FTChartValues::toColor(value);
        else if (FTCustomChart::keyIs(key, "tf"))
            setTextFont(value);
        else if (FTCustomChart::keyIs(key, "ts"))
            setTextSize(std::clamp(FTChartValues::toInteger(value), 0, kMaxTextSize));
    }
}

void FTChartLabel::draw(Graphics& g, int x, int y, int /*wrapWidth*/, double scale) {
    g.setBold(bold);
    g.setItalic(italic);
    g.setForeColor(labelColor);
    g.setTextFont(mtextFont);
    g.setTextSize(scale * mtextSize);
    g.drawString(mlabel, x, y);
}

int FTChartLabel::getAscent(double scale) {
    if (!ascentCache.answers(scale))
        ascentCache.store(scale, FTUtilities::getStringAscent(mtextFont, mtextSize, scale));
    return ascentCache.value;
}

// Taken as the remainder, so ascent and descent add up to the line height: a height of 18 with an
// ascent of 14 gives 4. A miss here may fill the other two caches as well.
int FTChartLabel::getDescent(double scale) {
    if (!descentCache.answers(scale))
        descentCache.store(scale, getHeight(scale) - getAscent(scale));
    return descentCache.value;
}

int FTChartLabel::getHeight(double scale) {
    if (!heightCache.answers(scale))
        heightCache.store(scale, FTUtilities::getStringHeight(mtextFont, mtextSize, scale));
    return heightCache.value;
}

// Both the size and the result lose their fraction: 11 points at scale 1.5 are measured at 16
// points, not 16.5.
int FTChartLabel::getStringWidth(double scale) {
    if (!stringWidthCache.answers(scale))
        stringWidthCache.store(scale, truncateToInt(FTUtilities::getStringWidth(toText(mlabel), mtextFont,
                                                                                truncateToInt(scale * mtextSize),
                                                                                bold, italic)));
    return stringWidthCache.value;
}

// New text changes only the width; ascent, descent and height depend on the font and size, so
// their caches stay.
void FTChartLabel::setLabel(const QString& text) {
    mlabel = text;
    stringWidthCache.clear();
}

void FTChartLabel::setTextFont(const QString& name) {
    mtextFont = name;
    clearSizeCaches();
}

void FTChartLabel::setTextSize(int points) {
    mtextSize = points;
    clearSizeCaches();
}

// These three go together because the descent is derived from the other two.
void FTChartLabel::clearSizeCaches() {
    ascentCache.clear();
    descentCache.clear();
    heightCache.clear();
}
