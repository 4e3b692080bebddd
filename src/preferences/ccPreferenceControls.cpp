#include "preferences/ccPreferenceControls.h"

ccPreferenceControls::ccPreferenceControls(QWidget* parent) : QWidget(parent) { resize(kWidth, kHeight); }

void ccPreferenceControls::LoadKeys() {}
