#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/Vector2.h"
#include "engine/layout/ScreenRect.h"
#include "ui/controls/ControlEvent.h"

#include <functional>

namespace Talvorn::Ui {

// Keeps its own rectangle on the part of the screen that no notch, rounded corner or system bar
// covers: once a frame it reads the screen's safe area and, when it changed, anchors itself to it
// (as fractions of the screen, so it fits whatever the parent's units are) and reports its new size.
class SafeAreaSupporter : public Engine::ScreenObjectBase {
public:
    // What the screen reports: its size and its safe rectangle, x and y from the lower-left corner as
    // phones give it, both in the same units.
    struct ScreenReading {
        Engine::Vector2 screenSize{};
        Engine::ScreenRect safeArea{};
    };

    // Where the screen is read. Unset: the runtime's canvas, all of it safe, since a desktop window has
    // no notch; a host (or a test) that knows better sets it.
    std::function<ScreenReading()> readScreen;

    // Raised with the rectangle's size after it took a new safe area.
    ControlEvent<Engine::Vector2> m_OnApplySafeArea;

    // The safe area last applied; all zero before the first.
    const Engine::ScreenRect& LastSafeArea() const { return m_LastSafeArea; }

protected:
    void Update() override;

private:
    ScreenReading Read() const;

    Engine::ScreenRect m_LastSafeArea{};
};

} // namespace Talvorn::Ui
