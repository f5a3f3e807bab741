/*
 * Builds the keypad and turns taps and keyboard strokes into calls on one InputNumberEngine, which
 * decides whether an input is accepted. Awake reads the device's number format, creates the engine
 * and the keys and connects them. Taps and OnKey both end in the Press methods; an accepted change
 * goes through RaiseValueChanged, which refreshes the enabled keys and then tells the listener.
 * SetFractionDigits and SetDefaultValue refresh the keys without calling the listener, and the
 * first must come before the second because it replaces the engine.
 */
#include "app/ui/paysetting/TenKey.h"

#include "app/ui/paysetting/ShrinkToWidth.h"
#include "base/Log.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "platform/plugin/IUtil.h"
#include "platform/plugin/PluginFactory.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Icon.h"
#include "ui/Theme.h"

#include <exception>
#include <optional>
#include <string>

namespace Marrowgate::PaySetting {

namespace {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Button;
using Talvorn::Ui::Theme;

constexpr int kColumns = 4;
constexpr int kRows = 4;
// Four columns have three gaps between them: a keypad 430 wide with gaps of 10 leaves (430 - 30) /
// 4 = 100 for a key.
constexpr float kKeyWidth = (Theme::TenKeyWidth - (kColumns - 1) * Theme::TenKeyGap) / kColumns;

// A currency the plugin reports oddly (a failed lookup) gets the keypad's default.
int SaneFractionDigits(int digits) {
    // Zero is valid, as for a currency without fraction digits; -1 or 10 gives the default.
    return digits >= 0 && digits <= 9 ? digits : InputNumberEngine::DefaultFractionDigitsMax;
}

std::string LocalizedOr(std::string_view key, std::string_view fallback) {
    std::string text = Talvorn::Platform::TextSource::GetLocalizedString(key);
    // The text "null" counts as a missing translation, just like an empty one.
    return text.empty() || text == "null" ? std::string(fallback) : text;
}

} // namespace

float TenKey::Width() {
    return Theme::TenKeyWidth;
}

float TenKey::Height() {
    return kRows * Theme::TenKeyKeyHeight + (kRows - 1) * Theme::TenKeyGap;
}

void TenKey::Awake() {
    int digits = InputNumberEngine::DefaultFractionDigitsMax;
    try {
        auto util = Talvorn::Platform::Plugins::Create<Talvorn::Platform::IUtil>();
        // Stored before the decimal point is asked for, so if that later call throws, the digits
        // already read are kept and only the key's title stays ".".
        digits = SaneFractionDigits(util->GetLocalizedCurrencyMaximumFractionDigits());
        if (std::string point = util->GetLocalizedDecimalPoint(); !point.empty()) {
            m_DecimalPointKeyTitle = std::move(point);
        }
    } catch (const std::exception& error) {
        // The keypad still works in the fixed form ("." and three digits); the amount stays right.
        Talvorn::Base::Log::Warning(std::string("[TenKey] the device's number format is not available: ") +
                                    error.what());
    }
    // Replaces the engine, so fraction digits or input given before Awake do not survive it.
    m_InputNumberEngine = InputNumberEngine(digits);

    // 1 2 3 ⌫ / 4 5 6 ✓ / 7 8 9 ✓ / 0 0 . ✓: the phone's order, the zero wide under the digits as on a
    // keyboard's number block, the confirm key tall on the right beside the digits.
    for (int digit = 1; digit <= 9; ++digit) {
        // Counting from zero gives the grid place: 6 has index 5, so column 5 % 3 = 2 and row 5 /
        // 3 = 1.
        const int index = digit - 1;
        TenKeyButton& key = AddKey("Key" + std::to_string(digit), index % 3, index / 3, 1, 1);
        key.SetText(std::to_string(digit));
        // Stored under the digit itself, so PressNumber's digit and the array index agree; slot 0
        // is filled by the wide zero key below.
        m_NumberKeys[static_cast<std::size_t>(digit)] = &key;
    }
    TenKeyButton& zero = AddKey("Key0", 0, 3, 2, 1);
    zero.SetText("0");
    m_NumberKeys[0] = &zero;
    m_DecimalPointKey = &AddKey(kDecimalPointKeyName, 2, 3, 1, 1);
    m_DecimalPointKey->SetText(m_DecimalPointKeyTitle);
    for (TenKeyButton* key : m_NumberKeys) {
        key->Label()->SetFontSize(Theme::TenKeyDigit.size);
        key->Label()->SetBold(Theme::TenKeyDigit.bold);
    }
    m_DecimalPointKey->Label()->SetFontSize(Theme::TenKeyDigit.size);
    m_DecimalPointKey->Label()->SetBold(true); // a thin point is hard to see on a key

    m_DeleteKey = &AddKey(kDeleteKeyName, 3, 0, 1, 1);
    m_DeleteKey->SetIcon(Talvorn::Ui::Icon::Kind::Backspace);
    m_DeleteKey->GetIcon()->Layout().PlaceTopLeft((kKeyWidth - Theme::TenKeyIconSize) / 2,
                                                  (Theme::TenKeyKeyHeight - Theme::TenKeyIconSize) / 2,
                                                  Theme::TenKeyIconSize, Theme::TenKeyIconSize);

    m_ConfirmKey = &AddKey(kConfirmKeyName, 3, 1, 1, 3);
    m_ConfirmKey->SetBackgroundColor(Theme::TenKeyConfirmFill);
    m_ConfirmKey->SetContentColor(Theme::TenKeyConfirmContent);
    m_ConfirmKey->SetText(LocalizedOr("DONE", "Done"));
    m_ConfirmKey->Label()->SetBold(true);
    // Measured after the text and the bold style are set, since both change the width that has to
    // fit.
    ShrinkToWidth(*m_ConfirmKey->Label(), Theme::Type(Talvorn::Ui::TextStyle::RowTitle).size,
                  kKeyWidth - 2 * Theme::TenKeyLabelPadding);
    m_ConfirmKey->onClick = [this] { PressConfirm(); };

    for (int digit = 0; digit <= 9; ++digit) {
        // The digit is captured by value, as the loop variable is gone when the key is tapped.
        m_NumberKeys[static_cast<std::size_t>(digit)]->onClick = [this, digit] { PressNumber(digit); };
    }
    m_DecimalPointKey->onClick = [this] { PressDecimalPoint(); };
    m_DeleteKey->onClick = [this] { PressDelete(); };
    // Comes last because it needs the digit, point and delete keys; it gives them the state that
    // fits an empty input.
    UpdateKeys();
}

TenKeyButton& TenKey::AddKey(std::string name, int column, int row, int columns, int rows) {
    const float x = column * (kKeyWidth + Theme::TenKeyGap);
    const float y = row * (Theme::TenKeyKeyHeight + Theme::TenKeyGap);
    // A key spanning several cells also covers the gaps between them: two columns of 100 with a
    // gap of 10 make 210.
    const float width = columns * kKeyWidth + (columns - 1) * Theme::TenKeyGap;
    const float height = rows * Theme::TenKeyKeyHeight + (rows - 1) * Theme::TenKeyGap;
    auto& key = Talvorn::Ui::Build(*this).Add<TenKeyButton>(std::move(name), {x, y, width, height});
    key.SetCornerRadius(Theme::TenKeyRadius);
    key.SetBackgroundColor(Theme::TenKeyFill);
    key.SetContentColor(Theme::TenKeyContent);
    return key;
}

void TenKey::UpdateKeys() {
    // Testing this one pointer is enough: Awake assigns it after the digit keys and the decimal
    // point key, so when it is set they exist too.
    if (m_DeleteKey == nullptr) {
        return; // not built yet
    }
    // The ten digit keys share one answer from the engine. The confirm key is not touched here, so
    // it stays usable with nothing typed.
    const bool number = m_InputNumberEngine.canAddNumber();
    for (TenKeyButton* key : m_NumberKeys) {
        key->SetEnabled(number);
    }
    m_DecimalPointKey->SetEnabled(m_InputNumberEngine.canAddDecimalPoint());
    m_DeleteKey->SetEnabled(m_InputNumberEngine.canDelete());
}

void TenKey::RaiseValueChanged() {
    // Refreshed before the callback, so the listener finds the keys matching the value it is
    // given.
    UpdateKeys();
    if (onValueChanged) {
        onValueChanged(m_InputNumberEngine.isEmpty(), m_InputNumberEngine.afterDecimalPoint(),
                       m_InputNumberEngine.GetInputValue());
    }
}

void TenKey::PressNumber(int digit) {
    // A refused digit changes nothing, and the listener is not called. The point and delete keys
    // work the same way.
    if (m_InputNumberEngine.AddNumber(digit)) {
        RaiseValueChanged();
    }
}

void TenKey::PressDecimalPoint() {
    if (m_InputNumberEngine.AddDecimalPoint()) {
        RaiseValueChanged();
    }
}

void TenKey::PressDelete() {
    if (m_InputNumberEngine.Delete()) {
        RaiseValueChanged();
    }
}

void TenKey::PressConfirm() {
    if (onEndEdit) {
        // The engine is not cleared, so the typed value remains after confirming.
        onEndEdit(m_InputNumberEngine.isEmpty(), m_InputNumberEngine.GetInputValue());
    }
}

void TenKey::SetFractionDigits(int digits) {
    // The new engine is constructed before the assignment, so if the constructor throws, the old
    // one and its input remain.
    m_InputNumberEngine = InputNumberEngine(digits);
    UpdateKeys();
}

bool TenKey::SetDefaultValue(double value) {
    // Cleared first, so a value that KeyText refuses leaves the keypad empty and not with the
    // previous input.
    m_InputNumberEngine.Clear();
    const std::optional<std::string> keys = InputNumberEngine::KeyText(
        value, m_InputNumberEngine.fractionDigitsMax(), m_InputNumberEngine.stackMax());
    if (keys) {
        for (const char c : *keys) {
            // The key text uses "." whatever the device's decimal point is. The text "12.5"
            // becomes digit 1, digit 2, the point and digit 5.
            if (c == '.') {
                m_InputNumberEngine.AddDecimalPoint();
            } else if (c >= '0' && c <= '9') {
                m_InputNumberEngine.AddNumber(c - '0');
            }
        }
    }
    UpdateKeys();
    return keys.has_value();
}

bool TenKey::OnKey(const Engine::KeyEvent& key) {
    // Combinations with Ctrl or Alt are not typing; false leaves them to the caller.
    if (key.ctrl || key.alt) {
        return false;
    }
    if (const int digit = key.Digit(); digit >= 0) {
        // Flash comes before the press because it checks whether the key is enabled, and the press
        // can change that, for example when this digit is the last one that fits.
        m_NumberKeys[static_cast<std::size_t>(digit)]->Flash();
        PressNumber(digit);
        return true;
    }
    switch (key.key) {
    // Types the point even where the key shows another separator.
    case Engine::Key::Period:
        m_DecimalPointKey->Flash();
        PressDecimalPoint();
        return true;
    case Engine::Key::Comma:
        // Where "," is the decimal separator; elsewhere it groups thousands, which the keypad has none of.
        if (m_DecimalPointKeyTitle == ",") {
            m_DecimalPointKey->Flash();
            PressDecimalPoint();
            return true;
        }
        return false;
    case Engine::Key::Backspace:
    case Engine::Key::Delete:
        m_DeleteKey->Flash();
        PressDelete();
        return true;
    case Engine::Key::Return:
        // Flashed before the callback, so nothing of the keypad is touched once onEndEdit has run.
        m_ConfirmKey->Flash();
        PressConfirm();
        return true;
    default:
        return false;
    }
}

} // namespace Marrowgate::PaySetting
