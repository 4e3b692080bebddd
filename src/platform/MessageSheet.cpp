/*
 * Turns a request into a modal QMessageBox, waits for it to close and reports the pressed button
 * as a number. The optional buttons exist only when their captions are not empty. A handler kept
 * in a function-local static takes over completely while it is set.
 */
#include "platform/MessageSheet.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace {

std::function<int(const MessageSheetRequest&)>& handlerSlot() {
    static std::function<int(const MessageSheetRequest&)> handler;
    return handler;
}

QMessageBox::Icon iconOf(MessageSheetRequest::Icon icon) {
    switch (icon) {
    case MessageSheetRequest::Icon::Stop: return QMessageBox::Critical;
    case MessageSheetRequest::Icon::Note: return QMessageBox::Information;
    case MessageSheetRequest::Icon::Caution: return QMessageBox::Warning;
    case MessageSheetRequest::Icon::Question: return QMessageBox::Question;
    case MessageSheetRequest::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int showMessageSheet(const MessageSheetRequest& request) {
    // The handler's number is returned as it is, without a range check, and there is no way for it
    // to fall back to the real box.
    if (handlerSlot())
        return handlerSlot()(request);
    QMessageBox box(request.window);
    box.setIcon(iconOf(request.icon));
    // Titles and file names reach the text: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.message);
    box.setInformativeText(request.explanation);
    box.setWindowModality(request.window ? Qt::WindowModal : Qt::ApplicationModal);
    QAbstractButton* action = box.addButton(request.actionCaption.isEmpty() ? QStringLiteral("OK")
                                                                             : request.actionCaption,
                                            QMessageBox::AcceptRole);
    QAbstractButton* cancel = nullptr;
    QAbstractButton* alternate = nullptr;
    if (!request.cancelCaption.isEmpty()) {
        cancel = box.addButton(request.cancelCaption, QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    }
    if (!request.alternateCaption.isEmpty())
        alternate = box.addButton(request.alternateCaption, QMessageBox::DestructiveRole);
    // The cast is needed because action is held as QAbstractButton, while setDefaultButton takes a
    // QPushButton, which is what addButton made from the caption.
    box.setDefaultButton(qobject_cast<QPushButton*>(action));
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // Each comparison needs clicked to be non-null, since cancel and alternate may be null. With
    // only the action button present, a box closed without a click gives 0, not 2.
    if (clicked && clicked == action)
        return 1;
    if (clicked && clicked == cancel)
        return 2;
    if (clicked && clicked == alternate)
        return 3;
    return 0;
}

void setMessageSheetHandler(std::function<int(const MessageSheetRequest&)> handler) {
    handlerSlot() = std::move(handler);
}
