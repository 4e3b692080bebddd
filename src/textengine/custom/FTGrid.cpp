/*
 * Lays out and paints the plotting area inside a chart rectangle, and stores its settings and
 * lines as nested encoded text. draw gets the margins from getGridDimensions, fills what is left,
 * draws the lines over it and records the rectangle in gridInterior. drawBorder works from that
 * record alone, so draw must have run first. Cloning passes through the stored text, so a setting
 * missing from encodeData or decodeData, such as gridBuffer, has its default in the copy.
 */
#include "textengine/custom/FTGrid.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "textengine/custom/FTChartLabel.h"
#include "textengine/custom/FTChartValues.h"
#include "textengine/custom/FTCustomChart.h"
#include "textengine/custom/FTGridLine.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>

// The returned line is the one the grid holds, so changes made to it afterwards, such as label
// fonts, show at the next draw. kMaxLines is not applied here, only while decoding.
std::shared_ptr<FTGridLine> FTGrid::addLine(int orientation, double position, const QString& beforeText,
                                            const QString& afterText) {
    auto line = std::make_shared<FTGridLine>(orientation, position, beforeText, afterText);
    gridLines.push_back(line);
    return line;
}

std::shared_ptr<FTGridLine> FTGrid::addLine(const QString& data) {
    auto line = std::make_shared<FTGridLine>();
    line->decodeData(data);
    gridLines.push_back(line);
    return line;
}

std::shared_ptr<FTGrid> FTGrid::clone() const {
    auto copy = std::make_shared<FTGrid>();
    copy->decodeData(encodeData());
    return copy;
}

QString FTGrid::encodeData() const {
    QStringList items;
    FTCustomChart::encodeAttribute(items, QStringLiteral("ubgc"), FTChartValues::fromBoolean(useBackgroundColor));
    FTCustomChart::encodeAttribute(items, QStringLiteral("bgc"), FTChartValues::fromColor(backgroundColor));
    FTCustomChart::encodeAttribute(items, QStringLiteral("ub"), FTChartValues::fromBoolean(useBorder));
    FTCustomChart::encodeAttribute(items, QStringLiteral("bc"), FTChartValues::fromColor(borderColor));
    FTCustomChart::encodeAttribute(items, QStringLiteral("pw"), FTChartValues::fromInteger(borderPenWidth));
    // The key "l" repeats once per line, in drawing order; decoding appends in the same order, so
    // lines that overlap keep their stacking.
    for (const auto& line : gridLines)
        FTCustomChart::encodeAttribute(items, QStringLiteral("l"), line->encodeData());
    return FTCustomChart::encode(items);
}

// Unknown keys are skipped and absent ones leave their fields as they were. The line limit counts
// lines already in the grid, not just those in this text.
void FTGrid::decodeData(const QString& data) {
    for (const QString& item : FTCustomChart::decode(data)) {
        QString key;
        QString value;
        FTCustomChart::decodeAttribute(item, key, value);
        if (FTCustomChart::keyIs(key, "l")) {
            // Stored data is bounded: lines beyond the limit are dropped.
            if (gridLines.size() < size_t(kMaxLines))
                addLine(value);
        } else if (FTCustomChart::keyIs(key, "ubgc")) {
            useBackgroundColor = FTChartValues::toBoolean(value);
        } else if (FTCustomChart::keyIs(key, "bgc")) {
            backgroundColor = FTChartValues::toColor(value);
        } else if (FTCustomChart::keyIs(key, "ub")) {
            useBorder = FTChartValues::toBoolean(value);
        } else if (FTCustomChart::keyIs(key, "bc")) {
            borderColor = FTChartValues::toColor(value);
        } else if (FTCustomChart::keyIs(key, "pw")) {
            borderPenWidth = FTChartValues::toInteger(value);
        }
    }
}

// Works out the margins, then subtracts them from the rectangle. For example, with a 300 × 200
// chart, no gridBuffer and one horizontal line whose spacing is 7, before label 30 wide and
// overhang 5, left is 37 and top is 5, so the interior is 263 × 195 at (37, 5).
void FTGrid::getGridDimensions(int width, int height, double scale, int& x, int& y, int& outWidth,
                               int& outHeight) {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Each margin is the largest need of any line, not a sum, because the labels of different
    // lines share the same strip.
    for (const auto& line : gridLines) {
        const int spacing = truncateToInt(scale * line->spacingWidth);
        const bool before = !line->beforeLabel->label().isEmpty();
        const bool after = !line->afterLabel->label().isEmpty();
        if (line->isHorizontal()) {
            // A label is centred on its line, so at the interior's edge part of it sticks out. The
            // room is reserved whatever the line's position, even in the middle.
            const int overhang = line->getMaxLabelVertical(scale);
            if (before) {
                top = std::max(top, overhang);
                left = std::max(left, spacing + line->beforeLabel->getStringWidth(scale));
            }
            if (after) {
                bottom = std::max(bottom, overhang);
                right = std::max(right, spacing + line->afterLabel->getStringWidth(scale));
            }
        } else {
            // Labels of a vertical line are centred across it, so half their width can pass the
            // interior's side, while their full height plus the gap lies above or below.
            if (before) {
                left = std::max(left, truncateToInt(line->beforeLabel->getStringWidth(scale) / 2.0));
                top = std::max(top, spacing + line->beforeLabel->getHeight(scale));
            }
            if (after) {
                right = std::max(right, truncateToInt(line->afterLabel->getStringWidth(scale) / 2.0));
                bottom = std::max(bottom, spacing + line->afterLabel->getHeight(scale));
            }
        }
    }
    // gridBuffer is a minimum, not an addition: if labels need 37, a buffer of 50 gives 50 and a
    // buffer of 20 gives 37. It is not multiplied by scale here.
    left = std::max(gridBuffer.left, left);
    top = std::max(gridBuffer.top, top);
    right = std::max(gridBuffer.right, right);
    bottom = std::max(gridBuffer.bottom, bottom);
    outWidth = width - left - right;
    outHeight = height - top - bottom;
    x = left;
    y = top;
}

void FTGrid::draw(Graphics& g, int x, int y, int width, int height, double scale) {
    int dx = 0;
    int dy = 0;
    int w = 0;
    int h = 0;
    getGridDimensions(width, height, scale, dx, dy, w, h);
    // The offsets are relative to the chart rectangle, so its own origin is added to get context
    // coordinates.
    const int cornerX = x + dx;
    const int cornerY = y + dy;
    // The fill has to come before the lines, which it would otherwise cover.
    if (useBackgroundColor) {
        g.setForeColor(backgroundColor);
        g.fillRect(cornerX, cornerY, w, h);
    }
    for (const auto& line : gridLines)
        line->draw(g, cornerX, cornerY, w, h, scale);
    gridInterior = GridInteriorData{cornerX, cornerY, w, h, useBorder ? borderPenWidth : 0};
}

void FTGrid::drawBorder(Graphics& g, double scale) {
    // The far edges are inclusive: an interior 100 wide starting at 20 ends at pixel 119, so 99 is
    // passed. Grid lines end at the same pixel.
    FTUtilities::drawBorder(g, gridInterior.x, gridInterior.y, gridInterior.width - 1, gridInterior.height - 1,
                            borderPenWidth, borderColor, scale);
}
