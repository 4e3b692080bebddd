#pragma once
// The standby window: a frameless grey window over the talent screen that shows the standby
// picture centred, mirrored as the mirror preferences say at each paint, in a one-pixel
// frame. The display helpers make, place and close the one standby window.
#include <QWidget>
#include <memory>

class Picture;

class winPrompterStandby : public QWidget {
public:
    // Made and loaded (its open), at the design size 648 x 435; not shown yet.
    explicit winPrompterStandby(QWidget* parent = nullptr);
    ~winPrompterStandby() override;

    // The custom picture when "CustomStandbyImageUse" holds and its data is a PNG within
    // the picture limits, else the built-in "Images/picStandby.png"; the canvas takes the
    // picture's size (it keeps its size when neither loads).
    void LoadImage();
    // Centres the canvas in the window (integer halves, negative for a larger picture).
    void PositionControls();

    // The picture as loaded, never mirrored; null when none could be loaded.
    std::shared_ptr<Picture> m_pictStandBy;
    QWidget* cvStandBy;
};
