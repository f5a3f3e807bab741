/*
 * Shows one number of a pay setting as a row with a title and a value, and opens a keypad to
 * change it. SetKind and SetValue only redraw, while a number from the keypad goes through Store,
 * which also tells the owner through onValueChanged. Every redraw ends in Arrange, which shares
 * the row's width between the two labels. The keypad and the row refer to each other through Ref,
 * as either may be gone before the other.
 */
#include "app/ui/paysetting/PayAmountField.h"

#include "app/ui/paysetting/InputNumberEngine.h"
#include "app/ui/paysetting/PayNumberText.h"
#include "base/Log.h"
#include "engine/render/TextLabel.h"
#include "localization/FoundationFrameworkBridge.h"
#include "localization/LocalizeManager.h"
#include "localization/TextFormat.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Marrowgate::PaySetting {

namespace Engine = Talvorn::Engine;
using Localization::FoundationFrameworkBridge;
using Talvorn::Ui::Theme;

void PayAmountField::Build(float width, float height) {
    // A second call changes nothing, not even the size.
    if (m_Title != nullptr) {
        return;
    }
    SetCornerRadius(Theme::EditorRowRadius);
    SetBackgroundColor(Theme::GroupedBackground);
    m_Width = width;
    m_Height = height;
    auto build = Talvorn::Ui::Build(*this);
    // Half the width for each label is only a start; Arrange places both anew as soon as there is
    // text.
    m_Title = &build.AddLabel("Title", {Theme::PayRowInset, 0, width * 0.5f, height}, "",
                              Talvorn::Ui::TextStyle::RowTitle);
    m_Title->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Title->SetEllipsis(true);
    m_Title->SetWrap(false);
    m_Title->SetRaycastTarget(false);
    m_ValueLabel = &build.AddLabel("Value", {width * 0.5f, 0, width * 0.5f - Theme::PayRowInset, height}, "",
                                   Talvorn::Ui::TextStyle::RowTitle);
    m_ValueLabel->SetColor(Theme::PayValueOn);
    m_ValueLabel->SetAlignment(Engine::TextLabel::HorizontalAlignment::Right);
    m_ValueLabel->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_ValueLabel->SetEllipsis(true);
    m_ValueLabel->SetWrap(false);
    m_ValueLabel->SetRaycastTarget(false);
    onClick = [this] { OpenKeypad(); };
    ShowValue();
}

void PayAmountField::SetTitle(std::string_view title) {
    // Needs Build first, unlike SetKind and SetValue, which keep what they are given until Build
    // draws it.
    m_Title->SetText(title);
    Arrange();
}

void PayAmountField::SetKind(PayAmountKind kind) {
    m_Kind = kind;
    ShowValue();
}

void PayAmountField::SetValue(double value) {
    m_Value = value;
    ShowValue();
}

std::string PayAmountField::ValueText() const {
    return m_ValueLabel == nullptr ? std::string() : m_ValueLabel->Text();
}

std::string PayAmountField::ShownText(PayAmountKind kind, double value) {
    if (!std::isfinite(value)) {
        return PayNumberText::Write(0.0); // nothing stores such a value; a damaged file may
    }
    try {
        // Money and percent return from inside the try; only hours leave the switch and go on
        // below. So the catch sees just the first two kinds, and its "%" branch is for percent
        // alone.
        switch (kind) {
        case PayAmountKind::Money:
            return FoundationFrameworkBridge::NS_GetLocalizedAmountString(value);
        case PayAmountKind::Percent:
            return FoundationFrameworkBridge::NS_GetLocalizedPercentageString(value);
        case PayAmountKind::Hours:
            break;
        }
    } catch (const std::exception& error) {
        // The number still shows, in the typed form with its unit.
        Talvorn::Base::Log::Warning(std::string("[PayAmountField] no number format: ") + error.what());
        const std::string number = PayNumberText::Write(value);
        return kind == PayAmountKind::Money ? PayAmountPanel::UnitText(kind) + number : number + "%";
    }
    // Hours as the keypad types them (two digits at most), with the device's decimal point.
    std::string hours = InputNumberEngine::KeyText(value, PayAmountPanel::kHoursFractionDigits)
                            .value_or(PayNumberText::Write(value, "."));
    if (const std::size_t point = hours.find('.'); point != std::string::npos) {
        std::string decimalPoint = ".";
        try {
            decimalPoint = PayNumberText::DecimalPoint();
        } catch (const std::exception& error) {
            Talvorn::Base::Log::Warning(std::string("[PayAmountField] no decimal point: ") + error.what());
        }
        hours.replace(point, 1, decimalPoint);
    }
    return Localization::TextFormat::Format(
        Localization::LocalizeManager::GetLocalizedString("WORKING_FOR_MORE_THAN"), {hours});
}

