#pragma once

// The number keypad of one pay rule row: a modal sheet titled by the row, with the amount as typed (the
// currency unit before the number, or "%" / "h" after it, the number with the device's decimal point)
// over the keypad. It starts from the row's value, its fraction rounded once to the digits the keypad
// takes: the currency's for money, two for a percentage or hours. The confirm key stores what is typed
// (read by PayNumberText, so only a finite number of zero or more) and closes; an empty entry, or one
// the user never touched, keeps the value. The bottom bar button closes without storing, after asking
// whether to discard once a key was pressed. On a desktop the keyboard types, Enter confirms and Escape
// (or Alt+Left, or the mouse's back button) is the close button.
//
// Children of the sheet: "Title", "PayAmount" (the typed amount), "PayBlank" (shown while nothing is
// typed), "TenKey" and "BottomBarParent".

#include "app/ui/paysetting/TenKey.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::PaySetting {

// What a pay rule number is, which decides its unit, its digits and how a row shows it.
enum class PayAmountKind {
    Money,
    Percent,
    Hours,
};

class PayAmountPanel : public Talvorn::Ui::ModalViewBase {
public:
    using SaveAction = std::function<void(double value)>;

    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kAmountName = "PayAmount";
    static constexpr const char* kBlankName = "PayBlank";
    // Digits after the point of a percentage and of hours.
    static constexpr int kPercentFractionDigits = 2;
    static constexpr int kHoursFractionDigits = 2;

    // Opens the keypad over the current screen (where the editor's panels go), starting from `value`.
    // onSave gets the value to store, only when it is to change.
    static PayAmountPanel& Show(std::string_view title, PayAmountKind kind, double value, SaveAction onSave);
    // "%" or "h"; the device's currency symbol for money.
    static std::string UnitText(PayAmountKind kind);

    static float SheetHeight();

    SaveAction onSave;

    TenKey& tenKey() const { return *m_TenKey; }
    PayAmountKind Kind() const { return m_Kind; }
    std::string TitleText() const;
    // The amount text as shown (empty while the blank shows).
    std::string AmountText() const;
    bool anyInput() const { return m_AnyInput; }

    // The confirm key.
    void Confirm();
    // The bottom bar button: closes, asking first when a key was pressed.
    void OnClickClose();

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void OnClickBottomBarButton() override { OnClickClose(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "CLOSE"; }
    Data::ColorName GetBottomBarButtonTitleColor() const override { return Data::ColorName::GREY; }

private:
    void Open(std::string_view title, PayAmountKind kind, double value);
    void ShowAmount();
    void Cancel();

    TenKey* m_TenKey = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_Title = nullptr;
    Talvorn::Engine::TextLabel* m_Amount = nullptr;
    Talvorn::Engine::Image* m_Blank = nullptr;
    PayAmountKind m_Kind = PayAmountKind::Money;
    std::string m_Unit;
    bool m_AnyInput = false;
    bool m_Closing = false; // stored or cancelled: a second key or tap does nothing
};

} // namespace Marrowgate::PaySetting
