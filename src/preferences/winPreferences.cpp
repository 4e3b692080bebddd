#include "preferences/winPreferences.h"

#include "app/Telvane.h"
#include "app/mPreferences.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

winPreferences::winPreferences(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Preferences"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Last Check:"), this));
    lblLastThisCheck = new QLabel(this);
    lblLastThisCheck->setObjectName(QStringLiteral("lblLastThisCheck"));
    row->addWidget(lblLastThisCheck, 1);
    btnCheckNow = new QPushButton(QStringLiteral("Check Now"), this);
    row->addWidget(btnCheckNow);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnCheckNow, &QPushButton::clicked, this, [] {
        if (Telvane* app = App())
            app->HandleCheckForUpdates(true);
    });
}

void winPreferences::Display() { lblLastThisCheck->setText(mPreferences::SoftwareUpdateLastCheck()); }
