#pragma once
// A pop-up menu of plain text items at the mouse pointer, one of them checked, that answers the
// chosen item's text. Tests answer through setPopupMenuHandler instead of the screen.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

struct PopupMenuRequest {
    QWidget* parent = nullptr; // the window the menu belongs to (may be null)
    QStringList items;         // in menu order; shown as they are ("&" is a character)
    QString checked;           // the item shown with a check mark ("" for none)
};

// Pops the menu up at the pointer and waits; the chosen item's text, nullopt when dismissed.
std::optional<QString> popUpMenu(const PopupMenuRequest& request);
// While set, the handler answers every pop-up; pass nullptr to remove it.
void setPopupMenuHandler(std::function<std::optional<QString>(const PopupMenuRequest&)> handler);
