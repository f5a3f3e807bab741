#include "ui/controls/InputFieldSizeFitter.h"

#include "engine/layout/ILayoutElement.h"
#include "engine/render/TextLabel.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Talvorn::Ui {

namespace {

// Characters, not bytes: "é" is one.
std::size_t CharacterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Blank: nothing but spaces, tabs, line breaks and ideographic spaces (U+3000).
bool IsBlank(std::string text) {
    for (std::size_t at = text.find("\u3000"); at != std::string::npos; at = text.find("\u3000")) {
        text.erase(at, std::string("\u3000").size());
    }
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

void InputFieldSizeFitter::SetLabels(Engine::TextLabel* placeholder, Engine::TextLabel* inputText) {
    m_Placeholder = Engine::Ref<Engine::TextLabel>::From(placeholder);
    m_InputText = Engine::Ref<Engine::TextLabel>::From(inputText);
}

float InputFieldSizeFitter::FittedWidth() const {
    // Measured now, not as the last layout pass left it: the text may have changed this frame, and
    // a width one frame late makes the field jump.
    const auto widthOf = [](Engine::TextLabel& label) {
        label.CalculateLayoutInput(Engine::kHorizontal);
        return label.PreferredSize(Engine::kHorizontal);
    };
    if (Engine::TextLabel* input = m_InputText.Get(); input != nullptr && CharacterCount(input->Text()) > 1) {
        return widthOf(*input);
    }
    Engine::TextLabel* placeholder = m_Placeholder.Get();
    if (placeholder == nullptr || IsBlank(placeholder->Text())) {
        return kEmptyWidth;
    }
    return widthOf(*placeholder);
}

void InputFieldSizeFitter::LateUpdate() {
    Engine::LayoutRect& layout = Layout();
    const float width = FittedWidth();
    if (layout.offsetMax.x - layout.offsetMin.x != width) {
        layout.offsetMax.x = layout.offsetMin.x + width;
    }
}

} // namespace Talvorn::Ui
