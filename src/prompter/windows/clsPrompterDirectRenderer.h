#pragma once
// The frame composer: draws one whole prompter frame (text, cue pointer, progress marker,
// clock, cue-adjustment marker and control strip) into an off-screen picture of the engine's
// size, mirrors it as the engine asks and hands it to one or two targets.
//
// With a talent target the operator gets the unmirrored frame with the strip and the talent
// the mirrored frame without it; without one the frame is mirrored (outside dual-screen mode)
// and the strip drawn unmirrored on top. The composer reads the engine and changes nothing
// in it.
#include <QImage>

#include <functional>
#include <memory>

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
    // The same frame put on each canvas, which shows it before this returns.
    virtual void Render(clsPrompterCanvas& operatorCanvas, clsPrompterCanvas* talentCanvas = nullptr);

    // The frame buffer as the last Render left it (the talent's or the operator's frame);
    // null before the first frame.
    const Picture* Buffer() const { return m_pictBuffer.get(); }

private:
    using FrameTarget = std::function<void(const Picture&)>;
    void Compose(const FrameTarget& operatorTarget, const FrameTarget* talentTarget);
    void RenderCues(Graphics& g);
    void DrawArrow(Graphics& g, int x, int y);
    void DrawVerticalLineCue(Graphics& g, int x);
    void DrawProgress(Graphics& g, double fraction, int left, int top, int width, int travel);
    void DrawCueAdjustment(Graphics& g, int y);
    Picture& CopyControlStrip(int left, int top, int width, int height);
    void MirrorDisplayBuffer();
    // A buffer of the engine's size that no canvas still shows, so painting never copies.
    void PrepareBuffer();

    clsPrompter& m_oPrompter;
    std::unique_ptr<Picture> m_pictBuffer;
    // The previous buffer, kept while a canvas may still show it.
    std::unique_ptr<Picture> m_pictSpare;
    std::unique_ptr<Picture> m_pictControlStrip;
};
