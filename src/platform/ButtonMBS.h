#pragma once
// An image button drawn from six state pictures (normal, mouse over, disabled, pressed,
// pressed disabled, pressed mouse over). Sticky buttons stay down while Value holds; Toggle
// flips Value at each click. Test* say which states the button follows: TestEnabled the
// enabled state, TestMouseOver the pointer above it, TestPressed the held mouse button.
// A click released over the button raises Action with the release point.
#include "platform/Event.h"

#include <QWidget>
#include <memory>

class Picture;

class ButtonMBS : public QWidget {
public:
    explicit ButtonMBS(QWidget* parent = nullptr);
    ~ButtonMBS() override;

    std::shared_ptr<Picture> ImageNormal, ImageMouseOver, ImageDisabled, ImagePressed, ImagePressedDisabled,
        ImagePressedMouseOver;
    bool Sticky = false;
    bool Toggle = false;
    bool TestEnabled = true;
    bool TestMouseOver = false;
    bool TestPressed = false;

    bool Value() const { return value_; }
    void setValue(bool value);

    // The picture shown in the present state (may be none).
    std::shared_ptr<Picture> CurrentImage() const;

    Event<void(int x, int y)> Action;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool value_ = false;
    bool held_ = false;
    bool over_ = false;
};
