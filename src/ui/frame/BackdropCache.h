#pragma once

#include <cairo.h>

namespace Talvorn::Engine {
class Runtime;
}

namespace Talvorn::Ui {

// What the background copies of one runtime share (a subsystem: one per runtime):
// - the spare screen-sized picture: a copy at device resolution is ten megabytes on a phone screen,
//   and fresh memory of that size costs milliseconds of page faults on its first write, so the copy
//   of a closed panel is kept for the next one instead of being freed;
// - the screen's device pixels per reference unit, as the last copy was drawn, so that the next
//   capture draws at the resolution the screen's cached shapes were made for.
class BackdropCache {
public:
    ~BackdropCache();
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;

    // An opaque (RGB24) surface of that size with undefined pixels, owned by the caller; null when
    // none can be made.
    cairo_surface_t* Take(int width, int height);
    // Keeps a surface the caller is done with for the next Take (the previous spare is freed).
    void GiveBack(cairo_surface_t* surface);

    // 1 (a 1080-pixel-wide screen) until a copy has been drawn.
    float DevicePixelsPerUnit() const { return m_DevicePixelsPerUnit; }
    void SetDevicePixelsPerUnit(float pixelsPerUnit);

private:
    friend class Engine::Runtime;
    explicit BackdropCache(Engine::Runtime& runtime);

    cairo_surface_t* m_Spare = nullptr;
    float m_DevicePixelsPerUnit = 1.0f;
};

} // namespace Talvorn::Ui
