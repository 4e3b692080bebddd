/*
 * Ties a dialog to its window, then runs it through the installed handler or, without one, exec.
 */
#include "platform/SheetDialog.h"

namespace {

std::function<int(QDialog&)>& handlerSlot() {
    static std::function<int(QDialog&)> handler;
    return handler;
}

} // namespace

int runSheet(QDialog& dialog, QWidget* window) {
    // Reparenting without flags would reset them, so the dialog's own are passed back.
    if (window && dialog.parentWidget() != window)
        dialog.setParent(window, dialog.windowFlags());
    dialog.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    if (handlerSlot())
        return handlerSlot()(dialog);
    return dialog.exec();
}

void setSheetHandler(std::function<int(QDialog&)> handler) { handlerSlot() = std::move(handler); }
