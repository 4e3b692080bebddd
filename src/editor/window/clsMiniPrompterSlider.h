#pragma once
// The Prompter page's picture slider for the prompter's speed: a track, a knob and three
// scale labels. The knob is grabbed within 10 pixels of its centre; the value changes once,
// at a release inside the drag area, and ValueChanged reports it.
#include "common/DrawnControl.h"
#include "platform/Event.h"

#include <memory>

class Picture;

class clsMiniPrompterSlider : public DrawnControl {
public:
    // Loads the three pictures; range −5..5, value 0.
    explicit clsMiniPrompterSlider(QWidget* parent = nullptr);
    ~clsMiniPrompterSlider() override;

    static constexpr const char* kTrackPath = "MiniPrompter/PROMPTER_SpeedScrollBar.png";
    static constexpr const char* kKnobPath = "MiniPrompter/PROMPTER_SpeedScrollGauge.png";
    static constexpr const char* kKnobDownPath = "MiniPrompter/PROMPTER_SpeedScrollGauge_g.png";

    double Minimum() const { return mMinimum; }
    void setMinimum(double value) { mMinimum = value; }
    double Maximum() const { return mMaximum; }
    void setMaximum(double value) { mMaximum = value; }
    double Value() const { return mValue; }
    // A different number is stored (also outside the range) and ValueChanged raised; no
    // redraw (callers redraw).
    void setValue(double value);

    // The value for a knob edge at x (control pixels), clamped to the range.
    double ValueFromXPosition(int x) const;
    // The knob edge for value, not limited to the track.
    int XPositionFromValue(double value) const;
    // Left − 100 < x < Left + Width + 100 and Top < y < Top + Height.
    bool DragAreaContainsPoint(int x, int y) const;

    // Track start X0 and length L (track width − knob width), and the pictures' top Y0.
    int TrackStart() const;
    int TrackLength() const;
    int PictureTop() const;
    bool isDragging() const { return m_bDragging; }

    // True takes the press away from the slider.
    Event<bool(int x, int y)> MouseDownEvent;
    Event<void(int x, int y)> MouseDragEvent;
    Event<void(int x, int y)> MouseUpEvent;
    Event<void()> ValueChanged;

    std::shared_ptr<Picture> m_pictBackground;
    std::shared_ptr<Picture> m_pictWidgetDown;
    std::shared_ptr<Picture> m_pictWidgetUp;

protected:
    bool MouseDown(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y) override;
    void Paint(Graphics& g) override;

private:
    bool hasPictures() const { return m_pictBackground && m_pictWidgetDown && m_pictWidgetUp; }
    static QString label(double value);

    double mMaximum = 5;
    double mMinimum = -5;
    double mValue = 0;
    bool m_bDragging = false;
    int m_iDragOffsetX = 0;
    int m_iDragX = 0;
};
