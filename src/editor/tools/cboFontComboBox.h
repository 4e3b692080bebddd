#pragma once
// An editable combo box of font names: the five most recently used fonts ("FontMRU_1" to
// "FontMRU_5", newest first), a separator, then every installed font, sorted. The user picks a
// row or types a name; a typed name that is no row is taken only after the user confirms it.
// The box reports only what the user accepts: a picked row, Return or Enter, leaving the box.
// Assigning Font from code shows the name and raises nothing.
//
// Life: construct; open() (rows and completion) runs at the latest when the box is first shown.
#include "platform/Event.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

class cboFontComboBox : public QComboBox {
public:
    explicit cboFontComboBox(QWidget* parent = nullptr);

    // The box's opening: switches the completion of typed names on and builds the rows.
    // Later calls change nothing.
    void open();

    // The accepted name; "" until set.
    QString Font() const { return m_sFont; }
    // Shows name (selecting its row when there is one) when it differs from Font (letter
    // case ignored); raises nothing and leaves the recently used fonts alone.
    void setFont(const QString& name);

    // Raised once for each name the user accepts; Font already returns it and it already
    // heads the recently used fonts.
    Event<void()> FontChanged;

    // The installed font families sorted without regard to case, each once, with "Arial",
    // "Times New Roman" and "Courier New" when fontconfig maps them to their metric twins.
    static QStringList InstalledFonts();
    // The recently used fonts from the settings, newest first, without empty entries.
    static QStringList GetMostRecentlyUsed();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Asks whether to use a font the system does not have; true only for "Yes".
    bool ShouldUseUnavailableFont();
    void SetTextAndSelect(const QString& text);
    void ProcessChange();
    // The first row whose text equals text (letter case ignored), separator included; -1.
    int FindListItem(const QString& text) const;
    void OnFontChanged();
    void AddMostRecentlyUsed(const QString& name);
    void InitFontList();

    QString m_sFont;
    bool m_bOpened = false;
};
