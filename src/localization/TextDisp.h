#pragma once

// Puts a key's text (on start) or a given text into the text container of its object: the container on
// this object's subtree, else the nearest one above it, found on first use.

#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "localization/TextComponentContainer.h"

#include <string>
#include <string_view>

namespace Marrowgate::Localization {

class TextDisp : public Talvorn::Engine::ScreenObjectBase {
public:
    std::string m_LocalizeKeyOnStart;

    void SetLocalizedString(std::string_view key);
    void SetText(std::string_view text);

protected:
    void Start() override;

private:
    TextComponentContainer* Container();

    Talvorn::Engine::Ref<TextComponentContainer> m_TextComponentContainer;
    bool m_Searched = false;
};

} // namespace Marrowgate::Localization
