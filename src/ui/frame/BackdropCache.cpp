/*
 * Keeps at most one image surface between uses: GiveBack parks it in m_Spare, and a Take of
 * exactly that width and height hands it out again with its old pixels, while other sizes get a
 * new surface.
 */
#include "ui/frame/BackdropCache.h"

#include "engine/Runtime.h"

namespace Talvorn::Ui {

BackdropCache::BackdropCache(Engine::Runtime& runtime) {
    static_cast<void>(runtime);
}

BackdropCache::~BackdropCache() {
    if (m_Spare != nullptr) {
        cairo_surface_destroy(m_Spare);
    }
}

cairo_surface_t* BackdropCache::Take(int width, int height) {
    if (m_Spare != nullptr && cairo_image_surface_get_width(m_Spare) == width &&
        cairo_image_surface_get_height(m_Spare) == height) {
        cairo_surface_t* surface = m_Spare;
        m_Spare = nullptr;
        return surface;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

void BackdropCache::GiveBack(cairo_surface_t* surface) {
    // Returning the spare itself must do nothing: destroying it below would leave m_Spare pointing
    // at freed memory.
    if (surface == nullptr || surface == m_Spare) {
        return;
    }
    if (m_Spare != nullptr) {
        cairo_surface_destroy(m_Spare);
    }
    m_Spare = surface;
}

} // namespace Talvorn::Ui
