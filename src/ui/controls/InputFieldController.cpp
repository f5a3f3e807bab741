/*
 * Couples a text field with a button that ends the edit. Showing the button follows the field's
 * focus, checked each frame, while hiding it follows the field's end-of-edit callback. That
 * callback is also the one place that raises onEndInput, so the button's click only has to drop
 * the focus. The children are built on first use, because screens may call Init or Setup before
 * Awake.
 */
#include "ui/controls/InputFieldController.h"

#include "engine/render/DrawnIcon.h"
#include "engine/render/InputField.h"
#include "ui/Button.h"
#include "ui/Theme.h"

#include <cairo.h>

namespace Talvorn::Ui {

void InputFieldController::Awake() {
    EnsureBuilt();
}

void InputFieldController::EnsureBuilt() {
    if (m_InputField != nullptr) {
        return;
    }
    m_InputField = &AddChild<Engine::InputField>("InputField");
    m_InputField->Layout().Stretch();
    Theme::Apply(*m_InputField);
    m_InputField->SetFontSize(Theme::Type(TextStyle::RowTitle).size);
    // The button is hidden before the listeners run, so one that calls StartEdit again keeps its
    // button.
    m_InputField->onEndEdit = [this](const std::string& text) {
        ShowIcon(false);
        onEndInput.Invoke(text);
    };

    // A square at the right end, as tall as the field: a chevron pointing down, the usual sign for
    // putting the keyboard away.
    m_HideKeyboardIcon = &AddChild<Button>("HideKeyboard");
    // Both anchors lie on the right edge and span the full height, so the offsets run from minus
    // the icon width to 0: a strip of that width inside the field.
    m_HideKeyboardIcon->Layout().SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    m_HideKeyboardIcon->Layout().pivot = {1.0f, 0.5f};
    m_HideKeyboardIcon->Layout().offsetMin = {-Theme::InputFieldIconWidth, 0.0f};
    m_HideKeyboardIcon->Layout().offsetMax = {0.0f, 0.0f};
    m_HideKeyboardIcon->SetBackgroundColor(Engine::Color::Clear());
    auto& glyph = m_HideKeyboardIcon->AddChild<Engine::DrawnIcon>("Glyph");
    glyph.Layout().Stretch();
    glyph.SetColor(Theme::TextSecondary);
    // Touches pass through the chevron to the button beneath it.
    glyph.SetRaycastTarget(false);
    glyph.SetPath([](cairo_t* cairo) {
        cairo_move_to(cairo, 15.0, 20.0);
        cairo_line_to(cairo, 24.0, 29.0);
        cairo_line_to(cairo, 33.0, 20.0);
        cairo_stroke(cairo);
    });
    m_HideKeyboardIcon->onClick = [this] { OnHideKeyboard(); };
    m_HideKeyboardIcon->SetActive(false);
}

Engine::InputField& InputFieldController::Field() {
    EnsureBuilt();
    return *m_InputField;
}

Button& InputFieldController::HideKeyboardIcon() {
    EnsureBuilt();
    return *m_HideKeyboardIcon;
}

std::string InputFieldController::Text() const {
    // Being const, this cannot build the field; before it exists the text is empty.
    return m_InputField != nullptr ? m_InputField->Text() : std::string();
}

void InputFieldController::Init(std::string_view placeholder,
                                std::function<void(const std::string&)> onEndEdit) {
    Field().SetPlaceholder(placeholder);
    // Listeners add up: a second Init keeps the first callback, and both are then called. An empty
    // function is dropped by AddListener.
    onEndInput.AddListener(std::move(onEndEdit));
}

void InputFieldController::Setup(std::string_view text) {
    Field().SetText(text);
    ShowIcon(false);
}

void InputFieldController::StartEdit(std::string_view text) {
    Field().SetText(text);
    m_InputField->Focus();
    if (m_ShowKeyboardIcon) {
        ShowIcon(true);
    }
}

void InputFieldController::Update() {
    // The ActiveSelf test limits the work to the frame where the button first has to appear.
    if (m_ShowKeyboardIcon && m_InputField != nullptr && m_InputField->IsFocused() &&
        !m_HideKeyboardIcon->ActiveSelf()) {
        ShowIcon(true);
    }
}

void InputFieldController::ShowIcon(bool show) {
    EnsureBuilt();
    m_HideKeyboardIcon->SetActive(show);
    // The text keeps clear of the button while it shows.
    m_InputField->Layout().Stretch(0.0f, 0.0f, show ? Theme::InputFieldIconWidth : 0.0f, 0.0f);
}

void InputFieldController::OnHideKeyboard() {
    Field().Unfocus();
}

} // namespace Talvorn::Ui
