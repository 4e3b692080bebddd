#pragma once
// One line of text in a chart (a title, a grid line's label, a bar's label): its text and
// style, measured at a drawing scale with caches of the last scale, drawn at a baseline and
// stored as chart data items "b", "i", "l", "lc", "tf", "ts".
#include "platform/Color.h"
#include "textengine/objects/FTUtilitiesIntegerCache.h"

#include <QString>

#include <memory>

class Graphics;

class FTChartLabel {
public:
    // Arial 12, plain, black.
    explicit FTChartLabel(const QString& text = QString());
    virtual ~FTChartLabel() = default;

    // A new label with this one's text, style and colour (through the stored form); caches empty.
    virtual std::shared_ptr<FTChartLabel> clone() const;
    virtual QString encodeData() const;
    // Applies the stored items on top of the current values; unknown keys are skipped.
    virtual void decodeData(const QString& data);
    // Draws the text with its left end at x and its baseline at y at size scale × textSize;
    // wrapWidth 0 draws one line. The font, size, style and colour stay set on g.
    virtual void draw(Graphics& g, int x, int y, int wrapWidth, double scale);

    // Pixels at scale: the plain font's ascent at round(scale × size) points, the line height
    // scaled from textSize points, their difference, and the text's width in its style at
    // trunc(scale × size) points.
    virtual int getAscent(double scale);
    virtual int getDescent(double scale);
    virtual int getHeight(double scale);
    virtual int getStringWidth(double scale);

    QString label() const { return mlabel; }
    // Clears the width cache.
    void setLabel(const QString& text);
    QString textFont() const { return mtextFont; }
    // Both clear the ascent, descent and height caches.
    void setTextFont(const QString& name);
    int textSize() const { return mtextSize; }
    void setTextSize(int points);

    bool bold = false;
    bool italic = false;
    Color labelColor = Color::black();

    // Largest size a stored label may ask for, points.
    static constexpr int kMaxTextSize = 1000;

private:
    void clearSizeCaches();

    FTUtilities::IntegerCache ascentCache;
    FTUtilities::IntegerCache descentCache;
    FTUtilities::IntegerCache heightCache;
    QString mlabel;
    QString mtextFont = QStringLiteral("Arial");
    int mtextSize = 12;
    FTUtilities::IntegerCache stringWidthCache;
};
