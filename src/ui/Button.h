#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/render/Image.h"
#include "ui/Icon.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Talvorn::Ui {

// Something to tap: its own fill is the background (any shape of Image), with an optional label and
// icon as children. A click is a press released over the button without a drag or long press in
// between (the input system decides); it calls the OnClick hook, then onClick. While held the
// background darkens; a disabled button fades, takes no presses and ignores taps (they do not reach
// what lies below it either).
//
// Headless scripts and tests find a button by its object name, and its visible text in the child
// TextLabel named "Label".
class Button : public Engine::Image,
               public Engine::IPointerDownHandler,
               public Engine::IPointerUpHandler,
               public Engine::IPointerClickHandler,
               public Engine::IInteractionState {
public:
    static constexpr const char* kLabelName = "Label";
    static constexpr const char* kIconName = "Icon";

    Button();

    // Screen code's handler, called after the OnClick hook.
    std::function<void()> onClick;

    // The background colour at rest (SetColor is overwritten by the state's colour).
    const Engine::Color& BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Engine::Color& color);
    // The colour of the label and the icon.
    const Engine::Color& ContentColor() const { return m_ContentColor; }
    void SetContentColor(const Engine::Color& color);

    // The label fills the button, its text centred on one line; it is made on the first call.
    void SetText(std::string_view text);
    // The label's text; empty without a label.
    std::string Text() const;
    Engine::TextLabel* Label() const { return m_Label; }
    // The icon fills the button (drawn at the size of its shorter side); made on the first call. With
    // a label as well, the screen lays the two out.
    void SetIcon(Icon::Kind kind);
    Icon* GetIcon() const { return m_Icon; }

    bool IsEnabled() const { return m_Enabled; }
    bool AcceptsInteraction() const override { return m_Enabled; }
    void SetEnabled(bool enabled);
    // True from a press on the enabled button until that pointer goes up (or the touch is cancelled).
    bool IsPressed() const { return m_Pressed; }

    void OnPointerDown(const Engine::PointerEventData& event) override;
    void OnPointerUp(const Engine::PointerEventData& event) override;
    void OnPointerClick(const Engine::PointerEventData& event) override;

protected:
    // For subclasses: the click, before onClick.
    virtual void OnClick() {}
    // Shows the pressed and enabled state; by default by the background's and content's colours.
    virtual void ApplyState();

private:
    Engine::Color m_BackgroundColor;
    Engine::Color m_ContentColor;
    Engine::TextLabel* m_Label = nullptr; // children, owned by the tree
    Icon* m_Icon = nullptr;
    bool m_Enabled = true;
    bool m_Pressed = false;
};

} // namespace Talvorn::Ui
