#pragma once

// Shows the picture of the device language (pictures that carry words), the English one for languages
// without their own, when it starts and on Setup().

#include "engine/ScreenObjectBase.h"
#include "localization/eLanguage.h"

#include <functional>
#include <string>

namespace Marrowgate::Localization {

class LocalizedImage : public Talvorn::Engine::ScreenObjectBase {
public:
    // Picture names (sprite assets), one per language that has its own.
    std::string en, ja, es, fr, de, pt, ru, ko, zh_Hant, zh_Hans;
    // Bound by the screen code to its image.
    std::function<void(const std::string&)> m_Image;

    void Setup();
    // The picture for a language; the English one when the language has none (or it is not set).
    std::string PictureFor(eLanguage language) const;

protected:
    void Start() override { Setup(); }
};

} // namespace Marrowgate::Localization
