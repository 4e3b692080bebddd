#pragma once
// The Support window: the Support picture with the product's name and version over it.
#include <QWidget>
#include <memory>

class LogoCanvas;
class Picture;
class QLabel;

class winSupport : public QWidget {
public:
    explicit winSupport(QWidget* parent = nullptr);
    ~winSupport() override;

    void open();
    static winSupport* ShowWindow();

    std::shared_ptr<Picture> m_pictLogo;
    LogoCanvas* Canvas1;
    QLabel* lblName;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool opened_ = false;
};
