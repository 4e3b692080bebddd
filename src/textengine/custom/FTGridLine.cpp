/*
 * Holds one grid line with its two labels, converts it to and from stored text, and paints it in
 * the interior's coordinates. The constructor takes the position as a percentage, but the field
 * and the stored text hold a fraction. The label gap is derived from labelSpace on construction
 * and on font changes, yet is also stored, so decoding can replace the derived value. draw puts
 * the labels outside the interior, in the margins FTGrid::getGridDimensions reserved using the
 * same scaled gap.
 */
#include "textengine/custom/FTGridLine.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "textengine/custom/FTChartLabel.h"
#include "textengine/custom/FTChartValues.h"
#include "textengine/custom/FTCustomChart.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>

// Gives a horizontal line at position 0, the starting state that decodeData then overwrites.
FTGridLine::FTGridLine()
    : afterLabel(std::make_shared<FTChartLabel>()), beforeLabel(std::make_shared<FTChartLabel>()) {
    calculateLabelSizes();
}

FTGridLine::FTGridLine(int orientation, double position, const QString& beforeText, const QString& afterText)
    : afterLabel(std::make_shared<FTChartLabel>(afterText)), beforeLabel(std::make_shared<FTChartLabel>(beforeText)),
      lineOrientation(orientation) {
    calculateLabelSizes();
    // Clamped before dividing: 25 becomes 0.25, 250 becomes 1 and -5 becomes 0. The parameter
    // hides the field, hence this->.
    this->position = std::max(std::min(position, 100.0), 0.0) / 100;
}

// The result is for scale 1, so users of spacingWidth multiply it by the drawing scale. Assigning
// labelSpace directly does not move the labels until this runs again.
void FTGridLine::calculateLabelSizes() {
    spacingWidth = truncateToInt(FTUtilities::getScaledLength(labelSpace, 1, 72));
}

QString FTGridLine::encodeData() const {
    QStringList items;
    FTCustomChart::encodeAttribute(items, QStringLiteral("al"), afterLabel->encodeData());
    FTCustomChart::encodeAttribute(items, QStringLiteral("bl"), beforeLabel->encodeData());
    FTCustomChart::encodeAttribute(items, QStringLiteral("ls"), FTChartValues::fromReal(labelSpace));
    FTCustomChart::encodeAttribute(items, QStringLiteral("lc"), FTChartValues::fromColor(lineColor));
    FTCustomChart::encodeAttribute(items, QStringLiteral("lo"), FTChartValues::fromInteger(lineOrientation));
    FTCustomChart::encodeAttribute(items, QStringLiteral("pw"), FTChartValues::fromInteger(penWidth));
    FTCustomChart::encodeAttribute(items, QStringLiteral("po"), FTChartValues::fromReal(position));
    FTCustomChart::encodeAttribute(items, QStringLiteral("sw"), FTChartValues::fromInteger(spacingWidth));
    return FTCustomChart::encode(items);
}

// The labels are decoded in place, so pointers to them stay valid. Reading "ls" does not recompute
// the gap; "sw" carries it, and without "sw" the earlier spacingWidth remains.
void FTGridLine::decodeData(const QString& data) {
    for (const QString& item : FTCustomChart::decode(data)) {
        QString key;
        QString value;
        FTCustomChart::decodeAttribute(item, key, value);
        if (FTCustomChart::keyIs(key, "al"))
            afterLabel->decodeData(value);
        else if (FTCustomChart::keyIs(key, "bl"))
            beforeLabel->decodeData(value);
        else if (FTCustomChart::keyIs(key, "ls"))
            labelSpace = FTChartValues::toReal(value);
        else if (FTCustomChart::keyIs(key, "lc"))
            lineColor = FTChartValues::toColor(value);
        else if (FTCustomChart::keyIs(key, "lo"))
            lineOrientation = FTChartValues::toInteger(value);
        else if (FTCustomChart::keyIs(key, "pw"))
            penWidth = FTChartValues::toInteger(value);
        else if (FTCustomChart::keyIs(key, "po"))
            position = FTChartValues::toReal(value);
        else if (FTCustomChart::keyIs(key, "sw"))
            spacingWidth = FTChartValues::toInteger(value);
    }
}

