#pragma once
// A text field that lets only numeric keys through: digits, control keys, forward delete,
// the minus sign and one decimal separator ("," or ".") per field.
#include "platform/Event.h"

#include <QLineEdit>

class QKeyEvent;

class CNumbersOnly : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumbersOnly(QWidget* parent = nullptr);

    // Raised before the filter with the key's text; an owner that answers true rejects it.
    Event<bool(const QString& key)> KeyDown;

    // The filter: true rejects key (the key's text, its first character deciding).
    bool Event_KeyDown(const QString& key);
    // The field's text already holds a decimal separator.
    bool CheckIfTawice() const;

    // The old framework's text of a key press: printable keys their own text, the editing
    // and movement keys their control codes (Left 28, Right 29, Up 30, Down 31, Home 1,
    // End 4, Backspace 8, Tab 9, Return 13, Enter 3, Esc 27, Delete 127, Page Up 11,
    // Page Down 12); "" for a key without one (a modifier alone).
    static QString KeyText(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
