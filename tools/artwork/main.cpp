// Draws the program's artwork: one function per picture, each registered under the resource
// path the program loads it from. Usage: artwork OUTPUT_FOLDER [PATH...] (all pictures
// without paths). Drawing uses only QPainter and the DejaVu fonts, so the output is the same
// on every machine with the project's packages.
#include "PrompterPageArtwork.h"
#include "drawing.h"
#include "editor_toolbar.h"
#include "prompter_strip.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>

namespace {

using drawing::canvas;
using drawing::font;
using drawing::polygon;

using Draw = std::function<QImage()>;

// The product's mark: a screen with lines of text scrolling past a cue arrow.
void drawMark(QPainter& p, QRectF box) {
    const QColor frame(200, 210, 230), text(240, 244, 250), cue(250, 190, 60);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(frame, box.width() / 24));
    p.setBrush(QColor(20, 24, 32));
    p.drawRoundedRect(box, box.width() / 10, box.width() / 10);
    const double inset = box.width() / 6;
    const double lineH = box.height() / 9;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const double y = box.top() + lineH * (1.5 + i * 1.4);
        const double w = (box.width() - 2 * inset) * (i % 2 ? 0.7 : 0.95);
        QColor c = text;
        c.setAlphaF(i == 2 ? 1.0 : 0.45);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(box.left() + inset, y, w, lineH * 0.6), lineH * 0.3, lineH * 0.3);
    }
    const double cy = box.top() + lineH * (1.5 + 2 * 1.4) + lineH * 0.3;
    drawing::fillPath(p, cue, polygon({{box.left() + inset * 0.25, cy - lineH * 0.5},
                                       {box.left() + inset * 0.8, cy},
                                       {box.left() + inset * 0.25, cy + lineH * 0.5}}));
    p.restore();
}

QImage backdrop(int w, int h) {
    QImage image = canvas(w, h);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(46, 62, 92));
    g.setColorAt(1, QColor(14, 20, 34));
    p.fillRect(image.rect(), g);
    QRadialGradient glow(w * 0.75, h * 0.3, w * 0.6);
    glow.setColorAt(0, QColor(120, 170, 255, 70));
    glow.setColorAt(1, QColor(120, 170, 255, 0));
    p.fillRect(image.rect(), glow);
    return image;
}

// A line of text on a title card: its pixel size, its box (text centred on the box's height).
struct Line {
    int pixels;
    QRectF box;
    QString text;
};

// The mark and the product's name on the dark backdrop, smaller lines of text below the name.
QImage titleCard(int w, int h, QRectF mark, int namePixels, QRectF nameBox, std::initializer_list<Line> lines) {
    QImage image = backdrop(w, h);
    QPainter p(&image);
    drawMark(p, mark);
    p.setPen(QColor(245, 247, 252));
    p.setFont(font(namePixels, true));
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orlenta"));
    p.setPen(QColor(180, 195, 220));
    for (const Line& line : lines) {
        p.setFont(font(line.pixels));
        p.drawText(line.box, Qt::AlignLeft | Qt::AlignVCenter, line.text);
    }
    return image;
}

const QString kVersion = QStringLiteral("Version 5.0.3");

QImage splash() {
    return titleCard(587, 383, QRectF(48, 96, 170, 150), 64, QRectF(240, 110, 330, 80),
                     {{20, QRectF(244, 190, 330, 30), QStringLiteral("Teleprompter")},
                      {13, QRectF(24, 340, 540, 24), kVersion}});
}

QImage about() {
    return titleCard(560, 330, QRectF(40, 70, 150, 132), 48, QRectF(220, 80, 320, 64),
                     {{16, QRectF(224, 144, 320, 26), kVersion},
                      {12, QRectF(40, 270, 480, 40), QStringLiteral("A teleprompter for writing and playing scripts.")}});
}

QImage support() {
    QImage image = canvas(560, 300, QColor(236, 239, 244));
    QPainter p(&image);
    QLinearGradient band(0, 0, 560, 0);
    band.setColorAt(0, QColor(46, 62, 92));
    band.setColorAt(1, QColor(80, 110, 160));
    p.fillRect(QRect(0, 0, 150, 300), band);
    drawMark(p, QRectF(20, 24, 110, 98));
    // The name label stands at 165, 30 (173 × 20) over a plain, light area.
    p.setPen(QColor(60, 70, 90));
    p.setFont(font(13));
    const QString lines[] = {QStringLiteral("Questions, problems or ideas?"),
                             QStringLiteral("Tell us what you did and what you saw;"),
                             QStringLiteral("a small sample script helps us most.")};
    for (int i = 0; i < 3; ++i)
        p.drawText(QPointF(165, 90 + i * 24), lines[i]);
    return image;
}

// The speed slider: a track, and the knob at rest and while dragged.
constexpr int kTrackW = 144, kTrackH = 18, kKnobW = 16;

