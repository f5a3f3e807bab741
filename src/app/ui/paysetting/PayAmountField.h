#pragma once

#include "engine/render/Image.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class InputField;
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::PaySetting {

// One number row of the pay rule editor, a rounded card like the other rows: a title on the left and, on the
// right, the number in a text box with its unit (the currency symbol, "%", "h") beside it. The box shows the
// number with the device's decimal separator; when an edit ends (Return, Escape, a tap elsewhere) the text is
// read with PayNumberText: a number that reads becomes the value and onValueChanged is raised, anything else
// is dropped and the old value shows again.
//
// Children: "Title", "Field" (the InputField) and "Unit".
class PayAmountField : public Talvorn::Engine::Image {
public:
    std::function<void(double)> onValueChanged;

    // Lays the row out for its width and height (the size it was placed with).
    void Build(float width, float height);
    void SetTitle(std::string_view title);
    void SetUnit(std::string_view unit);
    // Shows the value; raises no event.
    void SetValue(double value);
    double Value() const { return m_Value; }

    Talvorn::Engine::InputField& Field() const { return *m_Field; }
    Talvorn::Engine::TextLabel& Title() const { return *m_Title; }
    // Ends a running edit (the text is read as at Return).
    void EndEdit();

private:
    void OnEndEdit(const std::string& text);
    void ShowValue();

    Talvorn::Engine::TextLabel* m_Title = nullptr; // children, owned by the tree
    Talvorn::Engine::InputField* m_Field = nullptr;
    Talvorn::Engine::TextLabel* m_Unit = nullptr;
    double m_Value = 0.0;
};

} // namespace Marrowgate::PaySetting
