/*
 * Manages one OpenGL texture name from creation to deletion. Pixels arrive either whole through
 * LoadPixelDataRGB, which uses the size set beforehand, or in blocks through LoadRegionRGB after
 * Allocate has fixed the size. Both routes go through Bind, which leaves the texture bound. After
 * Delete the name is 0 and uploads do nothing.
 */
#include "prompter/engine/clsTexture.h"

#include <QOpenGLFunctions_2_1>

clsTexture::clsTexture(QOpenGLFunctions_2_1* gl) : m_gl(gl) {
    GLuint name = 0;
    m_gl->glGenTextures(1, &name);
    iTextureId = name;
}

void clsTexture::Bind() {
    m_gl->glBindTexture(GL_TEXTURE_2D, iTextureId);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // OpenGL's default minifying filter expects mipmaps; none are uploaded, so without this the
    // texture would be incomplete.
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Rows are packed without padding. At the default alignment of 4, a row of 5 pixels, 15 bytes,
    // would be read as 16 and skew the picture.
    m_gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void clsTexture::LoadPixelDataRGB(const std::uint8_t* pixels) {
    if (iTextureId == 0 || !pixels)
        return;
    Bind();
    m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, iWidth, iHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
}

void clsTexture::Allocate(int width, int height) {
    iWidth = width;
    iHeight = height;
    if (iTextureId == 0)
        return;
    Bind();
    m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, iWidth, iHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
}

void clsTexture::LoadRegionRGB(int x, int y, int width, int height, const std::uint8_t* pixels) {
    if (iTextureId == 0 || !pixels)
        return;
    Bind();
    m_gl->glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
}

void clsTexture::Delete() {
    if (iTextureId > 0) {
        GLuint name = iTextureId;
        m_gl->glDeleteTextures(1, &name);
        iTextureId = 0;
    }
}
