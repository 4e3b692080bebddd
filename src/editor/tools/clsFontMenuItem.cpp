/*
 * Shows a font name with its ampersands doubled but keeps the plain name in m_sFontName, which is
 * what Action passes on when the item is triggered; without an application object the choice does
 * nothing.
 */
#include "editor/tools/clsFontMenuItem.h"

#include "common/IApplicationServices.h"
#include "platform/MenuItemAccess.h"

namespace {

QString escaped(QString name) { return name.replace(QLatin1Char('&'), QStringLiteral("&&")); }

} // namespace

clsFontMenuItem::clsFontMenuItem(const QString& fontName, QObject* parent)
    : QAction(escaped(fontName), parent), m_sFontName(fontName) {
    MenuItemAccess::setAutoEnable(this, false);
    setEnabled(true);
    connect(this, &QAction::triggered, this, [this] { (void)Action(); });
}

bool clsFontMenuItem::Action() {
    if (IApplicationServices* services = IApplicationServices::Get())
        services->FormatFont(m_sFontName);
    return false;
}
