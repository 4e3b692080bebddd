#pragma once
// The standby window that covers the talent screen with the standby picture. Least form: the
// picture chosen by the preferences and centred; sizing to the screen, mirroring and the
// frame come with the standby window's own work.
#include <QWidget>
#include <memory>

class Picture;

class winPrompterStandby : public QWidget {
public:
    explicit winPrompterStandby(QWidget* parent = nullptr);
    ~winPrompterStandby() override;

    // The custom picture when "CustomStandbyImageUse" holds and its data decodes, else the
    // built-in "Images/picStandby.png"; the canvas takes the picture's size.
    void LoadImage();
    // Centres the canvas in the window (integer halves, negative for a larger picture).
    void PositionControls();

    std::shared_ptr<Picture> m_pictStandBy;
    QWidget* cvStandBy;
};
