// The engine's OpenGL text grid and frame order.
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/engine/clsPrompter.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "prompter/engine/clsTexture.h"
#include "prompter/engine/clsTile.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"

#include <QOpenGLFunctions_2_1>

#include <cmath>
#include <cstring>

namespace {
constexpr int kTile = clsTile::kSize;

// The % operator takes the sign of a, so a position above the script's start would give a negative
// ring index; with b = 128, -5 becomes 123.
int floorMod(int a, int b) { return ((a % b) + b) % b; }
} // namespace

int clsPrompter::DisplayColumns() const { return (Width - Width % kTile + kTile) / kTile; }

// The second spare row covers the bottom while the grid is shifted up by as much as kTile - 1.
// With tiles of 128 and a Height of 1080 there are 10 rows, 1280 pixels, leaving 1153 after a
// shift of 127; nine rows would leave only 1025.
int clsPrompter::DisplayRows() const { return (Height - Height % kTile + kTile) / kTile + 1; }

void clsPrompter::DrawText(Graphics& g, int top, int left, int height) {
    if (!m_oDoc)
        throw NilObjectException(QStringLiteral("The prompter has no document."));
    m_oDoc->DrawText(g, top, left, height);
}

void clsPrompter::Render(clsDisplayContext& ctx) {
    m_gl = ctx.gl();
    if (!m_gl)
        return;
    ctx.SetupProjection();
    DrawText(ctx);
    DrawCue();
    if (ShowTimeElapsed || ShowTimeRemaining)
        DrawTime(ctx);
    if (ShowProgress)
        DrawProgress(ScriptPosition(), Height);
    // With vertical mirroring the row is counted from the other edge, so the mark lands at the
    // mouse: at Height 1080, a MouseY of 100 becomes 980.
    if (InCueAdjustmentRegion(MouseX, MouseY))
        DrawCueAdjustment(ctx.MirrorVertical() ? Height - MouseY : MouseY);
    ctx.SetupNonMirroredProjection();
    if (AreControlsVisible())
        DrawControls(ctx);
}

void clsPrompter::DrawText(clsDisplayContext& ctx) {
    QOpenGLFunctions_2_1* gl = ctx.gl();
    if (!gl)
        return;
    m_gl = gl;
    // Frame pixels stay whole: the grid moves by the rounded position.
    const double rounded = std::round(Position());
    // Converting a double outside int's range is undefined; the limit also leaves room for tile
    // numbers, which multiply the row by the columns.
    const int p = static_cast<int>(std::clamp(rounded, -1e9, 1e9));
    // Lies in 0 to kTile - 1, so the division below is exact for negative positions too: with
    // tiles of 128, -5 gives offset 123 in row -1, and 300 gives 44 in row 2.
    const int offset = floorMod(p, kTile);
    const int firstRow = (p - offset) / kTile;

    gl->glMatrixMode(GL_MODELVIEW);
    gl->glPushMatrix();
    gl->glLoadIdentity();
    gl->glTranslatef(0, static_cast<float>(-offset), 0);

    const int rows = DisplayRows(), columns = DisplayColumns();
    const int count = rows * columns;
    if (count != static_cast<int>(m_aroTile.size())) {
        m_aroTile.resize(static_cast<size_t>(count));
        for (auto& tile : m_aroTile) {
            if (!tile)
                tile = std::make_shared<clsTile>();
            tile->iTileNo = -1;
        }
        m_pictRowBuffer = std::make_unique<Picture>(columns * kTile, kTile);
    }
    // The tiles' pixels belong to the prompter but the texture to the context, so each context is
    // matched to the grid separately, even when the tiles already fit.
    if (count != ctx.TileCount())
        ctx.ResetTileCount(count, columns);
    clsTexture& texture = *ctx.oTileTexture;

    for (int i = 0; i < rows; ++i) {
        const int r = firstRow + i;
        // Rows are kept in a ring, so scrolling does not move pixels. With 10 rows, going from
        // first row 2 to 3 brings in row 12, which takes ring row 2, just left by document row 2.
        const int ringBase = floorMod(r, rows) * columns;
        // The first tile speaks for the whole row, because CreateRowTiles numbers all its columns
        // together. The number holds only the position: a change of text, colour or margin does
        // not alter it and so does not by itself cause a redraw here.
        if (m_aroTile[static_cast<size_t>(ringBase)]->iTileNo != columns * r) {
            {
                auto g = m_pictRowBuffer->graphics();
                // The buffer still holds the row drawn before, and the document draws text only,
                // so it must be filled first.
                g->setForeColor(BackgroundColor);
                g->fillRect(0, 0, m_pictRowBuffer->width(), m_pictRowBuffer->height());
                if (m_oDoc)
                    m_oDoc->DrawText(*g, r * kTile, 0, kTile);
            }
            CreateRowTiles(*m_pictRowBuffer, i, ringBase, firstRow);
            ++RowsRendered;
        }
        for (int j = 0; j < columns; ++j) {
            const int slot = ringBase + j;
            const clsTile& tile = *m_aroTile[static_cast<size_t>(slot)];
            if (ctx.aroTileNo[static_cast<size_t>(slot)] != tile.iTileNo) {
                texture.LoadRegionRGB((slot % ctx.iTileColumns) * kTile, (slot / ctx.iTileColumns) * kTile, kTile,
                                      kTile, tile.PixelDataRGB());
                ctx.aroTileNo[static_cast<size_t>(slot)] = tile.iTileNo;
                ++ctx.TileUploads;
            }
        }
    }

    // Every slot lives in one texture: one bind and one batch of quads for the whole grid.
    gl->glEnable(GL_TEXTURE_2D);
    // Texture colours are taken as they are, untinted by whatever colour was last set.
    gl->glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    gl->glBindTexture(GL_TEXTURE_2D, texture.iTextureId);
    const float tw = static_cast<float>(texture.iWidth), th = static_cast<float>(texture.iHeight);
    gl->glBegin(GL_QUADS);
    for (int i = 0; i < rows; ++i) {
        const int ringBase = floorMod(firstRow + i, rows) * columns;
        for (int j = 0; j < columns; ++j) {
            const int slot = ringBase + j;
            const float s0 = static_cast<float>((slot % ctx.iTileColumns) * kTile) / tw;
            const float t0 = static_cast<float>((slot / ctx.iTileColumns) * kTile) / th;
            const float s1 = s0 + kTile / tw, t1 = t0 + kTile / th;
            const float x = static_cast<float>(j * kTile), y = static_cast<float>(i * kTile);
            gl->glTexCoord2f(s0, t0);
            gl->glVertex3f(x, y, 0);
            gl->glTexCoord2f(s1, t0);
            gl->glVertex3f(x + kTile, y, 0);
            gl->glTexCoord2f(s1, t1);
            gl->glVertex3f(x + kTile, y + kTile, 0);
            gl->glTexCoord2f(s0, t1);
            gl->glVertex3f(x, y + kTile, 0);
        }
    }
    gl->glEnd();

    gl->glMatrixMode(GL_MODELVIEW);
    // Takes the scroll shift off again, so that what Render draws next stays fixed on the screen.
    gl->glPopMatrix();
}

