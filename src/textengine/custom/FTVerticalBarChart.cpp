/*
 * Lays out and paints a row of bars and turns them to and from stored text. The constructor puts
 * this chart's behaviour into hook members of the base class. The drawing hook works through the
 * grid, bars, border and title in that order, and the bars and title are placed from the grid's
 * interior. The spacing hook keeps room above that interior for the title and below it for the
 * main labels.
 */
#include "textengine/custom/FTVerticalBarChart.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "textengine/custom/FTChartLabel.h"
#include "textengine/custom/FTChartValues.h"
#include "textengine/custom/FTCustomChart.h"
#include "textengine/custom/FTVerticalBar.h"

#include <algorithm>

FTVerticalBarChart::FTVerticalBarChart(FormattedText* control) : FTBaseChart(control) { installHooks(); }

// The lambdas capture this, so they belong to this one object and must not outlive it or serve
// another chart. A clone gets its own through the constructor.
void FTVerticalBarChart::installHooks() {
    ChartType = [] { return QStringLiteral("FTVerticalBarChart"); };
    DecodeData = [this](const QString& data) { decodeChartData(data); };
    DrawChart = [this](Graphics& g, double scale) { drawChart(g, scale); };
    EncodeData = [this] { return encodeChartData(); };
    GridSpace = [this](double scale, FTGrid::GridBufferSpace& space) {
        space.left = 0;
        space.top = title->getHeight(scale);
        space.right = 0;
        // All bars share one bottom edge, so the tallest main label decides the room for the whole
        // row.
        space.bottom = findMaxMainLabelHeight(scale);
    };
}

std::shared_ptr<FTBase> FTVerticalBarChart::clone() const {
    auto copy = std::make_shared<FTVerticalBarChart>(parentControl);
    FTBaseChart::copy(copy.get());
    // Going through the stored form gives the copy bars and labels of its own. A bar field that
    // encodeData or decodeData leaves out would be lost here as well as in saved data.
    for (const auto& bar : bars)
        copy->addBar(bar->encodeData());
    copy->barWidth = barWidth;
    return copy;
}

std::shared_ptr<FTVerticalBar> FTVerticalBarChart::addBar(double value, const QString& barText,
                                                          const QString& mainText) {
    auto bar = std::make_shared<FTVerticalBar>(value);
    bar->barLabel->setLabel(barText);
    bar->mainLabel->setLabel(mainText);
    // The list and the caller share the same bar, so changes made through the returned pointer
    // show at the next drawing.
    bars.push_back(bar);
    return bar;
}

std::shared_ptr<FTVerticalBar> FTVerticalBarChart::addBar(const QString& data) {
    auto bar = std::make_shared<FTVerticalBar>();
    bar->decodeData(data);
    bars.push_back(bar);
    return bar;
}

void FTVerticalBarChart::decodeChartData(const QString& data) {
    // Bars are appended to those already present, and the limit counts both.
    for (const QString& item : FTCustomChart::decode(data)) {
        QString key;
        QString value;
        FTCustomChart::decodeAttribute(item, key, value);
        if (FTCustomChart::keyIs(key, "b")) {
            // Stored data is bounded: bars beyond the limit are dropped.
            if (bars.size() < size_t(kMaxBars))
                addBar(value);
        } else if (FTCustomChart::keyIs(key, "bw")) {
            barWidth = FTChartValues::toReal(value);
        }
    }
}

QString FTVerticalBarChart::encodeChartData() const {
    QStringList items;
    // One "b" item per bar, in list order, which is also the left-to-right order on screen.
    for (const auto& bar : bars)
        FTCustomChart::encodeAttribute(items, QStringLiteral("b"), bar->encodeData());
    FTCustomChart::encodeAttribute(items, QStringLiteral("bw"), FTChartValues::fromReal(barWidth));
    return FTCustomChart::encode(items);
}

void FTVerticalBarChart::drawChart(Graphics& g, double scale) {
    grid->draw(g, 0, 0, g.width(), g.height(), scale);
    // gridInterior is read only after the grid has been drawn at this size and scale.
    drawBars(g, grid->gridInterior, scale);
    // Comes after the bars so that they cannot paint over the border.
    grid->drawBorder(g, scale);
    drawTitle(g, grid->gridInterior, scale);
}

void FTVerticalBarChart::drawBars(Graphics& g, FTGrid::GridInteriorData interior, double scale) {
    const size_t n = bars.size();
    // n is a divisor below.
    if (n == 0)
        return;
    // The width the bars leave free is split into n + 1 equal gaps. For an interior 300 wide, 3
    // bars and barWidth 0.5, the slot is 100, w is 50 and the gap is 150 / 4 = 37.5, so the bars
    // start at 37.5, 125 and 212.5 from the interior's left edge.
    const double slot = double(interior.width) / double(n);
    const double w = slot * barWidth;
    const double gap = (interior.width - w * double(n)) / double(n + 1);
    for (size_t i = 0; i < n; ++i) {
        const double h = interior.height * bars[i]->value;
        const double left = (interior.x + gap) + (gap + w) * double(i);
        // Measured up from the bottom edge: with y 10, height 200 and value 0.25, h is 50 and top
        // is 161. Truncation waits until the draw call, so rounding does not add up along the row.
        const double top = (interior.y + interior.height) - h + 1;
        bars[i]->draw(g, truncateToInt(left), truncateToInt(top), truncateToInt(w), truncateToInt(h), scale);
    }
}

void FTVerticalBarChart::drawTitle(Graphics& g, FTGrid::GridInteriorData interior, double scale) {
    // Raising the text by its descent keeps the tails of its letters above the interior.
    title->draw(g, truncateToInt((interior.x + interior.width / 2.0) - title->getStringWidth(scale) / 2.0),
                interior.y - title->getDescent(scale), 0, scale);
}

int FTVerticalBarChart::findMaxMainLabelHeight(double scale) {
    int most = 0;
    for (const auto& bar : bars)
        most = std::max(most, bar->getBottomLabelHeight(scale));
    return most;
}

void FTVerticalBarChart::setBarLabelAttributes(const QString& font, int size, bool bold, bool italic,
                                               const Color& colour) {
    for (const auto& bar : bars) {
        bar->barLabel->setTextFont(font);
        bar->barLabel->setTextSize(size);
        bar->barLabel->bold = bold;
        bar->barLabel->italic = italic;
        bar->barLabel->labelColor = colour;
    }
}
