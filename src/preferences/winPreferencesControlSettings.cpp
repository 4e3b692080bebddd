/*
 * Hand-places the binding panel and the Ok button, both children of the dialog, which deletes
 * them. Load is separate from construction and can be repeated to refresh the panel.
 */
#include "preferences/winPreferencesControlSettings.h"

#include "common/SystemFonts.h"
#include "common/mPreferences.h"
#include "preferences/ccPreferenceControls.h"

#include <QPushButton>

winPreferencesControlSettings::winPreferencesControlSettings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint) {
    setWindowTitle(QStringLiteral("Control Settings"));
    setFont(SystemFonts::System());
    // The dialog is still hidden, so Qt holds the resize event back until it is shown; by then
    // btnOK exists for resizeEvent to move.
    resize(kWidth, kHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setSizeGripEnabled(false);

    btnOK = new QPushButton(QStringLiteral("Ok"), this);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Action(); });
    ccPreferenceControls1 = new ccPreferenceControls(this);
    ccPreferenceControls1->setGeometry(20, 23, ccPreferenceControls::kWidth, ccPreferenceControls::kHeight);
    // Ok first in the keyboard order, then the panel's controls.
    setTabOrder(btnOK, ccPreferenceControls1->bbKey[0]);
    btnOK->setGeometry(537, 454, 80, 20);
}

winPreferencesControlSettings::~winPreferencesControlSettings() = default;

void winPreferencesControlSettings::Load() { ccPreferenceControls1->LoadKeys(); }

void winPreferencesControlSettings::btnOK_Action() {
    mPreferences::Update();
    accept();
}

// Only Ok moves, the panel stays at its fixed place: at a height of 600 the button's top is 600 -
// (487 - 454) = 567.
void winPreferencesControlSettings::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Ok keeps its distances to the bottom and right edges (20 and 13 at the stored size).
    btnOK->move(width() - (kWidth - 537), height() - (kHeight - 454));
}
