#pragma once
// The prompting engine: scrolls the prompting document past the cue line by measured time,
// keeps the started and paused state, the elapsed time, the line under the cue line, the
// margins and the mouse routing to the control strip drawn inside the frame.
//
// Geometry (pixels): frame rows from the top of the prompter frame (Width x Height);
// document rows from the top of the prompting document's first line. Document row d shows at
// frame row d + CuePosition - round(Position), so Position is the document row on the cue
// line. Speed runs from -1 to 1; the sliders use 5 x Speed.
//
// The container owns the engine and hands it the document (owned by its hidden control) and
// the strip (owned by the engine from then on).
#include "platform/Color.h"
#include "platform/Event.h"

#include <QString>

#include <memory>
#include <vector>

class clsDisplayContext;
class clsPrompterDoc;
class clsPrompterToolbar;
class Graphics;
class Picture;
class QOpenGLFunctions_2_1;
class clsScript;
class clsTile;
class FTLine;
class FTPage;

class clsPrompter {
public:
    // The cue pointer shapes, in the cue menus' order.
    enum enPointerType {
        None = 0,
        FullOutline = 1,
        Arrow = 2,
        SingleLine = 3,
        MovingFullOutline = 4,
        MovingArrow = 5,
        MovingSingleLine = 6,
        MovingBall = 7,
        MovingBox = 8,
        VerticalLine = 9,
        HighlightWord = 10,
    };

    clsPrompter();
    virtual ~clsPrompter();
    clsPrompter(const clsPrompter&) = delete;
    clsPrompter& operator=(const clsPrompter&) = delete;

    // ---- Settings the container fills in ----

    // Factor of the speed step of Faster and Slower.
    double Acceleration = 0;
    // Show the strip only while prompting has not started.
    bool AutoHide = false;
    Color BackgroundColor;
    // At either end of the script, wrap to the other end instead of stopping.
    bool ContinuousLoop = false;
    Color CueColor = Color(0, 255, 0);
    int Height = 0;
    // Text margin left and right, pixels.
    int Margin = 0;
    bool MirrorHorizontal = false;
    bool MirrorVertical = false;
    // Last mouse position over the frame; -1 after the mouse left it.
    int MouseX = 0;
    int MouseY = 0;
    // Factor of the maximum speed.
    double OverallSpeed = 0;
    int PointerType = None;
    // Always show the strip.
    bool ShowControls = false;
    bool ShowProgress = false;
    bool ShowTimeElapsed = false;
    bool ShowTimeRemaining = false;
    // Fraction of the top speed, -1 to 1; positive moves towards the end (text moves up).
    double Speed = 0;
    int Width = 0;

    // Raised by the CurrentSpeed setter with the new slider value, so the owner can move the
    // speed slider of the script's editor window (when it shows another value).
    Event<void(double value)> ChangeEditorSpeed;

    // ---- Computed properties ----

    // Width - LeftMarginWidth - RightMarginWidth, truncated: the text column.
    int AvailableWidth() const;
    // Frame row of the cue line; setting it also moves the document's TextStartOffset.
    int CuePosition() const { return mCueposition; }
    void setCuePosition(int row);
    // Slider units (5 x Speed). Get reads the strip's slider; set sets Speed to value / 5,
    // raises ChangeEditorSpeed and moves the strip's slider. Both throw NilObjectException
    // without a strip.
    double CurrentSpeed();
    void setCurrentSpeed(double value);
    // Height and top frame row of the line under the cue line as the last advance found it;
    // LinePosition: where the cue line lies in it, 0 at its top to 1 at its bottom (1 when
    // no line is under the cue line).
    int LineHeight() const { return m_iLineHeight; }
    double LinePosition() const { return m_dLinePosition; }
    int LineTop() const { return m_iLineTop; }
    // The scroll position: the document row on the cue line. Setting stores it, nothing else.
    double Position() const { return m_dYPosition; }
    void setPosition(double value) { m_dYPosition = value; }
    // The script being prompted; another script resets the scroll state and the time.
    const std::shared_ptr<clsScript>& Script() const { return m_oScript; }
    void setScript(const std::shared_ptr<clsScript>& script);
    // Progress, 0 to 1.
    double ScriptPosition() const { return m_dScriptPosition; }
    // Elapsed prompting time, milliseconds.
    double PromptTimeMs() const { return m_dPromptTimeMs; }

    // ---- Speed, scrolling and state ----

