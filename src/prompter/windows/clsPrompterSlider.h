#pragma once
// The strip's speed slider: a track with a thumb, a half-transparent thumb that follows a
// drag, the range labels and the value label. The value changes only when a drag ends
// inside the drag area. The track's left edge is Left + 20; the thumb's left edge runs over
// the track's width less the thumb's width.
#include "prompter/windows/clsPrompterControl.h"

class clsPrompterSlider : public clsPrompterControl {
public:
    // Loads the track ("PrompterIcons/picSlider.png") and the thumb
    // ("PrompterIcons/picSliderWidget.png"). Throws NilObjectException when either is missing.
    explicit clsPrompterSlider(int controlID);

    // Each setter stores a differing value and sets Dirty; 0 after construction.
    double Maximum() const { return mMaximum; }
    void setMaximum(double value);
    double Minimum() const { return mMinimum; }
    void setMinimum(double value);
    double Value() const { return mValue; }
    void setValue(double value);

    // The thumb's left edge for value, not clamped.
    int XPositionFromValue(double value) const;
    // The value whose thumb's left edge is at x, clamped to the range.
    double ValueFromXPosition(int x) const;
    // Left - 100 < x < Left + Width + 100 and Top < y < Top + Height.
    bool DragAreaContainsPoint(int x, int y) const;
    // Track width less thumb width, pixels.
    int Travel() const;
    int ThumbWidth() const;
    bool Dragging() const { return m_bDragging; }
    const std::shared_ptr<Picture>& TransparentThumb() const { return m_pictWidgetTransparent; }

    // The slider's number patterns, C locale, halves away from zero: "+#" (a sign always,
    // whole), "-#" (a minus only when negative, whole), "-#0.0" (one decimal). A value that
    // rounds to zero shows no minus.
    static QString FormatPattern(double value, const QString& pattern);

protected:
    bool EventMouseDown(int x, int y) override;
    void EventMouseDrag(int x, int y) override;
    void EventMouseUp(int x, int y) override;
    void EventRender(Graphics& g) override;

private:
    // The copy with every mask pixel halfway to white (an opaque mask when it has none).
    static std::shared_ptr<Picture> MakeTransparentIcon(const std::shared_ptr<Picture>& picture);

    double mMaximum = 0;
    double mMinimum = 0;
    double mValue = 0;
    bool m_bDragging = false;
    int m_iDragOffsetX = 0;
    int m_iDragX = 0;
    std::shared_ptr<Picture> m_pictBackground;
    std::shared_ptr<Picture> m_pictWidget;
    std::shared_ptr<Picture> m_pictWidgetTransparent;
};
