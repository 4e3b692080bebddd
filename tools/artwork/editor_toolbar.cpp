// The editor toolbar's artwork. Icons are 24 x 24 pictograms in dark ink with one accent
// colour; the disabled look is the same drawing in light grey at partial strength. Segments
// are 40 x 40 button faces: the outer ends of a group rounded, inner joins a thin divider.
#include "editor_toolbar.h"

#include "drawing.h"

#include <QLinearGradient>

namespace {

using drawing::canvas;
using drawing::fillPath;
using drawing::pen;
using drawing::polygon;

// The alpha of line doubles as the strength of the whole drawing: icons with a fixed colour of
// their own, such as the pencil or the red cross, take ink.line.alpha() for it. A fixed colour
// without it would stay at full strength in the disabled picture.
struct Ink {
    QColor line, fill, accent;
};

const Ink kEnabled{QColor(38, 42, 50), QColor(250, 251, 253), QColor(46, 120, 210)};
const Ink kDisabled{QColor(150, 152, 156, 170), QColor(226, 227, 229, 150), QColor(160, 162, 166, 170)};

// A sheet of paper with a folded corner, its lines of text.
void page(QPainter& p, const Ink& ink, QRectF r, bool lines = true) {
    // The fold is 30% of the width, so it scales with the sheet: 4.5 on a sheet 15 wide.
    const double fold = r.width() * 0.3;
    p.setPen(pen(ink.line, 1.2));
    p.setBrush(ink.fill);
    p.drawPath(polygon({{r.left(), r.top()},
                        {r.right() - fold, r.top()},
                        {r.right(), r.top() + fold},
                        {r.right(), r.bottom()},
                        {r.left(), r.bottom()}}));
    // The outline already draws the slanted edge; these two lines add the inner edges of the
    // turned-down corner.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    if (lines) {
        p.setPen(pen(ink.line, 1));
        // Text starts 3 below the fold and stops before the last 2 units. For the 15 x 19 sheet at
        // 2.5 the lines fall at 10, 13, 16 and 19; a sheet too short for one gets none.
        for (double y = r.top() + fold + 3; y < r.bottom() - 2; y += 3)
            p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

// A floppy disk.
void disk(QPainter& p, const Ink& ink, QRectF r) {
    p.setPen(pen(ink.line, 1.2));
    p.setBrush(ink.accent);
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(ink.fill);
    // The parts are fractions of r, so the same drawing serves the 17 wide disk and the 15 wide
    // one that leaves room for a pencil.
    p.drawRect(QRectF(r.left() + r.width() * 0.22, r.top(), r.width() * 0.56, r.height() * 0.35));
    p.drawRect(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.55, r.width() * 0.7, r.height() * 0.45));
}

// A curved arrow turning back (left = true) or forward.
void turnArrow(QPainter& p, const QColor& c, bool left) {
    // The curve starts at (7, 9), inside the arrowhead, which hides the joint. Points are given
    // for the left-pointing form; mirroring turns x into 24 - x, so the tip at 3 moves to 21.
    QPainterPath arc;
    arc.moveTo(7, 9);
    arc.cubicTo(14, 4, 22, 8, 20, 15);
    arc.cubicTo(19, 19, 14, 20, 11, 19);
    drawing::turnArrow(p, c, left, arc, polygon({{3, 9}, {9, 4}, {10, 13}}));
}

using Icon = void (*)(QPainter&, const Ink&);

void prompt(QPainter& p, const Ink& ink) {
    p.setPen(pen(ink.line, 1.2));
    p.setBrush(QColor(28, 32, 40, ink.line.alpha()));
    p.drawRoundedRect(QRectF(1.5, 3.5, 21, 16), 2, 2);
    p.setPen(pen(ink.fill, 1.4));
    // The lines lie at 8, 11.5 and 15. The middle one is longer, and the marker's tip points at
    // it.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(9, 8 + i * 3.5), QPointF(i == 1 ? 19 : 17, 8 + i * 3.5));
    fillPath(p, ink.accent, polygon({{3.5, 8.5}, {7.5, 11.5}, {3.5, 14.5}}));
    // fillPath left the painter without a pen, so the stand would not show unless one is set
    // again.
    p.setPen(pen(ink.line, 1.4));
    p.drawLine(QPointF(9, 22), QPointF(15, 22));
    p.drawLine(QPointF(12, 19.5), QPointF(12, 22));
}

void documentNew(QPainter& p, const Ink& ink) {
    page(p, ink, QRectF(4.5, 2.5, 15, 19));
    p.setPen(pen(ink.accent, 2));
    p.drawLine(QPointF(17, 15), QPointF(17, 22));
    p.drawLine(QPointF(13.5, 18.5), QPointF(20.5, 18.5));
}

void documentOpen(QPainter& p, const Ink& ink) {
    p.setPen(pen(ink.line, 1.2));
    p.setBrush(ink.fill);
    p.drawPath(polygon({{2.5, 6.5}, {9, 6.5}, {11, 8.5}, {20.5, 8.5}, {20.5, 19.5}, {2.5, 19.5}}));
    p.setBrush(ink.accent);
    p.drawPath(polygon({{2.5, 19.5}, {6, 11.5}, {23, 11.5}, {20.5, 19.5}}));
}

void documentSave(QPainter& p, const Ink& ink) { disk(p, ink, QRectF(3.5, 3.5, 17, 17)); }

void documentSaveAs(QPainter& p, const Ink& ink) {
    disk(p, ink, QRectF(2.5, 2.5, 15, 15));
    p.setPen(pen(ink.line, 1));
    p.setBrush(QColor(240, 190, 70, ink.line.alpha()));
    p.drawPath(polygon({{12, 21}, {13, 17}, {20, 10}, {23, 13}, {16, 20}}));
}

void documentRevert(QPainter& p, const Ink& ink) {
    // The sheet is left blank so that text lines do not run through the arrow drawn over it.
    page(p, ink, QRectF(6.5, 2.5, 14, 18), false);
    turnArrow(p, ink.accent, true);
}

void print(QPainter& p, const Ink& ink) {
    p.setPen(pen(ink.line, 1.2));
    p.setBrush(ink.fill);
    // The order gives the depth: the body covers the lower edge of this sheet, and the second
    // sheet is painted over the body.
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(120, 124, 132, ink.line.alpha()));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    p.setBrush(ink.fill);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent);
    p.drawEllipse(QPointF(18.5, 11.5), 1.2, 1.2);
}

