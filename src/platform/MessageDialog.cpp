/*
 * Builds a QMessageBox from the dialog's fields, runs it modally and maps the clicked button back
 * to a Result. Both public entry points go through run and differ only in the window they pass,
 * which becomes the parent and decides the modality. A responder, when set, is asked before any
 * box is made.
 */
#include "platform/MessageDialog.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

MessageDialog::Responder& responder() {
    static MessageDialog::Responder r;
    return r;
}

QMessageBox::Icon iconFor(int kind) {
    switch (kind) {
    case MessageDialog::Stop: return QMessageBox::Critical;
    case MessageDialog::Note: return QMessageBox::Information;
    case MessageDialog::Caution: return QMessageBox::Warning;
    case MessageDialog::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

void MessageDialog::setResponderForTesting(Responder r) { responder() = std::move(r); }

MessageDialog::Result MessageDialog::showModal() { return run(nullptr); }

MessageDialog::Result MessageDialog::showSheet(QWidget* window) { return run(window); }

MessageDialog::Result MessageDialog::run(QWidget* window) {
    if (responder())
        if (auto answer = responder()(*this))
            return *answer;

    QMessageBox box(window);
    box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    box.setIcon(iconFor(kind));
    // File names and user text reach these texts: never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(message);
    if (!explanation.isEmpty()) {
        box.setInformativeText(explanation);
        // The format set above governs the main text only. This label is found by Qt's internal
        // object name and exists only once an informative text has been set, so the search has to
        // follow that call.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }

    // Added even when it is not to be visible, so that the box has a default button; it is hidden
    // again further down.
    QPushButton* action = box.addButton(actionButton.caption, QMessageBox::AcceptRole);
    action->setObjectName(kActionName);
    box.setDefaultButton(action);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (alternateButton.visible) {
        alternate = box.addButton(alternateButton.caption, QMessageBox::DestructiveRole);
        alternate->setObjectName(kAlternateName);
    }
    if (cancelButton.visible) {
        cancel = box.addButton(cancelButton.caption, QMessageBox::RejectRole);
        cancel->setObjectName(kCancelName);
        box.setEscapeButton(cancel);
    }
    if (!actionButton.visible)
        action->hide();

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Tested before the comparisons because alternate and cancel stay null when their buttons are
    // not shown: a null clicked would otherwise equal a null alternate and be reported as
    // Alternate.
    if (!clicked)
        return Result::None;
    if (clicked == action)
        return Result::Action;
    if (clicked == alternate)
        return Result::Alternate;
    if (clicked == cancel)
        return Result::Cancel;
    return Result::None;
}