PayAmountPanel& PayAmountField::OpenKeypad() {
    // A second tap gets the keypad that is already open instead of a second one on top; one that
    // is on its way out counts as closed.
    if (PayAmountPanel* open = m_Keypad.Get(); open != nullptr && !open->IsHiding()) {
        return *open;
    }
    PayAmountPanel& panel =
        PayAmountPanel::Show(m_Title != nullptr ? m_Title->Text() : std::string(), m_Kind, m_Value,
                             [field = Engine::Ref<PayAmountField>::From(*this)](double value) {
                                 if (PayAmountField* live = field.Get()) {
                                     live->Store(value);
                                 }
                             });
    m_Keypad = Engine::Ref<PayAmountPanel>::From(panel);
    return panel;
}

void PayAmountField::EndEdit() {
    if (PayAmountPanel* open = m_Keypad.Get(); open != nullptr && !open->IsHiding()) {
        open->Confirm();
    }
}

void PayAmountField::OnDestroy() {
    // A keypad left open would store into nothing: it goes with its row.
    if (PayAmountPanel* open = m_Keypad.Get(); open != nullptr && !open->IsHiding()) {
        // Cleared before Hide so that the closing keypad has no action left to call.
        open->onSave = nullptr;
        open->Hide();
    }
    Button::OnDestroy();
}

void PayAmountField::Store(double value) {
    // Confirming an unchanged number does not notify the owner.
    if (value == m_Value) {
        return;
    }
    m_Value = value;
    ShowValue();
    if (onValueChanged) {
        onValueChanged(m_Value);
    }
}

void PayAmountField::ShowValue() {
    if (m_ValueLabel == nullptr) {
        return;
    }
    m_ValueLabel->SetText(ShownText(m_Kind, m_Value));
    Arrange();
}

void PayAmountField::Arrange() {
    // Both measured on one line without the ellipsis, which would cut the measure to the old box.
    const auto measure = [](Engine::TextLabel& label) {
        label.SetEllipsis(false);
        const float width = std::ceil(label.MeasureExtents().logicalWidth) + 2.0f;
        label.SetEllipsis(true);
        return width;
    };
    const float inset = Theme::PayRowInset;
    // One inset at each side and half of one between the labels make up the 2.5.
    const float room = m_Width - 2.5f * inset;
    const float size = Theme::Type(Talvorn::Ui::TextStyle::RowTitle).size;
    // Back to full size before measuring; otherwise a value shrunk earlier would be measured small
    // and could not grow again.
    m_ValueLabel->SetFontSize(size);
    const float valueWidth = measure(*m_ValueLabel);
    float titleWidth = std::min(measure(*m_Title), room * 0.6f);
    if (titleWidth + valueWidth > room) {
        // The title keeps at least half; a long value gets smaller, down to the small value size.
        titleWidth = std::min(titleWidth, std::max(room - valueWidth, room * 0.5f));
        const float scale = (room - titleWidth) / valueWidth;
        // At the smallest size a value may still be too wide; its ellipsis then cuts it.
        m_ValueLabel->SetFontSize(std::max(Theme::EditorValueSmall.size, size * std::min(scale, 1.0f)));
    }
    m_Title->Layout().PlaceTopLeft(inset, 0, titleWidth, m_Height);
    const float valueLeft = 1.5f * inset + titleWidth;
    // The box takes all that the title leaves, up to the right inset, so the right-aligned value
    // stays at the row's edge.
    m_ValueLabel->Layout().PlaceTopLeft(valueLeft, 0, m_Width - valueLeft - inset, m_Height);
}

} // namespace Marrowgate::PaySetting
