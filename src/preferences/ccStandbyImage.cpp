/*
 * Lets the user pick a standby picture, previews it and keeps the choice in the panel until Save.
 * load fills the controls and the picture from the preferences, SelectImage replaces them from a
 * file, and Save writes them back. Both ways of changing the picture end in update(), which makes
 * Qt send the canvas a paint event; the canvas hands that to cvsImage_Paint. The scaled preview is
 * made there on demand and reused by later paints.
 */
#include "preferences/ccStandbyImage.h"

#include "common/FLM_Preferences.h"
#include "common/FileTypeSets.h"
#include "common/SystemFonts.h"
#include "common/mPreferences.h"
#include "common/modGlobals.h"
#include "platform/FileChooser.h"
#include "platform/Graphics.h"
#include "platform/MessageDialog.h"
#include "platform/Picture.h"
#include "preferences/mStandbyImage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The preview canvas: erased to the window colour, then painted by its panel.
class StandbyCanvas : public QWidget {
public:
    // The panel is also the Qt parent and deletes the canvas with its other children, so the plain
    // pointer back to it needs no ownership.
    StandbyCanvas(ccStandbyImage* panel) : QWidget(panel), panel_(panel) {
        // Qt fills the background before each paint event, so the canvas is blank when the panel
        // draws nothing.
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Qt allows painting on a widget only during its paint event, so the context is made here
        // and lasts for this one call.
        Graphics g(this);
        panel_->cvsImage_Paint(g);
    }

private:
    ccStandbyImage* panel_;
};

} // namespace

ccStandbyImage::ccStandbyImage(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    const QFont font = SystemFonts::System();
    chkStandby = new QCheckBox(QStringLiteral("Use Custom Standby Image"), this);
    chkStandby->setGeometry(8, 0, 274, 20);
    chkStandby->setChecked(false);
    cvsImage = new StandbyCanvas(this);
    cvsImage->setGeometry(8, 29, 597, 293);
    pbStandbySelect = new QPushButton(QStringLiteral("Select"), this);
    pbStandbySelect->setGeometry(8, 334, 80, 20);
    pbStandbySelect->setAutoDefault(false);
    lblStandbyName = new QLabel(QStringLiteral("*"), this);
    lblStandbyName->setGeometry(100, 334, 505, 20);
    // A label guesses its format by default; a file name that looks like markup would be rendered
    // instead of shown literally.
    lblStandbyName->setTextFormat(Qt::PlainText);
    lblStandbyName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pal = lblStandbyName->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    lblStandbyName->setPalette(pal);
    // The casts give the list one element type, without which it could not be deduced. The canvas
    // shows no text and is left out.
    for (QWidget* w : {static_cast<QWidget*>(chkStandby), static_cast<QWidget*>(pbStandbySelect),
                       static_cast<QWidget*>(lblStandbyName)})
        w->setFont(font);
    setTabOrder(chkStandby, pbStandbySelect);
    connect(pbStandbySelect, &QPushButton::clicked, this, [this] { pbStandbySelect_Action(); });
    lblStandbyName_Open();
}

ccStandbyImage::~ccStandbyImage() = default;

void ccStandbyImage::lblStandbyName_Open() { lblStandbyName->setText(QString()); }

void ccStandbyImage::load() {
    chkStandby->setChecked(mPreferences::CustomStandbyImageUse());
    sStandbyImageName = mPreferences::CustomStandbyImageName();
    lblStandbyName->setText(sStandbyImageName);
    // Kept in a variable because an empty text and one that fails to decode are treated
    // differently below.
    const QString data = mPreferences::CustomStandbyImageData();
    if (auto picture = mStandbyImage::Decode(data)) {
        picStandby = std::move(picture);
        cvsImage->update();
    } else if (!data.isEmpty()) {
        // Data that holds no picture leaves none.
        picStandby.reset();
        cvsImage->update();
    }
}

void ccStandbyImage::Save() {
    FLM_Preferences::SetBooleanValue(QStringLiteral("CustomStandbyImageUse"), chkStandby->isChecked());
    FLM_Preferences::SetStringValue(QStringLiteral("CustomStandbyImageName"), sStandbyImageName);
    // Cleared first, so that without a picture no earlier data stays behind; with one, the encoded
    // text replaces the empty value at once. The name and the data are written even when the box
    // is unticked, so the choice survives being switched off.
    FLM_Preferences::SetStringValue(QStringLiteral("CustomStandbyImageData"), QString());
    if (picStandby)
        FLM_Preferences::SetStringValue(QStringLiteral("CustomStandbyImageData"),
                                        mStandbyImage::Encode(picStandby.get()));
}

void ccStandbyImage::pbStandbySelect_Action() { SelectImage(); }

void ccStandbyImage::SelectImage() {
    FileChooserRequest request;
    request.title = QStringLiteral("Select a Standby Picture");
    request.filter = ImageFileTypes::All();
    const std::optional<FileReference> chosen = chooseFile(request);
    // Covers both a cancelled chooser and a file that is gone by now; neither shows a message.
    if (!chosen || !chosen->exists())
        return;
    // Read into a local first: the panel's picture, name and preview change together, and only
    // once the file has proved readable.
    auto picture = mStandbyImage::ReadFile(chosen->absolutePath());
    if (!picture) {
        // A file that cannot serve keeps the previous choice.
        MessageDialog dialog;
        dialog.kind = MessageDialog::Caution;
        dialog.message = UnreadableMessage();
        dialog.showSheet(window());
        return;
    }
    picStandby = std::move(picture);
    sStandbyImageName = chosen->name();
    lblStandbyName->setText(sStandbyImageName);
    // cvsImage_Paint scales only when there is no copy, so the one made from the former picture
    // has to go or it would be drawn again.
    picResizePicStandby.reset();
    cvsImage->update();
}

void ccStandbyImage::cvsImage_Paint(Graphics& g) {
    if (!picStandby)
        return;
    const int W = cvsImage->width(), H = cvsImage->height();
    // The constructor fixes the canvas at 597 by 293, so one scaled copy serves repeated paints.
    if (!picResizePicStandby)
        picResizePicStandby = modGlobals::ResizePic(picStandby, W, H);
    if (picResizePicStandby) {
        // Centres the copy: one 390 wide and 293 high lands at x = 207 / 2 = 103 and y = 0.
        const int x = (W - picResizePicStandby->width()) / 2;
        const int y = (H - picResizePicStandby->height()) / 2;
        g.drawPicture(*picResizePicStandby, x, y);
    }
    // Drawn last so the frame lies over the picture's edges. It appears even if scaling gave no
    // copy, but not when no picture is held.
    g.drawRect(0, 0, W, H);
}
