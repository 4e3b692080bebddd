#pragma once
// A pop-up menu of text items at the mouse position, one item checked, that returns the chosen
// item's index. Tests answer through setPopupChoiceHandler instead of the screen.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Pops up items (in order) at the pointer with the item at checked (-1: none) checked and
// waits; the index of the chosen item, or -1 when the menu was dismissed.
int popUpChoice(const QStringList& items, int checked, QWidget* parent = nullptr);
// While set, the handler answers every pop-up; pass nullptr to remove it.
void setPopupChoiceHandler(std::function<int(const QStringList& items, int checked)> handler);
