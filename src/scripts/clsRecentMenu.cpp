/*
 * A menu takes "&" as its shortcut mark, so the text doubles it.
 */
#include "scripts/clsRecentMenu.h"

clsRecentMenu::clsRecentMenu(const QString& caption, QObject* parent) : QAction(parent), m_sCaption(caption) {
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    setText(shown);
}
