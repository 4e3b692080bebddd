#pragma once
// The key-capture dialog: shows the key held for one prompter action and takes the next key
// pressed, Return, Esc and Tab included, as its new key. It stores nothing: the opener reads
// bCancelled and iKeyCode after it has closed. OK keeps the key shown, None gives -1, Cancel
// (and a window-manager close) sets bCancelled; no key press closes it.
#include <QDialog>
#include <QString>

class FLM_ccOKCancel;
class QLabel;
class QPushButton;

class winKeyCode : public QDialog {
public:
    explicit winKeyCode(QWidget* parent = nullptr);
    ~winKeyCode() override;

    static constexpr int kWidth = 349;
    static constexpr int kHeight = 131;

    // Shows code's name and holds code (an mKeys key code, -1 for none).
    void Display(int code);
    // The title names the action whose key is captured.
    void SetAction(const QString& name);

    bool bCancelled = false;
    int iKeyCode = -1;

    QLabel* KeyAccept_Label;
    QLabel* stKey;
    QPushButton* pbNone;
    FLM_ccOKCancel* FLM_ccOKCancel1;
    // The focus target through which key presses reach Event_KeyDown.
    QWidget* Canvas1;

    // A key pressed: key is its key string; the code of its first character becomes the key.
    // False (nothing changes) for an empty key.
    bool Event_KeyDown(const QString& key);
    // The window-manager close: Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Event_Open();
    void FLM_ccOKCancel1_Open();
    void OkAction();
    void CancelAction();
    void pbNone_Action();

    bool m_bOpened = false;
};
