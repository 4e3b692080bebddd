#pragma once
// The fit-to-time dialog: shows the time the rest of the script needs at the current speed,
// offers it as minutes and seconds, and on OK fits the engine's speed to the time entered.
// A window-modal sheet over the prompter window, shown with open() (the frame timer goes on).
#include "platform/Event.h"

#include <QDialog>

#include <functional>

class clsPrompter;
class CNumbersOnly;
class QLabel;
class QPushButton;

class winTime : public QDialog {
    Q_OBJECT
public:
    // 361 x 160, titled "Time", without close, zoom or minimise button; window-modal on
    // parent.
    explicit winTime(QWidget* parent = nullptr);

    // The time entered, whole seconds, as the last OK worked it out (saturated to int).
    int iTimeSec = 0;

    // Fills the dialog from prompter's remaining time at the speed Play goes on at (after an
    // end stop, the speed before it) and remembers prompter and window; call before showing.
    // prompter must outlive the dialog.
    void Display(clsPrompter* prompter, QWidget* window);

    // Raised after OK (with a valid time) and after Cancel have closed the dialog; the
    // full-screen OpenGL window restarts its prompting here. Other openers leave it empty.
    Event<void()> RestartPrompting;
    // The notes shown for a time that is not above 0, for one shorter than the top speed gives
    // and for one asked with nothing of the script left; unset, an application-modal message box.
    std::function<void(const QString& message)> Alert;

    // What OK and Cancel do (the buttons, Return and Escape call them).
    void FLM_ccOKCancel1_OKClicked();
    void FLM_ccOKCancel1_CancelClicked();

    // Seconds as "mm:ss", "hh:mm:ss" from an hour up, "-" and the magnitude's text when
    // negative.
    static QString FormatTime(int seconds);
    // Minutes and seconds texts as OK reads them: "," and "." alike as the decimal point, an
    // empty or unreadable text 0; (minutes x 60 rounded) + seconds, the fraction dropped.
    static int TimeFromFields(const QString& minutes, const QString& seconds);

    CNumbersOnly* efMinutes = nullptr;
    CNumbersOnly* efSeconds = nullptr;
    QLabel* stTimeRemaining = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // Escape and a close asked for by the window manager are Cancel.
    void reject() override;

private:
    void Tell(const QString& message);

    clsPrompter* m_oPrompter = nullptr;
    QWidget* m_wPrompter = nullptr;
};
