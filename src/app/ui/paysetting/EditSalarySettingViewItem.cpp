#include "app/ui/paysetting/EditSalarySettingViewItem.h"

#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::PaySetting {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

void EditSalarySettingViewItem::Build(float width, float height) {
    if (m_Title != nullptr) {
        return;
    }
    SetCornerRadius(Theme::EditorRowRadius);
    SetBackgroundColor(Theme::GroupedBackground);
    m_Left = Layout().offsetMin.x;
    m_Right = Layout().offsetMax.x;
    auto build = Talvorn::Ui::Build(*this);
    const float titleWidth = width * 0.4f;
    m_Title = &build.AddLabel("Title", {Theme::PayRowInset, 0, titleWidth, height}, "",
                              Talvorn::Ui::TextStyle::RowTitle);
    m_Title->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Title->SetEllipsis(true);
    m_Title->SetRaycastTarget(false);
    const float valueLeft = Theme::PayRowInset * 1.5f + titleWidth;
    m_Value = &build.AddLabel("Value", {valueLeft, 0, width - valueLeft - Theme::PayRowInset, height}, "",
                              Talvorn::Ui::TextStyle::RowTitle);
    m_Value->SetAlignment(Engine::TextLabel::HorizontalAlignment::Right);
    m_Value->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Value->SetEllipsis(true);
    m_Value->SetRaycastTarget(false);
    Setup("", false);
}

void EditSalarySettingViewItem::SetTitle(std::string_view title) {
    m_Title->SetText(title);
}

void EditSalarySettingViewItem::Setup(std::string_view value, bool active) {
    m_Active = active;
    m_Value->SetText(value);
    m_Value->SetColor(active ? Theme::PayValueOn : Theme::PayValueOff);
}

std::string EditSalarySettingViewItem::ValueText() const {
    return m_Value == nullptr ? std::string() : m_Value->Text();
}

void EditSalarySettingViewItem::SlideIn(bool animate) {
    m_SlidIn = true;
    m_Slide.Kill();
    SetActive(true);
    if (!animate) {
        ShowSlide(1.0f);
        return;
    }
    m_Slide = Engine::TweenRunner::Start(
        *this, Engine::Tween(m_Shown, 1.0f, Theme::PayRowSlide.seconds, Theme::PayRowSlide.ease)
                   .OnUpdate([this](float shown) { ShowSlide(shown); }));
}

void EditSalarySettingViewItem::SlideOut(bool animate) {
    m_SlidIn = false;
    m_Slide.Kill();
    if (!animate || !ActiveSelf()) {
        ShowSlide(0.0f);
        SetActive(false);
        return;
    }
    m_Slide = Engine::TweenRunner::Start(
        *this, Engine::Tween(m_Shown, 0.0f, Theme::PayRowSlide.seconds, Theme::PayRowSlide.ease)
                   .OnUpdate([this](float shown) { ShowSlide(shown); })
                   .OnComplete([this] { SetActive(false); }));
}

void EditSalarySettingViewItem::ShowSlide(float shown) {
    m_Shown = shown;
    // Out of sight to the right: the row's own width plus its left margin.
    const float away = (1.0f - shown) * (m_Right + m_Left);
    Layout().offsetMin.x = m_Left + away;
    Layout().offsetMax.x = m_Right + away;
}

} // namespace Marrowgate::PaySetting
