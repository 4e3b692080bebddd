#include "prompter/windows/winPrompterStandby.h"

#include "app/FLM_Resources.h"
#include "app/mPreferences.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "preferences/mStandbyImage.h"

namespace {

class StandbyPictureCanvas : public QWidget {
public:
    StandbyPictureCanvas(winPrompterStandby* window) : QWidget(window), window_(window) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!window_->m_pictStandBy)
            return;
        Graphics g(this);
        g.drawPicture(*window_->m_pictStandBy, 0, 0);
    }

private:
    winPrompterStandby* window_;
};

} // namespace

winPrompterStandby::winPrompterStandby(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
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
    m_pictStandBy.reset();
    if (mPreferences::CustomStandbyImageUse() && !mPreferences::CustomStandbyImageData().isEmpty())
        m_pictStandBy = mStandbyImage::Decode(mPreferences::CustomStandbyImageData());
    if (!m_pictStandBy)
        m_pictStandBy = FLM_Resources::GetPNG(QStringLiteral("Images/picStandby.png"));
    if (m_pictStandBy)
        cvStandBy->resize(m_pictStandBy->width(), m_pictStandBy->height());
    cvStandBy->update();
}

void winPrompterStandby::PositionControls() {
    cvStandBy->move((width() - cvStandBy->width()) / 2, (height() - cvStandBy->height()) / 2);
}
