#pragma once
// Accessors of the menu items other code changes by name: each finds the item of that name
// anywhere in the application's menu bar (nullptr when it is missing).
class QAction;

QAction* EditUndo();
QAction* EditRedo();
QAction* EditCut();
QAction* EditCopy();
QAction* EditPaste();
QAction* EditClear();
QAction* FileOpenRecent();
QAction* FormatFont();
QAction* WindowMenu();
QAction* WindowZoom();
QAction* WindowMinimize();
QAction* HelpHelp();
QAction* HelpDividerHelp();
QAction* HelpDividerAbout();
QAction* HelpDividerEnd();
