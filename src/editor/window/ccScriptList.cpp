#include "editor/window/ccScriptList.h"

ccScriptList::ccScriptList(QWidget* parent) : QWidget(parent) {}
