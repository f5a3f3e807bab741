#pragma once

#include <cairo.h>
#include <memory>
#include <string>
#include <string_view>

namespace Talvorn::Engine {

// A decoded PNG picture, shared by every sprite that shows it.
class SpriteAsset {
public:
    ~SpriteAsset();
    SpriteAsset(const SpriteAsset&) = delete;
    SpriteAsset& operator=(const SpriteAsset&) = delete;

    // Decodes the PNG at `path`; loads of the same path share one picture while any sprite holds it.
    // Null (and an error in the log) when the file is missing or is not a PNG.
    static std::shared_ptr<SpriteAsset> Load(const std::string& path);
    // Takes ownership of an image surface (for pictures made in code).
    static std::shared_ptr<SpriteAsset> FromSurface(cairo_surface_t* surface);

    cairo_surface_t* Surface() const { return m_Surface; }
    int Width() const;
    int Height() const;

private:
    explicit SpriteAsset(cairo_surface_t* surface) : m_Surface(surface) {}

    cairo_surface_t* m_Surface;
};

} // namespace Talvorn::Engine
