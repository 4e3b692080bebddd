#pragma once
// The container of the speed slider: one clsMiniPrompterSlider that fills it, its value as
// Value, and its ValueChanged passed on.
#include "platform/Event.h"

#include <QWidget>

class clsMiniPrompterSlider;

class ccMiniSlider : public QWidget {
public:
    explicit ccMiniSlider(QWidget* parent = nullptr);

    clsMiniPrompterSlider* clsMiniPrompterSlider1() const { return slider_; }

    // Reads the inner slider's value.
    double Value();
    // Sets the inner slider's value (ValueChanged follows when it differs) and redraws it.
    void setValue(double value);

    Event<void()> ValueChanged;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void clsMiniPrompterSlider1_ValueChanged() { ValueChanged(); }

    double mValue = 0;
    clsMiniPrompterSlider* slider_;
};
