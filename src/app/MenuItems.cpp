/*
 * Looks up menu items by fixed names in the one TelvaneMenuBar, sparing callers the spelling. Each
 * call asks the menu bar afresh and keeps nothing. The names are plain strings, so renaming an
 * item in the menu bar alone still compiles and the accessor then gives nullptr; callers test for
 * that, as Telvane::Open does.
 */
#include "app/MenuItems.h"

#include "app/TelvaneMenuBar.h"

QAction* EditUndo() { return TelvaneMenuBar::Instance().Item(QStringLiteral("EditUndo")); }
QAction* EditRedo() { return TelvaneMenuBar::Instance().Item(QStringLiteral("EditRedo")); }
QAction* EditCut() { return TelvaneMenuBar::Instance().Item(QStringLiteral("EditCut")); }
QAction* EditCopy() { return TelvaneMenuBar::Instance().Item(QStringLiteral("EditCopy")); }
QAction* EditPaste() { return TelvaneMenuBar::Instance().Item(QStringLiteral("EditPaste")); }
QAction* EditClear() { return TelvaneMenuBar::Instance().Item(QStringLiteral("EditClear")); }
QAction* FileOpenRecent() { return TelvaneMenuBar::Instance().Item(QStringLiteral("FileOpenRecent")); }
// Telvane has a member of this name that returns the QMenu; inside that class a plain FormatFont()
// call means the member.
QAction* FormatFont() { return TelvaneMenuBar::Instance().Item(QStringLiteral("FormatFont")); }
QAction* WindowMenu() { return TelvaneMenuBar::Instance().Item(QStringLiteral("WindowMenu")); }
QAction* WindowZoom() { return TelvaneMenuBar::Instance().Item(QStringLiteral("WindowZoom")); }
QAction* WindowMinimize() { return TelvaneMenuBar::Instance().Item(QStringLiteral("WindowMinimize")); }
QAction* HelpHelp() { return TelvaneMenuBar::Instance().Item(QStringLiteral("HelpHelp")); }
QAction* HelpDividerHelp() { return TelvaneMenuBar::Instance().Item(QStringLiteral("HelpDividerHelp")); }
QAction* HelpDividerAbout() { return TelvaneMenuBar::Instance().Item(QStringLiteral("HelpDividerAbout")); }
QAction* HelpDividerEnd() { return TelvaneMenuBar::Instance().Item(QStringLiteral("HelpDividerEnd")); }
