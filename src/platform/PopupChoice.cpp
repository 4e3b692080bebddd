/*
 * Shows a modal menu of texts and maps the chosen action back to its index; an installed handler
 * answers instead, before a menu is built.
 */
#include "platform/PopupChoice.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

// A function-local static exists from its first use, so a handler may be set at any time.
std::function<int(const QStringList&, int)>& handlerSlot() {
    static std::function<int(const QStringList&, int)> handler;
    return handler;
}

} // namespace

int popUpChoice(const QStringList& items, int checked, QWidget* parent) {
    if (handlerSlot())
        return handlerSlot()(items, checked);
    QMenu menu(parent);
    std::vector<QAction*> actions;
    for (int i = 0; i < items.size(); ++i) {
        // Item texts are values, never mnemonics.
        QString text = items[i];
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu.addAction(text);
        action->setCheckable(true);
        action->setChecked(i == checked);
        actions.push_back(action);
    }
    // A dismissed menu gives a null action, which matches no entry, so the loop falls through to
    // -1.
    QAction* chosen = menu.exec(QCursor::pos());
    for (int i = 0; i < int(actions.size()); ++i)
        if (actions[i] == chosen)
            return i;
    return -1;
}

void setPopupChoiceHandler(std::function<int(const QStringList&, int)> handler) { handlerSlot() = std::move(handler); }
