#pragma once
// The stand-in for a chart type this program does not know: it keeps the type name and the
// type's own data unchanged, so that saving writes them back, and shows "Unknown Chart".
#include "textengine/custom/FTBaseChart.h"

class FTNullChart : public FTBaseChart {
public:
    FTNullChart(FormattedText* control, const QString& chartType);

    // Same control, title and grid copies, type name and data.
    std::shared_ptr<FTBase> clone() const override;

    QString chartType;
    QString data;

private:
    void installHooks();
    void drawPlaceholder(Graphics& g, double scale);
};
