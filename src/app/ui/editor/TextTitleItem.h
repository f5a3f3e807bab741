#pragma once

// A settings row with a title at the left and a value text at the right (the pay settings and first-run
// screens use it).

#include "engine/ScreenObjectBase.h"

#include <string>
#include <string_view>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::EventEditor {

class TextTitleItem : public Talvorn::Engine::ScreenObjectBase {
public:
    void Build(std::string_view titleKey, float height);
    void SetValue(std::string_view text);
    const std::string& Value() const;

private:
    Talvorn::Engine::TextLabel* m_Value = nullptr;
};

} // namespace Marrowgate::EventEditor
