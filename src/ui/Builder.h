#pragma once

#include "engine/TemplateBuilder.h"
#include "ui/Icon.h"
#include "ui/Theme.h"

#include <string>
#include <string_view>

namespace Talvorn::Engine {
class InputField;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

class Button;
class LocalizedLabel;

// The template builder with the design applied: the same placement (Add<T>(name, {x, y, w, h}),
// top-left corner and size in the parent, y down), plus the common widgets already themed.
//
//     auto build = Ui::Build(panel);
//     build.AddLabel("Title", {60, 80, 960, 90}, "Shifts", TextStyle::DialogTitle);
//     build.AddButton("Save", {60, 900, 960, 140}, "Save").onClick = [&] { Save(); };
//
// Call it as Ui::Build: Engine::Build takes the same argument, so an unqualified call is ambiguous.
class Builder : public Engine::TemplateBuilder {
public:
    explicit Builder(Engine::ScreenObject& parent) : Engine::TemplateBuilder(parent) {}

    // A label in the role's size and weight and the primary text colour.
    Engine::TextLabel& AddLabel(std::string name, const Engine::TopLeftRect& rect, std::string_view text,
                                TextStyle style);
    // The same, bound to a text key.
    LocalizedLabel& AddLocalizedLabel(std::string name, const Engine::TopLeftRect& rect, std::string key,
                                      TextStyle style);
    Button& AddButton(std::string name, const Engine::TopLeftRect& rect, std::string_view text);
    // An icon in the primary text colour.
    Icon& AddIcon(std::string name, const Engine::TopLeftRect& rect, Icon::Kind kind);
    Engine::InputField& AddInputField(std::string name, const Engine::TopLeftRect& rect);
};

inline Builder Build(Engine::ScreenObject& parent) {
    return Builder(parent);
}

} // namespace Talvorn::Ui
