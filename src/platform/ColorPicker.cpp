/*
 * Answers a request for a colour from an installed handler if there is one, and otherwise from a
 * Qt dialog that blocks until it is closed.
 */
#include "platform/ColorPicker.h"

#include <QColorDialog>

namespace {

std::function<std::optional<Color>(const QString&, const Color&)>& handlerSlot() {
    static std::function<std::optional<Color>(const QString&, const Color&)> handler;
    return handler;
}

} // namespace

std::optional<Color> selectColor(const QString& prompt, const Color& initial, QWidget* parent) {
    // The handler's answer is final: its nullopt counts as a cancel and does not fall back to the
    // dialog.
    if (handlerSlot())
        return handlerSlot()(prompt, initial);
    QColorDialog dialog(initial.toQColor(), parent);
    dialog.setWindowTitle(prompt);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return std::nullopt;
    return Color::fromQColor(chosen);
}

void setColorPickerHandler(std::function<std::optional<Color>(const QString&, const Color&)> handler) {
    handlerSlot() = std::move(handler);
}
