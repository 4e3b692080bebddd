#pragma once
// A separator line: the widget's area filled with LineColor, BorderWidth pixels thick along
// its long side (a horizontal line when wider than high). Open runs once, at the first show
// or when the owner calls open().
#include "platform/Color.h"
#include "platform/Event.h"

#include <QWidget>

class LineMBS : public QWidget {
public:
    explicit LineMBS(QWidget* parent = nullptr);

    int BorderWidth = 1;
    Color LineColor = Color::black();
    bool Mirror = false;
    // Changes the colour and repaints.
    void setLineColor(Color color);

    void open();
    Event<void()> Open;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool opened_ = false;
};
