#pragma once

// One text entry point for an object that carries either a rich or a plain label. On first use it takes
// the rich label when there is one, else the plain one; with neither, texts go nowhere.

#include "engine/ScreenObjectBase.h"
#include "localization/TextSink.h"

#include <string_view>

namespace Marrowgate::Localization {

class TextComponentContainer : public Talvorn::Engine::ScreenObjectBase {
public:
    TextSink m_RichText;
    TextSink m_UIText;

    void SetText(std::string_view text);

private:
    bool m_Resolved = false;
    TextSink* m_Target = nullptr;
};

} // namespace Marrowgate::Localization
