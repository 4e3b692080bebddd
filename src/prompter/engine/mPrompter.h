#pragma once
// The prompter's standby window on the talent screen.
class QWidget;

namespace mPrompter {
// Dual-screen prompting is in force: the DualScreenMode and FullScreenMode preferences both
// hold (dual-screen prompting needs full-screen mode).
bool DualScreenMode();
// Shows the standby window on the talent screen beside window's screen when dual-screen mode
// is in force, else closes it. Not built yet: shows nothing.
void ShowStandBy(QWidget* window);
// Closes the standby window when one is open.
void CloseStandBy();
} // namespace mPrompter
