/*
 * Keeps a stack of equally sized child widgets and shows one of them at a time, resizing them all
 * with the panel.
 */
#include "platform/PagePanel.h"

#include <QResizeEvent>

PagePanel::PagePanel(int count, QWidget* parent) : QWidget(parent) {
    for (int i = 0; i < count; ++i) {
        auto* page = new QWidget(this);
        page->setGeometry(rect());
        page->setVisible(i == 0);
        pages_.push_back(page);
    }
}

QWidget* PagePanel::page(int index) const {
    return index >= 0 && index < PanelCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

void PagePanel::setValue(int index) {
    // An index without a page stops here, so a panel made with no pages never reaches
    // pages_[value_].
    if (!page(index) || index == value_)
        return;
    pages_[static_cast<size_t>(value_)]->hide();
    value_ = index;
    pages_[static_cast<size_t>(value_)]->show();
}

void PagePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Hidden pages too: controls on them are placed through their page's place.
    for (QWidget* page : pages_)
        page->setGeometry(0, 0, event->size().width(), event->size().height());
}
