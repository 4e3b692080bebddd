// The editor window's menu handlers and its enabling pass, its file commands and its Help and
// Info buttons.
#include "editor/window/winScriptEditor.h"

#include "common/IApplicationServices.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "editor/tools/ftcScriptEditor.h"
#include "platform/MenuItemAccess.h"
#include "platform/RuntimeException.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QAction>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

// Shows the print dialog for the given printer and returns true only if the user accepts; the
// choices made are left in that printer. It is a static, replaceable function, so a replacement
// counts for every editor window.
std::function<bool(QPrinter&)> winScriptEditor::printDialog = [](QPrinter& printer) {
    QPrintDialog dialog(&printer);
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
};

// Returns the application's own printer object by reference, not a copy, so what the user chooses
// in the print dialog is written into it. A missing application and a missing printer end in the
// same exception, and callers need no null test.
QPrinter& winScriptEditor::PageSetup() {
    IApplicationServices* services = IApplicationServices::Get();
    QPrinter* setup = services ? services->PageSetup() : nullptr;
    if (!setup)
        throw NilObjectException(QStringLiteral("winScriptEditor.PageSetup: no application"));
    return *setup;
}

// Connects menu item names with the window's functions. The names are the keys by which a command
// finds its handler, so they must match the menu items letter for letter.
void winScriptEditor::AddMenuHandlers() {
    MenuHandlerRegistry& r = menuHandlers();
    const std::pair<const char*, bool (winScriptEditor::*)()> table[] = {
        {"AlignmentCenter", &winScriptEditor::_AlignmentCenter_Action},
        {"AlignmentLeft", &winScriptEditor::_AlignmentLeft_Action},
        {"AlignmentRight", &winScriptEditor::_AlignmentRight_Action},
        {"EditFind", &winScriptEditor::_EditFind_Action},
        {"EditFindAndReplace", &winScriptEditor::_EditFindAndReplace_Action},
        {"EditSpellCheck", &winScriptEditor::_EditSpellCheck_Action},
        {"FileClose", &winScriptEditor::_FileClose_Action},
        {"FilePrint", &winScriptEditor::_FilePrint_Action},
        {"FileReverttoSaved", &winScriptEditor::_FileReverttoSaved_Action},
        {"FileSave", &winScriptEditor::_FileSave_Action},
        {"FileSaveAs", &winScriptEditor::_FileSaveAs_Action},
        {"LineSpacing_1", &winScriptEditor::_LineSpacing_1_Action},
        {"LineSpacing_15", &winScriptEditor::_LineSpacing_15_Action},
        {"LineSpacing_2", &winScriptEditor::_LineSpacing_2_Action},
        {"LineSpacing_25", &winScriptEditor::_LineSpacing_25_Action},
        {"LineSpacing_3", &winScriptEditor::_LineSpacing_3_Action},
        {"Size10", &winScriptEditor::_Size10_Action},
        {"Size12", &winScriptEditor::_Size12_Action},
        {"Size14", &winScriptEditor::_Size14_Action},
        {"Size18", &winScriptEditor::_Size18_Action},
        {"Size24", &winScriptEditor::_Size24_Action},
        {"Size32", &winScriptEditor::_Size32_Action},
        {"Size48", &winScriptEditor::_Size48_Action},
        {"Size72", &winScriptEditor::_Size72_Action},
        {"Size9", &winScriptEditor::_Size9_Action},
        {"StyleBold", &winScriptEditor::_StyleBold_Action},
        {"StyleItalic", &winScriptEditor::_StyleItalic_Action},
        {"StylePlain", &winScriptEditor::_StylePlain_Action},
        {"StyleStrikeThrough", &winScriptEditor::_StyleStrikeThrough_Action},
        {"StyleUnderline", &winScriptEditor::_StyleUnderline_Action},
    };
    // A lambda cannot portably capture a structured binding by name in C++17, so the pointer is
    // copied into h. The copy also outlives the local table.
    for (const auto& [name, handler] : table)
        r.Register(QString::fromLatin1(name), [this, h = handler] { return (this->*h)(); });
    // The script's Edit items, for when the focus is on another control of the window (a
    // swatch, a size box): the text control answers them there too.
    for (const char* name : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        r.Register(QString::fromLatin1(name), [this, item = QString::fromLatin1(name)] {
            // Without a control or an open document the answer is false and the command is not
            // passed on; otherwise the control's own answer is returned.
            return m_ftcScript && m_ftcScript->getDoc() && m_ftcScript->handleMenuCommand(item);
        });
    // WindowMinimize and WindowZoom are the base's, registered with it.
}

// Brings the menus in line with the script and the selection. Items are only ever enabled directly
// here: one that is not available, such as FileSave for an unchanged script, is left as it stands
// and must have been disabled beforehand. Ticks, by contrast, are written both on and off.
void winScriptEditor::EnableMenuItems() {
    // Also protects the calls below: IsFileSaveActionAvailable and IsFileRevertActionAvailable
    // throw when there is no script.
    if (!m_oScript)
        return;
    IApplicationServices* services = IApplicationServices::Get();
    // Gives null when there is no application, which the enable helper below simply passes over.
    auto item = [services](const QString& name) { return services ? services->MenuItem(name) : nullptr; };
    auto enable = [&](const char* name) {
        if (QAction* a = item(QString::fromLatin1(name)))
            a->setEnabled(true);
    };
    auto mark = [&](const char* name, bool on) { MenuItemAccess::setChecked(item(QString::fromLatin1(name)), on); };

    // The Edit items follow the script after every step, wherever the focus is.
    if (m_ftcScript && m_ftcScript->getDoc())
        m_ftcScript->callEnableMenuItems();
    if (IsFileSaveAsActionAvailable())
        enable("FileSaveAs");
    if (IsFileSaveActionAvailable())
        enable("FileSave");
    if (IsFileRevertActionAvailable())
        enable("FileReverttoSaved");

    FTDocument* doc = getDoc();
    // These starting values stay in force when the selection is empty. Zero is neither an
    // alignment (1 to 3) nor one of the menu's sizes, so no alignment, size or style is ticked
    // then.
    int alignment = 0, size = 0;
    QString font;
    bool bold = false, italic = false, underline = false, strike = false;
    if (!HasEmptySelection()) {
        bold = doc->selectionBold(false);
        italic = doc->selectionItalic(false);
        underline = doc->selectionUnderline(false);
        strike = doc->selectionStrikethrough(false);
        alignment = doc->selectionAlignment(0);
        font = doc->selectionFontName(QString());
        size = doc->selectionFontSize(0);
    }
    const FTParagraph* first = doc->getParagraph(0).get();
    // Line spacing is read from the document's first paragraph, not from the selection. If that
    // paragraph has 1.5, LineSpacing_15 is ticked wherever the caret is; a document without
    // paragraphs counts as 1.0.
    const double spacing = first ? first->getLineSpacing() : 1.0;

    mark("EditSpellCheck", m_ftcScript->SpellCheckEnabled);
    mark("AlignmentCenter", alignment == 2);
    mark("AlignmentRight", alignment == 3);
    mark("AlignmentLeft", alignment == 1);
    // Comparing doubles with == works here because 1, 1.5, 2, 2.5 and 3 are exact in binary. A
    // spacing in between, such as 1.2, ticks none of the five.
    mark("LineSpacing_1", spacing == 1.0);
    mark("LineSpacing_15", spacing == 1.5);
    mark("LineSpacing_2", spacing == 2.0);
    mark("LineSpacing_25", spacing == 2.5);
    mark("LineSpacing_3", spacing == 3.0);
    for (const char* name : {"StyleBold", "StyleItalic", "StyleUnderline", "StyleStrikethrough", "StylePlain"})
        enable(name);
    mark("StyleBold", bold);
    mark("StyleItalic", italic);
    mark("StyleUnderline", underline);
    mark("StyleStrikethrough", strike);
    for (const char* name : {"EditFind", "EditFindAndReplace", "FilePrint"})
        enable(name);
    if (QMenu* fonts = services ? services->Menu(QStringLiteral("FormatFont")) : nullptr) {
        for (QAction* a : fonts->actions()) {
            if (a->isSeparator())
                continue;
            a->setEnabled(true);
            QString name = a->text();
            // In Qt menu text a literal ampersand is written twice, since a single one marks the
            // shortcut letter. A font shown as A&&B has to become A&B before it can equal the
            // document's font name.
            name.replace(QStringLiteral("&&"), QStringLiteral("&"));
            MenuItemAccess::setChecked(a, name.compare(font, Qt::CaseInsensitive) == 0);
        }
    }
    const int sizes[] = {9, 10, 12, 14, 18, 24, 32, 48, 72};
    // Clears every size before one is ticked below. With size 18 only Size18 ends up ticked; with
    // 20, which has no item, none does.
    for (int s : sizes) {
        QAction* a = item(QStringLiteral("Size%1").arg(s));
        if (!a)
            continue;
        a->setEnabled(true);
        MenuItemAccess::setChecked(a, false);
    }
    for (int s : sizes)
        if (s == size)
            MenuItemAccess::setChecked(item(QStringLiteral("Size%1").arg(s)), true);
}

// ---- File commands ----

static clsScript& scriptOf(const std::shared_ptr<clsScript>& script) {
    // Turns a missing script into an exception that the caller can catch, instead of a null
    // access.
    if (!script)
        throw NilObjectException(QStringLiteral("winScriptEditor: no script"));
    return *script;
}

void winScriptEditor::FileSaveAction() {
    // The local copy keeps the script alive until Save returns, even if m_oScript is replaced or
    // cleared during the call. The Save As and Revert commands hold it in the same way.
    const std::shared_ptr<clsScript> keep = m_oScript;
    (void)scriptOf(keep).Save();
}

void winScriptEditor::FileSaveAsAction() {
    const std::shared_ptr<clsScript> keep = m_oScript;
    (void)scriptOf(keep).SaveAs();
}

void winScriptEditor::FileRevertAction() {
    const std::shared_ptr<clsScript> keep = m_oScript;
    (void)scriptOf(keep).Revert();
}

bool winScriptEditor::IsFileSaveActionAvailable() const {
    const clsScript& s = scriptOf(m_oScript);
    // A script that has never been saved can be saved even without changes; a saved one only once
    // it has been modified.
    return !s.IsSaved() || s.Modified();
}

bool winScriptEditor::IsFileRevertActionAvailable() const {
    const clsScript& s = scriptOf(m_oScript);
    // Reverting needs a saved state to go back to. A new script with changes can therefore be
    // saved but not reverted.
    return s.IsSaved() && s.Modified();
}

void winScriptEditor::FilePrintAction() {
    QPrinter& setup = PageSetup();
    // An empty printDialog is treated like Cancel: nothing is printed. The printer is fetched
    // first, so a missing application throws before any dialog appears.
    if (!printDialog || !printDialog(setup))
        return;
    // Negative pages: the range the user chose in the dialog.
    m_ftcScript->print(setup, -1, -1);
}

// The comma runs the command first and then yields true. An exception for a missing script passes
// through to the caller.
bool winScriptEditor::_FileSave_Action() { return FileSaveAction(), true; }
bool winScriptEditor::_FileSaveAs_Action() { return FileSaveAsAction(), true; }
bool winScriptEditor::_FileReverttoSaved_Action() { return FileRevertAction(), true; }
bool winScriptEditor::_FilePrint_Action() { return FilePrintAction(), true; }
bool winScriptEditor::_FileClose_Action() {
    // Qt sends a close event, which can be refused, so the window may still be open when this
    // returns true.
    close();
    return true;
}

void winScriptEditor::btnHelp_Action(int, int) {
    // Without an application the click does nothing, whereas PageSetup throws in that case.
    if (IApplicationServices* services = IApplicationServices::Get())
        services->ShowHelp();
}

void winScriptEditor::btnInfo_Action(int, int) {
    if (IApplicationServices* services = IApplicationServices::Get())
        services->ShowAbout();
}

void winScriptEditor::oFileMenu_Save() { FileSaveAction(); }
void winScriptEditor::oFileMenu_SaveAs() { FileSaveAsAction(); }
void winScriptEditor::oFileMenu_Revert() { FileRevertAction(); }
void winScriptEditor::oFileMenu_PrintScript() { FilePrintAction(); }
void winScriptEditor::oFileMenu_CloseFile() { close(); }
// New and Open belong to the script manager rather than to this window's script, so they also work
// when the window has none. Without a manager nothing happens.
void winScriptEditor::oFileMenu_NewScript() {
    if (clsScriptManager* manager = ScriptManager())
        manager->FileNewAction();
}
void winScriptEditor::oFileMenu_OpenFile() {
    if (clsScriptManager* manager = ScriptManager())
        manager->FileOpenAction();
}
