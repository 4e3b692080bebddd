#include "editor/tools/clsFontMenuItem.h"

#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"

namespace {

QString escaped(QString name) { return name.replace(QLatin1Char('&'), QStringLiteral("&&")); }

} // namespace

clsFontMenuItem::clsFontMenuItem(const QString& fontName, QObject* parent)
    : QAction(escaped(fontName), parent), m_sFontName(fontName) {
    TelvaneMenuBar::SetAutoEnable(this, false);
    setEnabled(true);
    connect(this, &QAction::triggered, this, [this] { (void)Action(); });
}

bool clsFontMenuItem::Action() {
    if (Telvane* app = App())
        app->FormatFontAction(m_sFontName);
    return false;
}
