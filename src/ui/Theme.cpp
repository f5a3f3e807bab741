/*
 * Supplies the parts of the theme that are looked up at run time and puts the design on the
 * engine's widgets. The styled label overload takes size and weight from Type; the other overloads
 * set colours only.
 */
#include "ui/Theme.h"

#include "engine/render/InputField.h"
#include "engine/render/TextLabel.h"
#include "ui/ColorConversion.h"

namespace Talvorn::Ui {

Engine::Color Theme::SystemColor(Marrowgate::Data::ColorName name) {
    // Built on the first call and shared by later ones.
    static const Marrowgate::Data::SystemColors colors;
    return ToEngineColor(colors.GetColor(name));
}

TypeStyle Theme::Type(TextStyle style) {
    switch (style) {
    case TextStyle::MonthTitle:
        return {150.0f, false};
    case TextStyle::Detail:
        return {40.0f, false};
    case TextStyle::RowTitle:
        return {46.0f, false};
    case TextStyle::RowSubtitle:
        return {36.0f, false};
    case TextStyle::SectionHead:
        return {36.0f, true};
    case TextStyle::DialogTitle:
        return {50.0f, true};
    case TextStyle::DialogMessage:
        return {42.0f, false};
    }
    // Reached only by a value outside the enum, which gets the same style as Detail.
    return {40.0f, false};
}

void Theme::Apply(Engine::TextLabel& label) {
    // Font size and weight stay as the label has them.
    label.SetColor(TextPrimary);
}

void Theme::Apply(Engine::TextLabel& label, TextStyle style) {
    const TypeStyle type = Type(style);
    label.SetFontSize(type.size);
    label.SetBold(type.bold);
    label.SetColor(TextPrimary);
}

void Theme::Apply(Engine::InputField& field) {
    field.SetColor(GroupedBackground);
    field.SetTextColor(TextPrimary);
    field.SetPlaceholderColor(TextPlaceholder);
    field.SetSelectionColor(Selection);
    field.SetCaretColor(Caret);
}

} // namespace Talvorn::Ui
