#pragma once
// An editable combo box of point sizes (9, 10, 12, 14, 18, 24, 32, 48, 72) that takes only
// digits, Backspace and Delete from the keyboard. It reports only what the user accepts: a
// picked row, Return or Enter, leaving the box; a size of 0 or above 1000 is refused and the
// accepted size shown again. Assigning FontSize from code shows the size and raises nothing.
//
// Life: construct; open() (the rows) runs at the latest when the box is first shown.
#include "platform/Event.h"

#include <QComboBox>
#include <QStringList>

class cboFontSizeComboBox : public QComboBox {
public:
    explicit cboFontSizeComboBox(QWidget* parent = nullptr);

    // "9" … "72".
    static QStringList StandardSizes();
    // The largest size the box accepts, points.
    static constexpr int kMaxSize = 1000;
    // Replaces the rows by the standard sizes (the box's opening); later calls change nothing.
    void open();

    // The accepted size in points; 0 until set.
    int FontSize() const { return m_iFontSize; }
    // Shows size (its row selected when there is one) when it differs; raises nothing.
    void setFontSize(int size);

    // Raised once for each new size the user accepts; FontSize already returns it.
    Event<void()> FontSizeChanged;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetTextAndSelect(const QString& text);
    void ProcessChange();
    int FindListItem(const QString& text) const;
    // The box's text read as a number, the fraction dropped; 0 for no number.
    int TypedSize() const;

    int m_iFontSize = 0;
    bool m_bOpened = false;
};
