#pragma once
// The prompter container: everything prompting needs besides drawing on the screen. It owns
// a hidden text control whose document holds the prompting copy of the script (copied from
// the editor's document, reformatted for prompting and laid out at the text column's width),
// the prompting engine with its control strip, and the frame timer that drives its window.
//
// The window that embeds the container hands itself over with SetPrompterWindow before
// anything else reaches the container; the container refers to its window and its script
// and owns neither. Keys, gestures and the strip's commands arrive here and act on the engine.
#include "platform/Color.h"
#include "prompter/engine/clsPrompter.h"
#include "textengine/document/FTInsertionOffset.h"

#include <QString>

#include <memory>
#include <optional>

class clsPrompterDoc;
class clsPrompterTimer;
class clsScript;
class FormattedText;
class FTCharacterStyle;
class FTDocument;
class IPrompterWindow;
class QWidget;

class ccScriptPrompter {
public:
    // The hidden control with its prompting document and the engine with its settings at
    // creation. isMiniPrompter: the container is the editor's preview.
    explicit ccScriptPrompter(bool isMiniPrompter = false);
    virtual ~ccScriptPrompter();
    ccScriptPrompter(const ccScriptPrompter&) = delete;
    ccScriptPrompter& operator=(const ccScriptPrompter&) = delete;

    // The container is the editor's preview: its strip is the preview strip, its fit-to-time
    // dialog opens over the script's editor window and its close reports to no script.
    bool bMiniPrompter = false;

    FormattedText& ftcPrompter() { return *m_ftcPrompter; }
    clsPrompter& oPrompter() { return m_oPrompter; }
    // The hidden control's document.
    clsPrompterDoc* PrompterDoc() const;

    // The hidden control's place and size (pixels); the width is the text column's.
    int TextLeft() const { return m_iTextLeft; }
    int TextWidth() const { return m_iTextWidth; }
    int TextHeight() const { return m_iTextHeight; }

    // ---- Lifecycle ----

    // Opening, after construction: the strip (50 high), the engine's document and strip, the
    // prompter preferences. Once.
    void Open();
    // Closing with the window: takes the position at the cue line, stops the timer, stores
    // the absolute speed as "LastSpeed" and (not for the preview) reports the position to the
    // script. Once; the destructor closes an open container that was not closed.
    void Close();
    // The window that holds the container (not owned); it must be a QWidget for the
    // commands that need the window itself (title, width, dialogs).
    void SetPrompterWindow(IPrompterWindow* window);
    IPrompterWindow* PrompterWindow() const { return m_wPrompter; }

    // ---- Display ----

    // Prompts script from the bottom of the editor's caret line: doc is the script's editor
    // document; width the frame width, 0 for the window's width. Throws NilObjectException
    // without a window or document, XmlException when the copy cannot be read (the timer is
    // then not running).
    void DisplayScript(const std::shared_ptr<clsScript>& script, FTDocument* doc, int width);
    // Takes up every prompter preference again and reformats the copy from its runs' recorded
    // sizes.
    void Reload();
    // A frame timer (1 ms, repeating) unless one runs; StopAnimation turns it off and drops it.
    void StartAnimation();
    void StopAnimation();
    clsPrompterTimer* PrompterTimer() const { return m_oPrompterTimer.get(); }
    // Input is about to act on the prompter: a frame timer that rests while the frame stands
    // still ticks now and again within a frame.
    void Wake();

    // The script on display; null before the first display.
    const std::shared_ptr<clsScript>& Script() const { return m_oScript; }
    // Id of the prompter's default character style in the copy; 0 while none was made.
    int DefaultStyleId() const { return m_iDefaultStyleId; }
    // The colour of text that is black in the script.
    Color PromptTextColor;
    // The position at the cue line taken at closing; none before, and when the cue row lay in
    // no paragraph.
    const std::optional<FTInsertionOffset>& PromptEndOffset() const { return m_oPromptEndOffset; }

    // ---- Actions ----

    // The key's old code is the code of the first character of key; the first action bound
    // to it acts. An empty key does nothing.
    void HandleKeyDown(const QString& key);
    void HandleKeyCode(int code);
    // A gesture of mKeys::enMouse; 0 does nothing.
    void HandleMouse(int gesture);
    // Pauses and opens the fit-to-time dialog (window-modal, returns at once) over the
    // window, for the preview over the script's editor window.
    void PromptFitToTime();
    // Without a script nothing; else pauses and shows the preferences window for this
    // prompter (returns at once).
    void PromptSettings();
    // A click in the cue-adjustment band at frame row y moves the cue line there.
    void ChangeCuePosition(int y);
    // A new frame size: the column's width, the engine's size, the cue line in the middle.
    void PrompterResized(int width, int height);
    // The speed in slider units (5 x the engine's speed).
    double CurrentSpeed();
    void setCurrentSpeed(double value);

    // The copy's paragraphs laid out again at the column's width (the hidden control's
    // resize); the engine then measures the copy's height again.
    void LayOutCopy();

    // While nothing shows the container (the preview under its script's full-screen
    // prompter) its copy need not be held. ReleaseCopy empties the copy and keeps the
    // position; the window keeps the frame it shows. RestoreCopy copies doc (the script's
    // editor document) again, lays it out at the same width and puts the position back, so
    // the next frame is the one the old copy would have given. DisplayScript makes a new
    // copy as well.
    void ReleaseCopy();
    void RestoreCopy(FTDocument* doc);
    bool CopyReleased() const { return m_bCopyReleased; }

private:
    // The copy made anew from doc and formatted for prompting, not yet laid out.
    void CopyScript(FTDocument* doc);
    void FormatScriptForPrompting();
    // Every picture of the copy at its size in the script times the text's scale, never wider
    // than the copy's text column.
    void SizePictures();
    std::shared_ptr<FTCharacterStyle> GetDefaultStyle();
    void PromptReverse();
    void ResetDisplay();
    void SetPrompterPosition(FTDocument* doc);
    void SetPrompterPreferences(clsPrompter& engine);
    // The hidden control's close: the text position at the cue line.
    void TakeEndPosition();
    void DoAction(int action, bool byKey);
    IPrompterWindow& Window() const;

    // ---- The container's window (ccScriptPrompterWindow.cpp) ----
    QWidget* WindowWidget() const;
    // A frame of the fastest screen, microseconds (60 Hz where a screen does not say).
    static double DisplayFrameIntervalUs();
    int WindowWidth() const;
    void SetWindowTitle(const QString& title);

    double mCurrentSpeed = 0;
    // What the last formatting scaled the text by (prompter font size / default style size).
    double m_dTextScale = 1;
    int m_iDefaultStyleId = 0;
    int m_iTextLeft = 20;
    int m_iTextWidth = 460;
    int m_iTextHeight = 389;
    bool m_bOpened = false;
    bool m_bClosed = false;
    bool m_bCopyReleased = false;
    double m_dReleasedPosition = 0;
    std::unique_ptr<FormattedText> m_ftcPrompter;
    clsPrompter m_oPrompter;
    std::optional<FTInsertionOffset> m_oPromptEndOffset;
    std::unique_ptr<clsPrompterTimer> m_oPrompterTimer;
    std::shared_ptr<clsScript> m_oScript;
    IPrompterWindow* m_wPrompter = nullptr;
};
