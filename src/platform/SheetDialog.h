#pragma once
// A dialog shown as a sheet: window-modal on its window, and waited for. Tests take the
// dialog over through setSheetHandler (made window-modal and parented first, not shown).
#include <QDialog>
#include <functional>

// Makes dialog window-modal on window (its parent) and runs it until it closes; its result.
int runSheet(QDialog& dialog, QWidget* window);
// While set, the handler runs every sheet in place of exec (it may show and drive the dialog
// and must close it); its answer is the result. Pass nullptr to remove it.
void setSheetHandler(std::function<int(QDialog& dialog)> handler);
