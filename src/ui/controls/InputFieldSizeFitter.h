#pragma once

#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"

namespace Talvorn::Engine {
class TextLabel;
}

namespace Talvorn::Ui {

// Makes a one-line field as wide as what it shows, once a frame: the typed text's width when it
// holds more than one character, else the placeholder's, else kEmptyWidth (no placeholder, or only
// blanks). The left edge stays; the right edge moves. The rectangle must have a fixed size (both
// anchors at one point), as Build places it.
class InputFieldSizeFitter : public Engine::ScreenObjectBase {
public:
    static constexpr float kEmptyWidth = 100.0f;

    void SetLabels(Engine::TextLabel* placeholder, Engine::TextLabel* inputText);
    // The width the rule gives now.
    float FittedWidth() const;

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::TextLabel> m_Placeholder;
    Engine::Ref<Engine::TextLabel> m_InputText;
};

} // namespace Talvorn::Ui
