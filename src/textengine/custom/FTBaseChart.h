#pragma once
// The base of every chart model: it owns the title and the grid, renders the chart into a
// cached picture through the hooks each chart type answers (GridSpace, then DrawChart), and
// stores the chart as the items "t" (title), "g" (grid) and "d" (the type's own data).
// The cache is rendered anew only when it is missing, the target's size changed, or after
// printing or clearCache.
#include "platform/Event.h"
#include "textengine/custom/FTGrid.h"
#include "textengine/objects/FTBase.h"

#include <QString>

#include <memory>

class FTChartLabel;
class Graphics;
class Picture;

class FTBaseChart : public FTBase {
public:
    // Binds to control and its document; a new grid and an empty title.
    explicit FTBaseChart(FormattedText* control);
    ~FTBaseChart() override;

    // Null in the base; chart types return a copy of themselves.
    std::shared_ptr<FTBase> clone() const override;
    // The tag, then (for a chart target) clones of this chart's title and grid.
    void copy(FTBase* target) const override;

    // The ChartType answer ("" without one).
    virtual QString callChartType();
    // Applies "t" to the title, "g" to the grid and raises DecodeData with each "d".
    virtual void callDecodeData(const QString& data);
    // "t", "g", "d" encoded.
    virtual QString callEncodeData();
    // The next draw renders anew.
    virtual void clearCache();
    // Copies the (re)rendered chart onto target, stretched to its size. On the screen the
    // chart renders at the control's display scale, when printing at scale.
    virtual void draw(Graphics& target, bool printing, double scale);

    // The cached rendering (null before the first draw and after printing); for tests.
    std::shared_ptr<Picture> getChartPicture() const { return chartPicture; }

    std::shared_ptr<FTGrid> grid;
    std::shared_ptr<FTChartLabel> title;

    // ---- Hooks for chart types ----

    Event<QString()> ChartType;
    Event<void(const QString& data)> DecodeData;
    Event<void(Graphics& g, double scale)> DrawChart;
    Event<QString()> EncodeData;
    Event<void(double scale, FTGrid::GridBufferSpace& space)> GridSpace;

private:
    void initialize();

    std::shared_ptr<Picture> chartPicture;
    bool dirty = false;
};
