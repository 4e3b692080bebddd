/*
 * Keeps one find and replace window that acts on whichever editor ScriptManager names as current.
 * Load shows it with or without the replace controls, and each activation refreshes the swatch
 * colours and the enabled state from that editor. A button press asks for the editor again, takes
 * the trimmed find text through takeFindText and leaves the search itself to the editor; the
 * outcome comes back as a text in stResult, with a beep when nothing is found. Closing destroys
 * the window, and the next Instance() builds a new one.
 */
#include "editor/tools/winScriptSearch.h"

#include "common/IApplicationServices.h"
#include "common/SystemFonts.h"
#include "common/clsPictureButton.h"
#include "scripts/clsScriptManager.h"
#include "common/mScriptEditorUtil.h"
#include "editor/window/winScriptEditor.h"
#include "platform/Beep.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace {
// The QPointer turns null when the closed window is deleted, which is how Instance() knows to make
// another; a plain pointer would dangle.
QPointer<winScriptSearch>& shared() {
    static QPointer<winScriptSearch> window;
    return window;
}
} // namespace

winScriptSearch* winScriptSearch::Instance() {
    if (!shared())
        shared() = new winScriptSearch;
    return shared();
}

winScriptSearch::winScriptSearch()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find"));
    setFixedSize(kWidth, kHeight);
    setFont(SystemFonts::System());

    // Labels are right-aligned to a common edge: 51 + 68 and 33 + 86 both end at 119, 12 pixels
    // before the fields at 131.
    auto label = [this](const char* text, int x, int y, int w) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(x, y, w, 20);
        return l;
    };
    auto button = [this](const char* text, int x, int w) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setGeometry(x, 127, w, 20);
        b->setAutoDefault(false);
        return b;
    };
    TL_Edit_SearchLabel = label("Find:", 51, 16, 68);
    efFind = new QLineEdit(this);
    efFind->setGeometry(131, 14, 331, 22);
    efFind->setToolTip(QStringLiteral("Enter a term to find in your script"));
    TL_Edit_ReplaceLabel = label("Replace with:", 33, 48, 86);
    efReplaceWith = new QLineEdit(this);
    efReplaceWith->setGeometry(131, 48, 331, 22);
    efReplaceWith->setToolTip(
        QStringLiteral("Enter a term to replace the search term if you'd like to replace it"));
    stResult = label("", 33, 80, 86);
    stResult->setEnabled(false);
    const int colourX[5] = {131, 161, 192, 223, 254};
    for (int i = 0; i < 5; ++i) {
        auto* c = new clsPictureButton(this);
        c->setGeometry(colourX[i], 80, 22, 22);
        c->HasBorder = true;
        // Without focus of their own, the swatches leave the keyboard in the field when clicked,
        // and Tab passes them by.
        c->setFocusPolicy(Qt::NoFocus);
        c->setToolTip(QStringLiteral("Change color of all matches"));
        // The swatch number is also the index into m_arcColor, so Activate must fill that list in
        // swatch order.
        c->Action = [this, i] { HandleColor(i); };
        cvColor[i] = c;
    }
    pbReplaceAll = button("Replace All", 20, 120);
    pbReplace = button("Replace", 153, 80);
    // The doubled ampersand shows as one; a single one would mark a shortcut letter.
    pbReplaceAndFind = button("Replace && Find", 245, 125);
    pbNext = button("Next", 382, 80);
    // Return typed in a field reaches a default button by itself only inside a QDialog. This is a
    // plain QWidget, so the returnPressed connections below do that work; click() has no effect
    // while the button is disabled.
    pbNext->setDefault(true);
    connect(pbNext, &QPushButton::clicked, this, [this] { pbNext_Action(); });
    connect(pbReplace, &QPushButton::clicked, this, [this] { pbReplace_Action(); });
    connect(pbReplaceAndFind, &QPushButton::clicked, this, [this] { pbReplaceAndFind_Action(); });
    connect(pbReplaceAll, &QPushButton::clicked, this, [this] { pbReplaceAll_Action(); });
    // Next is the default button: Return in either field presses it.
    connect(efFind, &QLineEdit::returnPressed, this, [this] { pbNext->click(); });
    connect(efReplaceWith, &QLineEdit::returnPressed, this, [this] { pbNext->click(); });
    setTabOrder(efFind, efReplaceWith);
    setTabOrder(efReplaceWith, pbNext);
    setTabOrder(pbNext, pbReplaceAll);
    setTabOrder(pbReplaceAll, pbReplace);
    setTabOrder(pbReplace, pbReplaceAndFind);
    // The window has no menu bar: the menus' shortcuts are added to it so that they reach the
    // commands from here too.
    if (IApplicationServices* services = IApplicationServices::Get())
        for (QAction* a : services->AllMenuItems())
            if (!a->isSeparator() && !a->menu() && !a->shortcut().isEmpty())
                addAction(a);
    m_handlers.Register(QStringLiteral("FileClose"), [this] { return close(); });
    Open();
}

QWidget* winScriptSearch::menuCommandWindow() {
    return ScriptManager ? ScriptManager->GetCurrentEditor() : nullptr;
}

void winScriptSearch::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Only an active find window hands over to the editor; closed while another window is in
    // front, it leaves the activation there.
    if (!isActiveWindow())
        return;
    if (auto* editor = dynamic_cast<winScriptEditor*>(menuCommandWindow()); editor && editor->isVisible())
        editor->Show();
}

