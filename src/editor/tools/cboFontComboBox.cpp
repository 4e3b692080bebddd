#include "editor/tools/cboFontComboBox.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

cboFontComboBox::cboFontComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    addItems(InstalledFonts());
    setCurrentIndex(-1);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { ProcessChange(); });
}

QStringList cboFontComboBox::InstalledFonts() {
    QStringList names = QFontDatabase::families();
    for (const QString& alias : {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                 QStringLiteral("Courier New")}) {
        QFont probe(alias);
        probe.setStyleStrategy(QFont::NoFontMerging);
        const QString resolved = QFontInfo(probe).family();
        if (resolved.compare(alias, Qt::CaseInsensitive) != 0 && resolved.startsWith(QStringLiteral("Liberation")))
            names << alias;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList unique;
    for (const QString& n : names)
        if (!n.isEmpty() && (unique.isEmpty() || unique.last().compare(n, Qt::CaseInsensitive) != 0))
            unique << n;
    return unique;
}

void cboFontComboBox::setFont(const QString& name) {
    if (name == m_sFont)
        return;
    m_sFont = name;
    SetTextAndSelect(name);
}

void cboFontComboBox::SetTextAndSelect(const QString& text) {
    const QSignalBlocker block(this);
    setCurrentIndex(findText(text, Qt::MatchFixedString));
    setEditText(text);
}

void cboFontComboBox::ProcessChange() {
    const QString text = currentText().trimmed();
    if (text.isEmpty()) {
        SetTextAndSelect(m_sFont);
        return;
    }
    if (text == m_sFont)
        return;
    m_sFont = text;
    FontChanged();
}

void cboFontComboBox::focusOutEvent(QFocusEvent* event) {
    if (currentText().trimmed() != m_sFont)
        ProcessChange();
    QComboBox::focusOutEvent(event);
}

void cboFontComboBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentText().trimmed() != m_sFont) {
        ProcessChange();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
