// The editor window's artwork: the Home page's command icons, the colour arrow, the File
// page's icons, Help and Info, the script-list tab and the three tabs of the tab strip.
// Icons are light shapes on a transparent ground (the buttons put the editor's dark grey
// behind them); each pressed picture ("_g") draws the same shape in green.
#include "drawing.h"

#include <QLinearGradient>

#include <functional>
#include <map>

namespace {

using drawing::canvas;
using drawing::drawn;
using drawing::fillPath;
using drawing::font;
using drawing::polygon;
using drawing::strokePath;

const QColor kLight(230, 231, 232);
const QColor kGreen(120, 214, 120);
const QColor kEditorBack(0x50, 0x51, 0x53);

// One icon: draw paints the shape in the given colour on a 24 × 24 (or w × h) picture.
using Shape = std::function<void(QPainter& p, QColor c)>;

QImage icon(const Shape& shape, bool pressed, int w = 24, int h = 24) {
    return drawn(w, h, [&](QPainter& p) { shape(p, pressed ? kGreen : kLight); });
}

void letter(QPainter& p, QColor c, const QString& text, const QFont& f, QRectF box = QRectF(0, 0, 24, 22)) {
    p.setFont(f);
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, text);
}

// Clears r, so that a shape drawn over another leaves a gap around itself.
void erase(QPainter& p, QRectF r) {
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(r, Qt::transparent);
    p.restore();
}

void bar(QPainter& p, QColor c, double x, double y, double w, double h = 2) { p.fillRect(QRectF(x, y, w, h), c); }

// Four text lines placed by align (0 left, 1 centre, 2 right).
void lines(QPainter& p, QColor c, int align) {
    const double widths[] = {16, 11, 16, 9};
    for (int i = 0; i < 4; ++i) {
        const double w = widths[i];
        const double x = align == 0 ? 4 : align == 1 ? 12 - w / 2 : 20 - w;
        bar(p, c, x, 5 + i * 4, w);
    }
}

// A curved arrow, pointing left (undo) or right (redo).
void turnArrow(QPainter& p, QColor c, bool left) {
    QPainterPath curve;
    curve.moveTo(8, 10);
    curve.cubicTo(14, 6, 21, 9, 20, 15);
    curve.cubicTo(19.5, 18, 17, 19, 14, 19);
    drawing::turnArrow(p, c, left, curve, polygon({{3, 10}, {10, 5}, {10, 15}}));
}

void magnifier(QPainter& p, QColor c, double cx, double cy, double r) {
    p.setPen(QPen(c, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
    const double d = r * 0.72;
    p.drawLine(QPointF(cx + d, cy + d), QPointF(cx + d + 5, cy + d + 5));
}

void page(QPainter& p, QColor c, QRectF r) {
    QPainterPath outline;
    outline.addRoundedRect(r, 1.5, 1.5);
    strokePath(p, c, outline, 1.6);
}

const std::map<QString, Shape>& homeShapes() {
    static const std::map<QString, Shape> shapes = {
        {QStringLiteral("Bold"), [](QPainter& p, QColor c) { letter(p, c, QStringLiteral("B"), font(17, true)); }},
        {QStringLiteral("Italic"),
         [](QPainter& p, QColor c) { letter(p, c, QStringLiteral("I"), font(18, false, true, true)); }},
        {QStringLiteral("Underline"),
         [](QPainter& p, QColor c) {
             letter(p, c, QStringLiteral("U"), font(16), QRectF(0, -1, 24, 20));
             bar(p, c, 6, 19, 12);
         }},
        {QStringLiteral("ChangeCase"),
         [](QPainter& p, QColor c) { letter(p, c, QStringLiteral("Aa"), font(14, true)); }},
        {QStringLiteral("LeftJustified"), [](QPainter& p, QColor c) { lines(p, c, 0); }},
        {QStringLiteral("Centered"), [](QPainter& p, QColor c) { lines(p, c, 1); }},
        {QStringLiteral("RightJustified"), [](QPainter& p, QColor c) { lines(p, c, 2); }},
        {QStringLiteral("ParagraphSpacing"),
         [](QPainter& p, QColor c) {
             // A first-line indent: an arrow into the first line, full lines below.
             fillPath(p, c, polygon({{4, 4}, {9, 7}, {4, 10}}));
             bar(p, c, 11, 6, 9);
             bar(p, c, 4, 12, 16);
             bar(p, c, 4, 16, 16);
             bar(p, c, 4, 20, 11);
         }},
        {QStringLiteral("Bookmark"),
         [](QPainter& p, QColor c) {
             // The cue mark "*" on a ribbon.
             strokePath(p, c, polygon({{6, 3}, {18, 3}, {18, 21}, {12, 16}, {6, 21}}), 1.8);
             letter(p, c, QStringLiteral("*"), font(13, true), QRectF(6, 3, 12, 12));
         }},
        {QStringLiteral("Copy"),
         [](QPainter& p, QColor c) {
             page(p, c, QRectF(4, 3, 11, 14));
             erase(p, QRectF(8, 6, 13, 16));
             page(p, c, QRectF(9, 7, 11, 14));
         }},
        {QStringLiteral("Cut"),
         [](QPainter& p, QColor c) {
             p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(8, 3), QPointF(15, 15));
             p.drawLine(QPointF(16, 3), QPointF(9, 15));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(7.5, 18), 3, 3);
             p.drawEllipse(QPointF(16.5, 18), 3, 3);
         }},
        {QStringLiteral("Paste"),
         [](QPainter& p, QColor c) {
             page(p, c, QRectF(5, 5, 14, 16));
             p.fillRect(QRectF(9, 3, 6, 4), c);
             bar(p, c, 8, 11, 8, 1.5);
             bar(p, c, 8, 14, 8, 1.5);
             bar(p, c, 8, 17, 5, 1.5);
         }},
        {QStringLiteral("Undo"), [](QPainter& p, QColor c) { turnArrow(p, c, true); }},
        {QStringLiteral("Redo"), [](QPainter& p, QColor c) { turnArrow(p, c, false); }},
        {QStringLiteral("Find"), [](QPainter& p, QColor c) { magnifier(p, c, 10, 10, 6); }},
        {QStringLiteral("Replace"),
         [](QPainter& p, QColor c) {
             magnifier(p, c, 8, 8, 4.5);
             strokePath(p, c, polygon({{13, 20}, {21, 20}}, false), 1.8);
             fillPath(p, c, polygon({{21.5, 20}, {18, 17}, {18, 23}}));
         }},
    };
    return shapes;
}

