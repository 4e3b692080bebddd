/*
 * Keeps the accepted name in m_sFont while the field may show something else the user is typing. A
 * picked row, Return or Enter, and loss of focus all lead to ProcessChange, which accepts the text
 * or puts the old name back. An accepted name passes through OnFontChanged, which updates the
 * stored recent fonts and the rows before it raises FontChanged. Rows and text are changed from
 * code under a signal blocker, so that such changes are not reported as the user's.
 */
#include "editor/tools/cboFontComboBox.h"

#include "common/FLM_Preferences.h"
#include "platform/MessageDialog.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

constexpr int kMaxRecent = 5;

QString recentKey(int position) { return QStringLiteral("FontMRU_%1").arg(position); }

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

cboFontComboBox::cboFontComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // With another policy Return would add the typed text as a row, and FindListItem would then
    // find a font that was never confirmed.
    setInsertPolicy(QComboBox::NoInsert);
    // Completion is switched on when the box opens.
    setCompleter(nullptr);
    // A picked row is the old Change event.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { ProcessChange(); });
}

void cboFontComboBox::open() {
    if (m_bOpened)
        return;
    m_bOpened = true;
    // The completer works on the box's own model, so it follows each later rebuild by
    // InitFontList.
    auto* completer = new QCompleter(model(), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    setCompleter(completer);
    InitFontList();
    SetTextAndSelect(m_sFont);
}

QStringList cboFontComboBox::InstalledFonts() {
    QStringList names = QFontDatabase::families();
    for (const QString& alias : {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                 QStringLiteral("Courier New")}) {
        QFont probe(alias);
        probe.setStyleStrategy(QFont::NoFontMerging);
        const QString resolved = QFontInfo(probe).family();
        // Asking for "Arial" and getting "Liberation Sans" adds "Arial"; getting any family not
        // named Liberation adds nothing, since that is no metric twin.
        if (!sameName(resolved, alias) && resolved.startsWith(QStringLiteral("Liberation")))
            names << alias;
    }
    // Sorting brings names that differ only in case together, so comparing with the last name kept
    // is enough to drop duplicates.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList unique;
    for (const QString& n : names)
        if (!n.isEmpty() && (unique.isEmpty() || !sameName(unique.last(), n)))
            unique << n;
    return unique;
}

QStringList cboFontComboBox::GetMostRecentlyUsed() {
    QStringList names;
    for (int i = 1; i <= kMaxRecent; ++i) {
        const QString name = FLM_Preferences::StringValue(recentKey(i), QString());
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

void cboFontComboBox::InitFontList() {
    const QSignalBlocker block(this);
    clear();
    const QStringList recent = GetMostRecentlyUsed();
    for (const QString& name : recent)
        addItem(name);
    // The separator row has no text: no accepted name ever equals it.
    if (!recent.isEmpty())
        insertSeparator(count());
    // A recent font that is also installed has two rows, and FindListItem answers the upper one. A
    // confirmed font that is not installed has a row while it stays among the recent ones, so it
    // is not asked about again.
    addItems(InstalledFonts());
}

int cboFontComboBox::FindListItem(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (sameName(itemText(i), text))
            return i;
    return -1;
}

void cboFontComboBox::SetTextAndSelect(const QString& text) {
    const QSignalBlocker block(this);
    // The index goes first: setting it overwrites the field with the row's text, or empties it for
    // -1.
    setCurrentIndex(FindListItem(text));
    setEditText(text);
}

void cboFontComboBox::setFont(const QString& name) {
    if (sameName(name, m_sFont))
        return;
    m_sFont = name;
    SetTextAndSelect(name);
}

void cboFontComboBox::ProcessChange() {
    const QString text = currentText().trimmed();
    if (text.isEmpty()) {
        SetTextAndSelect(m_sFont);
        return;
    }
    if (sameName(text, m_sFont))
        return;
    const QString previous = m_sFont;
    // Set before the question: while it is open Font already answers the new name.
    m_sFont = text;
    // The question is asked only for a name without a row. If the dialog takes the focus,
    // focusOutEvent finds the text equal to m_sFont and does not ask a second time.
    if (FindListItem(text) >= 0 || ShouldUseUnavailableFont()) {
        OnFontChanged();
        return;
    }
    m_sFont = previous;
    SetTextAndSelect(previous);
}

bool cboFontComboBox::ShouldUseUnavailableFont() {
    MessageDialog dialog;
    dialog.kind = MessageDialog::Question;
    dialog.message = QStringLiteral(
        "The font you selected is not available on your system. Would you like to use it anyway?");
    dialog.actionButton = {QStringLiteral("No"), true};
    dialog.alternateButton = {QStringLiteral("Yes"), true};
    dialog.cancelButton.visible = false;
    // Any result but "Yes" counts as a refusal, and ProcessChange restores the previous name.
    return dialog.showModal() == MessageDialog::Result::Alternate;
}

void cboFontComboBox::OnFontChanged() {
    AddMostRecentlyUsed(m_sFont);
    FontChanged();
}

void cboFontComboBox::AddMostRecentlyUsed(const QString& name) {
    const QStringList old = GetMostRecentlyUsed();
    if (!old.isEmpty() && sameName(old.first(), name))
        return;
    // With A, B, C, D, E stored, choosing C gives C, A, B, D, E, and choosing F gives F, A, B, C,
    // D.
    QStringList recent{name};
    for (const QString& entry : old) {
        if (recent.size() >= kMaxRecent)
            break;
        if (!sameName(entry, name))
            recent << entry;
    }
    for (int i = 0; i < recent.size(); ++i)
        FLM_Preferences::SetStringValue(recentKey(i + 1), recent.at(i));
    // The rebuild also empties the field, so the accepted name has to be shown again after it.
    InitFontList();
    SetTextAndSelect(m_sFont);
}

void cboFontComboBox::focusOutEvent(QFocusEvent* event) {
    // A pop-up of the box's own list takes the focus without leaving the box.
    if (event->reason() != Qt::PopupFocusReason && !sameName(currentText().trimmed(), m_sFont))
        ProcessChange();
    QComboBox::focusOutEvent(event);
}

void cboFontComboBox::showEvent(QShowEvent* event) {
    open();
    QComboBox::showEvent(event);
}

void cboFontComboBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !sameName(currentText().trimmed(), m_sFont)) {
        ProcessChange();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
