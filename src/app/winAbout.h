#pragma once
// The About window: the About picture, titled with the program's long version.
#include <QWidget>
#include <memory>

class LogoCanvas;
class Picture;

class winAbout : public QWidget {
public:
    explicit winAbout(QWidget* parent = nullptr);
    ~winAbout() override;

    // Sets the title, loads the picture and fits the window to it; once, and at the first
    // show when not called before.
    void open();

    // The one About window: made on first use (and anew after it closed), shown, brought to
    // the front.
    static winAbout* ShowWindow();

    std::shared_ptr<Picture> m_pictLogo;
    LogoCanvas* Canvas1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool opened_ = false;
};
