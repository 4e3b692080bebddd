/*
 * Lays out two buttons, gives them the cancel and default roles and lets Return, Enter and Escape
 * click whichever button holds the matching role. The roles are read at each key press, so a later
 * change of role, visibility or enabling takes effect without new shortcuts.
 */
#include "common/FLM_ccOKCancel.h"

#include "common/SystemFonts.h"

#include <QShortcut>

FLM_ccOKCancel::FLM_ccOKCancel(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    pbLeft = new FLM_PushButton(this);
    pbLeft->setGeometry(0, 0, 80, 20);
    pbRight = new FLM_PushButton(this);
    pbRight->setGeometry(92, 0, 80, 20);
    for (FLM_PushButton* b : {pbLeft, pbRight}) {
        b->setFont(SystemFonts::System());
        b->setFocusPolicy(Qt::StrongFocus);
        // The roles are the container's own: a focused button must not take Return.
        b->setAutoDefault(false);
    }
    setTabOrder(pbLeft, pbRight);
    connect(pbLeft, &QPushButton::clicked, this, [this] { pbLeft_Action(); });
    connect(pbRight, &QPushButton::clicked, this, [this] { pbRight_Action(); });
}

void FLM_ccOKCancel::pbLeft_Open() {
    pbLeft->setText(QStringLiteral("Cancel"));
    pbLeft->setCancel(true);
    pbLeft->setDefault(false);
}

void FLM_ccOKCancel::pbRight_Open() {
    pbRight->setText(QStringLiteral("OK"));
    pbRight->setCancel(false);
    pbRight->setDefault(true);
}

void FLM_ccOKCancel::open() {
    if (opened_)
        return;
    opened_ = true;
    pbLeft_Open();
    pbRight_Open();
    installKeys();
    // Last, so that the owner's Open can replace the captions and roles set above.
    Open(this);
}

void FLM_ccOKCancel::showEvent(QShowEvent* event) {
    open();
    installKeys();
    QWidget::showEvent(event);
}

void FLM_ccOKCancel::installKeys() {
    QWidget* host = window();
    // One set of shortcuts per host: Qt treats two equal ones in a window as ambiguous and
    // activates neither.
    if (!host || host == keysHost_)
        return;
    keysHost_ = host;
    // Shortcuts of the host window: they fire wherever the focus is inside it.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* s = new QShortcut(QKeySequence(key), host);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this] { returnPressed(); });
        // The host owns the shortcut and may outlive this widget, so it is deleted along with the
        // widget.
        connect(this, &QObject::destroyed, s, &QObject::deleteLater);
    }
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), host);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { escapePressed(); });
    connect(this, &QObject::destroyed, esc, &QObject::deleteLater);
}

void FLM_ccOKCancel::returnPressed() {
    for (FLM_PushButton* b : {pbLeft, pbRight})
        if (b->isDefault() && b->isVisible() && b->isEnabled()) {
            // click() emits clicked, so the key runs the same action as the mouse.
            b->click();
            return;
        }
}

void FLM_ccOKCancel::escapePressed() {
    for (FLM_PushButton* b : {pbLeft, pbRight})
        if (b->isCancel() && b->isVisible() && b->isEnabled()) {
            b->click();
            // Stops after one click: the action may have changed the roles, and one key press must
            // not click both buttons.
            return;
        }
}
