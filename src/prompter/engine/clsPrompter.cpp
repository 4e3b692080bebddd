/*
 * Turns elapsed milliseconds into a scroll position within the measured document height, and keeps
 * speed, pause state and strip in agreement. Each AdvancePrompter call measures the page if
 * needed, scrolls while running, then looks up the line under the cue line. An end stop parks the
 * speed in m_dStoppedSpeed, from where Resume takes it back; setting a speed in any other way
 * drops it. State changes reach the strip through OnStateChanged, which does nothing until
 * SetToolbar has supplied one.
 */
#include "prompter/engine/clsPrompter.h"

#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/PrompterPictures.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/clsPrompterButton.h"
#include "prompter/windows/clsPrompterToolbar.h"
#include "textengine/document/FTPage.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Speed steps leave rounding noise near 0 (three up and three down gave -6.9e-18).
constexpr double kSpeedNoise = 1e-9;
// Below this many pixels a second the remaining time is taken as endless: 0.
constexpr double kStillPPS = 1e-6;

} // namespace

clsPrompter::clsPrompter() = default;

clsPrompter::~clsPrompter() = default;

// ---- Computed properties ----

int clsPrompter::AvailableWidth() const {
    // With Width 640 and Margin 30 this is 640 - 50 - 30 = 560.
    return truncateToInt(Width - LeftMarginWidth() - RightMarginWidth());
}

void clsPrompter::setCuePosition(int row) {
    mCueposition = row;
    // Only a document already set receives the row, since SetDocument just stores its pointer.
    if (m_oDoc)
        m_oDoc->TextStartOffset = row;
}

double clsPrompter::CurrentSpeed() {
    mCurrentSpeed = requireObject(m_oControls.get(), "strip")->CurrentSpeed();
    return mCurrentSpeed;
}

void clsPrompter::setCurrentSpeed(double value) {
    // The strip is checked first, so a missing one throws before any speed has changed.
    clsPrompterToolbar& strip = *requireObject(m_oControls.get(), "strip");
    Speed = value / 5;
    m_dStoppedSpeed = 0;
    ChangeEditorSpeed(value);
    // A value that came from the strip's own slider is already there and is not written back.
    if (value != strip.CurrentSpeed()) {
        mCurrentSpeed = value;
        strip.setCurrentSpeed(value);
    }
}

void clsPrompter::setScript(const std::shared_ptr<clsScript>& script) {
    if (script == m_oScript)
        return;
    // A height of 0 makes the next AdvancePrompter measure the new script; speed and the started
    // and paused flags are kept.
    m_dLinePosition = 0;
    m_dPromptTimeMs = 0;
    m_dScriptPosition = 0;
    m_dYEnd = 0;
    m_dYPosition = 0;
    m_iEndParagraph = 0;
    m_iStartParagraph = 0;
    m_oScript = script;
}

// ---- Speed model ----

double clsPrompter::MaxSpeedPPS() const {
    // Pixels a second at Speed 1: 144 with OverallSpeed 0, 432 with OverallSpeed 1.
    return OverallSpeed * 288 + 144;
}

double clsPrompter::ActualSpeedPPS() const {
    return Speed * MaxSpeedPPS();
}

double clsPrompter::ScrollDistance(double milliseconds) const {
    // At OverallSpeed 1 and Speed 0.5 the text moves 216 pixels a second, so a 10 ms step gives
    // 2.16 pixels.
    return milliseconds * (ActualSpeedPPS() / 1000);
}

void clsPrompter::UpdateScrollPosition(double distance) {
    requireObject(m_oDoc, "prompting document");
    m_dYPosition += distance;
    // Only passing an end stops or wraps; landing exactly on it does neither. A wrap goes to the
    // exact opposite end and drops the overshoot.
    if (m_dYPosition < 0) {
        if (ContinuousLoop) {
            m_dYPosition = m_dYEnd;
        } else {
            m_dYPosition = 0;
            StopAtEnd();
        }
    } else if (m_dYPosition > m_dYEnd) {
        if (ContinuousLoop) {
            m_dYPosition = 0;
        } else {
            m_dYPosition = m_dYEnd;
            StopAtEnd();
        }
    }
    if (m_dYEnd > 0)
        m_dScriptPosition = m_dYPosition / m_dYEnd;
}

void clsPrompter::StopAtEnd() {
    // A stop at speed 0 must not overwrite a speed that is already held.
    if (Speed != 0)
        m_dStoppedSpeed = Speed;
    // Zeroed before Pause, whose state change then shows 0 on the strip.
    Speed = 0;
    Pause();
}

