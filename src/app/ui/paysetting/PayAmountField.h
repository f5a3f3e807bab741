#pragma once

#include "app/ui/paysetting/PayAmountPanel.h"
#include "engine/Ref.h"
#include "ui/Button.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::PaySetting {

// One number row of the pay rule editor, a rounded card like the other rows: a title on the left and the
// stored number on the right, shown as the device shows such a number: a money text for money, a
// percentage text, or the "over N hours" text for hours. A tap opens the
// number keypad (PayAmountPanel) titled by the row and starting from the value; what its confirm key
// stores becomes the value and raises onValueChanged. The keypad takes the currency's fraction digits for
// money, two for a percentage or hours.
//
// Children: "Title" and "Value".
class PayAmountField : public Talvorn::Ui::Button {
public:
    std::function<void(double)> onValueChanged;

    // Lays the row out for its width and height (the size it was placed with).
    void Build(float width, float height);
    void SetTitle(std::string_view title);
    // Money unless told; the shown text and the keypad follow.
    void SetKind(PayAmountKind kind);
    PayAmountKind Kind() const { return m_Kind; }
    // Shows the value; raises no event.
    void SetValue(double value);
    double Value() const { return m_Value; }

    Talvorn::Engine::TextLabel& Title() const { return *m_Title; }
    // The value as the row shows it.
    std::string ValueText() const;
    // The row's text for `value` of `kind` (what ValueText shows).
    static std::string ShownText(PayAmountKind kind, double value);

    // Opens the keypad (once: while one is open, that one).
    PayAmountPanel& OpenKeypad();
    // The open keypad, or null.
    PayAmountPanel* Keypad() const { return m_Keypad.Get(); }
    // Closes an open keypad, storing what was typed as its confirm key would: the row's owner is going.
    void EndEdit();

protected:
    void OnDestroy() override;

private:
    void Store(double value);
    void ShowValue();
    void Arrange();

    Talvorn::Engine::TextLabel* m_Title = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_ValueLabel = nullptr;
    Talvorn::Engine::Ref<PayAmountPanel> m_Keypad;
    PayAmountKind m_Kind = PayAmountKind::Money;
    double m_Value = 0.0;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
};

} // namespace Marrowgate::PaySetting
