#pragma once
// The editor window's toolbar: the segmented picture toolbar with the editor's fourteen
// buttons in five groups (Prompt; New, Open, Save, Save As, Revert, Print; Search; Undo,
// Redo; Copy, Paste, Cut, Delete), separated by four spacers, and the logo at the right.
// The bar fills itself when it opens; the window's interface update enables the items.
#include "editor/window/clsToolbar.h"

#include <memory>

class clsScriptEditorToolbar : public clsToolbar {
public:
    explicit clsScriptEditorToolbar(QWidget* parent = nullptr);

    // The button items, none before the bar opens; the spacers are held by the bar only.
    std::shared_ptr<clsToolbarItem> tiPrompt, tiNew, tiOpen, tiSave, tiSaveAs, tiRevert, tiPrint, tiFind, tiUndo,
        tiRedo, tiCopy, tiPaste, tiCut, tiDelete;

    // Raised when the bar is complete (hides the base class's hook, which this class takes).
    Event<void()> OpenEvent;

private:
    void FillBar();
};
