#pragma once
// The prompter's OpenGL surface: the platform's surface with the prompter's projection (frame
// pixels, y downwards, flipped about the centre by the mirror flags), its viewport and its
// vertical sync. Its render clears to black and raises Render to the window.
#include "platform/OpenGLSurface.h"
#include "prompter/engine/PrompterFrameKey.h"

class clsPrompterSurface : public OpenGLSurface {
    Q_OBJECT
public:
    explicit clsPrompterSurface(QWindow* parent = nullptr);

    bool HorizontalMirror = false;
    bool VerticalMirror = false;
    // Kept at 0; nothing reads them.
    int OffsetX = 0;
    int OffsetY = 0;
    // The frame size the window set when it last sized the surface; nothing draws from them.
    int PrompterHeight = 0;
    int PrompterWidth = 0;

    // Projection: frame pixels, (0, 0) top left, mirrored as the flags say; modelview identity.
    void SetupProjection();
    // The viewport at (1, 1), the surface's size: the frame shows one pixel right and up.
    void SetupViewport();
    // Swap interval 1 (on) or 0; takes effect only before the context is made, so the
    // windows call it before the first render.
    void SetVSync(bool on);

    // Raised to the window: after the context is first current, and for each frame after the
    // clear.
    Event<void()> OpenEvent;
    Event<void()> RenderEvent;

    // The viewport SetupViewport last asked for, applied whenever the context is current.
    bool ViewportSet() const { return m_bViewport; }

    // The window system lost what the surface showed (exposed or resized): the next
    // RenderFrame draws, and the window asks for a tick, since a resting frame timer would
    // not come for a while.
    Event<void()> FrameLost;

    // Renders a frame unless the surface already shows the frame of key (same size and
    // mirrors, not exposed since); true when it drew one.
    bool RenderFrame(const PrompterFrameKey& key);
    // The next RenderFrame draws, whatever its key.
    void InvalidateFrame() { m_bHasKey = false; }
    // Frames rendered since the surface was made.
    int FramesRendered() const { return m_iFramesRendered; }

    // Asked before each frame: true when the window's frame will cover the prompter area,
    // so that only what lies outside it is cleared.
    Event<bool()> FrameCovers;

private:
    void HandleOpen();
    void HandleRender();
    bool m_bViewport = false;
    bool m_bHasKey = false;
    PrompterFrameKey m_oKey;
    QSize m_oKeySize;
    bool m_bKeyMirrorH = false;
    bool m_bKeyMirrorV = false;
    int m_iFramesRendered = 0;
};