void find(QPainter& p, const Ink& ink) {
    p.setPen(pen(ink.line, 2));
    // A quarter of the accent's alpha tints the lens: 63 when enabled, 42 when disabled.
    p.setBrush(QColor(ink.accent.red(), ink.accent.green(), ink.accent.blue(), ink.accent.alpha() / 4));
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(pen(ink.line, 3.5));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
}

void undo(QPainter& p, const Ink& ink) { turnArrow(p, ink.accent, true); }
void redo(QPainter& p, const Ink& ink) { turnArrow(p, ink.accent, false); }

void copy(QPainter& p, const Ink& ink) {
    page(p, ink, QRectF(2.5, 2.5, 12, 15));
    // Drawn second to lie in front. The enabled fill is opaque and hides the sheet behind; the
    // disabled fill has alpha 150 and lets it show through.
    page(p, ink, QRectF(9.5, 7.5, 12, 15));
}

void paste(QPainter& p, const Ink& ink) {
    p.setPen(pen(ink.line, 1.2));
    p.setBrush(QColor(176, 130, 80, ink.line.alpha()));
    p.drawRoundedRect(QRectF(3.5, 4.5, 15, 18), 2, 2);
    p.setBrush(ink.accent);
    p.drawRoundedRect(QRectF(7.5, 2.5, 7, 4), 1, 1);
    page(p, ink, QRectF(10.5, 9.5, 11, 13));
}

