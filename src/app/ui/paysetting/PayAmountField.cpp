#include "app/ui/paysetting/PayAmountField.h"

#include "app/ui/paysetting/PayNumberText.h"
#include "engine/render/InputField.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::PaySetting {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

void PayAmountField::Build(float width, float height) {
    if (m_Field != nullptr) {
        return;
    }
    SetColor(Theme::GroupedBackground);
    SetCornerRadius(Theme::EditorRowRadius);
    const float fieldWidth = width * 0.3f;
    const float unitWidth = Theme::PayUnitWidth;
    const float fieldLeft = width - unitWidth - fieldWidth;
    auto build = Talvorn::Ui::Build(*this);
    m_Title = &build.AddLabel("Title", {Theme::PayRowInset, 0, fieldLeft - Theme::PayRowInset * 1.5f, height},
                              "", Talvorn::Ui::TextStyle::RowTitle);
    m_Title->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Title->SetEllipsis(true);
    m_Title->SetWrap(false);
    m_Field = &build.AddInputField("Field", {fieldLeft, height * 0.12f, fieldWidth, height * 0.76f});
    m_Field->SetFontSize(Theme::EditorValue.size);
    m_Field->SetColor(Theme::PayFieldFill);
    m_Field->SetCharacterLimit(16);
    m_Field->onEndEdit = [this](const std::string& text) { OnEndEdit(text); };
    m_Unit = &build.AddLabel("Unit", {fieldLeft + fieldWidth, 0, unitWidth, height}, "",
                             Talvorn::Ui::TextStyle::RowTitle);
    m_Unit->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    m_Unit->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Unit->SetColor(Theme::TextSecondary);
    m_Unit->SetEllipsis(true);
    m_Unit->SetWrap(false);
    ShowValue();
}

void PayAmountField::SetTitle(std::string_view title) {
    m_Title->SetText(title);
}

void PayAmountField::SetUnit(std::string_view unit) {
    m_Unit->SetText(unit);
}

void PayAmountField::SetValue(double value) {
    m_Value = value;
    ShowValue();
}

void PayAmountField::EndEdit() {
    if (m_Field != nullptr && m_Field->IsFocused()) {
        m_Field->Unfocus();
    }
}

void PayAmountField::OnEndEdit(const std::string& text) {
    const auto value = PayNumberText::Read(text);
    if (value && *value != m_Value) {
        m_Value = *value;
        ShowValue();
        if (onValueChanged) {
            onValueChanged(m_Value);
        }
        return;
    }
    ShowValue();
}

void PayAmountField::ShowValue() {
    if (m_Field != nullptr) {
        m_Field->SetText(PayNumberText::Write(m_Value));
    }
}

} // namespace Marrowgate::PaySetting
