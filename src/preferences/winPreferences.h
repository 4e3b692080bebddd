#pragma once
// The preferences window: every setting on five tabs, filled from the store when it opens and
// written back into the in-memory store only by OK, which then reloads the standby windows and
// broadcasts the change (mPreferences::Update). Cancel, Escape and a window-manager close write
// nothing. Controls stand at their places within the window; each tab shows its own.
#include "platform/Color.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <vector>

class FLM_ccOKCancel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class ccPreferenceControls;
class ccStandbyImage;
class cboFontComboBox;
class clsPictureButton;

class winPreferences : public QDialog {
public:
    explicit winPreferences(QWidget* parent = nullptr);
    ~winPreferences() override;

    static constexpr int kWidth = 673;
    static constexpr int kHeight = 539;
    // The prompter font scale's range, per cent: the Prompter page's menu offers no other.
    static constexpr int kMinPrompterSize = 10;
    static constexpr int kMaxPrompterSize = 200;

    // Fills every control from the store; OK and Cancel restart no prompter.
    virtual void Display();
    // As Display, then disables the full-screen, dual-screen and OpenGL choices and keeps
    // prompter (not owned) until the window closes. The opener sets the modality and shows.
    virtual void DisplayFromPrompter(QWidget* prompter);

    // The texts of the prompter font scale, margin and line-spacing checks.
    static QString PrompterSizeMessage() {
        return QStringLiteral("Prompter Font Scale Size must be a number from %1% to %2%.")
            .arg(kMinPrompterSize)
            .arg(kMaxPrompterSize);
    }
    static QString MarginMessage() { return QStringLiteral("Margin must be a number from 0 to 1000 pixels."); }
    static QString LineSpacingMessage() {
        return QStringLiteral("Line Spacing must be a number above 0 and at most 10.");
    }

    bool Cancelled = false;
    Color m_cBackgroundColor, m_cCueColor, m_cFontColor;
    int m_iPrompterSize = 0;
    int m_iSize = 0;
    QString m_sFont;
    QPointer<QWidget> m_wPrompterWindow;

    QTabWidget* tbPrefs;
    FLM_ccOKCancel* FLM_ccOKCancel1;
    // Settings
    QCheckBox *ckOpenGL, *ckFullScreenMode, *ckHorizontalMirror, *ckDualScreenMode, *ckVerticalMirror;
    QCheckBox *ckShowTimer, *ckShowProgress, *ckContinuousLoop;
    QRadioButton *rdTimeElapsed, *rdTimeRemaining;
    // Style
    cboFontComboBox* cboFont;
    QComboBox *cboSize, *cboPrompterSize, *cboMargin, *cboLineSpacing;
    QComboBox* pmCuePointer;
    clsPictureButton *cvBold, *cvItalic, *cvUnderline, *cvStrikethrough;
    clsPictureButton *cvFontColor, *cvCueColor, *cvBgColor;
    // Controls, Standby
    ccPreferenceControls* ccPreferenceControls1;
    ccStandbyImage* oStandbyImage;
    // Auto Update
    QCheckBox* chkSUCheckAtStartup;
    QPushButton* btnUpdateCheck;
    QLabel* lblLastThisCheck;
    // Hidden: they carry the two fixed speed settings through loading and OK.
    QSlider *sldOverallSpeed, *sldAcceleration;

public:
    // Cancel for every way out that is not OK (Escape, a window-manager close).
    void reject() override;
    // The prompter window this window was opened from; null from Display.
    QWidget* PrompterWindow() const { return m_wPrompterWindow; }

private:
    void LoadPreferences();
    void OkAction();
    void CancelAction();
    // False, after telling the user which field is wrong, when the margin or the line spacing
    // cannot be written.
    bool ValidateEntries(int& prompterSize, int& margin, double& lineSpacing);
    // Takes up what a box shows but has not reported yet (OK pressed while typing).
    void CommitBoxes();

    void ckFullScreenMode_Action();
    void ckShowTimer_Action();
    void cboFont_FontChanged();
    void cboSize_Change();
    void cboPrompterSize_Open();
    void cboPrompterSize_Change();
    void pickColor(const QString& prompt, Color& member, clsPictureButton* button, int width, int height);
    void btnUpdateCheck_Action();

    void buildSettingsTab();
    void buildStyleTab();
    void buildAutoUpdateTab();
    void buildHidden();
    void showTab(int index);
    template <typename W> W* place(int tab, W* widget, int x, int y, int w, int h = 20);

    std::vector<std::vector<QWidget*>> m_tabWidgets;
    bool m_bClosing = false;
};
