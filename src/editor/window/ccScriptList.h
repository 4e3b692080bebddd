#pragma once
// The script list panel beside the page panel: the open scripts in their running order.
#include <QWidget>

class ccScriptList : public QWidget {
public:
    explicit ccScriptList(QWidget* parent = nullptr);
    void open() {}
};
