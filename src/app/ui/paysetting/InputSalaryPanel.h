#pragma once

// The entry of a fixed pay amount for a shift or an event: a modal sheet with the amount as typed (the
// device's currency unit, then the number with the device's decimal point), or, while nothing is typed,
// a blank with the subtitle "calculated automatically", over the number keypad. The keypad's confirm key
// saves (an empty entry means "no fixed amount") and closes; the bottom bar button closes without
// saving, after asking whether to discard once anything was typed. On a desktop the keyboard types,
// Enter confirms and Escape is the close button.

#include "app/ui/paysetting/TenKey.h"
#include "calendar/SalaryAmount.h"
#include "engine/Ref.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <string>

namespace Talvorn::Engine {
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::PaySetting {

class InputSalaryPanel : public Talvorn::Ui::ModalViewBase {
public:
    using SaveAction = std::function<void(bool inputIsEmpty, double value)>;
    using CancelAction = std::function<void()>;

    static constexpr const char* kAmountName = "SalaryAmount";
    static constexpr const char* kBlankName = "SalaryBlank";
    static constexpr const char* kSubtitleName = "Subtitle";

    // Opens the panel over the current screen: the main canvas's safe area in the app, else the newest
    // root of the active scene. `amount` starts the keypad when it is specified. Throws
    // std::logic_error when there is no screen to open it on.
    static void Show(const Data::SalaryAmount& amount, SaveAction onSave, CancelAction onCancel);
    // The same over `parent` (it takes the parent's full width and hangs from its bottom edge).
    static InputSalaryPanel& ShowIn(Talvorn::Engine::ScreenObject& parent, const Data::SalaryAmount& amount,
                                    SaveAction onSave, CancelAction onCancel);

    // The sheet's height, with its keypad, amount and bottom bar.
    static float SheetHeight();

    SaveAction onSave;
    CancelAction onCancel;

    TenKey& tenKey() const { return *m_TenKey; }
    // The amount text as shown (empty while the blank shows).
    std::string AmountText() const;
    bool anyInput() const { return m_AnyInput; }

    // The bottom bar button: closes, asking first when anything was typed.
    void OnClickClose();

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void OnClickBottomBarButton() override { OnClickClose(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "CLOSE"; }
    Data::ColorName GetBottomBarButtonTitleColor() const override { return Data::ColorName::GREY; }

private:
    void Open(const Data::SalaryAmount& amount);
    // The amount text, or the blank and the subtitle while nothing is typed.
    void ShowAmount(bool isEmpty, bool afterDecimalPoint);
    void Save(bool isEmpty, double value);
    void Cancel();

    TenKey* m_TenKey = nullptr; // children, owned by the tree
    Talvorn::Engine::TextLabel* m_SalaryAmount = nullptr;
    Talvorn::Engine::Image* m_SalaryBlank = nullptr;
    Talvorn::Engine::TextLabel* m_Subtitle = nullptr;
    std::string m_CurrencyUnit;
    bool m_AnyInput = false;
    bool m_Closing = false; // saved or cancelled: a second key or tap does nothing
};

} // namespace Marrowgate::PaySetting
