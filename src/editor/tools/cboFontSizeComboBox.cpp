/*
 * Reads the field as a whole number of points and keeps the accepted size in m_iFontSize, apart
 * from what is shown. A picked row, Return or Enter, and loss of focus lead to ProcessChange,
 * which restores the old size or stores the new one and raises FontSizeChanged. The key filter
 * sees only typed characters and pasted text goes around it, so ProcessChange checks the range
 * itself.
 */
#include "editor/tools/cboFontSizeComboBox.h"

#include "platform/KeyCodes.h"
#include "platform/Numbers.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

cboFontSizeComboBox::cboFontSizeComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // A picked row is the old Change event.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { ProcessChange(); });
}

QStringList cboFontSizeComboBox::StandardSizes() {
    return {"9", "10", "12", "14", "18", "24", "32", "48", "72"};
}

void cboFontSizeComboBox::open() {
    if (m_bOpened)
        return;
    m_bOpened = true;
    const QSignalBlocker block(this);
    clear();
    addItems(StandardSizes());
    // A size assigned before the opening survives the change of rows; 0, no size yet, shows as an
    // empty field.
    SetTextAndSelect(m_iFontSize == 0 ? QString() : QString::number(m_iFontSize));
}

void cboFontSizeComboBox::showEvent(QShowEvent* event) {
    open();
    QComboBox::showEvent(event);
}

void cboFontSizeComboBox::setFontSize(int size) {
    if (size == m_iFontSize)
        return;
    m_iFontSize = size;
    SetTextAndSelect(QString::number(size));
}

int cboFontSizeComboBox::FindListItem(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void cboFontSizeComboBox::SetTextAndSelect(const QString& text) {
    const QSignalBlocker block(this);
    // A size without a row, such as 11, gives index -1, which empties the field; the text is
    // therefore set afterwards.
    setCurrentIndex(FindListItem(text));
    setEditText(text);
}

int cboFontSizeComboBox::TypedSize() const { return truncateToInt(toDouble(currentText(), 0)); }

void cboFontSizeComboBox::ProcessChange() {
    const int size = TypedSize();
    // 1 and 1000 are accepted, 0 and 1001 refused. Text that is no number reads as 0 and is
    // refused the same way.
    if (size <= 0 || size > kMaxSize) {
        SetTextAndSelect(QString::number(m_iFontSize));
        return;
    }
    if (size == m_iFontSize)
        return;
    m_iFontSize = size;
    // Shows the number actually taken: a pasted "12.7" becomes "12" before the event is raised.
    SetTextAndSelect(QString::number(size));
    FontSizeChanged();
}

void cboFontSizeComboBox::focusOutEvent(QFocusEvent* event) {
    // The box's own list opening takes the focus too, and must not accept a half-typed size.
    if (event->reason() != Qt::PopupFocusReason && TypedSize() != m_iFontSize)
        ProcessChange();
    QComboBox::focusOutEvent(event);
}

void cboFontSizeComboBox::keyPressEvent(QKeyEvent* event) {
    const std::optional<KeyCodes::OldKey> key = KeyCodes::fromQt(event->key(), event->modifiers(), event->text());
    if (!key || key->key.isEmpty()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const int code = key->code;
    if (code == KeyCodes::Return || code == KeyCodes::Enter || code == 10) {
        if (TypedSize() != m_iFontSize) {
            ProcessChange();
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
        return;
    }
    // Only typed characters are filtered: shortcuts and the editing and moving keys reach the
    // field as in any text field.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    // Compares with '0' to '9' because QChar::isDigit would also let digits of other scripts
    // through.
    const bool digit = typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9');
    if (!command && printable && !digit) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
