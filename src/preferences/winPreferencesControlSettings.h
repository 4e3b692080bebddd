#pragma once
// The Control Settings window: the key and mouse binding panel and an Ok button, opened from
// the editor's Prompter page as a sheet on the editor. The panel stores each binding at once;
// Ok broadcasts the change (mPreferences::Update) and closes, the close box only closes.
#include <QDialog>

class QPushButton;
class ccPreferenceControls;

class winPreferencesControlSettings : public QDialog {
public:
    explicit winPreferencesControlSettings(QWidget* parent = nullptr);
    ~winPreferencesControlSettings() override;

    static constexpr int kWidth = 637;
    static constexpr int kHeight = 487;

    // Has the panel show the stored bindings.
    void Load();
    void btnOK_Action();

    ccPreferenceControls* ccPreferenceControls1;
    QPushButton* btnOK;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
