/*
 * Turns a number within a range into a thumb position on a track and back, and lets the mouse
 * change it. A press near the thumb starts a drag, moves only shift a half-transparent preview,
 * and the release stores the new value before the control's action runs. The pixel and value
 * conversions are shared by mouse handling and drawing, so both must keep the same 20-pixel inset.
 * Changes that affect the picture set Dirty.
 */
#include "prompter/windows/clsPrompterSlider.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/PrompterPictures.h"

#include <cmath>
#include <cstdlib>

namespace {

const Color kLabelColor(209, 210, 211);
const Color kStripBackground(100, 101, 103);

} // namespace

clsPrompterSlider::clsPrompterSlider(int controlID) : clsPrompterControl(controlID) {
    // Travel, ThumbWidth and EventRender dereference the pictures untested, so a missing one has
    // to stop construction here.
    m_pictBackground = requireObject(PrompterPictures::GetPNG(QStringLiteral("PrompterIcons/picSlider.png")),
                                     "PrompterIcons/picSlider.png");
    m_pictWidget =
        requireObject(PrompterPictures::GetPNG(QStringLiteral("PrompterIcons/picSliderWidget.png")),
                      "PrompterIcons/picSliderWidget.png");
    // Both drawn with the artwork's alpha as their mask.
    m_pictBackground = CopyPicture(m_pictBackground);
    m_pictWidget = CopyPicture(m_pictWidget);
    m_pictWidgetTransparent = MakeTransparentIcon(m_pictWidget);
}

void clsPrompterSlider::setMaximum(double value) {
    if (value != mMaximum) {
        mMaximum = value;
        Dirty = true;
    }
}

void clsPrompterSlider::setMinimum(double value) {
    if (value != mMinimum) {
        mMinimum = value;
        Dirty = true;
    }
}

// The value is not clamped to the range here; one outside it puts the thumb beyond the track.
void clsPrompterSlider::setValue(double value) {
    if (value != mValue) {
        mValue = value;
        Dirty = true;
    }
}

int clsPrompterSlider::Travel() const {
    return m_pictBackground->width() - m_pictWidget->width();
}

int clsPrompterSlider::ThumbWidth() const {
    return m_pictWidget->width();
}

// With Travel 200 and a range of -10 to 10, value 5 gives 200 * 15 / 20 = 150, so Left + 170.
int clsPrompterSlider::XPositionFromValue(double value) const {
    return Left() + 20 + roundHalfAway(Travel() * (value - mMinimum) / (mMaximum - mMinimum));
}

double clsPrompterSlider::ValueFromXPosition(int x) const {
    // The cast keeps the fraction; with Travel 200, x = Left + 260 gives 1.2, which is cut to 1
    // and yields the maximum.
    double f = static_cast<double>(x - Left() - 20) / Travel();
    if (f < 0)
        f = 0;
    if (f > 1)
        f = 1;
    return mMinimum + f * (mMaximum - mMinimum);
}

bool clsPrompterSlider::DragAreaContainsPoint(int x, int y) const {
    return Left() - 100 < x && x < Left() + Width() + 100 && Top() < y && y < Top() + Height();
}

bool clsPrompterSlider::EventMouseDown(int x, int) {
    const int t = XPositionFromValue(mValue);
    // Only a press within 9 pixels of the thumb's middle counts: a 20-pixel thumb at 150 accepts
    // 151 to 169.
    if (std::abs(t + ThumbWidth() / 2 - x) >= 10)
        return false;
    m_bDragging = true;
    // Keeps the grabbed spot under the pointer: a thumb at 150 pressed at 157 stores -7, so the
    // pointer at 187 means a left edge of 180.
    m_iDragOffsetX = t - x;
    m_iDragX = x;
    Dirty = true;
    return true;
}

void clsPrompterSlider::EventMouseDrag(int x, int y) {
    m_iDragX = x;
    // Leaving the area hides the preview and coming back shows it again, as this is decided anew
    // on each move.
    m_bDragging = DragAreaContainsPoint(x, y);
    Dirty = true;
}

