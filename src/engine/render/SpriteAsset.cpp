/*
 * Wraps a cairo image surface in a shared handle that destroys it together with the last owner.
 * Load looks in a cache keyed by path before decoding, while FromSurface wraps a ready surface and
 * leaves the cache alone.
 */
#include "engine/render/SpriteAsset.h"

#include "base/Log.h"

#include <map>

namespace Talvorn::Engine {

SpriteAsset::~SpriteAsset() {
    cairo_surface_destroy(m_Surface);
}

int SpriteAsset::Width() const {
    return cairo_image_surface_get_width(m_Surface);
}
int SpriteAsset::Height() const {
    return cairo_image_surface_get_height(m_Surface);
}

// The surface is consumed even on failure: one in an error state is destroyed here, so the caller
// must not destroy it again.
std::shared_ptr<SpriteAsset> SpriteAsset::FromSurface(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
        return nullptr;
    }
    return std::shared_ptr<SpriteAsset>(new SpriteAsset(surface));
}

std::shared_ptr<SpriteAsset> SpriteAsset::Load(const std::string& path) {
    // Weak entries: a picture no sprite uses any more is freed; the drawing thread is the only user.
    static std::map<std::string, std::weak_ptr<SpriteAsset>> cache;
    if (auto found = cache.find(path); found != cache.end()) {
        if (auto asset = found->second.lock()) {
            return asset;
        }
    }
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the returned surface's status, not a null pointer, and
    // that error surface is released too.
    cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        Base::Log::Error("[SpriteAsset] cannot load \"" + path + "\": " + cairo_status_to_string(status));
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto asset = std::shared_ptr<SpriteAsset>(new SpriteAsset(surface));
    cache[path] = asset;
    return asset;
}

} // namespace Talvorn::Engine
