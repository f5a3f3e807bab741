#pragma once

// A settings row with a title at the left and a one-line text input at the right (the pay settings and
// first-run screens use it). The end of an edit reports the text.

#include "engine/ScreenObjectBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class InputField;
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::EventEditor {

class InputFieldItem : public Talvorn::Engine::ScreenObjectBase {
public:
    std::function<void(const std::string&)> onEndEdit;

    // A row `height` high titled by the text key; the field shows `placeholder` while empty.
    void Build(std::string_view titleKey, std::string_view placeholder, float height);
    void SetText(std::string_view text);
    const std::string& Text() const;
    Talvorn::Engine::InputField& Field() const { return *m_Field; }

private:
    Talvorn::Engine::TextLabel* m_Title = nullptr;
    Talvorn::Engine::InputField* m_Field = nullptr;
};

} // namespace Marrowgate::EventEditor
