/*
 * Runs a frameless dialog that open() fills with its picture and that closes on a click or when
 * its timer fires. The constructor wires both ways of closing but leaves the timer off; armClose()
 * starts it from the show and activation events.
 */
#include "app/winSplash.h"

#include "common/FLM.h"
#include "common/FLM_Resources.h"
#include "app/LogoCanvas.h"
#include "platform/Picture.h"

#include <QEvent>

winSplash::winSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(601, 392);
    cvLogo = new LogoCanvas(this);
    cvLogo->setGeometry(0, 0, 587, 383);
    cvLogo->MouseDownEvent = [this](int, int) { close(); };
    tmrClose.setPeriod(3000);
    tmrClose.setMode(Timer::Mode::Off);
    tmrClose.Action = [this] { close(); };
}

winSplash::~winSplash() = default;

void winSplash::open() {
    if (opened_)
        return;
    opened_ = true;
    m_pictLogo = FLM_Resources::GetPNG(QStringLiteral("Images/picSplash.png"));
    cvLogo->picture = m_pictLogo;
    // Without a picture the constructor's 601 by 392 size stays and no place is chosen here.
    if (m_pictLogo) {
        // Resize first: the canvas and the placing below both use the window's new size.
        setFixedSize(m_pictLogo->width(), m_pictLogo->height());
        cvLogo->setGeometry(0, 0, width(), height());
        FLM::PositionOnScreen(this, 0.5, 0.25);
    }
}

void winSplash::ShowModal() {
    open();
    exec();
}

void winSplash::armClose() { tmrClose.setMode(Timer::Mode::Single); }

void winSplash::showEvent(QShowEvent* event) {
    open();
    // Armed at the show too: without a window manager the splash may never become active.
    armClose();
    QDialog::showEvent(event);
}

void winSplash::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        armClose();
    QDialog::changeEvent(event);
}
