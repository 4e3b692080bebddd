#pragma once
// The colour picker: the prompt as its title, a colour in and the chosen colour out. Tests
// answer through setColorPickerHandler instead of the screen.
#include "platform/Color.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Shows the picker application-modal and waits; the chosen colour, or nullopt when cancelled.
std::optional<Color> selectColor(const QString& prompt, const Color& initial, QWidget* parent = nullptr);
// While set, the handler answers every picker; pass nullptr to remove it.
void setColorPickerHandler(std::function<std::optional<Color>(const QString& prompt, const Color& initial)> handler);
