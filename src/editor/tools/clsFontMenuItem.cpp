#include "editor/tools/clsFontMenuItem.h"

#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"

clsFontMenuItem::clsFontMenuItem(const QString& fontName, QObject* parent) : QAction(fontName, parent) {
    TelvaneMenuBar::SetAutoEnable(this, false);
    setEnabled(true);
    connect(this, &QAction::triggered, this, [this] {
        if (Telvane* app = App())
            app->FormatFontAction(text());
    });
}
