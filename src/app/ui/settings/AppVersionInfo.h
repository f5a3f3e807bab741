#pragma once

#include "engine/render/TextLabel.h"

#include <string>

namespace Marrowgate::Settings {

// The version line at the foot of the settings menu: "TALVORN ver." with the running version and, in
// brackets, the culture the texts are shown for ("TALVORN ver.4.2.0 (en-US)"), centred in secondary grey.
class AppVersionInfo : public Talvorn::Engine::TextLabel {
public:
    static std::string VersionText();
    void Setup();
};

} // namespace Marrowgate::Settings
