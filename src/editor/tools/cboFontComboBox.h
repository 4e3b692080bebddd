#pragma once
// An editable combo box of font names that reports the names the user accepts. Least form:
// the installed fonts, sorted without regard to case; the recently used fonts and the
// confirmation of unknown names come with the font choosers' own work.
#include "platform/Event.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

class cboFontComboBox : public QComboBox {
public:
    explicit cboFontComboBox(QWidget* parent = nullptr);

    // The accepted name; "" until set.
    QString Font() const { return m_sFont; }
    // Shows name (selecting its row when there is one); raises nothing.
    void setFont(const QString& name);

    // Raised once for each name the user accepts (a picked row, Return, leaving the box);
    // Font already returns it.
    Event<void()> FontChanged;

    // The installed font families sorted without regard to case, each once, with "Arial",
    // "Times New Roman" and "Courier New" when fontconfig resolves them.
    static QStringList InstalledFonts();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ProcessChange();
    void SetTextAndSelect(const QString& text);

    QString m_sFont;
};
