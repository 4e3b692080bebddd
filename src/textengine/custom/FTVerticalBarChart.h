#pragma once
// A row of vertical bars standing on the bottom of the grid's interior, each with a label at
// its top and a main label under it, and the title centred above the interior.
#include "textengine/custom/FTBaseChart.h"

#include <vector>

class FTVerticalBar;

class FTVerticalBarChart : public FTBaseChart {
public:
    explicit FTVerticalBarChart(FormattedText* control);

    // Same control, title and grid copies, bars rebuilt from their stored form, barWidth.
    std::shared_ptr<FTBase> clone() const override;

    // value a percentage (clamped); the labels' texts set.
    std::shared_ptr<FTVerticalBar> addBar(double value, const QString& barText, const QString& mainText);
    // A bar decoded from its stored text.
    std::shared_ptr<FTVerticalBar> addBar(const QString& data);
    // Lays out and draws all bars in the interior.
    void drawBars(Graphics& g, FTGrid::GridInteriorData interior, double scale);
    // The title centred on the interior's top edge.
    void drawTitle(Graphics& g, FTGrid::GridInteriorData interior, double scale);
    // The tallest main label's line height; 0 without bars.
    int findMaxMainLabelHeight(double scale);
    // Font, size, style and colour of the top labels of the bars present now.
    void setBarLabelAttributes(const QString& font, int size, bool bold, bool italic, const Color& colour);

    std::vector<std::shared_ptr<FTVerticalBar>> bars;
    // Fraction of each bar's slot that the bar fills.
    double barWidth = 0.5;

    // Most bars one stored chart may add.
    static constexpr int kMaxBars = 1000;

private:
    void installHooks();
    void decodeChartData(const QString& data);
    QString encodeChartData() const;
    void drawChart(Graphics& g, double scale);
};
