#pragma once

#include "engine/render/Image.h"

namespace Talvorn::Ui {

// The band under the phone's status bar at the top of a screen, in the colour of the current mode. In a
// layout group it always takes the status bar's height.
class StatusBarBackground : public Engine::Image {
public:
    static constexpr float StatusBarHeight = 69.6f;

    StatusBarBackground();
};

} // namespace Talvorn::Ui