void FTGridLine::draw(Graphics& g, int x, int y, int width, int height, double scale) {
    // Scaling truncates: a width of 1 stays 1 at scale 1.5 and becomes 2 at scale 2.
    const int pen = truncateToInt(scale * penWidth);
    g.setForeColor(lineColor);
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    const int spacing = truncateToInt(scale * spacingWidth);
    const int bottom = y + height;
    if (isHorizontal()) {
        // Position counts upwards while y grows downwards. With y 10, height 200 and a pen of 1,
        // bottom is 210: position 0.25 gives 160, and position 0 gives 209 rather than 210, which
        // keeps the line inside the interior.
        const int lineY = truncateToInt(std::min<double>(truncateToInt(bottom - position * height),
                                                         bottom - g.penHeight()));
        g.drawLine(x, lineY, x + width - 1, lineY);
        // The text ends one gap left of the interior. Its baseline lies half an ascent below the
        // line, which centres the letters on it.
        if (!beforeLabel->label().isEmpty())
            beforeLabel->draw(g, x - beforeLabel->getStringWidth(scale) - spacing,
                              truncateToInt(lineY + beforeLabel->getAscent(scale) * 0.5), 0, scale);
        if (!afterLabel->label().isEmpty())
            afterLabel->draw(g, x + width + spacing, truncateToInt(lineY + afterLabel->getAscent(scale) * 0.5), 0,
                             scale);
        return;
    }
    // The same limit applies at the right edge: with x 20, width 100 and a pen of 1, position 1
    // gives 119, not 120.
    const int lineX =
        truncateToInt(std::min<double>(truncateToInt(x + position * width), x + width - g.penWidth()));
    g.drawLine(lineX, y, lineX, bottom - 1);
    if (!beforeLabel->label().isEmpty()) {
        // The metrics are those of the font the context holds now, as the labels rely on.
        const double textHeight = g.textHeight();
        const double textAscent = g.textAscent();
        // The y passed is a baseline, the text's top plus its ascent. With y 50, spacing 7, height
        // 14 and ascent 11 it is 40, so the text spans 29 to 43 and leaves the gap free.
        beforeLabel->draw(g, truncateToInt(lineX - beforeLabel->getStringWidth(scale) / 2.0),
                          truncateToInt(y - spacing - textHeight + textAscent), 0, scale);
    }
    if (!afterLabel->label().isEmpty())
        afterLabel->draw(g, truncateToInt(lineX - afterLabel->getStringWidth(scale) / 2.0),
                         truncateToInt(bottom + spacing + g.textAscent()), 0, scale);
}

// Halved because labels are centred on a vertical line: widths 31 and 20 give 15.5, returned as
// 15.
int FTGridLine::getMaxHorizontal(double scale) {
    return truncateToInt(std::max(beforeLabel->getStringWidth(scale) / 2.0, afterLabel->getStringWidth(scale) / 2.0));
}

// FTGrid reserves this above or below the interior for a horizontal line's labels; ascents of 11
// and 8 give 5.
int FTGridLine::getMaxLabelVertical(double scale) {
    return truncateToInt(std::max(beforeLabel->getAscent(scale) * 0.5, afterLabel->getAscent(scale) * 0.5));
}

void FTGridLine::setAfterLabelFont(const QString& font, int size, bool bold, bool italic) {
    afterLabel->setTextFont(font);
    afterLabel->setTextSize(size);
    afterLabel->bold = bold;
    afterLabel->italic = italic;
    // The gap depends on labelSpace, not on the font, so this call replaces a spacingWidth that
    // was decoded or set by hand.
    calculateLabelSizes();
}

void FTGridLine::setBeforeLabelFont(const QString& font, int size, bool bold, bool italic) {
    beforeLabel->setTextFont(font);
    beforeLabel->setTextSize(size);
    beforeLabel->bold = bold;
    beforeLabel->italic = italic;
    calculateLabelSizes();
}
