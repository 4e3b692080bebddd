#pragma once
// The editor window's toolbar: the segmented picture toolbar with the editor's items.
#include "editor/window/clsToolbar.h"

class clsScriptEditorToolbar : public clsToolbar {
public:
    explicit clsScriptEditorToolbar(QWidget* parent = nullptr) : clsToolbar(parent) {}
};
