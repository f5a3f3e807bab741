#pragma once

// The title row: a one-line text input ("EditTitle"); Enter or leaving the field ends the edit, which
// reports the text. The row is highlighted while the text is being edited.

#include "engine/ScreenObjectBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Image;
class InputField;
} // namespace Talvorn::Engine

namespace Marrowgate::EventEditor {

class EditEventItemTitle : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr const char* kFieldName = "EditTitle";

    std::function<void(const std::string&)> onEndEdit;

    void Build(float height);
    void SetText(std::string_view text);
    const std::string& Text() const;
    Talvorn::Engine::InputField& Field() const { return *m_Field; }

protected:
    void Update() override;

private:
    Talvorn::Engine::Image* m_Background = nullptr;
    Talvorn::Engine::InputField* m_Field = nullptr;
};

} // namespace Marrowgate::EventEditor
