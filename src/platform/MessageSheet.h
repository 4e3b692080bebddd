#pragma once
// Message dialogs for the document windows: a "sheet" is window-modal on its window, run
// synchronously; without a window the dialog is application-modal. Tests answer through
// setMessageSheetHandler.
#include <QString>
#include <functional>

class QWidget;

struct MessageSheetRequest {
    enum class Icon { Stop = 0, Note = 1, Caution = 2, None = 3, Question = 4 };
    QWidget* window = nullptr; // the sheet's window; null: application-modal
    Icon icon = Icon::None;
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK"); // always shown, the default button
    QString cancelCaption;                         // shown when not empty; Escape presses it
    QString alternateCaption;                      // shown when not empty
};

// Shows the dialog and waits: 1 action, 2 cancel, 3 alternate, 0 otherwise.
int showMessageSheet(const MessageSheetRequest& request);
// Puts handler in place of the real dialogs; an empty function restores them.
void setMessageSheetHandler(std::function<int(const MessageSheetRequest&)> handler);
