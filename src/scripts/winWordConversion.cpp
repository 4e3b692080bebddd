/*
 * Shows a busy dialog with a Cancel button while a Word file is converted. The caller hands its
 * cancel function to Show, which returns at once, and reject calls it.
 */
#include "scripts/winWordConversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

winWordConversion::winWordConversion(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WordConversion"));
    setWindowTitle(QStringLiteral("Opening Word Document"));
    setWindowModality(Qt::ApplicationModal);
    auto* label = new QLabel(QStringLiteral("Converting \"%1\" from Word…").arg(name), this);
    // Busy: the converter tells nothing of its progress.
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &winWordConversion::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

void winWordConversion::Show(std::function<void()> cancel) {
    // Stored before the window appears, so a click on Cancel finds it.
    m_oCancel = std::move(cancel);
    show();
}

// Escape and the window's close button arrive here as well as Cancel, so each way of dismissing
// the dialog also ends the conversion.
void winWordConversion::reject() {
    if (m_oCancel)
        m_oCancel();
    QDialog::reject();
}
