#pragma once
// The File page's panel of file commands: four icon buttons (Save, Save As, Open, Close) above
// six text labels (RECENT, NEW, PRINT, HELP, PREFERENCES, QUIT), a Revert button that is never
// shown, and the list of recent files beside them once RECENT is clicked. It carries out no
// file command itself: it raises one event per command to its window and reaches the
// application for help, preferences, recent files and quitting.
//
// Places are in the panel's own coordinates (designed at 476 × 370); every control is locked
// to the panel's left and top edges.
#include "platform/Event.h"
#include "platform/FileReference.h"

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class clsEditorPictureButton;

class ccScriptFileMenu : public QWidget {
public:
    explicit ccScriptFileMenu(QWidget* parent = nullptr);
    ~ccScriptFileMenu() override;

    // Runs the panel's Open once (the window opens its controls in creation order): the icons,
    // the white background, then the Open event.
    void open();

    // Events, each raised only to a handler the owner attached.
    Event<void()> CloseFile;
    Event<void()> NewScript;
    Event<void()> Open;
    Event<void()> OpenFile;
    Event<void()> PrintScript;
    Event<void()> Revert;
    Event<void()> Save;
    Event<void()> SaveAs;

    // ---- Controls, in creation order ----
    QPushButton* btnRevert = nullptr;
    QTreeWidget* lstRecents = nullptr;
    clsEditorPictureButton *btnSave = nullptr, *btnSaveAs = nullptr, *btnOpen = nullptr, *btnClose = nullptr;
    QLabel *lblRecent = nullptr, *lblNew = nullptr, *lblPrint = nullptr, *lblHelp = nullptr,
           *lblPreferences = nullptr, *lblQuit = nullptr;

    // Rebuilds the rows of lstRecents from the application's recent files, newest first; the
    // list's visibility stays as it is.
    void LoadRecents();
    // Set the enabled state of btnRevert, btnSaveAs and btnSave; a call with the current
    // state leaves the button untouched.
    void RevertEnabled(bool enabled);
    void SaveAsEnabled(bool enabled);
    void SaveEnabled(bool enabled);
    bool IsRevertEnabled() const;
    bool IsSaveAsEnabled() const;
    bool IsSaveEnabled() const;

    // The rows of lstRecents: the caption and the file of each.
    std::vector<std::pair<QString, FileReference>> RecentRows() const;

    // ---- Control handlers ----
    void btnRevert_Action();
    void lstRecents_DoubleClick();
    void btnSave_Action();
    void btnSaveAs_Action();
    void btnOpen_Action();
    void btnClose_Action();
    void lblRecent_Open();
    bool lblRecent_MouseDown();
    void lblNew_Open();
    bool lblNew_MouseDown();
    void lblPrint_Open();
    bool lblPrint_MouseDown();
    void lblHelp_Open();
    bool lblHelp_MouseDown();
    void lblPreferences_Open();
    bool lblPreferences_MouseDown();
    void lblQuit_Open();
    bool lblQuit_MouseDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void HideRecents();
    void LoadIcons();
    QLabel* label(const QString& text, int top);
    // Gives a label the editor background colour as its text colour.
    void colourLabel(QLabel* label);

    bool opened_ = false;
};
