/*
 * Draws a horizontal track with a knob and turns mouse travel into a number between the minimum
 * and maximum. Two opposite mappings carry the work: value to knob edge for drawing and grabbing,
 * pixel to value for the release. A press near the knob stores the distance from mouse to knob
 * edge, a drag only moves a second knob picture, and the release stores the value.
 */
#include "editor/window/clsMiniPrompterSlider.h"

#include "common/FLM_Resources.h"
#include "common/SystemFonts.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace {

std::shared_ptr<Picture> load(const char* path) {
    auto picture = FLM_Resources::GetPNG(QString::fromLatin1(path));
    if (!picture)
        qWarning("clsMiniPrompterSlider: missing picture %s; the slider ignores the mouse", path);
    return picture;
}

int widthOf(const std::shared_ptr<Picture>& p) { return p ? p->width() : 0; }

// Whole pixels from a double that may be far out of range (a value set from outside).
int toPixels(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

} // namespace

clsMiniPrompterSlider::clsMiniPrompterSlider(QWidget* parent) : DrawnControl(parent) {
    m_pictBackground = load(kTrackPath);
    m_pictWidgetDown = load(kKnobDownPath);
    m_pictWidgetUp = load(kKnobPath);
}

clsMiniPrompterSlider::~clsMiniPrompterSlider() = default;

void clsMiniPrompterSlider::setValue(double value) {
    // An equal value raises nothing, so a ValueChanged handler may write the same number back
    // without looping.
    if (value == mValue)
        return;
    mValue = value;
    ValueChanged();
}

int clsMiniPrompterSlider::TrackStart() const { return x() + 20; }

// The knob's left edge travels this far, which lets its right edge stop at the track's end.
int clsMiniPrompterSlider::TrackLength() const { return widthOf(m_pictBackground) - widthOf(m_pictWidgetUp); }

int clsMiniPrompterSlider::PictureTop() const {
    const int trackHeight = m_pictBackground ? m_pictBackground->height() : 0;
    if (trackHeight >= height())
        return y();
    return static_cast<int>(y() + (height() - trackHeight) / 2.0);
}

double clsMiniPrompterSlider::ValueFromXPosition(int x) const {
    const int length = TrackLength();
    // With length 200 and x 150 pixels after the start, t is 0.75, giving 2.5 on the range −5..5.
    // A zero length gives the minimum instead of a division by zero.
    double t = length != 0 ? double(x - TrackStart()) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return mMinimum + t * (mMaximum - mMinimum);
}

int clsMiniPrompterSlider::XPositionFromValue(double value) const {
    const double range = mMaximum - mMinimum;
    const double t = range != 0 ? (value - mMinimum) / range : 0.0;
    // The clamp comes before the conversion because casting a double outside int's range is
    // undefined.
    return TrackStart() + toPixels(std::round(std::clamp(t * TrackLength(), -1e9, 1e9)));
}

bool clsMiniPrompterSlider::DragAreaContainsPoint(int px, int py) const {
    return x() - 100 < px && px < x() + width() + 100 && y() < py && py < y() + height();
}

bool clsMiniPrompterSlider::MouseDown(int px, int py) {
    if (!isEnabled() || !Active())
        return false;
    if (MouseDownEvent(px, py))
        return true;
    if (!hasPictures())
        return false;
    const int knob = XPositionFromValue(mValue);
    const int centre = knob + m_pictWidgetUp->width() / 2;
    // With the knob edge at 100 and a 20 pixel knob the centre is 110, so presses from 101 to 119
    // grab it.
    if (std::abs(centre - px) < 10) {
        m_bDragging = true;
        // Edge 100 pressed at 104 stores −4; a release at 154 then means edge 150, so the knob
        // does not jump to the mouse.
        m_iDragOffsetX = knob - px;
        m_iDragX = px;
        return true;
    }
    Invalidate();
    return false;
}

void clsMiniPrompterSlider::MouseDrag(int px, int py) {
    MouseDragEvent(px, py);
    m_iDragX = px;
    // Recomputed at each move, so the dragged knob vanishes outside the area and returns with the
    // mouse.
    m_bDragging = DragAreaContainsPoint(px, py);
    Invalidate();
}

void clsMiniPrompterSlider::MouseUp(int px, int py) {
    MouseUpEvent(px, py);
    m_bDragging = false;
    // A release outside the area leaves the value as it was.
    if (DragAreaContainsPoint(px, py))
        setValue(ValueFromXPosition(px + m_iDragOffsetX));
    Invalidate();
}

QString clsMiniPrompterSlider::label(double value) {
    // The pattern "-#": a whole number, halves away from zero, a minus only when negative.
    const double r = std::round(std::clamp(value, -1e15, 1e15));
    if (r == 0)
        return QStringLiteral("0");
    return QString::number(static_cast<qint64>(r));
}

void clsMiniPrompterSlider::Paint(Graphics& g) {
    SystemFonts::SetSmallSystem(g);
    g.setForeColor(Color(0x87, 0x87, 0x87));
    const int left = x();
    const int y0 = PictureTop();
    const int trackWidth = widthOf(m_pictBackground);
    const QString minLabel = label(mMinimum);
    const QString maxLabel = label(mMaximum);
    g.drawString(minLabel, left + toPixels(g.stringWidth(minLabel)), y0);
    g.drawString(maxLabel, left + 10 + trackWidth + 3, y0);
    const QString zero = QStringLiteral("0");
    g.drawString(zero, left + 20 + toPixels((trackWidth - g.stringWidth(zero)) / 2), y0);
    if (!hasPictures())
        return;
    g.drawPicture(*m_pictBackground, TrackStart(), y0);
    g.drawPicture(*m_pictWidgetUp, XPositionFromValue(mValue), y0);
    // The resting knob stays at the stored value meanwhile. Going through the value and back keeps
    // the dragged one on the track.
    if (m_bDragging)
        g.drawPicture(*m_pictWidgetDown, XPositionFromValue(ValueFromXPosition(m_iDragX + m_iDragOffsetX)), y0);
}