QImage sliderTrack() {
    QImage image = canvas(kTrackW, kTrackH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kTrackH);
    g.setColorAt(0, QColor(60, 61, 64));
    g.setColorAt(1, QColor(98, 99, 102));
    p.setPen(QColor(40, 41, 43));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 5.5, kTrackW - 1, kTrackH - 11), 3, 3);
    p.setPen(QColor(150, 150, 150));
    for (int i = 0; i <= 10; ++i) {
        const double x = kKnobW / 2.0 + i * (kTrackW - kKnobW) / 10.0;
        p.drawLine(QPointF(x, i == 5 ? 1 : 2.5), QPointF(x, 4.5));
    }
    return image;
}

QImage sliderKnob(bool pressed) {
    QImage image = canvas(kKnobW, kTrackH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kTrackH);
    g.setColorAt(0, pressed ? QColor(120, 190, 120) : QColor(236, 236, 236));
    g.setColorAt(1, pressed ? QColor(60, 140, 60) : QColor(170, 170, 172));
    p.setPen(QColor(50, 50, 52));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 0.5, kKnobW - 3, kTrackH - 1), 3, 3);
    p.setPen(pressed ? QColor(30, 80, 30) : QColor(110, 110, 112));
    p.drawLine(QPointF(kKnobW / 2.0, 4), QPointF(kKnobW / 2.0, kTrackH - 4));
    return image;
}

// The style buttons of the preferences window: a dark letter on a transparent 16 x 16 square.
QImage styleIcon(bool bold, bool italic, bool underline, bool strike) {
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font(13, bold, italic));
    p.setPen(QColor(30, 30, 34));
    const QString letter = bold ? QStringLiteral("B") : italic ? QStringLiteral("I")
                           : underline ? QStringLiteral("U") : QStringLiteral("S");
    p.drawText(QRectF(0, -1, 16, 15), Qt::AlignCenter, letter);
    if (underline)
        p.fillRect(QRectF(3, 13.5, 10, 1.5), QColor(30, 30, 34));
    if (strike)
        p.fillRect(QRectF(2, 7, 12, 1.5), QColor(200, 40, 40));
    return image;
}

// The built-in standby picture: the mark and a line of text on the dark backdrop.
QImage standby() {
    return titleCard(640, 360, QRectF(60, 100, 170, 150), 56, QRectF(260, 110, 360, 70),
                     {{24, QRectF(264, 184, 360, 40), QStringLiteral("Standing by")}});
}

} // namespace

// The editor window's pictures (editor_window_art.cpp).
std::map<QString, std::function<QImage()>> editorWindowPictures();

namespace {

std::map<QString, Draw> basePictures() {
    return {
        {QStringLiteral("Images/picSplash.png"), splash},
        {QStringLiteral("Images/picAbout.png"), about},
        {QStringLiteral("Images/picSupport.png"), support},
        {QStringLiteral("Images/picStandby.png"), standby},
        {QStringLiteral("StylePalette/picBold.png"), [] { return styleIcon(true, false, false, false); }},
        {QStringLiteral("StylePalette/picItalics.png"), [] { return styleIcon(false, true, false, false); }},
        {QStringLiteral("StylePalette/picUnderlined.png"), [] { return styleIcon(false, false, true, false); }},
        {QStringLiteral("StylePalette/picStrikethrough.png"), [] { return styleIcon(false, false, false, true); }},
        {QStringLiteral("MiniPrompter/PROMPTER_SpeedScrollBar.png"), sliderTrack},
        {QStringLiteral("MiniPrompter/PROMPTER_SpeedScrollGauge.png"), [] { return sliderKnob(false); }},
        {QStringLiteral("MiniPrompter/PROMPTER_SpeedScrollGauge_g.png"), [] { return sliderKnob(true); }},
    };
}

const std::map<QString, Draw>& pictures() {
    static const std::map<QString, Draw> all = [] {
        std::map<QString, Draw> pictures = basePictures();
        // Pictures drawn in files of their own.
        pictures.merge(editorWindowPictures());
        pictures.merge(editorToolbarPictures());
        prompterpage::addPictures(pictures);
        return pictures;
    }();
    return all;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: artwork OUTPUT_FOLDER [PATH...]\n");
        return 2;
    }
    const QDir out(args[1]);
    QStringList wanted = args.mid(2);
    int status = 0;
    // plain: the picture is written with plainPng (prompter_strip.h), otherwise by Qt.
    auto drawAll = [&](const std::map<QString, Draw>& all, bool plain) {
        for (const auto& [path, draw] : all) {
            if (!wanted.isEmpty() && !wanted.contains(path))
                continue;
            wanted.removeAll(path);
            const QString file = out.filePath(path);
            QDir().mkpath(QFileInfo(file).path());
            QImage image = draw();
            // No colour profile or gamma chunk: the pixels read back exactly as drawn.
            image.setColorSpace(QColorSpace());
            bool written = false;
            if (plain) {
                const QByteArray png = plainPng(image);
                QFile f(file);
                written = !png.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(png) == png.size();
            } else {
                written = image.save(file, "PNG");
            }
            if (!written) {
                std::fprintf(stderr, "artwork: cannot write %s\n", qPrintable(file));
                status = 1;
            }
        }
    };
    drawAll(pictures(), false);
    drawAll(prompterStripPictures(), true);
    for (const QString& unknown : wanted) {
        std::fprintf(stderr, "artwork: no picture named %s\n", qPrintable(unknown));
        status = 2;
    }
    return status;
}
