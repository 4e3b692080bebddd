#pragma once
// The widget side of a FormattedText: a canvas in a window that delivers the framework's
// notifications to the control and shows its display picture. The control stays the model;
// it reaches the canvas only as its ControlSurface. Neither owns the other; the canvas
// detaches itself from the control when it goes.
#include "platform/Canvas.h"

class FormattedText;

class FormattedTextCanvas : public Canvas {
    Q_OBJECT
public:
    // Binds control to a new canvas. The control is opened by its owner (open()) once both
    // are set up; the canvas keeps the control's Left, Top, Width and Height up to date.
    explicit FormattedTextCanvas(FormattedText& control, QWidget* parent = nullptr);
    ~FormattedTextCanvas() override;

    FormattedText& control() const { return control_; }

private:
    void syncBounds();

    FormattedText& control_;
};
