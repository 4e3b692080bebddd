/*
 * Keeps one surface's textures in step with the engine's ring of tiles and passes projection and
 * mirror queries on to that surface. ResetTileCount must run before slots are used, because it
 * sizes both the slot list and the texture.
 */
#include "prompter/engine/clsDisplayContext.h"

#include "platform/RuntimeException.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/engine/clsTexture.h"

clsDisplayContext::clsDisplayContext(clsPrompterSurface* surface) : m_oGLSurface(surface) {
    if (!surface)
        throw NilObjectException();
}

clsDisplayContext::~clsDisplayContext() = default;

QOpenGLFunctions_2_1* clsDisplayContext::gl() const { return m_oGLSurface->gl(); }

void clsDisplayContext::ResetTileCount(int count, int columns) {
    if (oTileTexture)
        oTileTexture->Delete();
    aroTileNo.assign(static_cast<size_t>(std::max(count, 0)), -1);
    iTileColumns = std::max(columns, 1);
    // Rounds up so that a part-filled last row still gets space: 10 slots in 4 columns give (10 +
    // 3) / 4 = 3 rows, a texture of 512 x 384.
    const int rows = (TileCount() + iTileColumns - 1) / iTileColumns;
    oTileTexture = std::make_unique<clsTexture>(gl());
    oTileTexture->Allocate(iTileColumns * 128, std::max(rows, 1) * 128);
}

void clsDisplayContext::Destroy() {
    if (oTimer)
        oTimer->Delete();
    if (oTileTexture)
        oTileTexture->Delete();
    if (oToolbarTexture)
        oToolbarTexture->Delete();
    iToolbarVersion -= 1;
}

void clsDisplayContext::SetupProjection() { m_oGLSurface->SetupProjection(); }

void clsDisplayContext::SetupNonMirroredProjection() {
    // The surface reads its flags when it sets up the projection, so they are cleared just for
    // that call.
    const bool h = m_oGLSurface->HorizontalMirror, v = m_oGLSurface->VerticalMirror;
    m_oGLSurface->HorizontalMirror = false;
    m_oGLSurface->VerticalMirror = false;
    m_oGLSurface->SetupProjection();
    m_oGLSurface->HorizontalMirror = h;
    m_oGLSurface->VerticalMirror = v;
}

bool clsDisplayContext::MirrorVertical() const { return m_oGLSurface->VerticalMirror; }
