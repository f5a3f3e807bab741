#pragma once

#include "engine/render/Image.h"
#include "platform/TextSource.h"

#include <memory>
#include <optional>
#include <string>

namespace Talvorn::App::Gallery {

// The gallery runs without the app's boot, so nothing has loaded a text table: while this object
// lives (the gallery's background), the English table of <assetsDirectory>/Localize is the text
// source, unless a real one is installed already. Controls then show the texts they show in the app.
class GalleryTexts : public Engine::Image {
public:
    void Install(const std::string& assetsDirectory);

private:
    std::optional<Platform::ScopedTextSourceOverride> m_Override;
};

} // namespace Talvorn::App::Gallery
