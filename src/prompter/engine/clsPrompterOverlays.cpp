// What the engine draws over its text: the cue pointer, the cue-adjustment and progress
// markers, the clock and the control strip.
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/engine/clsPrompter.h"
#include "prompter/engine/clsTexture.h"
#include "prompter/engine/clsTile.h"

#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "prompter/windows/clsPrompterButton.h"
#include "prompter/windows/clsPrompterToolbar.h"

#include <QOpenGLFunctions_2_1>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {
// The clock's two colours: the box is filled with kClockBack, its outline and digits use
// kClockFore.
const Color kClockBack(100, 101, 103);
const Color kClockFore(209, 210, 211);
// The control strip goes to its texture in slots of this size. A strip up to 64 pixels high fits
// whole; its unused rows stay above it.
constexpr int kStripSlotWidth = 256;
constexpr int kStripSlotHeight = 64;

// Drops the fraction towards zero, so 10.9 gives 10 and -10.9 gives -10. The value must fit an
// int.
int truncated(double v) { return static_cast<int>(std::trunc(v)); }

// The clock's text centred in the rectangle, its top edge drawn over in the background.
void drawClockFace(Graphics& g, const QString& text, int x, int y, int width, int height) {
    g.setForeColor(kClockBack);
    g.fillRect(x, y, width, height);
    g.setTextFont(QStringLiteral("System"));
    g.setTextSize(20);
    g.setBold(false);
    g.setItalic(false);
    g.setUnderline(false);
    g.setForeColor(kClockFore);
    g.drawRect(x, y, width, height);
    // The outline has just been drawn on all four sides; going over the top side in the fill
    // colour leaves only the left, right and bottom edges visible.
    g.setForeColor(kClockBack);
    g.drawLine(x, y, x + width, y);
    g.setForeColor(kClockFore);
    const double tw = g.stringWidth(text);
    // drawString takes the baseline, so the ascent is added to the top of the centred text. With x
    // 0, width 80 and text 50 wide, the text starts at 15.
    g.drawString(text, truncated(x + width / 2.0 - tw / 2),
                 truncated(y + height / 2.0 - g.textHeight() / 2 + g.textAscent()));
}
} // namespace

