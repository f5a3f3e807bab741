#pragma once

// The number keypad: ten digit keys, the decimal-point key (showing the device's decimal point), the
// delete key and the confirm key, over an InputNumberEngine set to the fraction digits of the device's
// currency. A key is enabled exactly while the engine takes it. Keys that change what is typed raise
// onValueChanged; the confirm key raises onEndEdit.
//
// The keys are named "Key0" ... "Key9", "KeyDecimalPoint", "KeyDelete" and "KeyConfirm". On a desktop the
// keyboard types too (OnKey): digits of both key blocks, "." and the locale's decimal separator,
// Backspace and Enter.

#include "app/ui/paysetting/InputNumberEngine.h"
#include "app/ui/paysetting/TenKeyButton.h"
#include "engine/ScreenObject.h"

#include <array>
#include <functional>
#include <string>

namespace Talvorn::Engine {
struct KeyEvent;
}

namespace Marrowgate::PaySetting {

class TenKey : public Talvorn::Engine::ScreenObject {
public:
    static constexpr const char* kDecimalPointKeyName = "KeyDecimalPoint";
    static constexpr const char* kDeleteKeyName = "KeyDelete";
    static constexpr const char* kConfirmKeyName = "KeyConfirm";
    // The size it lays its keys out in.
    static float Width();
    static float Height();

    // What is typed changed: whether it is empty, whether the point was typed last, and the value.
    std::function<void(bool isEmpty, bool afterDecimalPoint, double value)> onValueChanged;
    // The confirm key: whether nothing is typed, and the value.
    std::function<void(bool isEmpty, double value)> onEndEdit;

    // Starts from `value` (a stored amount) without raising onValueChanged: its digits are typed as the
    // keys would, its fraction rounded once to what the currency has (InputNumberEngine::KeyText). A
    // value the keypad cannot hold (negative, not finite, too many digits) leaves it empty and gives
    // false.
    bool SetDefaultValue(double value);
    // Takes `digits` after the point in place of the currency's (a percentage, hours) and clears what is
    // typed; call it before SetDefaultValue. Throws std::invalid_argument as InputNumberEngine does.
    void SetFractionDigits(int digits);

    double inputValue() const { return m_InputNumberEngine.GetInputValue(); }
    bool inputEmpty() const { return m_InputNumberEngine.isEmpty(); }
    const InputNumberEngine& engine() const { return m_InputNumberEngine; }
    // The device's decimal point, as the decimal-point key shows it.
    const std::string& decimalPoint() const { return m_DecimalPointKeyTitle; }

    // What a tap on each key does.
    void PressNumber(int digit);
    void PressDecimalPoint();
    void PressDelete();
    void PressConfirm();
    // A key of the keyboard; true when it is one of the keypad's (also when the keypad cannot take it
    // now, such as a fifteenth digit). The key it types shows a short press.
    bool OnKey(const Talvorn::Engine::KeyEvent& key);

    TenKeyButton& NumberKey(int digit) const { return *m_NumberKeys.at(static_cast<std::size_t>(digit)); }
    TenKeyButton& DecimalPointKey() const { return *m_DecimalPointKey; }
    TenKeyButton& DeleteKey() const { return *m_DeleteKey; }
    TenKeyButton& ConfirmKey() const { return *m_ConfirmKey; }

protected:
    void Awake() override;

private:
    void UpdateKeys();
    void RaiseValueChanged();
    TenKeyButton& AddKey(std::string name, int column, int row, int columns, int rows);

    InputNumberEngine m_InputNumberEngine;
    // Children, owned by the tree.
    std::array<TenKeyButton*, 10> m_NumberKeys{};
    TenKeyButton* m_DecimalPointKey = nullptr;
    TenKeyButton* m_DeleteKey = nullptr;
    TenKeyButton* m_ConfirmKey = nullptr;
    std::string m_DecimalPointKeyTitle = ".";
};

} // namespace Marrowgate::PaySetting
