/*
 * Filters each key press before the line edit sees it. keyPressEvent turns the press into a key
 * string through KeyText, Event_KeyDown judges that string, and a rejected press is accepted as an
 * event so that it goes no further. Text that arrives by another way, such as pasting, does not
 * pass the filter.
 */
#include "prompter/windows/CNumbersOnly.h"

#include <QKeyEvent>

CNumbersOnly::CNumbersOnly(QWidget* parent) : QLineEdit(parent) {}

bool CNumbersOnly::CheckIfTawice() const {
    const QString t = text();
    return t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('.'));
}

bool CNumbersOnly::Event_KeyDown(const QString& key) {
    // The owner can only add a rejection: its false still leaves the key to the tests below.
    if (KeyDown.isHandled() && KeyDown(key))
        return true;
    if (key.isEmpty())
        return true;
    const uint code = key.at(0).unicode();
    // Strings are compared here, so "5" lies between "0" and "9" while "a" sorts after "9".
    if ((key >= QLatin1String("0") && key <= QLatin1String("9")) || code < 32 || code == 127 ||
        key == QLatin1String("-"))
        return false;
    // With "3.5" in the field a further "," is rejected; with "35" it passes.
    if (code == 44 || code == 46)
        return CheckIfTawice();
    return true;
}

QString CNumbersOnly::KeyText(const QKeyEvent& event) {
    auto code = [](int c) { return QString(QChar(c)); };
    switch (event.key()) {
    case Qt::Key_Left:
        return code(28);
    case Qt::Key_Right:
        return code(29);
    case Qt::Key_Up:
        return code(30);
    case Qt::Key_Down:
        return code(31);
    case Qt::Key_Home:
        return code(1);
    case Qt::Key_End:
        return code(4);
    case Qt::Key_Backspace:
        return code(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return code(9);
    case Qt::Key_Return:
        return code(13);
    case Qt::Key_Enter:
        return code(3);
    case Qt::Key_Escape:
        return code(27);
    case Qt::Key_Delete:
        return code(127);
    case Qt::Key_PageUp:
        return code(11);
    case Qt::Key_PageDown:
        return code(12);
    default:
        return event.text();
    }
}

void CNumbersOnly::keyPressEvent(QKeyEvent* event) {
    const QString key = KeyText(*event);
    // Shortcuts with Ctrl (select all, copy, paste) are not typed keys.
    if (key.isEmpty() || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (Event_KeyDown(key)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
