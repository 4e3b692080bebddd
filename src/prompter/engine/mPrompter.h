#pragma once
// The prompter's display helpers: whether dual-screen prompting is in force, which screen a
// window is on and which other screen the talent gets, and the one standby window that
// covers the talent screen while scripts are open.
class QWidget;
class winPrompterStandby;

namespace mPrompter {
// Dual-screen prompting is in force: the DualScreenMode and FullScreenMode preferences both
// hold (dual-screen prompting needs full-screen mode).
bool DualScreenMode();
// primary: the last screen (Screens::list() index) whose bounds strictly hold the centre of
// window's geometry; other: the last screen that does not. An index no screen was written to
// keeps the caller's value, except that one naming no present screen afterwards becomes 0
// (primary) or -1 (other). True when other names a screen other than primary.
bool FindScreens(const QWidget* window, int& primary, int& other);
// The same for a window rectangle in global pixels.
bool FindScreens(int left, int top, int width, int height, int& primary, int& other);
// Fits window, its frame included, into the available area of the screen that holds the
// centre of near's geometry (the primary screen without near, or when no screen holds it):
// shrunk to that area when larger, down to its minimum size, and centred in it.
void PlaceInAvailableArea(QWidget* window, const QWidget* near);
// Vertical sync is available (the old system-version test; always so here).
bool IsSnowLeopard();
// With dual-screen mode in force and a screen beside window's: the standby window covers
// that screen (made and shown when absent, else moved and refreshed). Otherwise closes it.
// Every later change of the screens does the same for window, until CloseStandBy.
void ShowStandBy(const QWidget* window);
// Closes the standby window when one is open; screen changes bring none back.
void CloseStandBy();
// The open standby window; null while there is none.
winPrompterStandby* StandBy();
} // namespace mPrompter
