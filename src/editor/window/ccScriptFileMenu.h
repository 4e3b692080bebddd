#pragma once
// The File page's panel of file commands. It raises one event per file command to its window
// and reaches the application itself for help, preferences, recent files and quitting.
#include "platform/Event.h"

#include <QWidget>

class ccScriptFileMenu : public QWidget {
public:
    explicit ccScriptFileMenu(QWidget* parent = nullptr);

    // Runs the panel's Open once (the window opens its controls in creation order).
    void open();

    Event<void()> NewScript;
    Event<void()> OpenFile;
    Event<void()> Save;
    Event<void()> SaveAs;
    Event<void()> Revert;
    Event<void()> CloseFile;
    Event<void()> PrintScript;
    Event<void()> Open;

    // The enabled states of the Save, Save As and Revert commands; a call with the present
    // state changes nothing.
    void SaveEnabled(bool enabled) { saveEnabled_ = enabled; }
    void SaveAsEnabled(bool enabled) { saveAsEnabled_ = enabled; }
    void RevertEnabled(bool enabled) { revertEnabled_ = enabled; }
    bool IsSaveEnabled() const { return saveEnabled_; }
    bool IsSaveAsEnabled() const { return saveAsEnabled_; }
    bool IsRevertEnabled() const { return revertEnabled_; }

private:
    bool opened_ = false;
    bool saveEnabled_ = true, saveAsEnabled_ = true, revertEnabled_ = true;
};
