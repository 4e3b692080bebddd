#pragma once
// The stand-in for a chart type this program does not know: it keeps the type name and the
// whole stored data unchanged, so that saving writes them back as they were (also title and
// grid items this program does not read), and shows "Unknown Chart".
#include "textengine/custom/FTBaseChart.h"

class FTNullChart : public FTBaseChart {
public:
    FTNullChart(FormattedText* control, const QString& chartType);

    // Same control, title and grid copies, type name, data and stored text.
    std::shared_ptr<FTBase> clone() const override;
    // Decodes as any chart, and keeps the first text it is given.
    void callDecodeData(const QString& encoded) override;
    // The kept text when there is one, else the encoding of title, grid and data.
    QString callEncodeData() override;

    QString chartType;
    // The value of the "d" item.
    QString data;

private:
    void installHooks();

    // The stored data exactly as first read.
    QString storedData;
    bool hasStoredData = false;
    void drawPlaceholder(Graphics& g, double scale);
};
