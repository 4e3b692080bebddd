/*
 * Shows a modal menu and returns the chosen item's own text, unless an installed handler answers
 * first.
 */
#include "platform/PopupMenuChooser.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

std::function<std::optional<QString>(const PopupMenuRequest&)>& handlerSlot() {
    static std::function<std::optional<QString>(const PopupMenuRequest&)> handler;
    return handler;
}

} // namespace

std::optional<QString> popUpMenu(const PopupMenuRequest& request) {
    if (handlerSlot())
        return handlerSlot()(request);
    QMenu menu(request.parent);
    for (const QString& text : request.items) {
        QString caption = text;
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu.addAction(caption);
        // The caption has its ampersands doubled, so the original text travels as the action's
        // data: "A & B" is shown from "A && B" but returned unchanged.
        action->setData(text);
        // Compared by text, so equal items are all checked.
        if (text == request.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return std::nullopt;
    return chosen->data().toString();
}

void setPopupMenuHandler(std::function<std::optional<QString>(const PopupMenuRequest&)> handler) {
    handlerSlot() = std::move(handler);
}
