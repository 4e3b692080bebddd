#pragma once
// One bar of a vertical bar chart: its height as a fraction of the interior, its colours,
// an optional outline, a label at its top and a main label under it.
#include "platform/Color.h"

#include <QString>

#include <memory>

class FTChartLabel;
class Graphics;

class FTVerticalBar {
public:
    // Both labels empty, value 0.
    FTVerticalBar();
    // value is a percentage, clamped to 0..100 and stored as a fraction.
    explicit FTVerticalBar(double value);
    virtual ~FTVerticalBar() = default;

    virtual void decodeData(const QString& data);
    virtual QString encodeData() const;
    // Draws the bar filling (x, y, width, height) and its two labels.
    virtual void draw(Graphics& g, int x, int y, int width, int height, double scale);
    // The main label's line height, whether or not it has text.
    virtual int getBottomLabelHeight(double scale);

    std::shared_ptr<FTChartLabel> barLabel;
    Color borderColor = Color::black();
    int borderPenWidth = 1;
    Color fillColor = Color(0x00, 0xFF, 0x00);
    std::shared_ptr<FTChartLabel> mainLabel;
    bool useBorder = false;
    // Fraction of the interior's height; stored values are used as they come.
    double value = 0;
    // Kept and stored with the bar; nothing draws it.
    QString valueLabel;
};
