/*
 * Shows a picture window with a text label lying over its canvas. The constructor lays out canvas
 * and label, and open() later loads the picture, fits the window and shifts the label, once per
 * window. ShowWindow() keeps a single window alive and calls open() before showing it.
 */
#include "app/winSupport.h"

#include "app/AppVersion.h"
#include "common/FLM_Resources.h"
#include "app/LogoCanvas.h"
#include "app/PictureWindow.h"
#include "common/SystemFonts.h"

#include <QLabel>
#include <QPointer>

winSupport::winSupport(QWidget* parent) : QWidget(parent) {
    PictureWindow::setUp(this, 560, 300);
    setWindowTitle(QStringLiteral("Support"));
    setAttribute(Qt::WA_DeleteOnClose);
    Canvas1 = new LogoCanvas(this);
    Canvas1->setGeometry(0, 0, 340, 211);
    // A child of the canvas: its coordinates count from the canvas's corner and it is painted
    // above the picture.
    lblName = new QLabel(AppVersion::LongVersion(), Canvas1);
    lblName->setGeometry(153, 30, 173, 20);
    QFont font = SystemFonts::System();
    font.setBold(true);
    lblName->setFont(font);
    lblName->setTextFormat(Qt::PlainText);
    lblName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblName->setWordWrap(false);
    lblName->setTextInteractionFlags(Qt::NoTextInteraction);
    lblName->setAttribute(Qt::WA_TranslucentBackground);
    lblName->setAutoFillBackground(false);
    QPalette pal = lblName->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    lblName->setPalette(pal);
}

winSupport::~winSupport() = default;

void winSupport::open() {
    if (opened_)
        return;
    opened_ = true;
    m_pictLogo = FLM_Resources::GetPNG(QStringLiteral("Images/picSupport.png"));
    Canvas1->picture = m_pictLogo;
    PictureWindow::fitToPicture(this, Canvas1, m_pictLogo);
    // A relative move, from the constructor's 153 to 165; the opened_ guard keeps it from adding
    // up.
    lblName->move(lblName->x() + 12, lblName->y());
}

void winSupport::showEvent(QShowEvent* event) {
    open();
    QWidget::showEvent(event);
}

winSupport* winSupport::ShowWindow() {
    // Turns null when the closed window is deleted, so no stale pointer is used.
    static QPointer<winSupport> one;
    if (!one)
        one = new winSupport;
    one->open();
    one->show();
    one->raise();
    one->activateWindow();
    return one;
}
