#include "prompter/windows/PrompterKeyField.h"

#include "platform/KeyCodes.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

PrompterKeyField::PrompterKeyField(QWidget* parent) : QLineEdit(parent) { setFrame(true); }

bool PrompterKeyField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        return false;
    }
    return QLineEdit::event(event);
}

void PrompterKeyField::focusInEvent(QFocusEvent* event) {
    // The line edit's own focus-in starts the caret's blink; the field stays empty, so it
    // has nothing else to do on focus.
    QWidget::focusInEvent(event);
}

void PrompterKeyField::keyPressEvent(QKeyEvent* event) {
    const auto key = KeyCodes::fromQt(event->key(), event->modifiers(), event->text());
    if (key && KeyDown(key->key)) {
        event->accept();
        return;
    }
    event->ignore();
}

void PrompterKeyField::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters arrive as typed keys, one each.
    for (const uint c : event->commitString().toUcs4())
        KeyDown(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
    event->accept();
}
