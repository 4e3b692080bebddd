#pragma once
// The plotting area of a chart: from the whole chart rectangle it reserves room for its
// lines' labels and for what the chart type asks (gridBuffer), fills the interior, draws its
// lines and records the interior (gridInterior) for the chart type; the border is drawn on
// request, over whatever the chart type drew.
#include "platform/Color.h"

#include <QString>

#include <memory>
#include <vector>

class FTGridLine;
class Graphics;

class FTGrid {
public:
    // Least room in pixels at the drawing scale between the chart's edge and the interior.
    struct GridBufferSpace {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    // The interior in the drawing context's pixels; borderWidth is borderPenWidth when
    // useBorder holds, else 0.
    struct GridInteriorData {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int borderWidth = 0;
    };

    virtual ~FTGrid() = default;

    // position is a percentage (clamped to 0..100).
    virtual std::shared_ptr<FTGridLine> addLine(int orientation, double position, const QString& beforeText,
                                                const QString& afterText);
    // A line decoded from its stored text.
    virtual std::shared_ptr<FTGridLine> addLine(const QString& data);
    virtual void clear() { gridLines.clear(); }
    // Same settings and equal copies of the lines; working values 0.
    virtual std::shared_ptr<FTGrid> clone() const;
    // Applies the stored items; "l" appends a line (nothing is emptied first).
    virtual void decodeData(const QString& data);
    virtual QString encodeData() const;
    // Lays out the interior of the chart rectangle, fills it, draws the lines, records it.
    virtual void draw(Graphics& g, int x, int y, int width, int height, double scale);
    // The outline of gridInterior in borderColor, whatever useBorder says.
    virtual void drawBorder(Graphics& g, double scale);
    // The interior's offset and size for a chart rectangle of width × height.
    virtual void getGridDimensions(int width, int height, double scale, int& x, int& y, int& outWidth,
                                   int& outHeight);

    Color backgroundColor = Color::white();
    Color borderColor = Color(0x3E, 0x3E, 0x3E);
    int borderPenWidth = 1;
    GridBufferSpace gridBuffer;
    GridInteriorData gridInterior;
    std::vector<std::shared_ptr<FTGridLine>> gridLines;
    bool useBackgroundColor = true;
    bool useBorder = false;

    // Most lines one stored grid may add.
    static constexpr int kMaxLines = 1000;
};