double clsPrompter::HeldSpeed() const {
    return Speed == 0 && m_dStoppedSpeed != 0 ? m_dStoppedSpeed : Speed;
}

void clsPrompter::MeasureDocument() {
    const std::shared_ptr<FTPage> page = m_oDoc ? m_oDoc->getPage(0) : nullptr;
    if (!page)
        return;
    m_dYEnd = page->computePositions();
    // Recording the width keeps the next AdvancePrompter from measuring the same layout again.
    m_iLastWidth = Width;
    // A position of 900 in a copy now 600 high becomes 600, with progress 1.
    m_dYPosition = std::clamp(m_dYPosition, 0.0, std::max(0.0, m_dYEnd));
    m_dScriptPosition = m_dYEnd > 0 ? m_dYPosition / m_dYEnd : 0;
}

void clsPrompter::AdvancePrompter(double milliseconds) {
    requireObject(m_oDoc, "prompting document");
    // Elapsed time also grows while paused, because only the started flag counts here.
    if (m_bStarted)
        m_dPromptTimeMs += milliseconds;
    const std::shared_ptr<FTPage> page = m_oDoc->getPage(0);
    if (page && (m_dYEnd == 0 || m_iLastWidth != Width)) {
        m_dYEnd = page->computePositions();
        m_iLastWidth = Width;
    }
    if (IsRunning())
        UpdateScrollPosition(ScrollDistance(milliseconds));
    // A position set directly (the caret's line at a display) shows on the progress too.
    else if (m_dYEnd > 0)
        m_dScriptPosition = std::clamp(m_dYPosition / m_dYEnd, 0.0, 1.0);
    // Looked up after the scroll, so that range and line belong to the new position.
    FindVisibleParagraphRange(page.get(), -roundHalfAway(m_dYPosition), m_iStartParagraph, m_iEndParagraph);
    int top = 0;
    int height = 0;
    int paragraph = 0;
    int line = 0;
    FindCurrentLineAt(mCueposition, top, height, paragraph, line);
    // Height 0 means no line was found: the last line top and height stay, and the division is
    // avoided. Otherwise a cue row of 200 in a line at 190, 40 high, gives 0.25.
    if (height != 0) {
        m_iLineTop = top;
        m_iLineHeight = height;
        double p = static_cast<double>(mCueposition - m_iLineTop) / m_iLineHeight;
        if (p > 1)
            p = 1;
        if (p < 0)
            p = 0;
        m_dLinePosition = p;
    } else {
        m_dLinePosition = 1;
    }
}

void clsPrompter::StepSpeed(int direction) {
    // From 0.0125 at Acceleration 0 to 0.125 at 1, where eight steps lead from rest to full speed.
    const double step = Acceleration * 0.1125 + 0.0125;
    double x = Speed + direction * step;
    // Must be dropped before Resume, which would otherwise replace a step that lands on 0 with the
    // held speed.
    m_dStoppedSpeed = 0;
    if (std::abs(x) < kSpeedNoise)
        x = 0;
    Speed = x > 1 ? 1 : (x < -1 ? -1 : x);
    if (!IsRunning())
        Resume();
    OnStateChanged();
}

void clsPrompter::Faster() {
    StepSpeed(1);
}

void clsPrompter::Slower() {
    StepSpeed(-1);
}

int clsPrompter::RestToFit() const {
    const std::shared_ptr<FTPage> page =
        requireObject(requireObject(m_oDoc, "prompting document")->getPage(0), "page");
    // Uses a fresh height without storing it in m_dYEnd.
    return roundHalfAway(page->computePositions() - m_dYPosition);
}

void clsPrompter::FitSpeedToTimeRemaining(int seconds) {
    const int rest = RestToFit();
    // With nothing left the speed would be 0, and Play after Home would go nowhere: the speed
    // stays, and so does the one an end stop took away.
    if (seconds <= 0 || rest <= 0)
        return;
    const double needed = rest / static_cast<double>(seconds);
    // With 4320 pixels left and a top speed of 432, 20 seconds need 216 pixels a second, so Speed
    // is 0.5; 5 seconds would need 864, so it is capped at 1.
    Speed = MaxSpeedPPS() < needed ? 1 : needed / MaxSpeedPPS();
    m_dStoppedSpeed = 0;
    // The operator sees the fitted speed on the strip at once, not at the next state change.
    if (m_oControls)
        m_oControls->setPrompterSpeed(Speed);
}

int clsPrompter::FastestTimeSec() const {
    return roundHalfAway(RestToFit() / MaxSpeedPPS());
}

int clsPrompter::TimeRemainingSec() { return TimeRemainingAt(Speed); }

