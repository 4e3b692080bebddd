#pragma once
// One OpenGL texture of packed RGB pixels (3 bytes a pixel, rows from the top), nearest
// filtering, clamped. A display context keeps its tile slots and its strip slots each in one
// texture, a region per slot: under Mesa's software renderer a texture switch costs about as
// much as drawing a tile. The context that made it must be current for every call.
#include <cstdint>

class QOpenGLFunctions_2_1;

class clsTexture {
public:
    // Asks OpenGL for one texture name (gl must be the current context's functions).
    explicit clsTexture(QOpenGLFunctions_2_1* gl);
    ~clsTexture() = default;
    clsTexture(const clsTexture&) = delete;
    clsTexture& operator=(const clsTexture&) = delete;

    // 0 when it has no name (never made, or deleted).
    unsigned iTextureId = 0;
    // The size of the pixel data (the whole texture).
    int iWidth = 0;
    int iHeight = 0;

    // Uploads iWidth x iHeight pixels (at least width x height x 3 bytes).
    void LoadPixelDataRGB(const std::uint8_t* pixels);
    // Gives the texture its size with undefined pixels, for regions filled later.
    void Allocate(int width, int height);
    // Uploads a width x height block of pixels to (x, y), rows from the top.
    void LoadRegionRGB(int x, int y, int width, int height, const std::uint8_t* pixels);
    // Deletes the name when it has one.
    void Delete();

private:
    void Bind();
    QOpenGLFunctions_2_1* m_gl;
};