void cut(QPainter& p, const Ink& ink) {
    p.setPen(pen(ink.line, 1.6));
    // The blades end at the rings: (9, 15) is about 3.6 from the ring centre (7, 18), whose radius
    // is 3.5.
    p.drawLine(QPointF(7, 2), QPointF(15, 15));
    p.drawLine(QPointF(17, 2), QPointF(9, 15));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(ink.accent, 2));
    p.drawEllipse(QPointF(7, 18), 3.5, 3.5);
    p.drawEllipse(QPointF(17, 18), 3.5, 3.5);
}

// Registered as picDelete; delete is a C++ keyword and cannot name a function.
void remove(QPainter& p, const Ink& ink) {
    p.setPen(pen(ink.line, 1.2));
    p.setBrush(ink.fill);
    p.drawRect(QRectF(5.5, 6.5, 13, 15));
    p.drawLine(QPointF(3, 6.5), QPointF(21, 6.5));
    p.drawRect(QRectF(9.5, 3.5, 5, 3));
    p.setPen(pen(QColor(200, 50, 45, ink.line.alpha()), 2));
    p.drawLine(QPointF(9, 10), QPointF(15, 18));
    p.drawLine(QPointF(15, 10), QPointF(9, 18));
}

QImage icon(Icon draw, const Ink& ink) {
    return drawing::drawn(24, 24, [&](QPainter& p) { draw(p, ink); });
}

// One button face; rounded on the left and/or right end, a divider at an inner right edge.
QImage segment(bool roundLeft, bool roundRight) {
    QImage image = canvas(40, 40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = 5;
    // A 1 wide line centred on a half coordinate fills exactly one pixel row or column. The
    // outline therefore takes rows 0 and 38, and row 39 stays transparent.
    QRectF box(0.5, 0.5, 39, 38);
    QPainterPath face;
    // The path runs clockwise from the top left. At a square corner the offset is 0, so the
    // neighbouring sides meet in the corner itself and no curve is added.
    face.moveTo(box.left() + (roundLeft ? r : 0), box.top());
    face.lineTo(box.right() - (roundRight ? r : 0), box.top());
    if (roundRight)
        face.quadTo(box.right(), box.top(), box.right(), box.top() + r);
    face.lineTo(box.right(), box.bottom() - (roundRight ? r : 0));
    if (roundRight)
        face.quadTo(box.right(), box.bottom(), box.right() - r, box.bottom());
    face.lineTo(box.left() + (roundLeft ? r : 0), box.bottom());
    if (roundLeft)
        face.quadTo(box.left(), box.bottom(), box.left(), box.bottom() - r);
    face.lineTo(box.left(), box.top() + (roundLeft ? r : 0));
    if (roundLeft)
        face.quadTo(box.left(), box.top(), box.left() + r, box.top());
    face.closeSubpath();
    QLinearGradient g(0, 0, 0, 40);
    g.setColorAt(0, QColor(248, 248, 249));
    g.setColorAt(1, QColor(212, 213, 216));
    p.setBrush(g);
    // The face is filled without a pen, since closing its path would also outline the inner joins.
    p.setPen(Qt::NoPen);
    p.drawPath(face);
    // The outline skips the inner joins, where a divider stands.
    p.setBrush(Qt::NoBrush);
    // The brush is off by now because the open end paths below would otherwise be filled as well.
    p.setPen(QPen(QColor(120, 121, 124), 1));
    // The straight edges stop 5 short of a rounded end, where the end path takes over. With only
    // the left end rounded, the top edge runs from 5.5 to 39.5.
    p.drawLine(QPointF(box.left() + (roundLeft ? r : 0), box.top()), QPointF(box.right() - (roundRight ? r : 0), box.top()));
    p.drawLine(QPointF(box.left() + (roundLeft ? r : 0), box.bottom()),
               QPointF(box.right() - (roundRight ? r : 0), box.bottom()));
    // A rounded end along x, its corners bending inwards (+1 to the right, -1 to the left).
    const auto end = [&](double x, double inwards) {
        // Uses the same curve points as the face, so the outline follows the edge of the fill. The
        // left end goes from (5.5, 0.5) through (0.5, 5.5) and (0.5, 33.5) to (5.5, 38.5).
        QPainterPath path;
        path.moveTo(x + inwards * r, box.top());
        path.quadTo(x, box.top(), x, box.top() + r);
        path.lineTo(x, box.bottom() - r);
        path.quadTo(x, box.bottom(), x + inwards * r, box.bottom());
        return path;
    };
    if (roundLeft)
        p.drawPath(end(box.left(), 1));
    if (roundRight) {
        p.drawPath(end(box.right(), -1));
    } else {
        // Only the right edge gets a divider, so two neighbours share one line instead of drawing
        // two. A left, centre and right face in a row show two dividers.
        p.setPen(QPen(QColor(160, 161, 164), 1));
        p.drawLine(QPointF(39.5, 4), QPointF(39.5, 36));
    }
    return image;
}

// The product's name beside a small prompter screen. The last 34 columns stay clear: the
// window's toolbar toggle stands there.
QImage logo() {
    QImage image = canvas(170, 36);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 72, 78), 1.4));
    p.setBrush(QColor(24, 28, 36));
    p.drawRoundedRect(QRectF(1.5, 4.5, 30, 24), 3, 3);
    p.setPen(Qt::NoPen);
    // Bars of 19 and 16 alternate at 8.5, 13, 17.5 and 22. The second is nearly opaque and the
    // rest are faint; the marker's tip at y = 14 points at it.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i == 1 ? QColor(240, 244, 250) : QColor(240, 244, 250, 110));
        p.drawRoundedRect(QRectF(9, 8.5 + i * 4.5, i % 2 ? 16 : 19, 2.2), 1, 1);
    }
    fillPath(p, QColor(250, 190, 60), polygon({{4, 11.5}, {7.5, 14}, {4, 16.5}}));
    p.setFont(drawing::font(20, true));
    // Text is drawn with the pen, which fillPath has just switched off.
    p.setPen(QColor(52, 54, 60));
    // The text box ends at 38 + 98 = 136, which is the width of 170 less the 34 clear columns.
    p.drawText(QRectF(38, 0, 98, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orlenta"));
    return image;
}

} // namespace