void clsPrompter::CreateRowTiles(Picture& rowPicture, int frameRow, int ringBase, int firstRow) {
    const int columns = DisplayColumns();
    const QImage row = rowPicture.image().convertToFormat(QImage::Format_RGB888);
    const std::uint8_t background[3] = {static_cast<std::uint8_t>(BackgroundColor.red),
                                        static_cast<std::uint8_t>(BackgroundColor.green),
                                        static_cast<std::uint8_t>(BackgroundColor.blue)};
    const int left = static_cast<int>(LeftMarginWidth());
    for (int c = 0; c < columns && ringBase + c < static_cast<int>(m_aroTile.size()); ++c) {
        clsTile& tile = *m_aroTile[static_cast<size_t>(ringBase + c)];
        std::uint8_t* out = tile.PixelDataRGB();
        // The text was drawn without the left margin, which is added here by reading that much
        // further left. With tiles of 128 and a margin of 200, column 0 is all background, column
        // 1 takes 56 source pixels at its own x 72, and column 2 reads a full tile from source x
        // 56.
        int sourceX = c * kTile - left, width = kTile, targetX = 0;
        if (sourceX < 0) {
            for (int k = 0; k < kTile * kTile; ++k)
                std::memcpy(out + 3 * k, background, 3);
            if (sourceX + kTile <= 0) {
                width = 0;
            } else {
                width = sourceX + kTile;
                targetX = -sourceX;
                sourceX = 0;
            }
        }
        // The row buffer is as wide as all columns; the copy never passes its right edge.
        width = std::min(width, row.width() - sourceX);
        if (width > 0) {
            // QImage pads its scan lines to four bytes, so each source row is looked up, while the
            // tile's rows are packed.
            for (int y = 0; y < kTile && y < row.height(); ++y)
                std::memcpy(out + (y * kTile + targetX) * 3, row.constScanLine(y) + sourceX * 3,
                            static_cast<size_t>(width) * 3);
        }
        // Must agree with the test in DrawText: with 16 columns, document row 3 runs from 48 to
        // 63.
        tile.iTileNo = c + columns * (frameRow + firstRow);
    }
}