    // One frame step: the elapsed time, the scroll, the visible range and the line under the
    // cue line. Throws NilObjectException without a document.
    virtual void AdvancePrompter(double milliseconds);
    // One speed step up (down), clamped to 1 (-1); starts prompting when it is not running.
    virtual void Faster();
    virtual void Slower();
    // Sets Speed so that the rest of the script takes seconds (above 0); 1 when even the top
    // speed is too slow; nothing with nothing left (RestToFit). The strip's slider shows it;
    // the state stays. Throws NilObjectException without a document.
    virtual void FitSpeedToTimeRemaining(int seconds);
    // The prompting document was laid out again: its height is measured now and the position
    // and progress kept within the new end. Nothing without a document.
    virtual void MeasureDocument();
    // The speed that Play starts at: Speed, or after an end stop left it at 0 the speed held
    // before.
    double HeldSpeed() const;
    // Seconds to the end at the current speed, rounded (negative while scrolling back); 0 at
    // (nearly) zero speed or before the height is known.
    virtual int TimeRemainingSec();
    // The same at speed (-1 to 1) instead of Speed.
    int TimeRemainingAt(double speed) const;
    // Whole pixels from the scroll position to the script's end, the page measured anew: what
    // FitSpeedToTimeRemaining fits (nothing at 0 or less). Throws NilObjectException without
    // a document.
    int RestToFit() const;
    // Seconds RestToFit takes at the top speed, rounded: a shorter time cannot be met. Throws
    // NilObjectException without a document.
    int FastestTimeSec() const;
    // Shows Speed on the strip's slider. Throws NilObjectException without a strip.
    virtual void InitSpeedSlider();
    // Starts or continues prompting; at Speed 0 after an end stop, at the speed before it.
    virtual void Resume();
    virtual void Pause();
    virtual void PromptToggle();
    // Not started; the elapsed time stays.
    virtual void Stop();
    // Not started, elapsed time 0; the paused flag stays.
    virtual void Clear();
    virtual bool IsRunning() const { return m_bStarted && !m_bPaused; }
    virtual bool IsStarted() const { return m_bStarted; }

    // ---- Layout, hit tests and the strip ----

    // Margin + 20: the text's left edge in the frame (the 20 hold the cue pointer).
    virtual double LeftMarginWidth() const { return Margin + 20.0; }
    virtual double RightMarginWidth() const { return Margin; }
    virtual bool AreControlsVisible() const;
    // The strip's height while it shows, else 0.
    virtual int ControlsHeight() const;
    // On the shown strip, all four bounds inclusive.
    virtual bool InControlArea(int x, int y) const;
    // Where a click moves the cue line: below the shown strip, 0 < x < LeftMarginWidth,
    // y < Height, while not running; x counted from the right edge while this screen's frame
    // is mirrored left to right (MirrorHorizontal outside dual-screen mode).
    virtual bool InCueAdjustmentRegion(int x, int y) const;
    virtual bool InCueAdjustmentRegion() const { return InCueAdjustmentRegion(MouseX, MouseY); }
    // A press for the shown strip; true when it took it.
    virtual bool MouseDown(int x, int y);
    virtual void MouseDrag(int x, int y);
    virtual void MouseUp(int x, int y);
    virtual void MouseMove(int x, int y);
    virtual void MouseExit();
    // Cue pointer off or back on through the strip. Throws NilObjectException without one.
    virtual void CueToggle();

    // ---- Navigation (clsPrompterNavigation.cpp) ----

    // Frame column and width of the word under the reading point of the line under the cue
    // line; width 0 when there is none.
    virtual void FindCurrentWordBounds(int& left, int& width);
    // Position to 0 (to the document height); nothing else changes.
    virtual void GotoBeginning();
    virtual void GotoEnd();
    // The next (previous) line's top to the cue line.
    virtual void GotoNextLine();
    virtual void GotoPreviousLine();
    // The top of the next (previous) line holding "*" to the cue line.
    virtual void GotoNextCuePoint();
    virtual void GotoPreviousCuePoint();

    // ---- Wiring and reset ----

    // The prompting document (owned by the container's hidden control); null clears it.
    virtual void SetDocument(clsPrompterDoc* document);
    clsPrompterDoc* Document() const { return m_oDoc; }
    // The strip, owned by the engine from now on.
    virtual void SetToolbar(std::unique_ptr<clsPrompterToolbar> strip);
    clsPrompterToolbar* Toolbar() const { return m_oControls.get(); }
    // Drops the texture tiles, so the next frame builds them anew.
    virtual void ResetDisplay();
    // Raised by every ResetDisplay: row pictures drawn under an older value are stale.
    int DisplayVersion() const { return m_iDisplayVersion; }