// Returns 33 entries: fourteen icons in two looks, four segments and the logo. Nothing is painted
// until an entry is called, and each call paints a new image.
std::map<QString, std::function<QImage()>> editorToolbarPictures() {
    std::map<QString, std::function<QImage()>> all;
    const std::pair<const char*, Icon> icons[] = {
        {"picPrompt", prompt},         {"picDocumentNew", documentNew},   {"picDocumentOpen", documentOpen},
        {"picDocumentSave", documentSave}, {"picDocumentSaveAs", documentSaveAs},
        {"picDocumentRevert", documentRevert}, {"picPrint", print}, {"picFind", find},
        {"picUndo", undo},             {"picRedo", redo},                 {"picCopy", copy},
        {"picPaste", paste},           {"picCut", cut},                   {"picDelete", remove},
    };
    const QString folder = QStringLiteral("EditorIcons/");
    for (const auto& [name, draw] : icons) {
        const QString base = folder + QString::fromLatin1(name);
        // The init-capture copies the function pointer, so the entry does not depend on the local
        // icons array. The inks have static storage and need no capture.
        all[base + QStringLiteral(".png")] = [draw = draw] { return icon(draw, kEnabled); };
        all[base + QStringLiteral("Disabled.png")] = [draw = draw] { return icon(draw, kDisabled); };
    }
    // The arguments say which outer ends are rounded, left first: a single button has both, a
    // centre one neither.
    all[folder + QStringLiteral("picSingleButton.png")] = [] { return segment(true, true); };
    all[folder + QStringLiteral("picLeftButton.png")] = [] { return segment(true, false); };
    all[folder + QStringLiteral("picCenterButton.png")] = [] { return segment(false, false); };
    all[folder + QStringLiteral("picRightButton.png")] = [] { return segment(false, true); };
    all[folder + QStringLiteral("picLogo.png")] = logo;
    return all;
}
