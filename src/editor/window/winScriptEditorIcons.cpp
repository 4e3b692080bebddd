// The editor window's icon sets: the Home page's buttons, the logo, Help and Info, the
// script-list tab and the three tabs of the strip. A missing picture costs only its control
// (one warning line); the rest still load.
#include "editor/window/winScriptEditor.h"

#include "common/FLM_Resources.h"
#include "common/PictureIcons.h"
#include "common/modGlobals.h"
#include "platform/LineMBS.h"
#include "editor/window/cCustomTabs.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/ButtonMBS.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QDebug>

namespace {

// Returns nullptr after the warning when GetPNG finds nothing, so callers must accept a null
// picture; no error is raised and loading goes on with the next icon.
std::shared_ptr<Picture> load(const char* path) {
    auto picture = FLM_Resources::GetPNG(QString::fromLatin1(path));
    if (!picture)
        qWarning().noquote() << QStringLiteral("Editor icons: missing picture \"%1\"").arg(QString::fromLatin1(path));
    return picture;
}

} // namespace

// Walks a table of button, normal picture and pressed picture. The button pointers are
// dereferenced unchecked, so the controls must exist before this runs.
void winScriptEditor::SetPalletIcons() {
    struct Row {
        clsEditorPictureButton* button;
        const char* normal;
        const char* pressed;
    };
    // Paths are written out in full because they follow no single pattern: the arrow comes from
    // another folder, and some pressed names differ from the normal one by more than the _g
    // suffix.
    const Row rows[] = {
        {btnBold, "StylePalette/HOME_Bold.png", "StylePalette/HOME_Bold_g.png"},
        {btnItalic, "StylePalette/HOME_Italic.png", "StylePalette/HOME_Italic_g.png"},
        {btnChangeCase, "StylePalette/HOME_ChangeCase.png", "StylePalette/HOME_ChangeCase_g.png"},
        {btnChangeCaseArrow, "MiniPrompter/PROMPTER_DropDownArrow02.png", "MiniPrompter/PROMPTER_DropDownArrow02_g.png"},
        {btnUnderline, "StylePalette/HOME_Underline.png", "StylePalette/HOME_Underline_g.png"},
        {btnAlignLeft, "StylePalette/HOME_LeftJustified.png", "StylePalette/HOME_LeftJustified_g.png"},
        {btnAlignCenter, "StylePalette/HOME_Centered.png", "StylePalette/HOME_Centered_g.png"},
        {btnAlignRight, "StylePalette/HOME_RightJustified.png", "StylePalette/HOME_RightJustified_g.png"},
        {btnIndent, "StylePalette/HOME_ParagraphSpacing.png", "StylePalette/HOME_ParagraghSpacing_g.png"},
        {btnCuePoint, "StylePalette/HOME_Bookmark.png", "StylePalette/HOME_Bookmark_g.png"},
        {btnCopy, "StylePalette/HOME_Copy.png", "StylePalette/HOME_Copy_g.png"},
        {btnCut, "StylePalette/HOME_Cut.png", "StylePalette/HOME_Cut_g.png"},
        {btnPaste, "StylePalette/HOME_Paste.png", "StylePalette/HOME_Paste_g.png"},
        {btnUndo, "StylePalette/HOME_Undo.png", "StylePalette/HOME_Undo_g.png"},
        {btnRedo, "StylePalette/HOME_Redo.png", "StylePalette/HOME_Redo_g.png"},
        {btnFind, "StylePalette/HOME_Find.png", "StylePalette/HOME_Find_g.png"},
        {btnReplace, "StylePalette/HOME_Replace.png", "StylePalette/HOME_Replace_g.png"},
    };
    for (const Row& r : rows) {
        r.button->HasBorder = false;
        r.button->setIcon(load(r.normal));
        // Asks the button itself whether it holds an icon; without one the pressed picture is not
        // even loaded, which also spares a second warning for the same button.
        if (r.button->Icon())
            r.button->setPressedIcon(load(r.pressed));
    }
    // Only the height is scaled: a 10 × 5 arrow becomes 10 × 20. If the arrow is missing,
    // ImageNormal keeps what it had.
    if (auto arrow = load("StylePalette/HOME_ColorsArrow.png"))
        btnColorArrow->ImageNormal = modGlobals::ResizePic(arrow, arrow->width(), 4 * arrow->height());
    btnColorArrow->update();
}

// Unlike SetPalletIcons this is no plain refresh: every call runs AddTab three more times, and
// nothing here empties the strip first.
void winScriptEditor::SetWindowIcons() {
    // Kept in a member because cvLogo_Paint draws it later; the update below requests that
    // repaint.
    m_picIcon = load("EditorIcons/TLIcon_Telvane.png");
    cvLogo->update();
    btnHelp->ImageNormal = load("EditorIcons/FILE_Help.png");
    btnHelp->ImagePressed = load("EditorIcons/FILE_Help_g.png");
    btnInfo->ImageNormal = load("EditorIcons/FILE_Info.png");
    btnInfo->ImagePressed = load("EditorIcons/FILE_Info_g.png");
    btnHelp->update();
    btnInfo->update();
    btnScriptList->HasBorder = false;
    btnScriptList->setIcon(load("EditorIcons/TLIcon_ScriptListTab.png"));
    // Columns are selected picture, its mask, unselected picture, its mask. Row order sets the tab
    // order, File, Home, Prompter, which has to match the page indexes.
    const char* tabs[][4] = {
        {"TabControl/File_Green.png", "TabControl/File_Green_MASK.png", "TabControl/File.png", "TabControl/File_MASK.png"},
        {"TabControl/Home_Green.png", "TabControl/Home_Green_Mask.png", "TabControl/Home.png", "TabControl/Home_mask.png"},
        {"TabControl/Prompter_Green.png", "TabControl/Prompter_Green_MASK.png", "TabControl/Prompter.png",
         "TabControl/Prompter_MASK.png"},
    };
    // A tab is added even when some of its pictures are null, so a missing file does not shift the
    // tabs after it.
    for (const auto& tab : tabs) {
        auto selected = load(tab[0]);
        auto selectedMask = load(tab[1]);
        auto notSelected = load(tab[2]);
        auto notSelectedMask = load(tab[3]);
        ccTabMain->AddTab(selected, selectedMask, notSelected, notSelectedMask);
    }
    // Index 1 is Home, counting from 0. It is chosen after the loop, once that tab has been added.
    ccTabMain->setValue(1);
}

// Draws nothing while m_picIcon is null, either before SetWindowIcons has run or when the logo
// picture is missing.
void winScriptEditor::cvLogo_Paint(Graphics& g) {
    if (m_picIcon)
        g.drawPicture(*m_picIcon, 0, 0);
}

void winScriptEditor::lnHome_Open() { lnHome->setLineColor(kFrameColor); }
void winScriptEditor::lnPrompter_Open() { lnPrompter->setLineColor(kFrameColor); }
void winScriptEditor::lnFile_Open() { lnFile->setLineColor(kFrameColor); }
