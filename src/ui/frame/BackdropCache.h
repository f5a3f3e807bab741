#pragma once

#include <cairo.h>

namespace Talvorn::Engine {
class Runtime;
}

namespace Talvorn::Ui {

// The runtime's spare screen-sized picture for background copies (a subsystem: one per runtime). A
// copy at device resolution is ten megabytes on a phone screen; fresh memory of that size costs
// milliseconds of page faults on its first write, so the copy of a closed panel is kept for the next
// one instead of being freed.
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

private:
    friend class Engine::Runtime;
    explicit BackdropCache(Engine::Runtime& runtime);

    cairo_surface_t* m_Spare = nullptr;
};

} // namespace Talvorn::Ui
