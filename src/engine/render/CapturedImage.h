#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace Talvorn::Engine {

// A picture of the screen (or of one subtree): pixels in Cairo's ARGB32 layout (premultiplied, native
// byte order), with PNG output.
class CapturedImage {
public:
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };

    CapturedImage() = default;
    // Copies the pixels of an image surface.
    static CapturedImage FromSurface(cairo_surface_t* surface);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool IsEmpty() const { return m_Width == 0 || m_Height == 0; }
    // The pixel at (x, y), un-premultiplied; a transparent pixel outside the picture.
    Pixel PixelAt(int x, int y) const;

    friend bool operator==(const CapturedImage& a, const CapturedImage& b) {
        return a.m_Width == b.m_Width && a.m_Height == b.m_Height && a.m_Pixels == b.m_Pixels;
    }
    // How many pixels differ from another picture of the same size (every pixel when sizes differ).
    int CountDifferentPixels(const CapturedImage& other) const;

    // The PNG file's bytes (empty for an empty picture).
    std::vector<std::uint8_t> EncodePng() const;
    // Writes the PNG; false (and an error in the log) when it cannot.
    bool WritePng(const std::string& path) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    int m_Stride = 0;
    std::vector<std::uint8_t> m_Pixels;
};

} // namespace Talvorn::Engine