void winScriptSearch::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget does not close on Escape as a QDialog does, so the key is handled here, and
    // only without modifiers.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void winScriptSearch::Open() { stResult->setText(QString()); }

// The find field, its label and Next stay visible in both modes. A result text from an earlier
// search is not cleared here.
void winScriptSearch::Load(bool replaceMode) {
    for (QWidget* w : {static_cast<QWidget*>(TL_Edit_ReplaceLabel), static_cast<QWidget*>(efReplaceWith),
                       static_cast<QWidget*>(stResult), static_cast<QWidget*>(pbReplaceAll),
                       static_cast<QWidget*>(pbReplace), static_cast<QWidget*>(pbReplaceAndFind)})
        w->setVisible(replaceMode);
    for (clsPictureButton* c : cvColor)
        c->setVisible(replaceMode);
    show();
    raise();
    activateWindow();
    // Already the active window: the activation that brings the colours up to date comes
    // from no event, so it runs here.
    if (isActiveWindow())
        Activate();
}

void winScriptSearch::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // This event comes on losing the activation as well as on gaining it; the second test keeps
    // only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Activate();
}

void winScriptSearch::Activate() {
    if (!ScriptManager)
        return;
    winScriptEditor* editor = ScriptManager->GetCurrentEditor();
    if (!editor) {
        EnableControls(false);
        return;
    }
    EnableControls(true);
    // Rebuilt each time, since the current editor may have changed: entry 0 is its default colour,
    // the markup colours follow from entry 1.
    m_arcColor.clear();
    m_arcColor.push_back(editor->DefaultColor());
    for (const Color& c : editor->MarkupColors())
        m_arcColor.push_back(c);
    // Five swatches need the default and at least four markup colours; with fewer, the icons stay
    // as they were.
    if (m_arcColor.size() >= 5) {
        for (int i = 0; i < 5; ++i)
            if (const auto icon = mScriptEditorUtil::ColorIcon(m_arcColor[static_cast<size_t>(i)], 16, 16))
                cvColor[i]->setIcon(icon);
        update();
    }
}

// The text fields stay usable without an editor; only the buttons and swatches are switched.
void winScriptSearch::EnableControls(bool enabled) {
    for (QPushButton* b : {pbNext, pbReplaceAll, pbReplace, pbReplaceAndFind})
        b->setEnabled(enabled);
    for (clsPictureButton* c : cvColor)
        c->setEnabled(enabled);
}

// In find-only mode stResult is hidden, so the beep is the only sign.
void winScriptSearch::NotFoundAlert() {
    stResult->setText(QStringLiteral("Not found"));
    systemBeep();
}

// Clears the last result before anything else, so an old message cannot pass for the new outcome.
// "  cue " is searched as "cue", and a field of blanks alone counts as not found.
bool winScriptSearch::takeFindText(QString& find) {
    stResult->setText(QString());
    find = efFind->text().trimmed();
    if (find.isEmpty()) {
        NotFoundAlert();
        return false;
    }
    return true;
}

void winScriptSearch::pbNext_Action() {
    winScriptEditor* editor = ScriptManager ? ScriptManager->GetCurrentEditor() : nullptr;
    QString find;
    // The editor is tested first: without one, the old result stays and nothing beeps.
    if (!editor || !takeFindText(find))
        return;
    if (!editor->FindNext(find))
        NotFoundAlert();
}

void winScriptSearch::pbReplace_Action() {
    winScriptEditor* editor = ScriptManager ? ScriptManager->GetCurrentEditor() : nullptr;
    QString find;
    if (!editor || !takeFindText(find))
        return;
    // The editor replaces only a selection that equals the find text, ignoring case; otherwise
    // nothing changes and no message appears. The replacement goes in untrimmed, so its outer
    // blanks count.
    editor->Replace(find, efReplaceWith->text());
}

void winScriptSearch::pbReplaceAndFind_Action() {
    winScriptEditor* editor = ScriptManager ? ScriptManager->GetCurrentEditor() : nullptr;
    QString find;
    if (!editor || !takeFindText(find))
        return;
    // False speaks of the search after the replacement: "Not found" can follow a replacement that
    // did take place.
    if (!editor->ReplaceAndFind(find, efReplaceWith->text()))
        NotFoundAlert();
}

void winScriptSearch::pbReplaceAll_Action() {
    winScriptEditor* editor = ScriptManager ? ScriptManager->GetCurrentEditor() : nullptr;
    QString find;
    if (!editor || !takeFindText(find))
        return;
    // No match is no alert here: the result simply reads "0 replaced".
    const int count = editor->ReplaceAll(find, efReplaceWith->text());
    stResult->setText(QStringLiteral("%1 replaced").arg(count));
}

void winScriptSearch::HandleColor(int index) {
    winScriptEditor* editor = ScriptManager ? ScriptManager->GetCurrentEditor() : nullptr;
    if (!editor)
        return;
    // The list is empty until an activation has found an editor, and may be shorter than the row
    // of swatches: with three entries, swatches 3 and 4 do nothing.
    if (index < 0 || index >= static_cast<int>(m_arcColor.size()))
        return;
    QString find;
    if (!takeFindText(find))
        return;
    const int count = editor->ColorAll(find, m_arcColor[static_cast<size_t>(index)]);
    stResult->setText(QStringLiteral("%1 colored").arg(count));
}
