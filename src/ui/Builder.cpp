/*
 * Each helper creates its widget through the inherited Add, which places it by the given
 * rectangle, then adds the styling that the widget does not bring itself and returns a reference
 * for further changes.
 */
#include "ui/Builder.h"

#include "engine/render/InputField.h"
#include "engine/render/TextLabel.h"
#include "ui/Button.h"
#include "ui/LocalizedLabel.h"

#include <utility>

namespace Talvorn::Ui {

Engine::TextLabel& Builder::AddLabel(std::string name, const Engine::TopLeftRect& rect, std::string_view text,
                                     TextStyle style) {
    auto& label = Add<Engine::TextLabel>(std::move(name), rect);
    Theme::Apply(label, style);
    label.SetText(text);
    return label;
}

LocalizedLabel& Builder::AddLocalizedLabel(std::string name, const Engine::TopLeftRect& rect, std::string key,
                                           TextStyle style) {
    auto& label = Add<LocalizedLabel>(std::move(name), rect, std::move(key));
    Theme::Apply(label, style);
    return label;
}

Button& Builder::AddButton(std::string name, const Engine::TopLeftRect& rect, std::string_view text) {
    // No Theme call is needed: Button's constructor sets its colours and corner radius, and
    // SetText sets the label's font size.
    auto& button = Add<Button>(std::move(name), rect);
    button.SetText(text);
    return button;
}

Icon& Builder::AddIcon(std::string name, const Engine::TopLeftRect& rect, Icon::Kind kind) {
    auto& icon = Add<Icon>(std::move(name), rect, kind);
    // For icons placed directly; an icon inside a Button gets its colour from Button::ApplyState
    // instead.
    icon.SetColor(Theme::TextPrimary);
    return icon;
}

Engine::InputField& Builder::AddInputField(std::string name, const Engine::TopLeftRect& rect) {
    auto& field = Add<Engine::InputField>(std::move(name), rect);
    Theme::Apply(field);
    return field;
}

} // namespace Talvorn::Ui