int clsPrompter::TimeRemainingAt(double speed) const {
    if (m_dYEnd == 0)
        return 0;
    const double pps = speed * MaxSpeedPPS();
    if (std::abs(pps) < kStillPPS)
        return 0;
    // Works from the stored height, unlike RestToFit: 1000 pixels left at -100 pixels a second
    // give -10.
    const double seconds = (m_dYEnd - m_dYPosition) / pps;
    // roundHalfAway saturates to the int range.
    return roundHalfAway(seconds);
}

void clsPrompter::InitSpeedSlider() {
    requireObject(m_oControls.get(), "strip")->setPrompterSpeed(Speed);
}

void clsPrompter::OnStateChanged() {
    if (!m_oControls)
        return;
    if (clsPrompterButton* play = m_oControls->PlayButton())
        play->setIcon(PrompterPictures::GetPNG(IsRunning() ? QStringLiteral("PrompterIcons/picPause.png")
                                                           : QStringLiteral("PrompterIcons/picPlay.png")));
    m_oControls->setPrompterSpeed(Speed);
}

// ---- State ----

void clsPrompter::Resume() {
    // Play after an end stop goes on at the speed the stop took away.
    Speed = HeldSpeed();
    // Cleared only after HeldSpeed has read it.
    m_dStoppedSpeed = 0;
    m_bStarted = true;
    m_bPaused = false;
    OnStateChanged();
}

void clsPrompter::Pause() {
    // The started flag stays, so with AutoHide the strip remains hidden during a pause.
    m_bPaused = true;
    OnStateChanged();
}

void clsPrompter::PromptToggle() {
    if (IsRunning())
        Pause();
    else
        Resume();
}

void clsPrompter::Stop() {
    m_bStarted = false;
    m_bPaused = false;
    OnStateChanged();
}

void clsPrompter::Clear() {
    m_bStarted = false;
    // The scroll position and Speed are left as they are.
    m_dPromptTimeMs = 0;
    OnStateChanged();
}

// ---- Layout, hit tests and the strip ----

bool clsPrompter::AreControlsVisible() const {
    if (!m_oControls)
        return false;
    if (ShowControls)
        return true;
    return AutoHide && !m_bStarted;
}

int clsPrompter::ControlsHeight() const {
    return AreControlsVisible() ? m_oControls->Height() : 0;
}

bool clsPrompter::InControlArea(int x, int y) const {
    return AreControlsVisible() && 0 <= y && y <= m_oControls->Height() && 0 <= x &&
           x <= m_oControls->Width();
}

bool clsPrompter::InCueAdjustmentRegion(int x, int y) const {
    if (y < ControlsHeight() || IsRunning())
        return false;
    // The band's marker is drawn before the frame is flipped, so on a mirrored frame both
    // stand at the right edge.
    if (MirrorHorizontal && !mPrompter::DualScreenMode())
        x = Width - 1 - x;
    // With Width 800 and Margin 30 the band is columns 1 to 49; on a mirrored frame a click at 760
    // counts as 39 and lies inside it.
    return 0 < x && x < LeftMarginWidth() && y < Height;
}

bool clsPrompter::MouseDown(int x, int y) {
    if (!AreControlsVisible())
        return false;
    return m_oControls->MouseDown(x, y);
}

void clsPrompter::MouseDrag(int x, int y) {
    if (m_oControls)
        m_oControls->MouseDrag(x, y);
}

void clsPrompter::MouseUp(int x, int y) {
    if (m_oControls)
        m_oControls->MouseUp(x, y);
}

void clsPrompter::MouseMove(int x, int y) {
    // Stored even without a strip, because the InCueAdjustmentRegion overload without arguments
    // tests these values.
    MouseX = x;
    MouseY = y;
    if (m_oControls)
        m_oControls->MouseMove(x, y);
}

void clsPrompter::MouseExit() {
    // A row of -1 lies above the frame, so both hit tests fail until the mouse returns.
    MouseX = -1;
    MouseY = -1;
    if (m_oControls)
        m_oControls->MouseExit();
}

void clsPrompter::CueToggle() {
    requireObject(m_oControls.get(), "strip")->ToggleCueState();
}

// ---- Wiring and reset ----

void clsPrompter::SetDocument(clsPrompterDoc* document) {
    m_oDoc = document;
}

void clsPrompter::SetToolbar(std::unique_ptr<clsPrompterToolbar> strip) {
    // Replacing the strip destroys the previous one, so pointers taken from Toolbar() before this
    // call become invalid.
    m_oControls = std::move(strip);
}

void clsPrompter::ResetDisplay() {
    m_aroTile.clear();
    ++m_iDisplayVersion;
}
