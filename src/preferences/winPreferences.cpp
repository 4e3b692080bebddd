#include "preferences/winPreferences.h"

#include "app/mPreferences.h"

#include <QHBoxLayout>
#include <QPushButton>

winPreferences::winPreferences(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Preferences"));
    auto* layout = new QHBoxLayout(this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    layout->addStretch();
    layout->addWidget(btnCancel);
    layout->addWidget(btnOK);
    connect(btnOK, &QPushButton::clicked, this, [this] { OkAction(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelAction(); });
}

void winPreferences::DisplayFromPrompter(QWidget* window) { m_wPrompter = window; }

void winPreferences::OkAction() {
    mPreferences::Update();
    Cancelled = false;
    QDialog::accept();
}

void winPreferences::CancelAction() {
    Cancelled = true;
    QDialog::reject();
}

void winPreferences::reject() { CancelAction(); }
