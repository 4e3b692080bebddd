#pragma once
// The markup colour dialog: edits the four markup colours and stores them under "Markup1" to
// "Markup4" on OK. Modal, without a close box; a window-manager close counts as Cancel.
#include "platform/Color.h"

#include <QDialog>

class FLM_ccOKCancel;
class QLabel;
class QPushButton;
class clsPictureButton;

class winScriptMarkupColor : public QDialog {
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 132;

    explicit winScriptMarkupColor(QWidget* parent = nullptr);

    // The four defaults: red, black, green, yellow.
    static Color DefaultMarkup(int index);
    // The stored markup colour index (0 to 3), its default when none is stored.
    static Color StoredMarkup(int index);

    // True after Cancel (or a window-manager close), false after OK.
    bool Cancelled = true;
    // The colour being edited behind swatch index (0 to 3).
    Color Markup(int index) const { return cMarkup[index]; }

    clsPictureButton* cvColor1;
    clsPictureButton* cvColor2;
    clsPictureButton* cvColor3;
    clsPictureButton* cvColor4;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* StaticText3;
    QLabel* StaticText4;
    QPushButton* pbDefaults;
    FLM_ccOKCancel* FLM_ccOKCancel1;

    void OkAction();
    void CancelAction();
    void reject() override;

private:
    void SetColorIcons();
    void cvColor_Action(int index);
    void pbDefaults_Action();
    clsPictureButton* swatch(int index) const;

    Color cMarkup[4];
    bool m_bClosing = false;
};
