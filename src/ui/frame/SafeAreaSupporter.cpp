#include "ui/frame/SafeAreaSupporter.h"

#include "engine/layout/LayoutSystem.h"

namespace Talvorn::Ui {

SafeAreaSupporter::ScreenReading SafeAreaSupporter::Read() const {
    if (readScreen) {
        return readScreen();
    }
    const auto* layout = GetRuntime().FindSubsystem<Engine::LayoutSystem>();
    const Engine::Vector2 size =
        layout != nullptr ? layout->CanvasSize() : Engine::LayoutSystem::kDefaultCanvasSize;
    return {size, {0.0f, 0.0f, size.x, size.y}};
}

void SafeAreaSupporter::Update() {
    const ScreenReading reading = Read();
    // A window being created or minimised can report no size; there is nothing to divide by then, and
    // the last good area stays.
    if (reading.screenSize.x <= 0.0f || reading.screenSize.y <= 0.0f) {
        return;
    }
    const Engine::ScreenRect& safe = reading.safeArea;
    if (safe == m_LastSafeArea) {
        return;
    }
    Engine::LayoutRect& layout = Layout();
    layout.localPosition = {};
    layout.offsetMin = {};
    layout.offsetMax = {};
    layout.anchorMin = {safe.x / reading.screenSize.x, safe.y / reading.screenSize.y};
    layout.anchorMax = {(safe.x + safe.width) / reading.screenSize.x,
                        (safe.y + safe.height) / reading.screenSize.y};
    m_LastSafeArea = safe;
    // The whole tree: on the first frame nothing above this rectangle has been laid out yet.
    Engine::LayoutSystem::RebuildNow(Root());
    m_OnApplySafeArea.Invoke(layout.rect.size);
}

} // namespace Talvorn::Ui
