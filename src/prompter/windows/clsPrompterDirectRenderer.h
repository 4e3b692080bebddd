#pragma once
// The frame composer: draws one whole prompter frame (text, cue pointer, progress marker,
// clock, cue-adjustment marker and control strip) into an off-screen picture of the engine's
// size, mirrors it as the engine asks and hands it to one or two targets.
//
// With a talent target the operator gets the unmirrored frame with the strip and the talent
// the mirrored frame without it; without one the frame is mirrored (outside dual-screen mode)
// and the strip drawn unmirrored on top. The composer reads the engine and changes nothing
// in it but the strip's picture.
//
// Text is not drawn per frame: the composer keeps a ring of drawn 128-pixel document rows of
// the frame's width (as the OpenGL path keeps its tiles), draws a row once when it comes into
// view and makes the frame's text band of strips of the rows. The overlays and the strip are
// drawn into bands of their own over the text. A canvas copies the strips straight to the
// screen, so neither screen's frame is put together in a buffer first, and the talent's
// frame takes its strips from the same rows, turned once. The pixels equal drawing the frame
// straight.
#include "prompter/engine/PrompterFrameKey.h"
#include "prompter/windows/clsPrompterCanvas.h"

#include <QImage>

#include <deque>
#include <memory>
#include <vector>

class clsPrompter;
class clsPrompterCanvas;
class Graphics;
class Picture;

class clsPrompterDirectRenderer {
public:
    // prompter: the engine whose frames are composed; it must outlive the composer.
    explicit clsPrompterDirectRenderer(clsPrompter& prompter);
    virtual ~clsPrompterDirectRenderer();
    clsPrompterDirectRenderer(const clsPrompterDirectRenderer&) = delete;
    clsPrompterDirectRenderer& operator=(const clsPrompterDirectRenderer&) = delete;

    // One frame drawn at (0, 0) of each graphics at the engine's Width x Height. Nothing at
    // all while Width or Height is 0 or less.
    virtual void Render(Graphics& operatorGraphics, Graphics* talentGraphics = nullptr);
    // The same frame put on each canvas, which shows it before this returns. When nothing the
    // frame shows changed since the frame these canvases show, nothing is composed: they keep
    // showing it.
    virtual void Render(clsPrompterCanvas& operatorCanvas, clsPrompterCanvas* talentCanvas = nullptr);

    // The frame buffer as the last Render into graphics left it (the talent's or the
    // operator's frame); null before the first such frame.
    const Picture* Buffer() const;

    // Frames composed, and document rows drawn into the ring, since the composer was made.
    int FramesComposed() const { return m_iFramesComposed; }
    int RowsDrawn() const { return m_iRowsDrawn; }
    // The rows and the last frame forgotten: the next frame is drawn from scratch.
    void Invalidate();

    // The frame drawn the slow way, without rows or caches, into a picture of the engine's
    // size: the reference the ring is measured against. Null while the size is 0 or less.
    std::unique_ptr<Picture> RenderStraight(bool withTalent = false);

private:
    using Strip = clsPrompterCanvas::Strip;
    struct Row {
        long long index = 0;
        bool valid = false;
        QImage plain;
        // The row turned as a mirrored frame needs it, made when such a frame first does.
        QImage mirrored;
        bool mirroredH = false, mirroredV = false;
        // Where each picture's lines hold more than the background.
        std::shared_ptr<const clsPrompterCanvas::Ink> plainInk, mirroredInk;
    };
    struct Buffers {
        std::unique_ptr<Picture> current;
        // The previous buffer, kept while a canvas may still show it.
        std::unique_ptr<Picture> spare;
    };

    enum class Target { Single, Operator, Talent };
    // The frame for target as strips from top to bottom.
    std::vector<Strip> ComposeStrips(Target target);
    // The frame for target put together in the buffer of b, which it readies first.
    Picture& ComposeFrame(Buffers& b, Target target);
    // A buffer of the engine's size that no canvas still shows, so painting never copies.
    Picture& PrepareBuffer(Buffers& b);
    void EnsureRows(long long firstRow, int count, bool h, bool v);
    const QImage& RowImage(long long row, bool h, bool v);
    // The row's picture as a frame shows it, with its ink.
    Strip RowStrip(long long row, bool h, bool v, int from, int at, int lines);
    // Bands of unmirrored frame rows the overlays may touch, sorted and apart.
    std::vector<std::pair<int, int>> OverlayBands(int cueAdjustmentY) const;
    // A picture of width and at least lines rows from pool that nothing else holds.
    QImage& Scratch(std::deque<QImage>& pool, int width, int lines);
    // Unmirrored frame rows y0 .. y1 - 1 of text into band's rows from 0.
    void CopyText(QImage& band, long long top, int y0, int y1);
    // Everything drawn over the text, unmirrored, in frame pixels of g.
    void DrawOverlays(Graphics& g, int cueAdjustmentY);
    void DrawClock(Graphics& g);
    void RenderCues(Graphics& g);
    void DrawArrow(Graphics& g, int x, int y);
    void DrawVerticalLineCue(Graphics& g, int x);
    void DrawProgress(Graphics& g, double fraction, int left, int top, int width, int travel);
    void DrawCueAdjustment(Graphics& g, int y);
    int CueAdjustmentY(Target target) const;
    bool Mirrored(Target target) const;

    clsPrompter& m_oPrompter;
    Buffers m_oOperator;
    Buffers m_oTalent;
    const Picture* m_pictLast = nullptr;

    std::vector<Row> m_aRows;
    // Bands drawn for the frames; those a canvas still shows are not drawn over.
    std::deque<QImage> m_aBands;
    // The last frame's overlay bands (unmirrored frame rows y0 .. y1 - 1) as drawn, for the
    // talent's frame that follows an operator's.
    struct DrawnBand {
        int y0 = 0, y1 = 0;
        QImage image;
    };
    std::vector<DrawnBand> m_aDrawnBands;
    // What the rows were drawn for; another value empties the ring.
    int m_iRowsWidth = -1;
    int m_iRowsLeft = 0;
    int m_iRowsVersion = -1;
    const void* m_pRowsDocument = nullptr;
    unsigned m_uRowsBackground = 0;

    std::unique_ptr<Picture> m_pictClock;
    int m_iClockSeconds = 0;
    bool m_bStraight = false;
    // New pictures are shared with the display server: the canvases present directly.
    bool m_bShared = false;

    bool m_bHasKey = false;
    PrompterFrameKey m_oLastKey;
    const clsPrompterCanvas* m_pLastOperator = nullptr;
    const clsPrompterCanvas* m_pLastTalent = nullptr;
    int m_iLastOperatorFrame = 0;
    int m_iLastTalentFrame = 0;

    int m_iFramesComposed = 0;
    int m_iRowsDrawn = 0;
};
