#pragma once
// The combo box of font sizes: the nine standard sizes, any other typed; reports the sizes
// the user accepts.
#include "platform/Event.h"

#include <QComboBox>
#include <QStringList>

class cboFontSizeComboBox : public QComboBox {
public:
    explicit cboFontSizeComboBox(QWidget* parent = nullptr);

    // "9" … "72".
    static QStringList StandardSizes();
    // Replaces the rows by the standard sizes (the box's opening).
    void open();

    // Raised once for each size the user accepts.
    Event<void()> FontSizeChanged;

private:
    bool opened_ = false;
};
