#pragma once
// The splash window of start-up: its picture in a plain box, closed by a click on the
// picture or 3000 ms after the window became active.
#include "platform/Timer.h"

#include <QDialog>
#include <memory>

class LogoCanvas;
class Picture;

class winSplash : public QDialog {
public:
    explicit winSplash(QWidget* parent = nullptr);
    ~winSplash() override;

    // Loads the picture, sizes the window and its canvas to it and places the window (0.5,
    // 0.25 of its screen's free room); once, and at the first show when not called before.
    void open() override;
    // Shows the splash modally; returns when it has closed.
    void ShowModal();

    std::shared_ptr<Picture> m_pictLogo;
    LogoCanvas* cvLogo;
    Timer tmrClose;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void armClose();
    bool opened_ = false;
};
