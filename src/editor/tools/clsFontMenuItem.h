#pragma once
// An item of the Format > Font submenu: its text is the font's name; choosing it applies the
// font to the current editor through the application object.
#include <QAction>

class clsFontMenuItem : public QAction {
public:
    explicit clsFontMenuItem(const QString& fontName, QObject* parent = nullptr);
};
