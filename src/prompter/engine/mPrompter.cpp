#include "prompter/engine/mPrompter.h"

#include "app/mPreferences.h"

namespace mPrompter {
bool DualScreenMode() { return mPreferences::DualScreenMode() && mPreferences::FullScreenMode(); }
void ShowStandBy(QWidget*) {}
void CloseStandBy() {}
} // namespace mPrompter