// The small drop-down arrow beside a button.
QImage dropDownArrow(bool pressed) {
    return icon(
        [](QPainter& p, QColor c) {
            fillPath(p, c, polygon({{3, 6}, {13, 6}, {8, 11}}));
        },
        pressed, 16, 16);
}

// The band over the four markup swatches: a caption and an arrow at its right end. The
// caption is in SmallSystem (DejaVu Sans 11 px, no kerning), as the editor's other captions.
QImage colorsArrow() {
    QImage image = canvas(97, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont caption = font(11);
    caption.setKerning(false);
    p.setFont(caption);
    p.setPen(kLight);
    p.drawText(QRectF(2, 0, 80, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MARKUP"));
    fillPath(p, kLight, polygon({{86, 6}, {94, 6}, {90, 10}}));
    return image;
}

void circled(QPainter& p, QColor c, const QString& text, const QFont& f) {
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    letter(p, c, text, f, QRectF(0, 0, 24, 24));
}

const std::map<QString, Shape>& fileShapes() {
    static const std::map<QString, Shape> shapes = {
        {QStringLiteral("Help"), [](QPainter& p, QColor c) { circled(p, c, QStringLiteral("?"), font(14, true)); }},
        {QStringLiteral("Info"),
         [](QPainter& p, QColor c) { circled(p, c, QStringLiteral("i"), font(14, true, false, true)); }},
        {QStringLiteral("Save"),
         [](QPainter& p, QColor c) {
             // An arrow down into a tray.
             strokePath(p, c, polygon({{4, 14}, {4, 20}, {20, 20}, {20, 14}}, false), 2);
             p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(12, 3), QPointF(12, 13));
             fillPath(p, c, polygon({{7, 10}, {17, 10}, {12, 16}}));
         }},
        {QStringLiteral("SaveAs"),
         [](QPainter& p, QColor c) {
             // A page with a pencil across it.
             page(p, c, QRectF(4, 3, 12, 17));
             p.save();
             p.translate(15, 14);
             p.rotate(-45);
             erase(p, QRectF(-2.5, -10, 5, 17));
             p.fillRect(QRectF(-1.5, -9, 3, 11), c);
             fillPath(p, c, polygon({{-1.5, 3}, {1.5, 3}, {0, 6}}));
             p.restore();
         }},
        {QStringLiteral("Open"),
         [](QPainter& p, QColor c) {
             // A folder.
             strokePath(p, c, polygon({{3, 6}, {9, 6}, {11, 8}, {20, 8}, {20, 19}, {3, 19}}), 1.8);
             fillPath(p, c, polygon({{3, 19}, {6, 11}, {22, 11}, {20, 19}}));
         }},
        {QStringLiteral("Close"),
         [](QPainter& p, QColor c) {
             page(p, c, QRectF(4, 3, 16, 18));
             p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(8.5, 8), QPointF(15.5, 16));
             p.drawLine(QPointF(15.5, 8), QPointF(8.5, 16));
         }},
    };
    return shapes;
}

// The tab at the right of the page panel that opens the script list: a grey tab with list
// lines and an arrow pointing into the window.
QImage scriptListTab() {
    QImage image = canvas(24, 72);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(0.5, 0.5, 22, 71), 4, 4);
    QLinearGradient g(0, 0, 24, 0);
    g.setColorAt(0, QColor(120, 121, 124));
    g.setColorAt(1, QColor(96, 97, 100));
    p.setPen(QPen(QColor(0x87, 0x87, 0x87), 1));
    p.setBrush(g);
    p.drawPath(tab);
    for (int i = 0; i < 4; ++i) {
        p.fillRect(QRectF(6, 20 + i * 6, 2, 2), kLight);
        p.fillRect(QRectF(10, 20 + i * 6, 8, 2), kLight);
    }
    fillPath(p, kLight, polygon({{15, 50}, {8, 55}, {15, 60}}));
    return image;
}

