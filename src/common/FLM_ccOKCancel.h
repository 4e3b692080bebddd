#pragma once
// The two buttons that close a dialog, "Cancel" on the left and "OK" on the right. The
// container only reports a press; the host acts on it. OK is the default button (Return in
// the host window clicks it) and Cancel the cancel button (Escape clicks it); the host may
// change both roles in its Open handler.
#include "platform/Event.h"

#include <QPushButton>
#include <QWidget>

class QShortcut;

// A push button with the old framework's cancel role beside Qt's default role.
class FLM_PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    bool isCancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; }

private:
    bool cancel_ = false;
};

class FLM_ccOKCancel : public QWidget {
public:
    explicit FLM_ccOKCancel(QWidget* parent = nullptr);

    static constexpr int kWidth = 172;
    static constexpr int kHeight = 27;

    FLM_PushButton* CancelButton() const { return pbLeft; }
    FLM_PushButton* OkButton() const { return pbRight; }

    // Sets up the two buttons (captions and roles, whatever they were before), then raises
    // Open. The first show does it when the host did not.
    void open();

    Event<void(FLM_ccOKCancel*)> Open;
    Event<void(FLM_ccOKCancel*)> CancelClicked;
    Event<void(FLM_ccOKCancel*)> OKClicked;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pbLeft_Open();
    void pbRight_Open();
    void pbLeft_Action() { CancelClicked(this); }
    void pbRight_Action() { OKClicked(this); }
    void installKeys();
    void returnPressed();
    void escapePressed();

    FLM_PushButton* pbLeft;
    FLM_PushButton* pbRight;
    bool opened_ = false;
    QWidget* keysHost_ = nullptr;
};
