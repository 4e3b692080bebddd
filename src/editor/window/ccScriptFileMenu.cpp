#include "editor/window/ccScriptFileMenu.h"

ccScriptFileMenu::ccScriptFileMenu(QWidget* parent) : QWidget(parent) {}

void ccScriptFileMenu::open() {
    if (opened_)
        return;
    opened_ = true;
    Open();
}
