#pragma once
// The control strip across the top of the prompter frame: picture buttons and the speed
// slider laid out by control ID, mouse routing to the control under the pointer, tool-tips,
// the actions of a completed click, and a picture of itself redrawn only after a change and
// counted by a version (the OpenGL display re-uploads it only when the version moved).
//
// The engine owns the strip; the strip owns its controls and refers back to the engine. What
// the strip does on the script, its windows and the script manager reaches the owner through
// the hooks below (the container fills them in).
#include "platform/Event.h"

#include <QString>

#include <memory>
#include <vector>

class clsPrompter;
class clsPrompterButton;
class clsPrompterControl;
class clsPrompterSlider;
class Graphics;
class IPrompterWindow;
class Picture;

class clsPrompterToolbar {
public:
    // The control IDs, which name the strip's actions.
    enum ControlID {
        GoToBeginning = 0,
        PlayPause = 1,
        GoToEnd = 2,
        SlowerAction = 3,
        SpeedSlider = 4,
        FasterAction = 5,
        Settings = 6,
        PreviousScript = 7,
        NextScript = 8,
        Exit = 9,
        FitToTime = 10,
        ToggleCue = 11,
    };

    // Builds the controls from left to right (a preview strip has no previous-script,
    // next-script and exit buttons). preferredCue is the preferred cue pointer
    // ("PrompterCue"); 0 disables the cue button. Throws NilObjectException when an icon or a
    // slider picture is missing.
    clsPrompterToolbar(clsPrompter* prompter, bool isMiniPrompter, int preferredCue = 2);
    virtual ~clsPrompterToolbar();
    clsPrompterToolbar(const clsPrompterToolbar&) = delete;
    clsPrompterToolbar& operator=(const clsPrompterToolbar&) = delete;

    // The strip belongs to the editor's preview.
    bool bMiniPrompter = false;
    // The strip itself must be redrawn.
    bool Dirty = true;
    // Whether the cue pointer is shown.
    bool m_bCueState = true;
    // The logo at the strip's right end; may be null.
    std::shared_ptr<Picture> m_picLogo;

    // ---- The owner's side (filled in by the container) ----

    // The script's prompter window, or its preview for a preview strip; null when none.
    Event<IPrompterWindow*()> GetPrompterWindow;
    Event<IPrompterWindow*()> GetMiniPrompterWindow;
    // The script manager's PromptNextScript / PromptPreviousScript with the engine's script.
    Event<void()> PromptNextScriptOfManager;
    Event<void()> PromptPreviousScriptOfManager;
    // StopPrompting of the engine's script.
    Event<void()> StopPrompting;
    // The strip changed without input reaching it (a tool tip came up after its delay).
    Event<void()> ChangedByItself;

    // The preferred cue pointer, as ToggleCueState and SetCueMenuEnabled read it; a value
    // outside 0..10 counts as 2 (Arrow).
    int PreferredCue() const { return m_iPreferredCue; }
    void setPreferredCue(int cue);

    // ---- Size and speed ----

    // Setting a differing value stores it and sets Dirty.
    int Height() const { return mHeight; }
    void setHeight(int value);
    int Width() const { return mWidth; }
    void setWidth(int value);
    // The slider's value, -5 to 5; setting puts a differing value on the slider.
    double CurrentSpeed() const;
    void setCurrentSpeed(double value);
    // The slider's value / 5; setting puts value x 5 on the slider.
    double PrompterSpeed() const;
    void setPrompterSpeed(double value);

    // ---- Operations ----

    // Every control leaves the strip.
    virtual void Close();
    // The action of controlID (see ControlID); another ID does nothing.
    virtual void ControlAction(int controlID);
    // The drawn strip; null before the first Update.
    const std::shared_ptr<Picture>& DisplayPicture() const { return m_pictBuffer; }
    virtual void HideTooltip();
    // The strip or one of its controls is dirty.
    virtual bool IsUpdateRequired() const;
    // A press on the control under (x, y); true when it took it (it then gets the drag
    // and the release).
    virtual bool MouseDown(int x, int y);
    virtual void MouseDrag(int x, int y);
    virtual void MouseExit();
    virtual void MouseMove(int x, int y);
    virtual void MouseUp(int x, int y);
    // The cue button is enabled exactly when the preferred cue is not 0.
    virtual void SetCueMenuEnabled();
    // Shows control's tool-tip at its left edge, against the strip's bottom.
    virtual void ShowTooltip(clsPrompterControl* control);
    // Cue pointer off (PointerType 0) or back to the preferred shape, with the cue button's
    // icon and tool-tip.
    virtual void ToggleCueState();
    // Redraws the picture when something changed, then raises Version.
    virtual void Update();
    int Version() const { return m_iVersion; }

    clsPrompterButton* FitToTimeButton() const { return m_oFitToTime; }
    clsPrompterButton* NextScriptButton() const { return m_oNextScript; }
    clsPrompterButton* PlayButton() const { return m_oPlayButton; }
    clsPrompterButton* PrevScriptButton() const { return m_oPrevScript; }
    clsPrompterButton* SettingsButton() const { return m_oSettings; }
    clsPrompterButton* CueButton() const { return m_oToggleCue; }
    clsPrompterSlider* Slider() const { return m_oSlider; }
    // The controls in drawing and hit-test order.
    const std::vector<std::unique_ptr<clsPrompterControl>>& Controls() const { return m_aroControl; }
    // The tool-tip on show ("" for none) and its left edge.
    const QString& Tooltip() const { return m_sTooltip; }
    int TooltipX() const { return m_iTooltipX; }

private:
    void AddControl(std::unique_ptr<clsPrompterControl> control);
    clsPrompterButton* CreateButton(int controlID, int left, int top, int width, int height,
                                    const std::shared_ptr<Picture>& icon, const QString& tooltip);
    void DrawTooltip(Graphics& g, const QString& text, int x);
    clsPrompterControl* HitItem(int x, int y) const;
    void PromptNextScript();
    void PromptPreviousScript();

    int mHeight = 0;
    int mWidth = 0;
    int m_iPreferredCue = 2;
    std::vector<std::unique_ptr<clsPrompterControl>> m_aroControl;
    int m_iTooltipX = 0;
    int m_iVersion = 0;
    clsPrompterControl* m_oActiveControl = nullptr;
    clsPrompterButton* m_oFitToTime = nullptr;
    clsPrompterButton* m_oNextScript = nullptr;
    clsPrompterButton* m_oPlayButton = nullptr;
    clsPrompterButton* m_oPrevScript = nullptr;
    clsPrompter* m_oPrompter = nullptr;
    clsPrompterButton* m_oSettings = nullptr;
    clsPrompterSlider* m_oSlider = nullptr;
    clsPrompterButton* m_oToggleCue = nullptr;
    std::shared_ptr<Picture> m_pictBuffer;
    std::shared_ptr<Picture> m_pictCueOff;
    std::shared_ptr<Picture> m_pictCueOn;
    QString m_sTooltip;
};
