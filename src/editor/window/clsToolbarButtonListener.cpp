/*
 * Passes a toolbar button's clicks to the window through a callback stored in the button.
 */
#include "editor/window/clsToolbarButtonListener.h"

#include "editor/window/winScriptEditor.h"
#include "platform/WindowToolbarButton.h"

clsToolbarButtonListener::clsToolbarButtonListener(winScriptEditor* window) : window_(window) {}

clsToolbarButtonListener::~clsToolbarButtonListener() {
    // The stored callback captures this listener, so it is emptied here unless the button is
    // already gone.
    if (button_)
        button_->Clicked.clear();
}

void clsToolbarButtonListener::Listen(WindowToolbarButton* button) {
    button_ = button;
    if (button)
        button->Clicked = [this] { return WindowToolbarButtonClicked(); };
}

bool clsToolbarButtonListener::WindowToolbarButtonClicked() {
    if (window_)
        window_->ToggleToolbar();
    return false;
}
