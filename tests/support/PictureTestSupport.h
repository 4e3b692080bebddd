#pragma once
// Helpers for tests that paint: plain pictures to hand to controls, colours to compare with
// grabbed pixels, and a count of the paints a widget receives.
#include "platform/Color.h"
#include "platform/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <memory>

namespace testsupport {

inline QColor qc(Color c) { return c.toQColor(); }

// A picture of w × h filled with c.
inline std::shared_ptr<Picture> solid(int w, int h, Color c) {
    auto p = std::make_shared<Picture>(w, h);
    p->image().fill(c.toQColor());
    return p;
}

// The bytes of a PNG file of w × h filled with c.
inline QByteArray solidPng(int w, int h, Color c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c.toQColor());
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Counts the paint events of the widgets it watches.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace testsupport
