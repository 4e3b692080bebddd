/*
 * Sets up a flat tool button that leaves keyboard focus alone and passes clicks to Clicked.
 */
#include "platform/WindowToolbarButton.h"

WindowToolbarButton::WindowToolbarButton(QWidget* parent) : QToolButton(parent) {
    setToolTip(QStringLiteral("Toolbar"));
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setText(QStringLiteral("\u25AD"));
    connect(this, &QToolButton::clicked, this, [this] { (void)Clicked(); });
}
