#pragma once
// A horizontal or vertical line of a chart's grid at a fraction of the interior, with an
// optional label before it (left of a horizontal line, above a vertical one) and after it.
#include "platform/Color.h"

#include <QString>

#include <memory>

class FTChartLabel;
class Graphics;

class FTGridLine {
public:
    enum Orientation : int { Vertical = 0, Horizontal = 1 };

    // Both labels empty.
    FTGridLine();
    // position is a percentage, clamped to 0..100 and stored as a fraction.
    FTGridLine(int orientation, double position, const QString& beforeText, const QString& afterText);
    virtual ~FTGridLine() = default;

    virtual void decodeData(const QString& data);
    virtual QString encodeData() const;
    // Draws the line and its labels for the interior rectangle (x, y, width, height).
    virtual void draw(Graphics& g, int x, int y, int width, int height, double scale);
    // Half the wider label text, truncated.
    virtual int getMaxHorizontal(double scale);
    // Half the larger ascent of the two labels (empty or not), truncated.
    virtual int getMaxLabelVertical(double scale);
    virtual void setAfterLabelFont(const QString& font, int size, bool bold, bool italic);
    virtual void setBeforeLabelFont(const QString& font, int size, bool bold, bool italic);

    // Every value other than Horizontal counts as Vertical.
    bool isHorizontal() const { return lineOrientation == Horizontal; }

    std::shared_ptr<FTChartLabel> afterLabel;
    std::shared_ptr<FTChartLabel> beforeLabel;
    // Gap between the interior and a label, inches.
    double labelSpace = 0.1;
    Color lineColor = Color(0xCE, 0xCE, 0xCE);
    int lineOrientation = Horizontal;
    // Pixels at scale 1.
    int penWidth = 1;
    // Fraction of the interior's height (up from the bottom) or width (from the left).
    double position = 0;
    // The label gap in pixels at scale 1.
    int spacingWidth = 0;

private:
    void calculateLabelSizes();
};
