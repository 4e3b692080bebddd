/*
 * Shows a picture window that is built with a provisional size and filled later by open(). Both
 * ShowWindow() and the show event call open(), and opened_ makes every call after the first return
 * at once.
 */
#include "app/winAbout.h"

#include "app/AppVersion.h"
#include "common/FLM_Resources.h"
#include "app/LogoCanvas.h"
#include "app/PictureWindow.h"

#include <QPointer>

winAbout::winAbout(QWidget* parent) : QWidget(parent) {
    PictureWindow::setUp(this, 560, 330);
    setWindowTitle(QStringLiteral("About "));
    setAttribute(Qt::WA_DeleteOnClose);
    Canvas1 = new LogoCanvas(this);
    Canvas1->setGeometry(0, 0, 340, 211);
}

winAbout::~winAbout() = default;

void winAbout::open() {
    if (opened_)
        return;
    opened_ = true;
    setWindowTitle(QStringLiteral("About ") + AppVersion::LongVersion());
    m_pictLogo = FLM_Resources::GetPNG(QStringLiteral("Images/picAbout.png"));
    Canvas1->picture = m_pictLogo;
    PictureWindow::fitToPicture(this, Canvas1, m_pictLogo);
}

void winAbout::showEvent(QShowEvent* event) {
    open();
    QWidget::showEvent(event);
}

winAbout* winAbout::ShowWindow() {
    // Closing deletes the window, and QPointer then turns null, so the next call builds a new one.
    static QPointer<winAbout> one;
    if (!one)
        one = new winAbout;
    one->open();
    one->show();
    one->raise();
    one->activateWindow();
    return one;
}
