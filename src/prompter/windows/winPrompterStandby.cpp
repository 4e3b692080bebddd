/*
 * Shows the standby picture on a child canvas in a frameless window. LoadImage picks the picture
 * and sizes the canvas to it, and PositionControls then centres that canvas, so it has to follow
 * each load or resize. The canvas reads picture and mirror preferences from their source whenever
 * it paints.
 */
#include "prompter/windows/winPrompterStandby.h"

#include "common/FLM_Resources.h"
#include "common/mPreferences.h"
#include "platform/Bytes.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "preferences/mStandbyImage.h"

namespace {

const Color kFrame(0x6A, 0x6A, 0x6A);

// The stored custom picture: Base64 (line breaks skipped) of PNG bytes only.
std::shared_ptr<Picture> customPicture(const QString& text) {
    const std::optional<QByteArray> bytes = base64Decode(text);
    // Data that is not Base64, or lacks the PNG signature, gives null, and LoadImage turns to the
    // built-in picture.
    if (!bytes || !bytes->startsWith("\x89PNG\r\n\x1a\n"))
        return nullptr;
    return mStandbyImage::FromBytes(*bytes);
}

class StandbyPictureCanvas : public QWidget {
public:
    explicit StandbyPictureCanvas(winPrompterStandby* window) : QWidget(window), window_(window) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const std::shared_ptr<Picture>& picture = window_->m_pictStandBy;
        if (!picture)
            return;
        const bool h = mPreferences::HorizontalMirror(), v = mPreferences::VerticalMirror();
        Graphics g(this);
        if (h || v) {
            // Mirrors a copy, so the loaded picture stays as it was and a changed preference needs
            // only a repaint.
            const Picture mirrored(picture->image().mirrored(h, v));
            g.drawPicture(mirrored, 0, 0);
        } else {
            g.drawPicture(*picture, 0, 0);
        }
        // Drawn after the picture, so the frame lies over its outermost pixels.
        g.setForeColor(kFrame);
        g.setPenWidth(1);
        g.setPenHeight(1);
        g.drawRect(0, 0, width(), height());
    }

private:
    winPrompterStandby* window_;
};

} // namespace

winPrompterStandby::winPrompterStandby(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The standby screen must not take the focus from the editor it appears beside.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xA0, 0xA1, 0xA3));
    setPalette(pal);
    setAutoFillBackground(true);
    resize(648, 435);
    cvStandBy = new StandbyPictureCanvas(this);
    cvStandBy->setGeometry(20, 20, 458, 249);
    LoadImage();
}

winPrompterStandby::~winPrompterStandby() = default;

void winPrompterStandby::LoadImage() {
    // Dropped first, so a failed load cannot leave the former picture in use. If the built-in one
    // is missing too, the canvas keeps its size and paints nothing.
    m_pictStandBy.reset();
    if (mPreferences::CustomStandbyImageUse() && !mPreferences::CustomStandbyImageData().isEmpty())
        m_pictStandBy = customPicture(mPreferences::CustomStandbyImageData());
    if (!m_pictStandBy)
        m_pictStandBy = FLM_Resources::GetPNG(QStringLiteral("Images/picStandby.png"));
    if (m_pictStandBy)
        cvStandBy->resize(m_pictStandBy->width(), m_pictStandBy->height());
    cvStandBy->update();
}

void winPrompterStandby::PositionControls() {
    // A window 1920 wide with a picture 800 wide puts the canvas at x = 560.
    cvStandBy->move((width() - cvStandBy->width()) / 2, (height() - cvStandBy->height()) / 2);
}
