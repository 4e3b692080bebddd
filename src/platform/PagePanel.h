#pragma once
// A page panel: a number of pages of the panel's size, of which the one at Value (from 0)
// shows. Controls on a page are the page widget's children.
#include <QWidget>
#include <vector>

class PagePanel : public QWidget {
public:
    // A panel of count empty pages, page 0 shown.
    explicit PagePanel(int count, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(pages_.size()); }
    // The page at index (from 0); nullptr outside.
    QWidget* page(int index) const;
    int Value() const { return value_; }
    // Shows the page at index; an index without a page changes nothing.
    void setValue(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> pages_; // children of the panel
    int value_ = 0;
};
