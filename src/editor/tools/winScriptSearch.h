#pragma once
// The one find and replace window all script editors share. It reads the find and
// replacement texts and hands them to the current editor's search operations, colours every
// match with one of the editor's colours, and reports in its result label and with the beep.
// It always works on its script manager's current editor, read afresh at each press and
// activation. While it is in front, the editor's menu shortcuts work on that editor.
#include "common/MenuHandlerRegistry.h"
#include "platform/Color.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class clsPictureButton;
class clsScriptManager;

class winScriptSearch : public QWidget, public IMenuCommandTarget, public IMenuCommandStandIn {
public:
    static constexpr int kWidth = 482;
    static constexpr int kHeight = 167;

    // The open window, or a new hidden one (it deletes itself when closed; the accessor then
    // makes a fresh one).
    static winScriptSearch* Instance();

    // Shows the window in find-and-replace mode (true) or find-only mode and activates it.
    void Load(bool replaceMode);

    // The manager whose current editor the window works on; set by the opener before Load.
    clsScriptManager* ScriptManager = nullptr;

    QLabel* TL_Edit_SearchLabel;
    QLineEdit* efFind;
    QLabel* TL_Edit_ReplaceLabel;
    QLineEdit* efReplaceWith;
    QLabel* stResult;
    clsPictureButton* cvColor[5];
    QPushButton* pbReplaceAll;
    QPushButton* pbReplace;
    QPushButton* pbReplaceAndFind;
    QPushButton* pbNext;

    void pbNext_Action();
    void pbReplace_Action();
    void pbReplaceAndFind_Action();
    void pbReplaceAll_Action();
    // Colour button number (0 to 4).
    void HandleColor(int index);

    // Its own command is Close (it closes the find window); the rest go to the current editor.
    MenuHandlerRegistry& menuHandlers() override { return m_handlers; }
    QWidget* menuCommandWindow() override;

protected:
    void changeEvent(QEvent* event) override;
    // Escape closes the window.
    void keyPressEvent(QKeyEvent* event) override;
    // Closed while in front, it hands the keyboard back to the editor it worked on.
    void closeEvent(QCloseEvent* event) override;

private:
    winScriptSearch();
    void Open();
    void Activate();
    void EnableControls(bool enabled);
    void NotFoundAlert();
    // The find text trimmed; empty after the not-found alert when nothing is left.
    bool takeFindText(QString& find);

    std::vector<Color> m_arcColor;
    MenuHandlerRegistry m_handlers;
};
