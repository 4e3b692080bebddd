/*
 * Samples the engine into whole pixels and seconds, so movement that stays within one pixel leaves
 * the key equal. Values of hidden elements keep their defaults, so a change in them alone asks for
 * no new frame.
 */
#include "prompter/engine/PrompterFrameKey.h"

#include "prompter/engine/clsPrompter.h"
#include "prompter/engine/mPrompter.h"

#include <algorithm>
#include <cmath>

namespace {
// Clamped first, because converting a double outside int's range is undefined; -3.7 gives -3.
int truncated(double v) { return static_cast<int>(std::trunc(std::clamp(v, -2e9, 2e9))); }
} // namespace

PrompterFrameKey PrompterFrameKey::Of(clsPrompter& p) {
    PrompterFrameKey k;
    k.position = std::llround(std::clamp(p.Position(), -1e15, 1e15));
    k.cue = p.CuePosition();
    k.pointer = p.PointerType;
    k.width = p.Width;
    k.height = p.Height;
    k.margin = p.Margin;
    k.background = p.BackgroundColor;
    k.cueColor = p.CueColor;
    k.mirrorHorizontal = p.MirrorHorizontal;
    k.mirrorVertical = p.MirrorVertical;
    k.dualScreen = mPrompter::DualScreenMode();
    k.displayVersion = p.DisplayVersion();
    // Relies on the order of the pointer constants; types outside this range leave the line and
    // pointer fields at 0.
    if (k.pointer >= clsPrompter::MovingFullOutline && k.pointer <= clsPrompter::HighlightWord) {
        k.lineTop = p.LineTop();
        k.lineHeight = p.LineHeight();
        const double l = p.LeftMarginWidth(), r = p.RightMarginWidth();
        // Width 1000, margins 100, LinePosition 0.5: the vertical line stands at 500, a pointer 40
        // wide at 480.
        if (k.pointer == clsPrompter::VerticalLine)
            k.pointerX = truncated(l + (p.Width - l - r) * p.LinePosition());
        else if (k.pointer == clsPrompter::HighlightWord)
            p.FindCurrentWordBounds(k.wordLeft, k.wordWidth);
        else
            k.pointerX = truncated(l + (p.Width - l - k.lineHeight - r) * p.LinePosition());
    }
    k.clock = p.ShowTimeElapsed || p.ShowTimeRemaining;
    if (k.clock)
        k.clockSeconds = p.ClockSeconds();
    if (p.ShowProgress)
        k.progressRow = truncated(p.ScriptPosition() * (p.Height - p.ControlsHeight() - 10));
    k.cueAdjustment = p.InCueAdjustmentRegion();
    if (k.cueAdjustment)
        k.mouseY = p.MouseY;
    k.controls = p.AreControlsVisible();
    if (k.controls) {
        k.running = p.IsRunning();
        k.controlsHeight = p.ControlsHeight();
        k.stripVersion = p.PrepareControls();
    }
    return k;
}
