#include "editor/tools/cboFontSizeComboBox.h"

#include <QLineEdit>

cboFontSizeComboBox::cboFontSizeComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(StandardSizes());
    setCurrentIndex(0);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { FontSizeChanged(); });
    if (lineEdit())
        connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { FontSizeChanged(); });
}

QStringList cboFontSizeComboBox::StandardSizes() {
    return {"9", "10", "12", "14", "18", "24", "32", "48", "72"};
}

void cboFontSizeComboBox::open() {
    if (opened_)
        return;
    opened_ = true;
    clear();
    addItems(StandardSizes());
    setCurrentIndex(0);
}
