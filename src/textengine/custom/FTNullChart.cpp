/*
 * Takes the place of a chart whose type is not recognised, painting a notice while keeping its
 * type name and encoded data for saving. The first encoded text received is held unchanged in
 * storedData and wins over whatever the base class would encode.
 */
#include "textengine/custom/FTNullChart.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"

FTNullChart::FTNullChart(FormattedText* control, const QString& chartType)
    : FTBaseChart(control), chartType(chartType) {
    installHooks();
}

void FTNullChart::installHooks() {
    ChartType = [this] { return chartType; };
    DecodeData = [this](const QString& value) { data = value; };
    EncodeData = [this] { return data; };
    DrawChart = [this](Graphics& g, double scale) { drawPlaceholder(g, scale); };
}

std::shared_ptr<FTBase> FTNullChart::clone() const {
    auto copy = std::make_shared<FTNullChart>(parentControl, chartType);
    FTBaseChart::copy(copy.get());
    // The stored text and its flag are copied too, so a clone saves the same data as its source.
    copy->data = data;
    copy->storedData = storedData;
    copy->hasStoredData = hasStoredData;
    return copy;
}

void FTNullChart::callDecodeData(const QString& encoded) {
    if (!hasStoredData) {
        storedData = encoded;
        hasStoredData = true;
    }
    // Later texts still reach the base class, but do not replace the stored one.
    FTBaseChart::callDecodeData(encoded);
}

QString FTNullChart::callEncodeData() {
    return hasStoredData ? storedData : FTBaseChart::callEncodeData();
}

void FTNullChart::drawPlaceholder(Graphics& g, double scale) {
    const QString text = QStringLiteral("Unknown Chart");
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(true);
    g.setItalic(true);
    g.setTextSize(24 * scale);
    g.setForeColor(Color(127, 127, 127));
    // The font, style and size must be set before stringWidth measures the text. A 400 wide
    // context and 150 wide text give x 125.
    g.drawString(text, truncateToInt((g.width() - g.stringWidth(text)) / 2), truncateToInt(g.height() / 2.0));
    g.drawRect(0, 0, g.width(), g.height());
}
