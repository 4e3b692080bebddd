#pragma once
// The preferences window. Least form: a movable modal window titled "Preferences" with OK
// and Cancel; OK runs the change broadcast. Its panels come with their own work.
#include <QDialog>
#include <QPointer>

class QPushButton;

class winPreferences : public QDialog {
    Q_OBJECT
public:
    explicit winPreferences(QWidget* parent = nullptr);

    // Set by Cancel (and a close by the window manager), cleared by OK.
    bool Cancelled = false;

    // Loads the settings, disables the choice of full-screen, dual-screen and OpenGL mode and
    // remembers window as the prompter window it was opened from.
    void DisplayFromPrompter(QWidget* window);
    QWidget* PrompterWindow() const { return m_wPrompter; }

    void OkAction();
    void CancelAction();

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void reject() override;

private:
    QPointer<QWidget> m_wPrompter;
};
