#pragma once
// A control drawn entirely by its class, with the old canvas's event model: MouseDown answers
// whether the control takes the press, and only a taken press is followed by MouseDrag and
// MouseUp (Qt delivers move and release after every press; they are dropped here otherwise).
// The control repaints when its window's activity or its own enabled state changes.
#include <QWidget>
#include <memory>

class Graphics;
class Picture;

class DrawnControl : public QWidget {
public:
    explicit DrawnControl(QWidget* parent = nullptr);
    ~DrawnControl() override;

    // True while the control's window is the active window.
    bool Active() const;
    // Redraw now / at the next paint, without erasing first.
    void Refresh();
    void Invalidate();

    // A picture given by the window layout; the control may take it over when it opens.
    std::shared_ptr<Picture> Backdrop;

    // Runs the control's Open once; the first show does it when the owner did not.
    void open();
    bool isOpened() const { return opened_; }

protected:
    // Coordinates are the control's pixels; drag and release may lie outside it.
    virtual bool MouseDown(int x, int y);
    virtual void MouseDrag(int x, int y);
    virtual void MouseUp(int x, int y);
    virtual void Paint(Graphics& g);
    virtual void Open() {}

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool opened_ = false;
    bool pressTaken_ = false;
};
