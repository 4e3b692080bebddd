#pragma once
// The Standby tab's panel: a switch for the custom standby picture, its preview, a Select
// button and the chosen file's name. It holds the picture until Save writes it into the store
// (never the preferences file directly); the preferences window calls load and Save.
#include <QString>
#include <QWidget>
#include <memory>

class Graphics;
class Picture;
class QCheckBox;
class QLabel;
class QPushButton;

class ccStandbyImage : public QWidget {
public:
    explicit ccStandbyImage(QWidget* parent = nullptr);
    ~ccStandbyImage() override;

    static constexpr int kWidth = 615;
    static constexpr int kHeight = 363;

    // Fills the panel from the store; a stored picture that does not decode leaves the
    // panel's picture as it was.
    void load();
    // Writes "CustomStandbyImageUse", "CustomStandbyImageName" and "CustomStandbyImageData"
    // (the picture encoded anew, "" without one).
    void Save();

    // The message shown when a chosen file is not taken.
    static QString UnreadableMessage() {
        return QStringLiteral("The selected file could not be opened as a picture.");
    }

    std::shared_ptr<Picture> picStandby;
    // The preview copy, scaled to the canvas on the first paint that needs it.
    std::shared_ptr<Picture> picResizePicStandby;
    QString sStandbyImageName;

    QCheckBox* chkStandby;
    QWidget* cvsImage;
    QPushButton* pbStandbySelect;
    QLabel* lblStandbyName;

    // Draws the preview into g (the canvas's own context).
    void cvsImage_Paint(Graphics& g);

private:
    void pbStandbySelect_Action();
    void lblStandbyName_Open();
    void SelectImage();
};
