#pragma once
// One 128 x 128 tile of the engine's text ring: its pixels as packed RGB bytes (rows from the
// top) and the tile number they show.
#include <array>
#include <cstdint>

class QImage;

class clsTile {
public:
    static constexpr int kSize = 128;
    static constexpr int kBytes = kSize * kSize * 3;

    // The tile number whose pixels it holds; -1 for none.
    int iTileNo = -1;

    // Copies a 128 x 128 picture's pixels as packed RGB.
    void LoadTilePicture(const QImage& picture);
    // The tile's own bytes (not a copy).
    std::uint8_t* PixelDataRGB() { return m_mbPixelDataRGB.data(); }
    const std::uint8_t* PixelDataRGB() const { return m_mbPixelDataRGB.data(); }

private:
    std::array<std::uint8_t, kBytes> m_mbPixelDataRGB{};
};

// The pixels of image (any format) as packed RGB, 3 bytes a pixel, rows from the top, one row
// right after the other, into out (width x height x 3 bytes).
void CopyRGBtoMemory(const QImage& image, std::uint8_t* out);
