#pragma once
// The hidden one-line field of a prompter window that holds the keyboard focus and catches
// the keys: each press with an old key code goes to KeyDown, and a press KeyDown takes never
// enters the field. It takes no shortcut overrides, so the window's shortcuts (File > Close)
// still work while it has the focus. Its windows place it outside what they show, so its
// caret does not blink: a blink would wake the program twice a second for nothing seen.
#include "platform/Event.h"

#include <QLineEdit>

class PrompterKeyField : public QLineEdit {
    Q_OBJECT
public:
    explicit PrompterKeyField(QWidget* parent = nullptr);

    // The old key string of the press; true when taken.
    Event<bool(const QString& key)> KeyDown;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};