// Formats seconds as minutes and seconds with the sign in front, so the zero padding applies to
// the magnitude alone: -75 gives -01:15. Minutes do not roll over into hours: 3725 gives 62:05.
QString clsPrompter::ClockText(int seconds) {
    // Widened first, because the magnitude of the smallest int does not fit an int.
    const long long value = seconds;
    const long long magnitude = std::llabs(value);
    return QStringLiteral("%1%2:%3")
        .arg(value < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

int clsPrompter::ClockSeconds() {
    if (ShowTimeRemaining)
        return TimeRemainingSec();
    const double s = std::round(m_dPromptTimeMs / 1000.0);
    // Converting a double outside the int range is undefined, so the value is limited before the
    // cast.
    return static_cast<int>(std::clamp(s, -2147483647.0, 2147483647.0));
}

// Milliseconds until the overlays change without input: 0 while the text scrolls, infinity when
// nothing is due to change, otherwise the time to the clock's next second.
double clsPrompter::StillMs() const {
    if (IsRunning() && Speed != 0)
        return 0;
    // Standing, only the elapsed time moves; the time remaining stands with the position.
    if (!IsStarted() || !ShowTimeElapsed || ShowTimeRemaining)
        return std::numeric_limits<double>::infinity();
    // ClockSeconds rounds: the shown second turns at the next half second.
    const double seconds = m_dPromptTimeMs / 1000.0;
    // At 12.3 s the clock shows 12 and turns at floor(12.8) + 0.5 = 12.5, so 200 ms remain. At
    // exactly 12.5 it already shows 13 and the next turn is 13.5, a full second on.
    const double turn = std::floor(seconds + 0.5) + 0.5;
    return std::max(0.0, (turn - seconds) * 1000.0);
}

void clsPrompter::SetCueColor() {
    // DrawTime and DrawControls leave texturing on, and in replace mode the bound texture would
    // override the cue colour. Call this before drawing any cue shape.
    m_gl->glDisable(GL_TEXTURE_2D);
    m_gl->glColor3f(CueColor.red / 255.0f, CueColor.green / 255.0f, CueColor.blue / 255.0f);
}

// Draws two arrowheads pointing right, the second 13 pixels after the first. x is the left edge
// and y the vertical middle: for x = 20 the tips are at 40 and 53, and the shape reaches 14 pixels
// above and below y.
void clsPrompter::DrawArrow(int x, int y) {
    for (int dx : {0, 13}) {
        const int a = x + dx;
        m_gl->glBegin(GL_POLYGON);
        m_gl->glVertex2i(a + 20, y);
        m_gl->glVertex2i(a + 10, y + 14);
        m_gl->glVertex2i(a, y + 14);
        m_gl->glVertex2i(a + 10, y);
        m_gl->glVertex2i(a, y - 14);
        m_gl->glVertex2i(a + 10, y - 14);
        m_gl->glEnd();
    }
}

// x and y are the top left corner of the circle's bounding box, not its centre, so DrawCue can
// place ball and box alike. With x = 100 and radius 20 the centre is at 120.
void clsPrompter::DrawCircle(int x, int y, float radius) {
    m_gl->glBegin(GL_LINE_LOOP);
    for (int degrees = 0; degrees <= 360; degrees += 5) {
        // The factor is pi / 180, turning degrees into radians.
        const double a = degrees * 0.0174532925;
        m_gl->glVertex2f(static_cast<float>(x + radius + radius * std::sin(a)),
                         static_cast<float>(y + radius + radius * std::cos(a)));
    }
    m_gl->glEnd();
}

void clsPrompter::DrawRect(int x, int y, int width, int height) {
    m_gl->glBegin(GL_LINE_LOOP);
    m_gl->glVertex2i(x, y);
    m_gl->glVertex2i(x + width, y);
    m_gl->glVertex2i(x + width, y + height);
    m_gl->glVertex2i(x, y + height);
    m_gl->glEnd();
}

void clsPrompter::DrawLine(int x1, int y1, int x2, int y2) {
    m_gl->glBegin(GL_LINES);
    m_gl->glVertex2i(x1, y1);
    m_gl->glVertex2i(x2, y2);
    m_gl->glEnd();
}

void clsPrompter::DrawVerticalLineCue(int x) {
    m_gl->glLineWidth(2);
    DrawLine(x, LineTop(), x, LineTop() + LineHeight());
    // Line width is OpenGL state that stays set, so it goes back to 1 or later outlines would come
    // out thick.
    m_gl->glLineWidth(1);
}

// Draws the pointer chosen by PointerType; values outside 1 to 10 draw nothing. The fixed kinds
// stand at CuePosition, the moving ones follow LineTop, and some of those also travel across the
// column by LinePosition.
void clsPrompter::DrawCue() {
    if (!m_gl || PointerType < 1 || PointerType > 10)
        return;
    SetCueColor();
    const double l = LeftMarginWidth(), r = RightMarginWidth();
    const int c = CuePosition(), t = LineTop(), h = LineHeight();
    const double p = LinePosition();
    const int left = truncated(l), columnWidth = truncated(Width - l - r), right = truncated(Width - r);
    switch (PointerType) {
    case FullOutline: DrawRect(left, c, columnWidth, h); break;
    case Arrow: DrawArrow(20, c); break;
    case SingleLine: DrawLine(left, c, right, c); break;
    case MovingFullOutline: DrawRect(left, t, columnWidth, h); break;
    case MovingArrow: DrawArrow(20, t); break;
    case MovingSingleLine: DrawLine(left, t + h, right, t + h); break;
    // The travel is the column less the ball's own width h, so it stays between the margins for p
    // from 0 to 1. With Width 1000, margins of 100, h = 50 and p = 0.5, x is 100 + 750 * 0.5 = 475
    // and the ball is centred on 500.
    case MovingBall: DrawCircle(truncated(l + (Width - l - h - r) * p), t, h / 2.0f); break;
    case MovingBox: {
        const int x = truncated(l + (Width - l - h - r) * p);
        DrawRect(x, t, h, h);
        break;
    }
    // A line has no width to allow for, so h is not subtracted: the same numbers give 100 + 800 *
    // 0.5 = 500.
    case VerticalLine: DrawVerticalLineCue(truncated(l + (Width - l - r) * p)); break;
    case HighlightWord: {
        int wordLeft = 0, wordWidth = 0;
        FindCurrentWordBounds(wordLeft, wordWidth);
        // A width of 0 means there is no word to frame; both values start at 0 for that case.
        if (wordWidth != 0)
            DrawRect(wordLeft, t, wordWidth, h);
        break;
    }
    default: break;
    }
}

void clsPrompter::DrawCueAdjustment(int y) {
    if (!m_gl)
        return;
    SetCueColor();
    DrawLine(20, y, truncated(Width - RightMarginWidth()), y);
    DrawArrow(20, y);
}

void clsPrompter::DrawProgress(double fraction, int height) {
    if (!m_gl)
        return;
    // The block is 10 pixels high, so its travel leaves out that and the strip. With height 600
    // and a strip of 64, fraction 1 gives 526; adding the strip below makes the top 590 and the
    // bottom 600.
    int top = truncated(fraction * (height - 10 - ControlsHeight()));
    SetCueColor();
    if (ShowControls && m_oControls)
        top += m_oControls->Height();
    m_gl->glBegin(GL_QUADS);
    m_gl->glVertex2i(0, top);
    m_gl->glVertex2i(20, top);
    m_gl->glVertex2i(20, top + 10);
    m_gl->glVertex2i(0, top + 10);
    m_gl->glEnd();
}

std::shared_ptr<Picture> clsPrompter::CreateTimerPicture(int seconds, int width, int height) {
    auto picture = std::make_shared<Picture>(width, height);
    auto g = picture->graphics();
    drawClockFace(*g, ClockText(seconds), 0, 0, width, height);
    return picture;
}

// Draws the clock from a texture kept in ctx, rebuilding the pixels only when the shown second
// changes. The context behind ctx must be current, since the texture is made and filled here.
void clsPrompter::DrawTime(clsDisplayContext& ctx) {
    if (!m_gl)
        return;
    const int seconds = ClockSeconds();
    if (!ctx.oTimer || seconds != ctx.iTimeSec) {
        if (!ctx.oTimer) {
            ctx.oTimer = std::make_unique<clsTexture>(m_gl);
            ctx.oTimer->iWidth = 128;
            ctx.oTimer->iHeight = 32;
        }
        ctx.iTimeSec = seconds;
        const auto face = CreateTimerPicture(seconds, 80, 32);
        Picture whole(128, 32);
        {
            auto g = whole.graphics();
            // The face fills only the left 80 of the texture's 128 columns.
            g->drawPicture(*face, 0, 32 - face->height());
        }
        std::vector<std::uint8_t> block(128 * 32 * 3);
        CopyRGBtoMemory(whole.image(), block.data());
        ctx.oTimer->LoadPixelDataRGB(block.data());
        ++ctx.TimerUploads;
    }
    // The quad is 128 wide but starts 80 from the right edge, so the 48 unused columns fall
    // outside the frame. With Width 800 it runs from 720 to 848.
    const int x = Width - 80, y = ControlsHeight();
    m_gl->glEnable(GL_TEXTURE_2D);
    // Replace mode shows the texture's own colours, whatever colour a cue set before.
    m_gl->glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    m_gl->glBindTexture(GL_TEXTURE_2D, ctx.oTimer->iTextureId);
    m_gl->glBegin(GL_QUADS);
    m_gl->glTexCoord2f(0, 0);
    m_gl->glVertex2i(x, y);
    m_gl->glTexCoord2f(1, 0);
    m_gl->glVertex2i(x + 128, y);
    m_gl->glTexCoord2f(1, 1);
    m_gl->glVertex2i(x + 128, y + 32);
    m_gl->glTexCoord2f(0, 1);
    m_gl->glVertex2i(x, y + 32);
    m_gl->glEnd();
}

void clsPrompter::DrawTime(Graphics& g, int x, int y, int width, int height) {
    drawClockFace(g, ClockText(ClockSeconds()), x, y, width, height);
    // Drawing the face changed the foreground colour; the caller gets g back set to the cue
    // colour.
    g.setForeColor(CueColor);
}

// Needs m_oControls to exist; both callers check it first. The two buttons are updated together or
// not at all.
void clsPrompter::EnableScriptButtons() {
    if (!m_oScript || !m_oScript->ScriptManager)
        return;
    clsPrompterButton* next = m_oControls->NextScriptButton();
    clsPrompterButton* previous = m_oControls->PrevScriptButton();
    if (next && previous) {
        next->setEnabled(m_oScript->ScriptManager->HasNextScript(m_oScript.get()));
        previous->setEnabled(m_oScript->ScriptManager->HasPreviousScript(m_oScript.get()));
    }
}

// Draws the strip from a texture kept in ctx. Width and button states are set before the strip is
// asked whether it must update, and pixels are uploaded only when its version differs from the one
// ctx last took.
void clsPrompter::DrawControls(clsDisplayContext& ctx) {
    if (Width == 0 || !ctx.bHasToolbar || !m_oControls || !m_gl)
        return;
    clsPrompterToolbar& strip = *m_oControls;
    strip.setWidth(Width);
    EnableScriptButtons();
    EnableStoppedButtons();
    if (strip.IsUpdateRequired())
        strip.Update();
    // Rounds up to whole slots: a width of 1000 needs 4, 1025 needs 5.
    const int count = (strip.Width() + kStripSlotWidth - 1) / kStripSlotWidth;
    if (ctx.iToolbarVersion != strip.Version() && count > 0) {
        if (!ctx.oToolbarTexture || ctx.iToolbarSlots != count) {
            // clsTexture's destructor does not release the OpenGL name, so the old one is deleted
            // before its object is replaced.
            if (ctx.oToolbarTexture)
                ctx.oToolbarTexture->Delete();
            ctx.oToolbarTexture = std::make_unique<clsTexture>(m_gl);
            ctx.oToolbarTexture->Allocate(count * kStripSlotWidth, kStripSlotHeight);
            ctx.iToolbarSlots = count;
        }
        Picture wide(count * kStripSlotWidth, kStripSlotHeight);
        if (const auto& picture = strip.DisplayPicture()) {
            auto g = wide.graphics();
            // The picture sits at the bottom of the slot: a strip 40 high starts at row 24. The
            // quads below end at the strip's height, so the 24 spare rows land above the frame.
            g->drawPicture(*picture, 0, kStripSlotHeight - picture->height());
        }
        // The slots sit side by side, so the wide picture is their pixels in one upload.
        std::vector<std::uint8_t> block(static_cast<size_t>(count) * kStripSlotWidth * kStripSlotHeight * 3);
        CopyRGBtoMemory(wide.image(), block.data());
        ctx.oToolbarTexture->LoadRegionRGB(0, 0, count * kStripSlotWidth, kStripSlotHeight, block.data());
        ctx.iToolbarVersion = strip.Version();
        ++ctx.ToolbarUploads;
    }
    if (!ctx.oToolbarTexture || ctx.iToolbarSlots == 0)
        return;
    const int h = strip.Height();
    // Each slot's share of the texture's width. With 4 slots it is 0.25, so slot 1 takes 0.25 to
    // 0.5 and is drawn from x = 256 to 512.
    const float step = 1.0f / static_cast<float>(ctx.iToolbarSlots);
    m_gl->glEnable(GL_TEXTURE_2D);
    m_gl->glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    m_gl->glBindTexture(GL_TEXTURE_2D, ctx.oToolbarTexture->iTextureId);
    m_gl->glBegin(GL_QUADS);
    for (int i = 0; i < ctx.iToolbarSlots; ++i) {
        const float s0 = step * i, s1 = step * (i + 1);
        m_gl->glTexCoord2f(s0, 0);
        m_gl->glVertex2i(i * kStripSlotWidth, h - kStripSlotHeight);
        m_gl->glTexCoord2f(s1, 0);
        m_gl->glVertex2i(i * kStripSlotWidth + kStripSlotWidth, h - kStripSlotHeight);
        m_gl->glTexCoord2f(s1, 1);
        m_gl->glVertex2i(i * kStripSlotWidth + kStripSlotWidth, h);
        m_gl->glTexCoord2f(s0, 1);
        m_gl->glVertex2i(i * kStripSlotWidth, h);
    }
    m_gl->glEnd();
}

// Settings and fit to time can be used only while the prompter is not running.
void clsPrompter::EnableStoppedButtons() {
    if (!m_oControls)
        return;
    if (clsPrompterButton* b = m_oControls->SettingsButton())
        b->setEnabled(!IsRunning());
    if (clsPrompterButton* b = m_oControls->FitToTimeButton())
        b->setEnabled(!IsRunning());
}

// Brings the strip up to date without drawing it. The version is read after any update, so it
// belongs to the picture now held; 0 means there is no strip.
int clsPrompter::PrepareControls() {
    if (!m_oControls)
        return 0;
    m_oControls->setWidth(Width);
    EnableScriptButtons();
    if (m_oControls->IsUpdateRequired())
        m_oControls->Update();
    return m_oControls->Version();
}

void clsPrompter::DrawControls(Graphics& g) {
    if (!m_oControls)
        return;
    // Must come first, so that the picture fetched next reflects the current width and script
    // buttons.
    PrepareControls();
    if (const auto& picture = m_oControls->DisplayPicture())
        g.drawPicture(*picture, 0, 0);
}
