/*
 * Draws a chart through a cached picture and moves its settings to and from keyed text. The title
 * and the grid encode themselves and are nested as values in the chart's own items, while event
 * handlers supply the type's data and the drawing. Changing or decoding the title, grid or data
 * does not mark the picture stale, so clearCache must follow for the change to show at an
 * unchanged size.
 */
#include "textengine/custom/FTBaseChart.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "textengine/control/FormattedText.h"
#include "textengine/custom/FTChartLabel.h"
#include "textengine/custom/FTCustomChart.h"

FTBaseChart::FTBaseChart(FormattedText* control) : FTBase(control) { initialize(); }

FTBaseChart::~FTBaseChart() = default;

void FTBaseChart::initialize() {
    grid = std::make_shared<FTGrid>();
    title = std::make_shared<FTChartLabel>(QString());
}

std::shared_ptr<FTBase> FTBaseChart::clone() const { return nullptr; }

void FTBaseChart::copy(FTBase* target) const {
    FTBase::copy(target);
    if (auto* other = dynamic_cast<FTBaseChart*>(target)) {
        other->title = title->clone();
        other->grid = grid->clone();
    }
}

QString FTBaseChart::callChartType() { return ChartType(); }

void FTBaseChart::callDecodeData(const QString& data) {
    for (const QString& item : FTCustomChart::decode(data)) {
        QString key;
        QString value;
        FTCustomChart::decodeAttribute(item, key, value);
        // Items apply in stored order and an unknown key is skipped; an absent key leaves its part
        // as it was.
        if (FTCustomChart::keyIs(key, "t"))
            title->decodeData(value);
        else if (FTCustomChart::keyIs(key, "g"))
            grid->decodeData(value);
        else if (FTCustomChart::keyIs(key, "d"))
            DecodeData(value);
    }
}

QString FTBaseChart::callEncodeData() {
    QStringList items;
    FTCustomChart::encodeAttribute(items, QStringLiteral("t"), title->encodeData());
    FTCustomChart::encodeAttribute(items, QStringLiteral("g"), grid->encodeData());
    FTCustomChart::encodeAttribute(items, QStringLiteral("d"), EncodeData());
    return FTCustomChart::encode(items);
}

void FTBaseChart::clearCache() { chartPicture.reset(); }

void FTBaseChart::draw(Graphics& target, bool printing, double scale) {
    const int w = target.width();
    const int h = target.height();
    if (w <= 0 || h <= 0)
        return;
    if (!chartPicture || chartPicture->width() != w || chartPicture->height() != h) {
        chartPicture = std::make_shared<Picture>(w, h);
        dirty = true;
    }
    if (dirty) {
        // A chart without a control renders at scale 1 on the screen.
        const double s = printing ? scale : (parentControl ? parentControl->getDisplayScale() : 1.0);
        FTGrid::GridBufferSpace space;
        GridSpace(s, space);
        // The grid must have its space before DrawChart runs, so that a handler can place its
        // drawing by it.
        grid->gridBuffer = space;
        DrawChart(*chartPicture->graphics(), s);
        dirty = false;
    }
    target.drawPicture(*chartPicture, 0, 0, w, h);
    // A picture made for printing must not serve the screen, so it is dropped and the next draw
    // renders a new one.
    if (printing)
        chartPicture.reset();
}
