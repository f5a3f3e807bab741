#pragma once

// Tags every drawn text with the language of the loaded text tables, so that Chinese and Korean text
// is drawn with its own glyph forms rather than Japanese ones. A boot step after the texts' own.

#include "boot/IBootInitializable.h"
#include "engine/ScreenObject.h"

namespace Talvorn::App {

class UiLanguage : public Engine::ScreenObject, public Marrowgate::Boot::IBootInitializable {
public:
    Engine::Step Initialize(Marrowgate::Boot::BootInitializeContext& context) override;
};

} // namespace Talvorn::App