void clsPrompterSlider::EventMouseUp(int x, int y) {
    m_bDragging = false;
    // The release point alone decides; the action runs even when the value stays the same.
    if (DragAreaContainsPoint(x, y)) {
        setValue(ValueFromXPosition(x + m_iDragOffsetX));
        OnControlAction();
    }
    Dirty = true;
}

void clsPrompterSlider::EventRender(Graphics& g) {
    int o = Top();
    if (m_pictBackground->height() < Height())
        o += (Height() - m_pictBackground->height()) / 2;
    setSmallSystemFont(g, 0);
    g.setForeColor(kLabelColor);
    const QString maxLabel = FormatPattern(mMaximum, QStringLiteral("+#"));
    const QString minLabel = FormatPattern(mMinimum, QStringLiteral("-#"));
    const QString zero = QStringLiteral("0");
    const int trackWidth = m_pictBackground->width();
    g.drawString(minLabel, truncateToInt(Left() + g.stringWidth(minLabel)) + 5, o - 2);
    g.drawString(maxLabel, Left() + trackWidth + 6, o - 2);
    g.drawString(zero, truncateToInt(Left() + 20 + (trackWidth - g.stringWidth(zero)) / 2) + 3, o - 2);
    g.drawPicture(*m_pictBackground, Left() + 20, o);
    g.drawPicture(*m_pictWidget, XPositionFromValue(mValue), o);
    double v = mValue;
    if (m_bDragging) {
        // Going through the value clamps the preview to the track and lets the label below show
        // the value a release would store.
        v = ValueFromXPosition(m_iDragX + m_iDragOffsetX);
        g.drawPicture(*m_pictWidgetTransparent, XPositionFromValue(v), o);
    }
    const QString label = FormatPattern(v, QStringLiteral("-#0.0"));
    setSystemFont(g, 10);
    g.setForeColor(kStripBackground);
    g.fillRect(truncateToInt(Left() + Width() / 2.0 - 15), Top() + Height() - 12, 30, 12);
    g.setForeColor(kLabelColor);
    g.drawString(label, Left() + truncateToInt(Width() - g.stringWidth(label)) / 2,
                 Top() + Height() - g.textHeight() + g.textAscent());
}

QString clsPrompterSlider::FormatPattern(double value, const QString& pattern) {
    const int decimals = pattern.endsWith(QLatin1String(".0")) ? 1 : 0;
    const double scale = decimals ? 10.0 : 1.0;
    // Halves away from zero on the magnitude; the C locale's digits and point.
    const double magnitude = std::round(std::abs(value) * scale);
    // The sign is chosen after rounding, so -0.04 with one decimal gives "0.0", while 2.25 gives
    // "2.3".
    const bool zero = magnitude == 0;
    QString digits = QString::number(magnitude / scale, 'f', decimals);
    if (value < 0 && !zero)
        return QStringLiteral("-") + digits;
    if (pattern.startsWith(QLatin1Char('+')))
        return QStringLiteral("+") + digits;
    return digits;
}

std::shared_ptr<Picture> clsPrompterSlider::MakeTransparentIcon(const std::shared_ptr<Picture>& picture) {
    std::shared_ptr<Picture> copy = CopyPicture(picture);
    QImage mask = copy->hasMask() ? copy->mask() : QImage();
    // Black stands for opaque, so a picture without a mask ends up evenly see-through.
    if (mask.isNull()) {
        mask = QImage(copy->width(), copy->height(), QImage::Format_RGB32);
        mask.fill(Qt::black);
    }
    for (int x = 0; x < mask.width(); ++x) {
        for (int y = 0; y < mask.height(); ++y) {
            const QRgb c = mask.pixel(x, y);
            // Halves the distance to white: 0 becomes 127, 128 becomes 191 and 255 stays.
            const int r = qRed(c) + (255 - qRed(c)) / 2;
            const int gr = qGreen(c) + (255 - qGreen(c)) / 2;
            const int b = qBlue(c) + (255 - qBlue(c)) / 2;
            mask.setPixel(x, y, qRgb(r, gr, b));
        }
    }
    copy->setMask(mask);
    return copy;
}