    // ---- OpenGL frames (clsPrompterDisplay.cpp) ----
    // The grid of 128-pixel tiles: whole tiles in the width + 1 columns, in the height + 2 rows.
    int DisplayColumns() const;
    int DisplayRows() const;
    // One whole frame on ctx's surface, whose context is current: text grid, cue pointer,
    // clock, progress, cue-adjustment marker, then the unmirrored strip.
    virtual void Render(clsDisplayContext& ctx);
    // The text grid of the current frame: renders the document rows that the ring lacks and
    // uploads the slots ctx lacks.
    void DrawText(clsDisplayContext& ctx);
    // Cuts one rendered document row into the tiles of the ring row at ringBase.
    void CreateRowTiles(Picture& rowPicture, int frameRow, int ringBase, int firstRow);
    // The picture path: the prompting document's band top..top + height at left.
    virtual void DrawText(Graphics& g, int top, int left, int height);
    // Document rows rendered into the ring since the engine was made.
    int RowsRendered = 0;

    // ---- Overlays (clsPrompterOverlays.cpp); OpenGL ones draw with the current matrices ----
    void DrawCue();
    void DrawArrow(int x, int y);
    void DrawCircle(int x, int y, float radius);
    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawRect(int x, int y, int width, int height);
    void DrawVerticalLineCue(int x);
    void DrawCueAdjustment(int y);
    void DrawProgress(double fraction, int height);
    void DrawTime(clsDisplayContext& ctx);
    // The clock into the rectangle of g; leaves g's colour at CueColor.
    virtual void DrawTime(Graphics& g, int x, int y, int width, int height);
    // The clock face: mm:ss (minutes not carried into hours; "-" before a negative count).
    std::shared_ptr<Picture> CreateTimerPicture(int seconds, int width, int height);
    void DrawControls(clsDisplayContext& ctx);
    // The strip into g at (0, 0); nothing without a strip.
    virtual void DrawControls(Graphics& g);
    // The strip's picture brought up to date for the frame's width; its version (0 without a
    // strip).
    int PrepareControls();
    // The OpenGL strip's settings and fit-to-time buttons enabled while not running. Before a
    // frame's key is taken, so that the key holds the strip the frame will draw.
    void EnableStoppedButtons();
    // The text of the clock for seconds.
    static QString ClockText(int seconds);
    // The seconds the clock shows: the time remaining when shown, else the elapsed time.
    int ClockSeconds();
    // How long, in milliseconds, the frame stays as it is unless something acts on the
    // engine: 0 while running at a speed; else, once started, the time until the elapsed
    // clock turns to its next second; infinity when nothing shown changes with time.
    double StillMs() const;

private:
    double MaxSpeedPPS() const;
    double ActualSpeedPPS() const;
    double ScrollDistance(double milliseconds) const;
    void UpdateScrollPosition(double distance);
    // At an end without the loop: Speed 0 (the speed before is held for Play), paused.
    void StopAtEnd();
    void OnStateChanged();
    // One speed step up (+1) or down (-1).
    void StepSpeed(int direction);
    // The cue colour, texturing off.
    void SetCueColor();
    // The next and previous script buttons from the script manager.
    void EnableScriptButtons();

    // Navigation helpers (clsPrompterNavigation.cpp).
    void FindVisibleParagraphRange(FTPage* page, int offset, int& start, int& end);
    void FindCurrentLineAt(int row, int& top, int& height, int& paragraph, int& line);
    FTLine* FindLine(int row);
    // The walk FindCurrentLineAt and FindLine share: false when no page or no line covers row.
    bool WalkToLine(int row, int& top, int& height, int& paragraph, int& line);

    int mCueposition = 0;
    double mCurrentSpeed = 0;
    int m_iDisplayVersion = 0;
    std::vector<std::shared_ptr<clsTile>> m_aroTile;
    std::unique_ptr<Picture> m_pictRowBuffer;
    // The current context's functions while a frame draws.
    QOpenGLFunctions_2_1* m_gl = nullptr;
    bool m_bPaused = false;
    bool m_bStarted = false;
    double m_dLinePosition = 0;
    double m_dPromptTimeMs = 0;
    double m_dScriptPosition = 0;
    // The speed an end stop set to 0; dropped once a speed is set or prompting resumes.
    double m_dStoppedSpeed = 0;
    double m_dYEnd = 0;
    double m_dYPosition = 0;
    int m_iEndParagraph = 0;
    int m_iLastWidth = 0;
    int m_iLineHeight = 0;
    int m_iLineTop = 0;
    int m_iStartParagraph = 0;
    std::unique_ptr<clsPrompterToolbar> m_oControls;
    clsPrompterDoc* m_oDoc = nullptr;
    std::shared_ptr<clsScript> m_oScript;
};