// A tab of the strip (32 high) and its mask (black where the tab shows, white where the
// window shows through, grey along the edges). A tab that is not selected keeps the strip's
// base line along its bottom; the selected one opens onto its page.
constexpr int kTabHeight = 32;

QPainterPath tabShape(int w) {
    QPainterPath shape;
    shape.moveTo(0, kTabHeight);
    shape.lineTo(4, 6);
    shape.quadTo(5, 2, 9, 2);
    shape.lineTo(w - 9, 2);
    shape.quadTo(w - 5, 2, w - 4, 6);
    shape.lineTo(w, kTabHeight);
    shape.closeSubpath();
    return shape;
}

QImage tabPicture(const QString& caption, int w, bool selected) {
    QImage image = canvas(w, kTabHeight, kEditorBack);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 2, 0, kTabHeight);
    if (selected) {
        g.setColorAt(0, QColor(110, 200, 112));
        g.setColorAt(1, QColor(58, 150, 66));
    } else {
        g.setColorAt(0, QColor(150, 151, 154));
        g.setColorAt(1, QColor(112, 113, 116));
    }
    p.setPen(QPen(QColor(0x87, 0x87, 0x87), 1));
    p.setBrush(g);
    p.drawPath(tabShape(w));
    p.setFont(font(13, true));
    p.setPen(selected ? QColor(255, 255, 255) : QColor(225, 226, 228));
    p.drawText(QRectF(0, 4, w, kTabHeight - 6), Qt::AlignCenter, caption);
    if (!selected)
        p.fillRect(QRect(0, kTabHeight - 1, w, 1), QColor(0x99, 0x99, 0x99));
    return image;
}

QImage tabMask(int w, bool selected) {
    QImage image(w, kTabHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawPath(tabShape(w));
    if (!selected)
        p.fillRect(QRect(0, kTabHeight - 1, w, 1), Qt::black);
    return image;
}

} // namespace

std::map<QString, std::function<QImage()>> editorWindowPictures() {
    std::map<QString, std::function<QImage()>> all;
    for (const auto& [name, shape] : homeShapes()) {
        // The pressed picture of the indent button carries its old misspelt name.
        const QString pressedName = name == QLatin1String("ParagraphSpacing") ? QStringLiteral("ParagraghSpacing") : name;
        all[QStringLiteral("StylePalette/HOME_%1.png").arg(name)] = [shape = shape] { return icon(shape, false); };
        all[QStringLiteral("StylePalette/HOME_%1_g.png").arg(pressedName)] = [shape = shape] { return icon(shape, true); };
    }
    all[QStringLiteral("StylePalette/HOME_ColorsArrow.png")] = colorsArrow;
    all[QStringLiteral("MiniPrompter/PROMPTER_DropDownArrow02.png")] = [] { return dropDownArrow(false); };
    all[QStringLiteral("MiniPrompter/PROMPTER_DropDownArrow02_g.png")] = [] { return dropDownArrow(true); };
    for (const auto& [name, shape] : fileShapes()) {
        all[QStringLiteral("EditorIcons/FILE_%1.png").arg(name)] = [shape = shape] { return icon(shape, false); };
        all[QStringLiteral("EditorIcons/FILE_%1_g.png").arg(name)] = [shape = shape] { return icon(shape, true); };
    }
    all[QStringLiteral("EditorIcons/TLIcon_ScriptListTab.png")] = scriptListTab;
    // The mask names differ in case from tab to tab; the program loads them exactly so.
    struct Tab {
        const char *name, *caption, *selectedMask, *mask;
        int width;
    };
    const Tab tabs[] = {
        {"File", "File", "File_Green_MASK", "File_MASK", 76},
        {"Home", "Home", "Home_Green_Mask", "Home_mask", 82},
        {"Prompter", "Prompter", "Prompter_Green_MASK", "Prompter_MASK", 104},
    };
    for (const Tab& t : tabs) {
        const QString caption = QString::fromLatin1(t.caption);
        const int w = t.width;
        all[QStringLiteral("TabControl/%1_Green.png").arg(QLatin1String(t.name))] = [caption, w] {
            return tabPicture(caption, w, true);
        };
        all[QStringLiteral("TabControl/%1.png").arg(QLatin1String(t.name))] = [caption, w] {
            return tabPicture(caption, w, false);
        };
        all[QStringLiteral("TabControl/%1.png").arg(QLatin1String(t.selectedMask))] = [w] { return tabMask(w, true); };
        all[QStringLiteral("TabControl/%1.png").arg(QLatin1String(t.mask))] = [w] { return tabMask(w, false); };
    }
    return all;
}
