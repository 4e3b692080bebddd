/*
 * Stores one bar as a list of keyed text items and paints it with its two labels. Encoding and
 * decoding share the same eight keys, and each label packs its own data as nested text under one
 * of them. Drawing works in a pixel rectangle the caller has already computed, so the stored
 * fraction plays no part in it.
 */
#include "textengine/custom/FTVerticalBar.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "textengine/custom/FTChartLabel.h"
#include "textengine/custom/FTChartValues.h"
#include "textengine/custom/FTCustomChart.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>

FTVerticalBar::FTVerticalBar()
    : barLabel(std::make_shared<FTChartLabel>()), mainLabel(std::make_shared<FTChartLabel>()) {}

FTVerticalBar::FTVerticalBar(double value) : FTVerticalBar() {
    // Clamped first, then divided: 150 is stored as 1.0, -5 as 0 and 25 as 0.25.
    this->value = std::max(std::min(value, 100.0), 0.0) / 100;
}

QString FTVerticalBar::encodeData() const {
    QStringList items;
    FTCustomChart::encodeAttribute(items, QStringLiteral("bl"), barLabel->encodeData());
    FTCustomChart::encodeAttribute(items, QStringLiteral("bc"), FTChartValues::fromColor(borderColor));
    FTCustomChart::encodeAttribute(items, QStringLiteral("bpw"), FTChartValues::fromInteger(borderPenWidth));
    FTCustomChart::encodeAttribute(items, QStringLiteral("fc"), FTChartValues::fromColor(fillColor));
    FTCustomChart::encodeAttribute(items, QStringLiteral("ml"), mainLabel->encodeData());
    FTCustomChart::encodeAttribute(items, QStringLiteral("ub"), FTChartValues::fromBoolean(useBorder));
    FTCustomChart::encodeAttribute(items, QStringLiteral("v"), FTChartValues::fromReal(value));
    FTCustomChart::encodeAttribute(items, QStringLiteral("vl"), valueLabel);
    return FTCustomChart::encode(items);
}

void FTVerticalBar::decodeData(const QString& data) {
    // Items may come in any order. A key that is absent leaves its field as it was, so a new bar
    // keeps its defaults, and an unknown key is passed over.
    for (const QString& item : FTCustomChart::decode(data)) {
        QString key;
        QString text;
        FTCustomChart::decodeAttribute(item, key, text);
        if (FTCustomChart::keyIs(key, "bl"))
            barLabel->decodeData(text);
        else if (FTCustomChart::keyIs(key, "bc"))
            borderColor = FTChartValues::toColor(text);
        else if (FTCustomChart::keyIs(key, "bpw"))
            borderPenWidth = FTChartValues::toInteger(text);
        else if (FTCustomChart::keyIs(key, "fc"))
            fillColor = FTChartValues::toColor(text);
        else if (FTCustomChart::keyIs(key, "ml"))
            mainLabel->decodeData(text);
        else if (FTCustomChart::keyIs(key, "ub"))
            useBorder = FTChartValues::toBoolean(text);
        else if (FTCustomChart::keyIs(key, "v"))
            value = FTChartValues::toReal(text);
        else if (FTCustomChart::keyIs(key, "vl"))
            valueLabel = text;
    }
}

void FTVerticalBar::draw(Graphics& g, int x, int y, int width, int height, double scale) {
    g.setForeColor(fillColor);
    g.fillRect(x, y, width, height);
    // Drawn after the fill, which would otherwise cover it. The pen width is truncated after
    // scaling: 1 at scale 1.5 stays 1.
    if (useBorder)
        FTUtilities::drawBorder(g, x, y, width - 1, height - 1, truncateToInt(scale * borderPenWidth), borderColor,
                                1);
    if (!barLabel->label().isEmpty()) {
        // A label wider than the bar sticks out equally on both sides: 60 on a bar 40 wide starts
        // at x - 10.
        const int left = truncateToInt(x + (width - barLabel->getStringWidth(scale)) / 2.0);
        // With a line height of 12, a bar 10 high gets its label above its top edge, and a bar 12
        // high gets it inside.
        if (height < barLabel->getHeight(scale))
            barLabel->draw(g, left, y - barLabel->getDescent(scale), 0, scale);
        else
            barLabel->draw(g, left, y + barLabel->getHeight(scale), 0, scale);
    }
    if (!mainLabel->label().isEmpty())
        mainLabel->draw(g, truncateToInt(x + (width - mainLabel->getStringWidth(scale)) / 2.0),
                        y + height + mainLabel->getAscent(scale), 0, scale);
}

int FTVerticalBar::getBottomLabelHeight(double scale) { return mainLabel->getHeight(scale); }
