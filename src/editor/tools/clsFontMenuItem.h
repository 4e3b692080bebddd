#pragma once
// An item of the Format > Font submenu for one font name: choosing it applies the font to the
// current script editor through the application object. The name shows as it is ("&" is a
// character, not a mnemonic); automatic enabling is off.
#include <QAction>
#include <QString>

class clsFontMenuItem : public QAction {
public:
    explicit clsFontMenuItem(const QString& fontName, QObject* parent = nullptr);

    // The font's name (the item's text without the mnemonic escapes).
    QString FontName() const { return m_sFontName; }
    // Hands the name to Telvane.FormatFontAction; false: the command counts as not handled.
    bool Action();

private:
    QString m_sFontName;
};
