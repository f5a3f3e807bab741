#pragma once

// Shows the text of a configured key in its label when it starts.

#include "engine/ScreenObjectBase.h"
#include "localization/TextSink.h"

#include <string>

namespace Marrowgate::Localization {

class LocalizedText : public Talvorn::Engine::ScreenObjectBase {
public:
    std::string m_LocalizedKey;
    TextSink m_Text;

    // Stores the key and shows its text at once.
    void SetLocalizedKey(std::string key);

protected:
    void Start() override;
};

} // namespace Marrowgate::Localization
