#pragma once

// What the number keypad has typed, as a stack of keys, and which keys it takes next. A money amount is
// entered key by key: digits, one decimal point, at most as many digits after it as the currency has,
// and at most DefaultStackMax keys in all, so that every amount it can give is a double exactly as typed.
//
// The typed keys are always read and written in the culture-independent form (decimal point ".", no
// grouping); only the panel that shows them puts in the device's decimal point.

#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::PaySetting {

class InputNumberEngine {
public:
    static constexpr int DecimalPoint = -1;
    static constexpr int DefaultStackMax = 14;
    static constexpr int DefaultFractionDigitsMax = 3;

    InputNumberEngine() = default;
    // Throws std::invalid_argument for a count below 0 or one that leaves no room for a digit before
    // the point.
    explicit InputNumberEngine(int fractionDigitsMax);

    int stackMax() const { return m_StackMax; }
    int fractionDigitsMax() const { return m_FractionDigitsMax; }
    const std::vector<int>& numberStacks() const { return m_NumberStacks; }

    bool canAddNumber() const;
    // Pushes the digit when allowed; throws std::invalid_argument for anything but 0 to 9.
    bool AddNumber(int digit);
    bool canAddDecimalPoint() const;
    bool AddDecimalPoint();
    bool canDelete() const { return !m_NumberStacks.empty(); }
    // Removes the last key; false when there was none.
    bool Delete();
    void Clear() { m_NumberStacks.clear(); }

    // Nothing typed, or only the decimal point.
    bool isEmpty() const;
    // The last key is the decimal point.
    bool afterDecimalPoint() const;
    bool existDecimalPoint() const;
    // Digits after the decimal point (0 without one).
    int numOfDecimalPlaces() const;
    bool isStackMax() const { return static_cast<int>(m_NumberStacks.size()) >= m_StackMax; }

    // The typed keys as culture-independent text: "1500", "12.5", "1." (the point typed last).
    std::string InputText() const;
    // The typed keys as a number to show: the whole part without leading zeros ("007" shows "7", ".5"
    // "0.5"), then the point and the fraction digits as typed, so that every key shows ("1.50", "1.");
    // empty while isEmpty.
    std::string DisplayText() const;
    // The typed number: 0 when empty; leading zeros are fine ("007" is 7).
    double GetInputValue() const;

    // How `value` is typed on a keypad with `fractionDigitsMax` digits after the point and room for
    // `stackMax` keys: the culture-independent text with its fraction rounded once to what fits, half to
    // even, the way the device's money format rounds the amount it shows (12.5 without fraction digits
    // is "12", 13.5 is "14"), and without trailing zeros ("1500", "0.5"). Nullopt for a value the keypad
    // cannot hold: negative, not finite, or more whole digits than keys.
    static std::optional<std::string> KeyText(double value, int fractionDigitsMax,
                                              int stackMax = DefaultStackMax);

private:
    std::vector<int> m_NumberStacks;
    int m_StackMax = DefaultStackMax;
    int m_FractionDigitsMax = DefaultFractionDigitsMax;
};

} // namespace Marrowgate::PaySetting
