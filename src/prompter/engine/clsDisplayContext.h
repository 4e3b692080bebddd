#pragma once
// The texture cache of one OpenGL surface: the engine's ring slots, each a 128 x 128 region
// of one texture, with the tile number each slot last uploaded, the clock texture and the
// strip's 256 x 64 slots in one more texture. Contexts are not shared, so every surface
// uploads a ring tile once. The surface's context must be current for every call that
// touches OpenGL (the render of that surface).
#include <memory>
#include <vector>

class clsPrompterSurface;
class clsTexture;
class QOpenGLFunctions_2_1;

class clsDisplayContext {
public:
    // The surface (not owned; it outlives the context).
    explicit clsDisplayContext(clsPrompterSurface* surface);
    ~clsDisplayContext();
    clsDisplayContext(const clsDisplayContext&) = delete;
    clsDisplayContext& operator=(const clsDisplayContext&) = delete;

    // Per ring slot: the tile number last uploaded into its region; -1 for none.
    std::vector<int> aroTileNo;
    // The ring's texture (slot s at column s mod iTileColumns, row s / iTileColumns of
    // 128-pixel regions); null until the first frame.
    std::unique_ptr<clsTexture> oTileTexture;
    int iTileColumns = 0;
    // The clock texture (128 x 32) and the second it shows.
    int iTimeSec = 0;
    std::unique_ptr<clsTexture> oTimer;
    // The strip's texture: iToolbarSlots regions of 256 x 64 side by side; the strip version
    // they hold; whether this surface shows the strip.
    std::unique_ptr<clsTexture> oToolbarTexture;
    int iToolbarSlots = 0;
    int iToolbarVersion = 0;
    bool bHasToolbar = false;

    // Uploads since the context was made: ring tiles, clock faces, strip pictures.
    int TileUploads = 0;
    int TimerUploads = 0;
    int ToolbarUploads = 0;

    int TileCount() const { return static_cast<int>(aroTileNo.size()); }
    // count slots, each with tile number -1, in a new texture (the old one deleted first) of
    // columns regions across.
    void ResetTileCount(int count, int columns);
    int SourceTileNo(int slot) const { return aroTileNo.at(static_cast<size_t>(slot)); }
    // Deletes the clock, ring and strip textures and lowers iToolbarVersion so it no longer
    // matches the strip's.
    void Destroy();

    void SetupProjection();
    // The projection with both mirror flags cleared; the flags are put back.
    void SetupNonMirroredProjection();
    bool MirrorVertical() const;

    clsPrompterSurface* Surface() const { return m_oGLSurface; }
    QOpenGLFunctions_2_1* gl() const;

private:
    clsPrompterSurface* m_oGLSurface;
};
