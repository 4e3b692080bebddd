/*
 * Paints a solid bar along one edge of the widget and fires Open once, from the first show or an
 * earlier open().
 */
#include "platform/LineMBS.h"

#include <QPainter>

LineMBS::LineMBS(QWidget* parent) : QWidget(parent) {}

void LineMBS::setLineColor(Color color) {
    LineColor = color;
    update();
}

void LineMBS::open() {
    if (opened_)
        return;
    // Set before the event, so a handler that calls open() again does not fire it twice.
    opened_ = true;
    Open();
}

void LineMBS::showEvent(QShowEvent* event) {
    open();
    QWidget::showEvent(event);
}

void LineMBS::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Zero or a negative BorderWidth draws as 1.
    const int thickness = BorderWidth > 0 ? BorderWidth : 1;
    // A square counts as horizontal. Mirror moves the bar to the far edge: at height 10 and
    // thickness 2 it fills rows 8 and 9 instead of 0 and 1.
    if (width() >= height())
        p.fillRect(0, Mirror ? height() - thickness : 0, width(), thickness, LineColor.toQColor());
    else
        p.fillRect(Mirror ? width() - thickness : 0, 0, thickness, height(), LineColor.toQColor());
}
