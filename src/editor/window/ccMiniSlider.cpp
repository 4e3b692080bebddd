/*
 * Wraps one inner slider that holds the real value: reads and writes go through to it, and its
 * change event is raised again as the container's own.
 */
#include "editor/window/ccMiniSlider.h"

#include "editor/window/clsMiniPrompterSlider.h"

ccMiniSlider::ccMiniSlider(QWidget* parent) : QWidget(parent) {
    resize(300, 50);
    setFocusPolicy(Qt::NoFocus);
    slider_ = new clsMiniPrompterSlider(this);
    slider_->setGeometry(0, 0, 300, 50);
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->ValueChanged = [this] { clsMiniPrompterSlider1_ValueChanged(); };
}

double ccMiniSlider::Value() {
    // Read afresh here, because a change made in the slider does not update mValue.
    mValue = slider_->Value();
    return mValue;
}

void ccMiniSlider::setValue(double value) {
    mValue = value;
    slider_->setValue(value);
    slider_->Invalidate();
}

void ccMiniSlider::resizeEvent(QResizeEvent* event) {
    // Locked to all four sides: the slider always fills the container.
    slider_->setGeometry(0, 0, width(), height());
    QWidget::resizeEvent(event);
}
